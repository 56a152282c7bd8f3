// kifu_tool: reads and writes record files through the program's own
// readers and writers, chosen by the file's extension.
//
//   kifu_tool moves FILE     the start position (SFEN), the main line's moves
//                            (USI) and the special entry that ends it
//   kifu_tool convert IN OUT reads IN and writes OUT in the format of its
//                            extension; OUT is replaced only when all went well
//   kifu_tool dump FILE      the whole record: header, branches, comments
//
// Errors go to standard error with exit status 1; nothing goes to standard
// output then.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/text_encoding.h"
#include "record/kifu.h"
#include "record/kifu_session.h"
#include "record/notation.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"
#include "tools/kifu_dump.h"
#include "tools/kifu_files.h"

namespace {

int Fail(const std::string& path, const std::string& message) {
  std::fprintf(stderr, "kifu_tool: %s: %s\n", path.c_str(), message.c_str());
  return 1;
}

// Three lines: the start position, the ordinary moves of the main line, and
// the special entry that ends it as its kind and word ("2 投了"), or "-".
int Moves(const std::string& path) {
  KifuSession session;
  std::string error;
  if (!LoadKifuFile(path, session, error)) return Fail(path, error);
  const Kifu& kifu = session.kifu;
  std::string moves;
  std::string end = "-";
  for (const KyokumenNode* p = kifu.StartKyokumen(); p->NextCount() > 0;) {
    const SashiteNode* move = p->SelectedNext();
    if (move->sashite.kind != kSashiteMove) {
      const char* word = SashiteKindWord(move->sashite.kind);
      end = std::to_string(move->sashite.kind) + " " + Cp932ToUtf8(word != nullptr ? word : "");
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
  KifuSession session;
  std::string error;
  if (!LoadKifuFile(in, session, error)) return Fail(in, error);
  if (!SaveKifuFile(out, session, error)) return Fail(out, error);
  return 0;
}

int Dump(const std::string& path) {
  KifuSession session;
  std::string error;
  if (!LoadKifuFile(path, session, error)) return Fail(path, error);
  DumpKifu(session.kifu);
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
