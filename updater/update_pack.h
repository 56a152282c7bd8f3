#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "updater/file_system.h"
#include "updater/payload.h"

// The update pack, updpack.dat beside the updater: a data archive, never run.
//   8 bytes   magic "VLUPDPK\x01"
//   32 bytes  SHA-256 of everything after it
//   records   in the payload file's layout (a 60-byte NUL-terminated name, a
//             signed 32-bit little-endian length, the content), each name a
//             plain file name
// The digest stops a damaged or truncated pack; it does not tell who made it.

using PackRecord = PayloadRecord;

std::string PackImage(const std::vector<PackRecord>& records);

// The records of a whole pack image; nothing for a wrong magic or digest, a
// record cut short, a negative length, a name that is not a plain file name
// or a name used twice.
std::optional<std::vector<PackRecord>> ParsePack(std::string_view image);

// ParsePack over the file; nothing also when it cannot be read.
std::optional<std::vector<PackRecord>> ReadPack(FileSystem& files, const std::string& path);
