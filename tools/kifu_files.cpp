/*
 * Loads and saves records through KifuSession and turns the outcome into a message for the user.
 * Both functions convert the path, call the session and pass its result to Problem. An empty
 * message means success, so error is overwritten on every call and cleared when all went well.
 */
#include "tools/kifu_files.h"

#include <filesystem>
#include <optional>

#include "platform/native_path.h"
#include "platform/text_encoding.h"
#include "record/kifu_session.h"

namespace {

bool Fail(std::string& error, const std::string& message) {
  error = message;
  return false;
}

std::optional<std::string> SystemPathOf(const std::string& path) {
  // Made absolute first, so a relative path is resolved against the working directory; an empty
  // result is reported by the callers.
  return SystemPath(std::filesystem::absolute(path).string());
}

// The message for a read or write that the session's dispatch did not
// finish; empty when it did.
std::string Problem(const KifuFileResult& result, const char* unknownFormat) {
  const std::string line = std::to_string(result.line);
  switch (result.status) {
    case kKifuFileDone: return "";
    case kKifuFileStopped: return "reading stopped at line " + line + ": the line is no move or the move is illegal";
    // The unknown-format text comes from the caller because the formats differ: .vls and .pkf can
    // be loaded but not saved.
    case kKifuFileUnknownFormat: return unknownFormat;
    case kKifuFileReadOnly:
      return "this format is read only: records are written as .kif, .bkf, .ckf, .ki2, .csa or .qvf";
    case kKifuFileCannotOpen: return "cannot open the file";
    case kKifuFileRefused: return "not a record of its format (line " + line + ")";
    case kKifuFileWriteFailed: return "cannot write the file";
    case kKifuFileUnsupportedHandicap:
      return "the handicap " + Cp932ToUtf8(result.handicap) + " is not supported (line " + line + ")";
    case kKifuFileNotShiftJis: return "the file is not Shift-JIS text (records in UTF-8 are not read)";
  }
  // A status outside the cases above ends here; the text must not be empty, or the callers would
  // report success.
  return "failed";
}

}  // namespace

bool LoadKifuFile(const std::string& path, KifuSession& session, std::string& error) {
  const std::optional<std::string> system = SystemPathOf(path);
  if (!system) return Fail(error, "the path has no Shift-JIS form");
  error = Problem(session.Load(system->c_str()),
                  "no reader for this extension (.kif, .bkf, .ckf, .ki2, .csa, .qvf, .vls, .pkf)");
  return error.empty();
}

bool SaveKifuFile(const std::string& path, KifuSession& session, std::string& error) {
  const std::optional<std::string> system = SystemPathOf(path);
  if (!system) return Fail(error, "the path has no Shift-JIS form");
  error = Problem(session.Save(system->c_str()), "no writer for this extension (.kif, .bkf, .ckf, .ki2, .csa, .qvf)");
  return error.empty();
}
