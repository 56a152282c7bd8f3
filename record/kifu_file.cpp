/*
 * Reads and writes record files through one table that gives each format its reader, its writers
 * and the wrapping of its bytes. Reading settles the format, checks text files for Shift-JIS,
 * opens the stream that suits the wrapping and turns the reader's result into a file result.
 * Writing goes to a temporary file, which replaces the target only after the writer and the
 * closing of the stream have both succeeded. Since all readers share one signature, as do the
 * writers, a new format needs a table row rather than new branches here.
 */
#include "record/kifu_file.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "platform/native_path.h"
#include "record/bkf_reader.h"
#include "record/bkf_writer.h"
#include "record/csa_reader.h"
#include "record/csa_writer.h"
#include "record/in_file_stream.h"
#include "record/in_six_bit_stream.h"
#include "record/ki2_reader.h"
#include "record/ki2_writer.h"
#include "record/kif_reader.h"
#include "record/kifu.h"
#include "record/kifu_format.h"
#include "record/out_file_stream.h"
#include "record/out_six_bit_stream.h"
#include "record/qvf_reader.h"
#include "record/qvf_writer.h"
#include "record/replacing_file.h"
#include "record/shift_jis_text.h"
#include "record/vls_reader.h"

namespace {

using Reader = KifuReadResult (*)(Kifu&, InStream&, bool merge);
using Writer = int (*)(OutStream&, const Kifu&);
using KyokumenWriter = int (*)(OutStream&, const Kifu&, const Kyokumen&);

// Decides which stream class carries the bytes and whether the Shift-JIS check runs. Only kText
// files are checked, because the bytes of the other two are not plain text as they stand on disk.
enum class Wrapping { kText, kBinary, kSixBit };

struct FormatIo {
  Reader read;
  Writer write;  // nullptr: read only
  // Null together with write: WriteKifuFile tests write alone before it may call either, so a row
  // sets both or neither.
  KyokumenWriter writeKyokumen;
  Wrapping wrapping;
};

KifuReadResult ReadBkfOrKif(Kifu& kifu, InStream& in, bool merge) {
  KifuReadResult bkf = ReadBkf(kifu, in, merge);
  // Only a refusal leads to the second reader, as it leaves the record unchanged. A stopped read
  // has already put moves into the record, and an unsupported handicap is a result of its own that
  // the caller reports.
  if (bkf.status != kKifuReadRefused) return bkf;
  // The first reader has used up part of the stream; without this the second would start in the
  // middle of the file.
  in.Rewind();
  return ReadKif(kifu, in, merge);
}

// Fixes the fourth argument of ReadCsa, so that it fits the Reader signature of the table.
KifuReadResult ReadCsaLoosely(Kifu& kifu, InStream& in, bool merge) { return ReadCsa(kifu, in, merge, false); }

// The rows stand in the order of the format codes: code 1 is row 0 and code 7 is row 6. There is
// no range check here, so callers must pass IsKnownKifuFormat first; kKifuFormatByExtension would
// give index -1.
const FormatIo& IoOf(int format) {
  static const FormatIo kIo[] = {
      {ReadBkfOrKif, WriteBkf, WriteBkfKyokumen, Wrapping::kText},    // kKifuFormatBkf
      {ReadKi2, WriteKi2, WriteKi2Kyokumen, Wrapping::kText},         // kKifuFormatKi2
      {ReadCsaLoosely, WriteCsa, WriteCsaKyokumen, Wrapping::kText},  // kKifuFormatCsa
      {ReadQvf, WriteQvf, WriteQvfKyokumen, Wrapping::kText},         // kKifuFormatQvf
      {ReadVls, nullptr, nullptr, Wrapping::kBinary},                 // kKifuFormatVls
      {ReadBkf, WriteBkf, WriteBkfKyokumen, Wrapping::kSixBit},       // kKifuFormatCkf
      {ReadKif, nullptr, nullptr, Wrapping::kText},                   // kKifuFormatPkf
  };
  return kIo[format - kKifuFormatBkf];
}

// Can still return kKifuFormatByExtension, when the path has no known extension; the callers then
// report kKifuFileUnknownFormat.
int FormatFor(const char* path, int format) {
  return format == kKifuFormatByExtension ? KifuFormatOfPath(path) : format;
}

KifuFileResult FromRead(const KifuReadResult& read, int format) {
  switch (read.status) {
    case kKifuReadRefused: return {kKifuFileRefused, format, read.line};
    case kKifuReadStopped: return {kKifuFileStopped, format, read.line};
    case kKifuReadUnsupportedHandicap: return {kKifuFileUnsupportedHandicap, format, read.line, read.handicap};
    // Leaves the switch for the return below it, which gives kKifuFileDone with the reader's line.
    case kKifuReadComplete: break;
  }
  return {kKifuFileDone, format, read.line};
}

// Stream is the output class for the wrapping. A null board writes the whole record, any other
// only the header fields and that board.
template <typename Stream>
bool WriteWith(const FormatIo& io, const Kifu& kifu, const Kyokumen* board, const std::string& path) {
  Stream out;
  if (out.Open(path.c_str()) < 0) return false;
  const int written = board != nullptr ? io.writeKyokumen(out, kifu, *board) : io.write(out, kifu);
  // Close stands first so that it runs after a failed write too, and so that an error that shows
  // up only on closing makes the whole write fail.
  return out.Close() == 0 && written == 0;
}

// The whole file, or nothing when it cannot be read.
std::optional<std::string> FileBytes(const char* path) {
  // Binary mode keeps the bytes as they are on disk, without line end conversion, for the encoding
  // check.
  std::ifstream file(NativePath(path), std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream bytes;
  // For an empty file this sets the fail bit of bytes, but str() still gives an empty string, so
  // the file counts as read and not as one that cannot be opened.
  bytes << file.rdbuf();
  return std::move(bytes).str();
}

}  // namespace

KifuFileResult ReadKifuFile(Kifu& kifu, const char* path, int format, bool merge) {
  format = FormatFor(path, format);
  if (!IsKnownKifuFormat(format)) return {kKifuFileUnknownFormat, format, 0};
  const FormatIo& io = IoOf(format);
  if (io.wrapping == Wrapping::kText) {
    // Reads the file once just for the check, before a reader can change the record; the stream
    // below opens it again from the start.
    const std::optional<std::string> bytes = FileBytes(path);
    if (!bytes) return {kKifuFileCannotOpen, format, 0};
    if (!IsShiftJisText(*bytes)) return {kKifuFileNotShiftJis, format, 0};
  }
  if (io.wrapping == Wrapping::kSixBit) {
    InSixBitStream in;
    if (in.Open(path) < 0) return {kKifuFileCannotOpen, format, 0};
    return FromRead(io.read(kifu, in, merge), format);
  }
  InFileStream in;
  if (in.Open(path, io.wrapping == Wrapping::kBinary ? InFileStream::kBinary : InFileStream::kText) < 0) {
    return {kKifuFileCannotOpen, format, 0};
  }
  return FromRead(io.read(kifu, in, merge), format);
}

KifuFileResult WriteKifuFile(const Kifu& kifu, const Kyokumen* board, const char* path, int format) {
  format = FormatFor(path, format);
  if (!IsKnownKifuFormat(format)) return {kKifuFileUnknownFormat, format, 0};
  const FormatIo& io = IoOf(format);
  if (io.write == nullptr) return {kKifuFileReadOnly, format, 0};
  // A failed write must not cost the user the file that was there: the
  // record goes to a fresh file beside the one it replaces (the target of a
  // link) and takes its place only when written whole.
  const std::filesystem::path target = LinkTarget(NativePath(path));
  std::optional<TemporaryFile> temporary = TemporaryFile::Beside(target);
  if (!temporary) return {kKifuFileWriteFailed, format, 0};
  // The streams take the path as a char string in the system's form. If the temporary path has no
  // such form, partial is empty, no stream is opened and the write counts as failed.
  const std::optional<std::string> partial = SystemPath(temporary->Path().string());
  const bool written =
      partial && (io.wrapping == Wrapping::kSixBit ? WriteWith<OutSixBitStream>(io, kifu, board, *partial)
                                                   : WriteWith<OutFileStream>(io, kifu, board, *partial));
  // The order of the test keeps Replace from running after an incomplete write.
  if (!written || !temporary->Replace(target)) return {kKifuFileWriteFailed, format, 0};
  return {kKifuFileDone, format, 0};
}
