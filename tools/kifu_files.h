#pragma once

#include <string>

class Kifu;

// Record files read and written by their extension, the way the program
// opens and saves them. The developer tools go through these two functions
// only, so that the choice of reader and writer lives in one place.

// Reads the file at the native path into kifu. False with a message for the
// user when the extension names no readable format, the file cannot be
// opened, it is not of its format (kifu unchanged), or its reading stopped
// at a line (kifu then holds what came before that line).
bool LoadKifuFile(const std::string& path, Kifu& kifu, std::string& error);

// Writes kifu to the native path in the format of its extension. The record
// goes to a file beside the path that is renamed over it once complete, so
// on any failure an existing file is left as it was. False with a message.
bool SaveKifuFile(const std::string& path, Kifu& kifu, std::string& error);
