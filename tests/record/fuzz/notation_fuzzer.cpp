// Arbitrary bytes as record text: the move parser, piece names, numerals and
// the string operations must neither fault nor read past the text, and any
// move the parser accepts must read back from its own notation.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "record/kyokumen.h"
#include "record/numerals.h"
#include "record/parse_sashite.h"
#include "record/sj_string.h"
#include "tools/devkit/sfen.h"

namespace {

// In the third position all four golds reach 5e, and in the fourth both promoted rooks reach 4a,
// so the written move must say which piece is meant.
const char* const kPositions[] = {
    "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1",
    "l6nl/5+P1gk/2np1S3/p1p4Pp/3P2Sp1/1PPb2P1P/P5GS1/R8/LN4bKL w RGgsn5p 1",
    "4k4/9/9/9/5G3/3GGG3/9/9/4K4 b BSNLP 1",
    "4+R4/9/9/5+R3/9/9/9/9/K8 b - 1",
};

void ParseEverywhere(const Kyokumen& board, const std::string& text, int prevFile, int prevRank) {
  // Starting at every byte also starts inside two-byte characters.
  for (size_t start = 0; start < text.size(); ++start) {
    Sashite move;
    int position = static_cast<int>(start);
    int seconds = 0;
    if (!ParseSashiteText(move, board, prevFile, prevRank, text.c_str(), position, seconds)) continue;
    // An accepted move consumes at least one byte. Ending at size, on the closing NUL, is still
    // within the text.
    if (position <= static_cast<int>(start) || position > static_cast<int>(text.size())) std::abort();
    SjString written;
    board.FormatSashite(move, prevFile, prevRank, written);
    Sashite again;
    int from = 0;
    if (!ParseSashiteText(again, board, prevFile, prevRank, written.Text(), from, seconds) || !(again == move)) {
      std::abort();
    }
  }
}

void ReadPieces(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    int value = 0;
    ParseKanjiNumber(text.c_str() + i, &value);
    ParseZenkakuDigit(text.c_str() + i, &value);
    // Offsets 0 to 15 start from 0, offsets 16 to 31 from 16, and so on in turn.
    Koma piece(static_cast<int>(i) & 0x10);
    piece.Parse(text.c_str() + i);
  }
}

void CutAndTrim(const std::string& text) {
  SjString s(text.c_str());
  SjString rest;
  s.Find('\\', 0);
  s.SplitSj("\\", rest);
  rest.Split(":", s);
  s.TrimRight();
  rest.TrimLeft();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Without a first byte there is no choice to read, and size - 1 below would wrap.
  if (size == 0) return 0;
  static Kyokumen boards[std::size(kPositions)];
  // The boards are parsed once per process and only read afterwards.
  static const bool ready = [] {
    for (size_t i = 0; i < std::size(kPositions); ++i) devkit::ParseSfen(kPositions[i], boards[i]);
    return true;
  }();
  (void)ready;
  const uint8_t choice = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const Kyokumen& board = boards[choice % std::size(kPositions)];
  // The file runs from 0 to 9 and the rank from 1 to 8. A first byte of 101 picks board 1, file 25
  // % 10 = 5 and rank 3 + 1 = 4.
  ParseEverywhere(board, text, (choice >> 2) % 10, (choice >> 5) + 1);
  ReadPieces(text);
  CutAndTrim(text);
  return 0;
}
