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

const char* WinnerText(int side) { return side == 0 ? "先手の勝ち"_sj : "後手の勝ち"_sj; }

// What the summary line says of a closing entry, as the reader reads it
// back; nullptr for the entries that close nothing (a takeback or
// resumption marker).
const char* ResultText(const Sashite& entry) {
  const int maker = koma::Side(entry.koma);
  switch (entry.kind) {
    case kSashiteTsumi:
    case kSashiteToryo:
    case kSashiteKireMake:
    case kSashiteMake:
    case kSashiteHansokuMake: return WinnerText(1 - maker);
    case kSashiteHansokuKachi:
    case kSashiteKachi: return WinnerText(maker);
    case kSashiteSennichiteGote: return WinnerText(0);
    case kSashiteSennichiteSente: return WinnerText(1);
    case kSashiteChudan: return "中断"_sj;
    case kSashiteSennichite: return "千日手"_sj;
    case kSashiteJishogi: return "持将棋"_sj;
    default: return nullptr;
  }
}

void WriteSummary(OutStream& out, const SashiteNode& entry) {
  const char* result = ResultText(entry.sashite);
  if (result == nullptr) return;
  out.Putc('\n');
  out.Puts("まで"_sj);
  out.PutNumber(entry.from->tesuu);
  out.Puts("手で"_sj);
  out.Puts(result);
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
