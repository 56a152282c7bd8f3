// render_board composes the work image as the view does: every square of
// its picture shows the background with the right piece-set cell laid on
// it, hand cells and clock digits stand where the printed geometry says.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "app/board_design.h"
#include "record/koma.h"
#include "record/kyokumen.h"
#include "tools/devkit/sfen.h"
#include "view/dib.h"
#include "view_test_support.h"

namespace {

using L = DesignLayout;

// What one run of the renderer leaves behind. The tests feed its printed output to ParseOutput and
// then compare the saved picture with the artwork at the printed places. The status stays -1 when
// the program could not be started or did not exit normally, so it cannot be taken for an exit
// code.
struct ToolRun {
  int status = -1;
  std::string output;
};

// The command goes through the shell, so arguments with spaces, such as a position, need quotes
// from the caller. Error output is discarded; standard output is collected in full, with long
// lines simply arriving in several pieces.
ToolRun RenderBoard(const std::string& arguments) {
  ToolRun run;
  FILE* pipe = popen((std::string(RENDER_BOARD) + " " + arguments + " 2>/dev/null").c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  // pclose waits for the program and gives a wait status, from which the exit code has to be
  // extracted.
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The printed layout in picture pixels. The piece value is the side of a square piece cell and
// also part of the artwork file names; the origin is where the background starts.
struct Geometry {
  int layout, piece, originX, originY;
  DibRect board;
  int squareWidth, squareHeight;
};

// One printed line for a kind of held piece: whose stand, the piece letter, the number held and
// the rectangle of its last drawn piece.
struct HandLine {
  std::string side;
  char type;
  int count;
  DibRect hit;
};

// Reads the output word by word. After the first, the labels between the numbers are read into the
// same variable and skipped, so the order of the fields is what counts.
bool ParseOutput(const std::string& output, Geometry& g, std::vector<HandLine>& hands) {
  std::istringstream in(output);
  std::string word;
  if (!(in >> word) || word != "layout") return false;
  in >> g.layout >> word >> g.piece >> word >> g.originX >> g.originY >> word >> g.board.x >> g.board.y >>
      g.board.width >> g.board.height >> word >> g.squareWidth >> g.squareHeight;
  HandLine h;
  while (in >> word && word == "hand") {
    in >> h.side >> h.type >> h.count >> h.hit.x >> h.hit.y >> h.hit.width >> h.hit.height;
    hands.push_back(h);
  }
  // Running out of input is the normal end of the hand lines. A number that cannot be read stops
  // the stream before its end and gives false.
  return static_cast<bool>(in) || in.eof();
}

struct Case {
  const char* what;
  const char* sfen;
  int width, height;
  bool flip;
  int design, pieces;
};

class RenderBoardTest : public testing::TestWithParam<Case> {};

// Each square: a piece pixel where its cell is not the key, the background
// (darkened on a marked square) everywhere else.
TEST_P(RenderBoardTest, EverySquareShowsItsPieceOverTheBackground) {
  const Case& c = GetParam();
  // The width in the name keeps the pictures of the three cases apart.
  const std::string out = testing::TempDir() + "/render_" + std::to_string(c.width) + ".bmp";
  const std::string mark = c.flip ? "9,9,1" : "5,5,1";  // under a lance when turned, else empty
  std::ostringstream args;
  args << "--data " << ARTWORK_DIR << " --size " << c.width << "x" << c.height << " --sfen '" << c.sfen << "'"
       << (c.flip ? " --flip" : "") << " --design " << c.design << " --pieces " << c.pieces
       << " --clock sente:2:600:30:0:5:431:0 --clock gote:0:0:0:0:12:3600:0 --mark " << mark << " --out " << out;
  const ToolRun run = RenderBoard(args.str());
  ASSERT_EQ(run.status, 0) << run.output;
  Geometry g;
  std::vector<HandLine> hands;
  ASSERT_TRUE(ParseOutput(run.output, g, hands)) << run.output;

  CDib picture(32), pieces(32), background(32), accessory(32);
  ASSERT_EQ(picture.Load(SystemFolder(testing::TempDir()) + out.substr(out.rfind('/') + 1)), 1);
  ASSERT_EQ(picture.Width(), c.width);
  const std::string folder = ArtworkFolder();
  char name[64];
  // Both numbers are padded to two digits, so piece set 1 ends in 01. The cell size printed by the
  // program picks the file, which ties the check to the layout it chose.
  std::snprintf(name, sizeof name, "bitmaps\\bpp24\\km%02d%02d.bmp", g.piece, c.pieces);
  ASSERT_EQ(pieces.Load(folder + name), 1);
  std::snprintf(name, sizeof name, "bitmaps\\bpp24\\bg%02d%02d.bmp", g.piece, c.design);
  ASSERT_EQ(background.Load(folder + name), 1);
  std::snprintf(name, sizeof name, "bitmaps\\acc%02d.bmp", g.piece);
  ASSERT_EQ(accessory.Load(folder + name), 1);
  const uint32_t key = pieces.ColourKey();

  Kyokumen position;
  ASSERT_TRUE(devkit::ParseSfen(c.sfen, position));
  const int a = g.piece;
  int wrongSquares = 0;
  for (int file = 1; file <= 9; ++file) {
    for (int rank = 1; rank <= 9; ++rank) {
      // Files are numbered from the right: unturned, file 9 is column 0 and rank 1 is row 0.
      // Turned, file 1 is column 0 and rank 9 is row 0.
      const int column = c.flip ? file - 1 : 9 - file, row = c.flip ? 9 - rank : rank - 1;
      int code = koma::IsPiece(position.At(file, rank)) ? static_cast<uint8_t>(position.At(file, rank)) : 0;
      // On a turned board the pieces face the other way, so the side bit is swapped; an empty
      // square stays 0.
      if (c.flip && code) code ^= koma::kGote;
      const bool marked = (c.flip ? file == 9 && rank == 9 : file == 5 && rank == 5);
      const int sx = g.board.x + column * g.squareWidth, sy = g.board.y + row * g.squareHeight;
      // The piece cell is centred in its square, and the margin around it must show the
      // background.
      const int px = sx + (g.squareWidth - a) / 2, py = sy + (g.squareHeight - a) / 2;
      // The flag ends both pixel loops at the first difference, so a bad square is reported once.
      bool right = true;
      for (int y = sy; y < sy + g.squareHeight && right; ++y) {
        for (int x = sx; x < sx + g.squareWidth && right; ++x) {
          const bool onCell = code && x >= px && x < px + a && y >= py && y < py + a;
          // The piece artwork has one column for each type and one row for each side. Outside the
          // cell the key colour stands for no piece.
          const uint32_t cell =
              onCell ? pieces.Pixel(koma::Type(code) * a + x - px, koma::Side(code) * a + y - py) : key;
          uint32_t want = cell != key ? cell : background.Pixel(x - g.originX, y - g.originY);
          // Halves the three colour channels at once; the mask removes the bit that each channel
          // would pass to the one below. For example, 0x80FF01 shifts to 0x407F80 and becomes
          // 0x407F00.
          if (marked && cell == key) want = (want >> 1) & 0x7F7F7F;
          right = picture.Pixel(x, y) == want;
        }
      }
      if (!right) ++wrongSquares;
      EXPECT_TRUE(right) << c.what << ": " << file << rank;
    }
  }
  EXPECT_EQ(wrongSquares, 0);

  // Every held piece type has a line, and the last drawn piece of a cell is whole.
  const int lowerPlayer = c.flip ? 1 : 0;
  // Counts kinds and not pieces: each comparison adds 0 or 1, so ten pawns in one hand still make
  // one line.
  std::size_t held = 0;
  for (int type = koma::kFu; type <= koma::kHi; ++type) {
    held += position.Mochigoma(0, type) > 0;
    held += position.Mochigoma(1, type) > 0;
  }
  EXPECT_EQ(hands.size(), held);
  // The leading blank puts P at index 1, so the place of a letter serves as its piece type.
  static const std::string kTypes = " PLNSGBR";
  for (const HandLine& h : hands) {
    const int type = static_cast<int>(kTypes.find(h.type));
    const int side = h.side == "lower" ? 0 : 1;
    // The printed side is a place on the screen. On a turned board the lower stand belongs to
    // player 1, so the count is looked up through lowerPlayer.
    EXPECT_EQ(h.count, position.Mochigoma(side == 0 ? lowerPlayer : 1 - lowerPlayer, type)) << h.side << h.type;
    EXPECT_TRUE(CellShows(picture, h.hit.x, h.hit.y, pieces, type * a, side * a, a, a, key)) << h.side << h.type;
  }

  // The main time 431 s as 07:11 at the right of the first player's clock,
  // and 3600 s used by the second player as 1:00:00 in large digits.
  BoardDesign design;
  ASSERT_TRUE(design.Load(folder + "data\\configP2.dat"));
  const DesignLayout& l = design.backgrounds.backgrounds[c.design].layouts[g.layout];
  const int rowHeight = l[L::kClockRowHeight];
  struct Clock {
    int slot;
    const char* text;
    int rowsAbove, strip, cell;
  } clocks[] = {{c.flip ? 1 : 0, "07:11", 0, 1, l[L::kSmallDigitWidth]},
                {c.flip ? 0 : 1, "1:00:00", 0, 2, l[L::kLargeDigitWidth]}};
  for (const Clock& clock : clocks) {
    const int x = g.originX + l[clock.slot ? L::kUpperClockX : L::kLowerClockX];
    const int y = g.originY + l[clock.slot ? L::kUpperClockY : L::kLowerClockY];
    const int rows = clock.strip == 1 ? 3 : 2;
    // The block of rows is centred in the height of the clock. The small digits are the top row of
    // three, the large ones the second row of two.
    const int top = y + (l[L::kClockHeight] - rows * rowHeight) / 2 + (clock.strip == 1 ? 0 : rowHeight);
    int right = x + l[L::kClockWidth];
    // Walks the text from its last character to its first, because the digits are aligned to the
    // right edge. A colon takes half a cell and is cut from position 11 of the strip, so 07:11 is
    // four and a half cells wide.
    for (const char* p = clock.text + std::string(clock.text).size(); p-- != clock.text;) {
      const int width = *p == ':' ? clock.cell / 2 : clock.cell;
      right -= width;
      EXPECT_TRUE(CellShows(picture, right, top, accessory, (*p == ':' ? 11 : *p - '0') * clock.cell,
                            clock.strip * rowHeight, width, rowHeight, accessory.ColourKey()))
          << c.what << " " << clock.text;
    }
  }
}

// Test names may not contain blanks, so full hands becomes full_hands.
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  std::string name = info.param.what;
  for (char& ch : name) {
    if (ch == ' ') ch = '_';
  }
  return name;
}

// The cases differ in picture size, turning, design and piece set: the opening position, a nearly
// empty board with both hands full, and a turned middle game with few pieces held.
INSTANTIATE_TEST_SUITE_P(
    Positions, RenderBoardTest,
    testing::Values(Case{"start", "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1", 640, 480, false, 0,
                         0},
                    Case{"full hands", "4k4/9/9/9/9/9/9/9/4K4 b 2R2B3G3S3N3L8Pg1s1n1l10p 1", 1024, 768, false, 1, 1},
                    Case{"turned", "ln1gk2nl/1r1s2g2/p1ppppsp1/6p1p/1p7/2P1P4/PPSP1PPPP/7R1/LN1GKGSNL b Bb 21", 1600,
                         1200, true, 0, 1}),
    CaseName);

// Separates two failures: arguments that cannot be understood give 2, while readable arguments
// that lead to no picture give 1.
TEST(RenderBoardArguments, BadArgumentsGiveStatusTwo) {
  for (const char* args : {"", "--sfen", "--sfen x --kifu y", "--size 0x5 --sfen x", "--depth 12 --sfen x",
                           "--mark 0,1,1 --sfen x", "--clock moon:0:0:0:0:0:0:0 --sfen x", "--bogus 1"}) {
    EXPECT_EQ(RenderBoard(args).status, 2) << args;
  }
  // The position has two ranks instead of nine, which is found after the arguments were accepted.
  // In the same way a depth of 12 is refused above with 2, but 8 ends here with 1.
  EXPECT_EQ(RenderBoard(std::string("--data ") + ARTWORK_DIR + " --sfen '9/9 b - 1'").status, 1);
  EXPECT_EQ(
      RenderBoard(std::string("--data ") + ARTWORK_DIR + " --depth 8 --sfen '4k4/9/9/9/9/9/9/9/4K4 b - 1'").status, 1);
}

}  // namespace
