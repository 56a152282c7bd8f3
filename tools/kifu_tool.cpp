// kifu_tool: reads and writes record files through the program's own
// readers and writers, chosen by the file's extension.
//
//   kifu_tool moves FILE     the start position (SFEN), the main line's moves
//                            (USI) and the special entry that ends it
//   kifu_tool convert IN OUT reads IN and writes OUT in the format of its
//                            extension; OUT is replaced only when all went well
//   kifu_tool dump FILE      the whole record: header, branches, comments
//
// Errors go to standard error with exit status 1.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/native_path.h"
#include "platform/sj_literal.h"
#include "platform/text_encoding.h"
#include "record/bkf_reader.h"
#include "record/bkf_writer.h"
#include "record/in_file_stream.h"
#include "record/in_six_bit_stream.h"
#include "record/kif_reader.h"
#include "record/kifu.h"
#include "record/notation.h"
#include "record/out_file_stream.h"
#include "record/out_six_bit_stream.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"

namespace {

// The record formats this tool knows, by extension.
enum class Format { kUnknown, kKif, kCkf, kPkf };

// The three characters after the last "." of the path, ASCII letters in
// lower case; anything else names no format.
Format FormatOf(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || name.size() - dot != 4) return Format::kUnknown;
  std::string extension = name.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  static const std::map<std::string, Format> kFormats = {
      {"kif", Format::kKif}, {"bkf", Format::kKif}, {"ckf", Format::kCkf}, {"pkf", Format::kPkf}};
  const auto found = kFormats.find(extension);
  return found != kFormats.end() ? found->second : Format::kUnknown;
}

bool Fail(const std::string& path, const std::string& message) {
  std::fprintf(stderr, "kifu_tool: %s: %s\n", path.c_str(), message.c_str());
  return false;
}

std::optional<std::string> SystemPathOf(const std::string& path) {
  std::optional<std::string> system = SystemPath(std::filesystem::absolute(path).string());
  if (!system) Fail(path, "the path has no Shift-JIS form");
  return system;
}

bool Report(const std::string& path, const KifuReadResult& result) {
  if (result.status == kKifuReadRefused) return Fail(path, "not a record of its format (line " + std::to_string(result.line) + ")");
  if (result.status == kKifuReadStopped) {
    return Fail(path, "reading stopped at line " + std::to_string(result.line) + ": the line is no move or the move is illegal");
  }
  return true;
}

// Reads the record the way the program does: .kif and .bkf by the BKF
// reader, then by the marked KIF reader when that refuses the file; .ckf by
// the BKF reader through the six-bit wrapping; .pkf by the marked KIF reader.
bool ReadRecord(const std::string& path, Kifu& kifu) {
  const Format format = FormatOf(path);
  if (format == Format::kUnknown) return Fail(path, "unknown extension (kif, bkf, ckf or pkf)");
  const std::optional<std::string> system = SystemPathOf(path);
  if (!system) return false;
  if (format == Format::kCkf) {
    InSixBitStream in;
    if (in.Open(system->c_str()) < 0) return Fail(path, "cannot open");
    return Report(path, ReadBkf(kifu, in, false));
  }
  InFileStream in;
  if (in.Open(system->c_str()) < 0) return Fail(path, "cannot open");
  if (format == Format::kKif) {
    const KifuReadResult bkf = ReadBkf(kifu, in, false);
    if (bkf.status != kKifuReadRefused) return Report(path, bkf);
    in.Rewind();
  }
  return Report(path, ReadKif(kifu, in, false));
}

template <typename Stream>
bool WriteWith(Stream& out, const std::string& system, Kifu& kifu) {
  if (out.Open(system.c_str()) < 0) return false;
  kifu.SortPrevLists();
  WriteBkf(out, kifu);
  return out.Close() == 0;
}

// Writes next to the target and renames over it, so that a failed write
// leaves an existing file as it was.
bool WriteRecord(const std::string& path, Kifu& kifu) {
  const std::string temporary = path + ".kifu_tool." + std::to_string(getpid());
  const std::optional<std::string> system = SystemPathOf(temporary);
  if (!system) return false;
  OutFileStream text;
  OutSixBitStream wrapped;
  const bool written = FormatOf(path) == Format::kCkf ? WriteWith(wrapped, *system, kifu) : WriteWith(text, *system, kifu);
  std::error_code error;
  if (written) std::filesystem::rename(temporary, path, error);
  if (!written || error) {
    std::filesystem::remove(temporary, error);
    return Fail(path, "cannot write");
  }
  return true;
}

std::string Utf8(const char* cp932) { return Cp932ToUtf8(cp932 != nullptr ? cp932 : ""); }

