#pragma once

#include <string>

// data_check --install DIR: every file of the install tree that the program
// reads (app/install_files.h, the lesson records the lesson lists name and
// the pictures the board design names) read with the program's own readers. One line per file, "ok PATH",
// "missing PATH" or "bad PATH: REASON", then "files N ok M". 0 when every
// file is ok, else 1.
int CheckInstallTree(const std::string& nativeFolder);
