#include "tools/kifu_files.h"

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/native_path.h"
#include "record/bkf_reader.h"
#include "record/bkf_writer.h"
#include "record/in_file_stream.h"
#include "record/in_six_bit_stream.h"
#include "record/kif_reader.h"
#include "record/kifu.h"
#include "record/kifu_format.h"
#include "record/out_file_stream.h"
#include "record/out_six_bit_stream.h"

namespace {

bool Fail(std::string& error, const std::string& message) {
  error = message;
  return false;
}

std::optional<std::string> SystemPathOf(const std::string& path) {
  return SystemPath(std::filesystem::absolute(path).string());
}

// .kif and .bkf go to the BKF reader and, when it refuses the file, to the
// marked KIF reader; .ckf to the BKF reader through the six-bit wrapping;
// .pkf to the marked KIF reader. False when the file cannot be opened.
bool ReadByFormat(int format, const char* system, Kifu& kifu, KifuReadResult& result) {
  if (format == kKifuFormatCkf) {
    InSixBitStream in;
    if (in.Open(system) < 0) return false;
    result = ReadBkf(kifu, in, false);
    return true;
  }
  InFileStream in;
  if (in.Open(system) < 0) return false;
  if (format == kKifuFormatBkf) {
    result = ReadBkf(kifu, in, false);
    if (result.status != kKifuReadRefused) return true;
    in.Rewind();
  }
  result = ReadKif(kifu, in, false);
  return true;
}

template <typename Stream>
bool WriteBkfFile(const char* system, const Kifu& kifu) {
  Stream out;
  if (out.Open(system) < 0) return false;
  WriteBkf(out, kifu);
  return out.Close() == 0;
}

}  // namespace

bool LoadKifuFile(const std::string& path, Kifu& kifu, std::string& error) {
  const int format = KifuFormatOfPath(path.c_str());
  if (format != kKifuFormatBkf && format != kKifuFormatCkf && format != kKifuFormatPkf) {
    return Fail(error, "no reader for this extension (.kif, .bkf, .ckf, .pkf)");
  }
  const std::optional<std::string> system = SystemPathOf(path);
  if (!system) return Fail(error, "the path has no Shift-JIS form");
  KifuReadResult result;
  if (!ReadByFormat(format, system->c_str(), kifu, result)) return Fail(error, "cannot open the file");
  const std::string line = std::to_string(result.line);
  if (result.status == kKifuReadRefused) return Fail(error, "not a record of its format (line " + line + ")");
  if (result.status == kKifuReadStopped) {
    return Fail(error, "reading stopped at line " + line + ": the line is no move or the move is illegal");
  }
  return true;
}

bool SaveKifuFile(const std::string& path, Kifu& kifu, std::string& error) {
  const int format = KifuFormatOfPath(path.c_str());
  if (IsKnownKifuFormat(format) && !IsWritableKifuFormat(format)) return Fail(error, "this format is read only");
  if (format != kKifuFormatBkf && format != kKifuFormatCkf) {
    return Fail(error, "no writer for this extension (.kif, .bkf, .ckf)");
  }
  const std::string temporary = path + ".kifu_tool." + std::to_string(getpid());
  const std::optional<std::string> system = SystemPathOf(temporary);
  if (!system) return Fail(error, "the path has no Shift-JIS form");
  // The writer meets the moves in this order; labels then come before jumps.
  kifu.SortPrevLists();
  const bool written = format == kKifuFormatCkf ? WriteBkfFile<OutSixBitStream>(system->c_str(), kifu)
                                                : WriteBkfFile<OutFileStream>(system->c_str(), kifu);
  std::error_code renamed;
  if (written) std::filesystem::rename(temporary, path, renamed);
  if (!written || renamed) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return Fail(error, "cannot write the file");
  }
  return true;
}