int Moves(const std::string& path) {
  Kifu kifu;
  if (!ReadRecord(path, kifu)) return 1;
  std::string moves;
  std::string end = "-";
  for (const KyokumenNode* p = kifu.StartKyokumen(); p->NextCount() > 0;) {
    const SashiteNode* move = p->SelectedNext();
    if (move->sashite.kind != kSashiteMove) {
      end = std::to_string(move->sashite.kind) + " " + Utf8(SashiteKindWord(move->sashite.kind));
      break;
    }
    if (!moves.empty()) moves += ' ';
    moves += devkit::FormatUsiMove(move->sashite);
    p = move->to;
  }
  std::printf("%s\n%s\n%s\n", devkit::ToSfen(kifu.StartKyokumen()->kyokumen).c_str(), moves.c_str(), end.c_str());
  return 0;
}

int Convert(const std::string& in, const std::string& out) {
  const Format format = FormatOf(out);
  if (format == Format::kUnknown || format == Format::kPkf) {
    Fail(out, format == Format::kPkf ? ".pkf records are read only" : "unknown extension (kif, bkf or ckf)");
    return 1;
  }
  Kifu kifu;
  return ReadRecord(in, kifu) && WriteRecord(out, kifu) ? 0 : 1;
}

// The whole graph, depth first like the BKF file: every branch after the
// line it leaves, each position that several lines reach listed once.
class Dumper {
 public:
  void Dump(const Kifu& kifu) {
    Field("先手"_sj, kifu.names[0]);
    Field("後手"_sj, kifu.names[1]);
    Field("日付"_sj, kifu.date);
    Field("表題"_sj, kifu.title);
    Field("棋戦"_sj, kifu.event);
    for (int i = 0; i + 1 < kifu.Headers().Count(); i += 2) Field(kifu.Headers().Get(i).Text(), kifu.Headers().Get(i + 1));
    std::printf("%s: %s\n", Utf8("開始局面"_sj).c_str(), devkit::ToSfen(kifu.StartKyokumen()->kyokumen).c_str());
    Comment(kifu.Root()->comment, 0);
    Walk(kifu.StartKyokumen());
  }

 private:
  struct Pending {
    const SashiteNode* move;
    int ply;
  };

  static void Field(const char* name, const SjString& value) {
    if (!value.IsEmpty()) std::printf("%s: %s\n", Utf8(name).c_str(), Utf8(value.Text()).c_str());
  }

  static void Comment(const SjString& comment, int ply) {
    SjString rest(comment);
    while (!rest.IsEmpty()) {
      SjString line(rest);
      if (line.SplitSj("\r\n", rest) != 0) rest.Empty();
      std::printf("%*s* %s\n", ply > 0 ? 6 : 0, "", Utf8(line.Text()).c_str());
    }
  }

  void Walk(const KyokumenNode* start) {
    std::vector<Pending> stack;
    Push(start, 1, stack);
    while (!stack.empty()) {
      const Pending pending = stack.back();
      stack.pop_back();
      Line(*pending.move, pending.ply);
      const KyokumenNode* target = pending.move->to;
      if (target->prevs.Count() > 1) {
        const auto [known, first] = ids_.try_emplace(target, static_cast<int>(ids_.size()) + 1);
        if (!first) {
          std::printf("      -> #%d\n", known->second);
          continue;
        }
        std::printf("      #%d (%d lines)\n", known->second, target->prevs.Count());
      }
      Push(target, pending.ply + 1, stack);
    }
  }

  static void Push(const KyokumenNode* position, int ply, std::vector<Pending>& stack) {
    for (int i = position->NextCount() - 1; i >= 0; --i) stack.push_back({position->Next(i), ply});
  }

  static void Line(const SashiteNode& move, int ply) {
    const int index = move.from->IndexOfNext(&move);
    if (index > 0) std::printf("%s %d (%d/%d)\n", Utf8("変化"_sj).c_str(), ply, index + 1, move.from->NextCount());
    std::printf("%4d %s", ply, Utf8(move.TempText().Text()).c_str());
    if (move.seconds != 0) std::printf(" (%ds)", move.seconds);
    if (move.info != EngineInfo{}) {
      std::printf(" [value %d senkei %d yosoku %d phase %d]", move.info.value, move.info.senkei, move.info.yosoku,
                  move.info.phase);
    }
    std::printf("\n");
    Comment(move.comment, ply);
  }

  std::map<const KyokumenNode*, int> ids_;
};

int Dump(const std::string& path) {
  Kifu kifu;
  if (!ReadRecord(path, kifu)) return 1;
  Dumper().Dump(kifu);
  return 0;
}

int Usage() {
  std::fprintf(stderr, "usage: kifu_tool moves FILE | kifu_tool convert IN OUT | kifu_tool dump FILE\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "moves") return Moves(args[1]);
  if (args.size() == 3 && args[0] == "convert") return Convert(args[1], args[2]);
  if (args.size() == 2 && args[0] == "dump") return Dump(args[1]);
  return Usage();
}
