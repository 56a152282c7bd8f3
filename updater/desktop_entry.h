#pragma once

#include <string>

// The install folder of a program as the game registers it: the Path= key of
// its desktop entry NAME.desktop in $XDG_DATA_HOME/applications (by default
// ~/.local/share/applications), or else in the applications folder of each
// folder of $XDG_DATA_DIRS (by default /usr/local/share:/usr/share).
// 0 with the folder (ending with '/'), or 4 with the reason as detail (CP932):
// the system's text for why the entry cannot be read, or that it has no Path.
int DesktopEntryFolder(const std::string& name, std::string& folder, std::string& detail);
