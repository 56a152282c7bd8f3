#include "record/bkf_writer.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/sj_literal.h"
#include "record/bkf_engine_info.h"
#include "record/kif_comment.h"
#include "record/kif_fields_writer.h"
#include "record/kif_header.h"
#include "record/kif_special_word.h"
#include "record/kifu.h"
#include "record/kifu_label_table.h"
#include "record/numerals.h"
#include "record/out_stream.h"

namespace {

// Moves are padded with spaces to this many bytes of move text.
constexpr int kMoveTextWidth = 13;

// The file's title lines, the header fields, the position block, the names
// and the column header.
void WriteHead(OutStream& out, const Kifu& kifu, const Kyokumen& board) {
  out.Puts("# ---- 分岐棋譜(BKF)形式棋譜ファイル\n"_sj);
  out.Puts("# ----   saved by 翠嶺将棋４\n"_sj);
  WriteKifFields(out, kifu, board);
  out.Puts(kKifColumnHeader);
  out.Putc('\n');
}

// The move text: "同　" after a move to the same square, else the square;
// the piece; "成"; "打" or the source in ASCII digits. Special entries
// write their word.
std::string MoveText(const Sashite& move, const SashiteNode* previous) {
  if (move.kind != kSashiteMove) {
    const char* word = KifSpecialWord(move.kind);
    return word != nullptr ? word : "";
  }
  std::string text;
  if (previous != nullptr && previous->sashite.toFile == move.toFile && previous->sashite.toRank == move.toRank) {
    text = "同　"_sj;
  } else {
    text = ZenkakuDigit(move.toFile);
    text += KanjiDigit(move.toRank);
  }
  text += Koma(move.koma).Name(1);
  if (move.promote) text += "成"_sj;
  if (move.IsDrop()) {
    text += "打"_sj;
  } else {
    text += {'(', static_cast<char>('0' + move.fromFile), static_cast<char>('0' + move.fromRank), ')'};
  }
  return text;
}

void WriteMoveLine(OutStream& out, const SashiteNode& move, const SashiteNode* previous, int ply, int total) {
  std::string text = MoveText(move.sashite, previous);
  if (text.size() < kMoveTextWidth) text.append(kMoveTextWidth - text.size(), ' ');
  char line[128];
  std::snprintf(line, sizeof line, "%4d %s(%2d:%02d/%02d:%02d:%02d) \n", ply, text.c_str(), move.seconds / 60,
                move.seconds % 60, total / 3600, total / 60 % 60, total % 60);
  out.Puts(line);
}

// One move waiting to be written, with the move the walk reached its
// from-position by and the time each side had used along that line.
struct Pending {
  const SashiteNode* move;
  const SashiteNode* previous;
  int ply;
  std::array<int, 2> totals;
};

}  // namespace

int WriteBkf(OutStream& out, const Kifu& kifu) {
  WriteHead(out, kifu, kifu.StartKyokumen()->kyokumen);
  KifuLabelTable labels;
  int labelCounter = 1;
  std::vector<Pending> stack{{kifu.Root(), nullptr, 0, {0, 0}}};
  while (!stack.empty()) {
    Pending pending = stack.back();
    stack.pop_back();
    const SashiteNode& move = *pending.move;
    if (pending.ply > 0) {
      const int side = move.from->kyokumen.teban;
      pending.totals[static_cast<size_t>(side)] += move.seconds;
      WriteMoveLine(out, move, pending.previous, pending.ply, pending.totals[static_cast<size_t>(side)]);
    }
    WriteBkfEngineInfo(out, move.info);
    WriteKifComment(out, move.comment);

    const KyokumenNode* target = move.to;
    if (target->prevs.Count() > 1) {
      const std::string name = "kyoku" + std::to_string(labelCounter++);
      if (const char* known = labels.FindName(target)) {
        out.Puts("#% goto ");
        out.Puts(known);
        out.Puts("\n#--separator--\n");
        continue;
      }
      labels.AddKyokumen(name, target);
      out.Puts("#% label ");
      out.Puts(name.c_str());
      out.Putc('\n');
    }
    if (target->NextCount() == 0) {
      out.Puts("#--separator--\n");
      continue;
    }
    for (int i = target->NextCount() - 1; i >= 0; --i) {
      stack.push_back({target->Next(i), &move, pending.ply + 1, pending.totals});
    }
  }
  return 0;
}

int WriteBkfKyokumen(OutStream& out, const Kifu& kifu, const Kyokumen& board) {
  WriteHead(out, kifu, board);
  return 0;
}
