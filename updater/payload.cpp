/*
 * Builds payload images and applies them to an install folder. ApplyPayload reads header and
 * content in turn from a single stream: ReadPayloadHeader takes the 64 header bytes, and
 * ApplyRecord must then consume exactly the content, because the next header is read from wherever
 * the stream stands. The first record that fails ends the run and its code goes to the caller, who
 * holds the journal.
 */
#include "updater/payload.h"

#include <algorithm>

#include "updater/file_words.h"
#include "updater/update_codes.h"
#include "updater/update_names.h"

namespace {

constexpr size_t kCopyChunk = 64 * 1024;

int ApplyRecord(FileSystem& files, InFile& in, const PayloadHeader& header, const std::string& folder, UpdString& list,
                ChangeJournal& journal) {
  const auto name = InstallRelativeName(header.name);
  if (!name) return kUpdatePayloadDamaged;
  UpdString target;
  if (list.Append("\r\n\t") != 0 || list.Append(header.name) != 0 || target.Append(folder) != 0 ||
      target.AppendPath(*name) != 0) {
    return kUpdateNoMemory;
  }
  // The journal must get the target before OpenWrite does, while the old file is still there to be
  // backed up.
  if (journal.Replace(target.Text()) != kUpdateDone) return kUpdateAccessDenied;
  const auto out = files.OpenWrite(target.Text());
  if (!out) return kUpdateAccessDenied;
  // A negative length has to become 0 before the cast; -1 would otherwise turn into a count of
  // 2^64 - 1.
  const uint64_t length = header.length > 0 ? static_cast<uint64_t>(header.length) : 0;
  switch (CopyBytes(in, *out, length)) {
    case CopyResult::kShortRead: return kUpdatePayloadDamaged;
    case CopyResult::kWriteFailed: return kUpdateAccessDenied;
    case CopyResult::kCopied: break;
  }
  return out->Close() ? kUpdateDone : kUpdateAccessDenied;
}

}  // namespace

std::string PayloadImage(const std::vector<PayloadRecord>& records) {
  std::string image;
  for (const PayloadRecord& r : records) {
    std::string name = r.name;
    // Pads with NULs or cuts to 60 bytes, so 59 is the longest name that keeps its terminator.
    name.resize(sizeof(PayloadHeader::name), '\0');
    image += name;
    // Lowest byte first: 300 bytes of content give 2C 01 00 00.
    for (int i = 0; i < 4; ++i) image.push_back(static_cast<char>(r.content.size() >> (8 * i)));
    image += r.content;
  }
  return image;
}

bool ReadPayloadHeader(InFile& in, PayloadHeader& header) {
  if (in.Read(header.name, sizeof header.name) != sizeof header.name) return false;
  uint32_t length;
  if (!FileReadU32(in, length)) return false;
  header.length = static_cast<int32_t>(length);
  return true;
}

CopyResult CopyBytes(InFile& in, OutFile& out, uint64_t n) {
  char buffer[kCopyChunk];
  while (n > 0) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(n, sizeof buffer));
    const size_t got = in.Read(buffer, want);
    if (got == 0) return CopyResult::kShortRead;
    if (!out.Write(buffer, got)) return CopyResult::kWriteFailed;
    // A read may bring less than was wanted, so only the bytes really moved are counted off.
    n -= got;
  }
  return CopyResult::kCopied;
}

int ApplyPayload(FileSystem& files, const std::string& payload, const std::string& folder, UpdString& list,
                 ChangeJournal& journal) {
  const auto in = files.OpenRead(payload);
  if (!in) return kUpdateDataMissing;
  PayloadHeader header;
  while (ReadPayloadHeader(*in, header)) {
    const int code = ApplyRecord(files, *in, header, folder, list, journal);
    if (code != kUpdateDone) return code;
  }
  return kUpdateDone;
}
