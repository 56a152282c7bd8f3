#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "updater/change_journal.h"
#include "updater/file_system.h"
#include "updater/upd_string.h"

// A payload file is a sequence of records, read while a whole header is left:
//   60 bytes  the file's name relative to the install folder ('\\' between
//             folders), NUL-terminated within the field
//   4 bytes   the content's length, signed 32-bit little-endian
//   length    the content (none when the length is 0 or negative)
// The update pack's records have the same layout.
struct PayloadHeader {
  char name[60];
  int32_t length;
};

constexpr size_t kPayloadHeaderBytes = 64;

struct PayloadRecord {
  std::string name;  // CP932, '\\' between folders
  std::string content;
};

// The records in the layout above.
std::string PayloadImage(const std::vector<PayloadRecord>& records);

// False when fewer than 64 bytes are left.
bool ReadPayloadHeader(InFile& in, PayloadHeader& header);

enum class CopyResult { kCopied, kShortRead, kWriteFailed };
// Copies n bytes in chunks of a fixed size.
CopyResult CopyBytes(InFile& in, OutFile& out, uint64_t n);

// Writes every record of the payload into the install folder (ending with
// '/'), each name appended to the list as "\r\n\t" + name. 0; 3 no memory;
// 7 the payload cannot be opened; 11 a bad name or content cut short; 16 a
// target that cannot be backed up, written or closed. Whatever was changed
// is in the journal, to be rolled back by the caller on failure.
int ApplyPayload(FileSystem& files, const std::string& payload, const std::string& folder, UpdString& list,
                 ChangeJournal& journal);
