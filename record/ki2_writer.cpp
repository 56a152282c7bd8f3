#include "record/ki2_writer.h"

#include <string>
#include <vector>

#include "platform/sj_literal.h"
#include "record/kif_fields_writer.h"
#include "record/kifu.h"
#include "record/out_stream.h"
#include "record/selected_line.h"

namespace {

constexpr int kMovesPerLine = 6;
// Every move but the last of a text line is padded with spaces to this width.
constexpr int kMoveWidth = 12;

void WriteHead(OutStream& out, const Kifu& kifu, const Kyokumen& board) {
  WriteKifFields(out, kifu, board);
  out.Putc('\n');
}

std::string SideText(int side) { return side == 0 ? "先手"_sj : "後手"_sj; }

// What the summary line says of a closing entry made by the side to move,
// in the words the reader reads back as the same entry; empty for the root
// entry and 再開, which close nothing.
std::string ResultText(const Sashite& entry) {
  const std::string maker = SideText(koma::Side(entry.koma)) + "の"_sj;
  switch (entry.kind) {
    case kSashiteTsumi: return "詰み"_sj;
    case kSashiteToryo: return SideText(1 - koma::Side(entry.koma)) + "の勝ち"_sj;
    case kSashiteKireMake: return maker + "切れ負け"_sj;
    // Without a side: "後手の負け" is read the way other programs write it,
    // as the resignation of the side to move.
    case kSashiteMake: return "負け"_sj;
    case kSashiteHansokuMake: return maker + "反則負け"_sj;
    case kSashiteHansokuKachi: return maker + "反則勝ち"_sj;
    case kSashiteKachi: return maker + "勝ち"_sj;
    case kSashiteJishogi: return "持将棋"_sj;
    case kSashiteSennichite: return "千日手"_sj;
    case kSashiteSennichiteGote: return SideText(1) + "の連続王手の千日手"_sj;
    case kSashiteSennichiteSente: return SideText(0) + "の連続王手の千日手"_sj;
    case kSashiteMatta: return "待った"_sj;
    case kSashiteChudan: return "中断"_sj;
    default: return "";
  }
}

void WriteSummary(OutStream& out, const SashiteNode& entry) {
  const std::string result = ResultText(entry.sashite);
  if (result.empty()) return;
  out.Putc('\n');
  out.Puts("まで"_sj);
  out.PutNumber(entry.from->tesuu);
  out.Puts("手で"_sj);
  out.Puts(result.c_str());
  out.Putc('\n');
}

}  // namespace

int WriteKi2(OutStream& out, const Kifu& kifu) {
  WriteHead(out, kifu, kifu.StartKyokumen()->kyokumen);
  const std::vector<const SashiteNode*> line = SelectedLine(kifu);
  const SashiteNode* closing = !line.empty() && line.back()->sashite.kind != kSashiteMove ? line.back() : nullptr;
  const size_t moves = line.size() - (closing != nullptr ? 1 : 0);
  SjString text;
  int prevFile = 0;
  int prevRank = 0;
  for (size_t i = 0; i < moves; ++i) {
    const SashiteNode& move = *line[i];
    move.from->kyokumen.FormatSashite(move.sashite, prevFile, prevRank, text);
    out.Puts(text.Text());
    if (i % kMovesPerLine == kMovesPerLine - 1 || i + 1 == moves) {
      out.Putc('\n');
    } else {
      for (int width = text.Length(); width < kMoveWidth; ++width) out.Putc(' ');
    }
    prevFile = move.sashite.toFile;
    prevRank = move.sashite.toRank;
  }
  if (closing != nullptr) WriteSummary(out, *closing);
  return 0;
}

int WriteKi2Kyokumen(OutStream& out, const Kifu& kifu, const Kyokumen& board) {
  WriteHead(out, kifu, board);
  return 0;
}
