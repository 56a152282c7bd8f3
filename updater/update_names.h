#pragma once

#include <optional>
#include <span>
#include <string>

// Names that come from update files, checked before they are joined to a
// folder. A field holds CP932 text, NUL-terminated within the field.

// A path relative to the install folder, with '\\' as its separator in the
// field, as a native relative path (UTF-8, '/'). Nothing when the name is
// empty, not terminated, absolute or has a ".." component.
std::optional<std::string> InstallRelativeName(std::span<const char> field);

// A plain file name (no separator, not "." or ".."), as a native name.
std::optional<std::string> PlainFileName(std::span<const char> field);

// The text of the field up to its NUL, or nothing when it has none.
std::optional<std::string> FieldText(std::span<const char> field);
