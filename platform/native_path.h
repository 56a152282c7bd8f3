#pragma once

// The system builds its paths the Windows way, in CP932: the install folder
// with its trailing backslash followed by "data\\z2_0.sdb", "joseki\\...".
// This is the one place where such a path becomes a Linux path.
//
// The system's form of a native path is the native path with every '/'
// turned into '\\' and the text in CP932, so the native folder
// "/opt/shogi/" is "\\opt\\shogi\\" to the system. SystemPath and
// NativePath are inverse to each other for every native path that has no
// '\\' in its names and whose names CP932 can hold.

#include <optional>
#include <string>
#include <string_view>

// The native (UTF-8, '/') path for a path of the system. When the path does
// not exist as written, each component is looked up the way Windows finds
// files: a name that is not in its folder as written stands for an entry that
// differs from it only in the case of ASCII letters (the first such entry in
// byte order). From the first component found neither way on, the rest stays
// as written, so a path to a file yet to be created keeps its new name.
// CP932 bytes that cannot be converted become '?' (platform/text_encoding.h).
std::string NativePath(std::string_view systemPath);

// The system's form of a native path, or nothing when the path holds a '\\'
// or a character that CP932 cannot give back unchanged.
std::optional<std::string> SystemPath(std::string_view nativePath);

// The install folder in the system's form, always ending with '\\': the
// folder of the running executable, or the native folder named by the
// environment variable SHOGI_INSTALL_DIR when that is set and not empty.
// Nothing when the folder cannot be obtained or has no system form.
std::optional<std::string> InstallFolder();
