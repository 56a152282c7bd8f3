#pragma once

#include <string>

class KifuSession;

// Record files read and written by their extension through the session's
// file dispatch, the way the program opens and saves them. The developer
// tools go through these two functions only, so that they meet every format
// the program reads and writes.

// Reads the file at the native path into the session. False with a message
// for the user when the extension names no readable format, the file cannot
// be opened, it is not of its format (record unchanged), or its reading
// stopped at a line (the record then holds what came before that line).
bool LoadKifuFile(const std::string& path, KifuSession& session, std::string& error);

// Writes the session's record to the native path in the format of its
// extension. The session writes beside the path and renames over it once
// complete, so on any failure an existing file is left as it was. False with
// a message.
bool SaveKifuFile(const std::string& path, KifuSession& session, std::string& error);
