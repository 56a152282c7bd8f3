/*
 * Drives CShogiViewBase and checks its state together with the pixels it leaves in the work image.
 * The first group loads the real design and artwork, sizes the board and sets a position through
 * Show, then compares parts of the work image with the piece, background and accessory pictures.
 * The second group writes a small install of its own, to see which depth folder is read and what
 * remains after a failed load. InitRenderer comes before sizing and drawing in both, and
 * rectangles are mostly asked of the view, so that the checks follow the layout.
 */
#include "view/shogi_view_base.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>

#include "record/koma.h"
#include "record/kyokumen.h"
#include "tools/devkit/sfen.h"
#include "view/bmp_file.h"
#include "view_test_support.h"

namespace {

namespace fs = std::filesystem;
using L = DesignLayout;

// The renderer over the program's own artwork.
class ArtworkViewTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps gtest from running the test body, so no test meets a null
    // view_.
    ASSERT_TRUE(design_.Load(ArtworkFolder() + "data\\configP2.dat"));
    view_ = std::make_unique<CShogiViewBase>(design_, ArtworkFolder());
    ASSERT_EQ(view_->InitRenderer(0, 0), 1);
  }

  void Show(const char* sfen, int width = 640, int height = 480) {
    Kyokumen position;
    ASSERT_TRUE(devkit::ParseSfen(sfen, position));
    // The size decides the layout and so the piece size; rectangles and picture references a test
    // needs are therefore asked for after Show.
    ASSERT_EQ(view_->ResizeBoard(width, height), 1);
    view_->SetPosition(position);
  }

  // The piece-set cell of a piece shows at the square's piece position.
  bool PieceShows(int column, int row, int code) {
    // Pieces are centred in their square. In the piece picture the type picks the column and the
    // side the row, each cell being a x a, so koma::kGote alone means cell 0 of the second row.
    const int a = view_->PieceSize();
    const DibRect square = view_->SquareRect(column, row);
    return CellShows(view_->WorkImage(), square.x + (square.width - a) / 2, square.y + (square.height - a) / 2,
                     view_->PiecePicture(), koma::Type(code) * a, koma::Side(code) * a, a, a, view_->PieceKey());
  }

  bool SquareIsBackground(int column, int row) {
    // Subtracting the origin turns a window position into one in the background picture.
    // 0xFFFFFFFF stands where a key colour would go; no 24-bit pixel has that value, so none is
    // left out of the comparison.
    const DibRect s = view_->SquareRect(column, row);
    return CellShows(view_->WorkImage(), s.x, s.y, view_->BackgroundPicture(), s.x - view_->OriginX(),
                     s.y - view_->OriginY(), s.width, s.height, 0xFFFFFFFF);
  }

  // Declared before view_, so it is destroyed after the view that was built from it.
  BoardDesign design_;
  std::unique_ptr<CShogiViewBase> view_;
};

TEST_F(ArtworkViewTest, SetPositionPutsFileOneRightAndRankOneOnTopFromSentesSide) {
  // Columns count from the left and rows from the top, both from 0: file f, rank r is Square(9 -
  // f, r - 1), so 2一 is (7, 0). In the hands, P is the first player's pawn and l the second
  // player's lance.
  Show("lnsgkgsn1/1r5b1/ppppppppp/9/9/9/PPPPPPPP1/1B5R1/LNSGKGSNL b Pl 1");
  EXPECT_EQ(view_->Square(8, 8), koma::kKyo);                // 1九
  EXPECT_EQ(view_->Square(7, 0), koma::kKei | koma::kGote);  // 2一
  EXPECT_EQ(view_->Square(8, 0), 0);                         // 1一 empty
  EXPECT_EQ(view_->HandCount(0, koma::kFu), 1);
  EXPECT_EQ(view_->HandCount(1, koma::kKyo), 1);
  EXPECT_TRUE(PieceShows(7, 0, koma::kKei | koma::kGote));
  EXPECT_TRUE(PieceShows(4, 8, koma::kOu));

  // Turning maps (column, row) to (8 - column, 8 - row), so 2一 goes from (7, 0) to (1, 8). The
  // owner bit is toggled and the two hands change places, because kGote marks the upper side of
  // the board as shown.
  view_->FlipBoard(1);
  EXPECT_EQ(view_->Square(0, 0), koma::kKyo | koma::kGote);  // 1九 at the top left, now the upper side's
  EXPECT_EQ(view_->Square(1, 8), koma::kKei);                // 2一
  EXPECT_EQ(view_->HandCount(1, koma::kFu), 1);
  EXPECT_EQ(view_->HandCount(0, koma::kKyo), 1);
  EXPECT_TRUE(PieceShows(1, 8, koma::kKei));

  // Setting the position on the turned board gives the same picture.
  Kyokumen position;
  ASSERT_TRUE(devkit::ParseSfen("lnsgkgsn1/1r5b1/ppppppppp/9/9/9/PPPPPPPP1/1B5R1/LNSGKGSNL b Pl 1", position));
  view_->SetPosition(position);
  EXPECT_EQ(view_->Square(0, 0), koma::kKyo | koma::kGote);
  EXPECT_EQ(view_->Square(1, 8), koma::kKei);
  EXPECT_EQ(view_->HandCount(0, koma::kKyo), 1);
}

TEST_F(ArtworkViewTest, SmallWindowShowsTheCentreAndLargeOneRepeatsTheEdgeStrips) {
  Show("9/9/9/9/9/9/9/9/9 b - 1", 600, 400);
  const CDib& bg = view_->BackgroundPicture();
  // The case means something only if the artwork is wider than the window, which makes the origin
  // negative and cuts off both sides evenly.
  ASSERT_LT(view_->OriginX(), 0);
  EXPECT_EQ(view_->OriginX(), (600 - bg.Width()) / 2);
  EXPECT_EQ(view_->OriginY(), (400 - bg.Height()) / 2);
  const DibRect board = view_->BoardRect();
  EXPECT_TRUE(CellShows(view_->WorkImage(), board.x, board.y, bg, board.x - view_->OriginX(),
                        board.y - view_->OriginY(), board.width, board.height, 0xFFFFFFFF));

  Show("9/9/9/9/9/9/9/9/9 b - 1", 1100, 1000);
  const CDib& large = view_->BackgroundPicture();
  const CDib& work = view_->WorkImage();
  const int ox = view_->OriginX(), oy = view_->OriginY();
  // The margins must be wider than one strip of 32 across and two down, or the repetition would
  // not be seen.
  ASSERT_GT(ox, 32);
  ASSERT_GT(oy, 64);
  // The % of C++ keeps the sign of its left side, so 32 is added before the second %. The pixel
  // just left of the background has v = -1 and gives 31, the last column of the edge strip.
  const auto mod32 = [](int v) { return ((v % 32) + 32) % 32; };
  int wrong = 0;
  for (int y = 0; y < work.Height(); ++y) {
    for (int x = 0; x < work.Width(); ++x) {
      // Left of the background its first 32 columns repeat, right of it its last 32. With a width
      // of 700, the first pixel beyond the right edge reads column 668, and so does the one 32
      // further on.
      const int column = x < ox                    ? mod32(x - ox)
                         : x >= ox + large.Width() ? large.Width() - 32 + mod32(x - ox - large.Width())
                                                   : x - ox;
      // Rows follow the same rule independently of the columns, so the corners repeat a 32 x 32
      // block of the picture's own corner.
      const int row = y < oy                     ? mod32(y - oy)
                      : y >= oy + large.Height() ? large.Height() - 32 + mod32(y - oy - large.Height())
                                                 : y - oy;
      const bool outside = x < ox || y < oy || x >= ox + large.Width() || y >= oy + large.Height();
      // Wrong pixels are counted instead of checked one by one, so that a shifted strip gives one
      // failure and not thousands.
      if (outside && work.Pixel(x, y) != large.Pixel(column, row)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(ArtworkViewTest, HandCellsSpreadTheirPieces) {
  Show("4k4/9/9/9/9/9/9/9/4K4 b 3G2P 1");
  const int a = view_->PieceSize();
  const CDib& km = view_->PiecePicture();
  const DibRect gold = view_->HandRect(0, koma::kKin);
  // Three pieces spread over the full width of the cell, so the hit area is as wide as the cell
  // but only one piece high.
  EXPECT_EQ(view_->HitRect(0, koma::kKin), (DibRect{gold.x, gold.y, gold.width, a}));
  // The leftmost, drawn last, is whole; the rightmost shows right of the middle one.
  EXPECT_TRUE(CellShows(view_->WorkImage(), gold.x, gold.y, km, koma::kKin * a, 0, a, a, view_->PieceKey()));
  // The middle piece covers the left part of the rightmost one. In a cell 70 wide with pieces of
  // 32, the middle starts at 19 and ends at 51 while the rightmost starts at 38, so its first 13
  // columns are hidden. That count is the last argument of CellShows.
  const int rightmost = gold.Right() - a, middle = gold.x + (gold.width - a) / 2;
  EXPECT_TRUE(CellShows(view_->WorkImage(), rightmost, gold.y, km, koma::kKin * a, 0, a, a, view_->PieceKey(),
                        middle + a - rightmost));
  // Without skipping the covered columns the comparison has to fail, which proves that the pieces
  // do overlap.
  EXPECT_FALSE(CellShows(view_->WorkImage(), rightmost, gold.y, km, koma::kKin * a, 0, a, a, view_->PieceKey()));

  const DibRect pawn = view_->HandRect(0, koma::kFu);
  const DibRect pawns = view_->HitRect(0, koma::kFu);
  // Two pieces fit side by side: the pair is centred and nothing is covered, so both must show
  // whole.
  EXPECT_EQ(pawns, (DibRect{pawn.x + (pawn.width - 2 * a) / 2, pawn.y, 2 * a, a}));
  for (int x : {pawns.x, pawns.x + a}) {
    EXPECT_TRUE(CellShows(view_->WorkImage(), x, pawn.y, km, koma::kFu * a, 0, a, a, view_->PieceKey()));
  }
  // A type that is not held has an empty hit area, even though its hand cell exists.
  EXPECT_TRUE(view_->HitRect(0, koma::kHi).IsEmpty());
  EXPECT_TRUE(view_->HitRect(1, koma::kFu).IsEmpty());
}

TEST_F(ArtworkViewTest, BlindLevelsMaskTheFirstPlayersPieces) {
  const char* sfen = "4k4/9/9/9/9/9/9/9/4K4 b G 1";
  // The expected piece size at Show's default of 640 x 480; a design that picks another layout for
  // that window needs another number here.
  const int a = 32;
  // The cells shown for sente's king on 5九 and gote's on 5一; -1 for none.
  struct Case {
    // The upper hex digit is the level for sente's pieces, the lower one for gote's: 0x20 changes
    // only the king on 5九, 0x03 only the one on 5一.
    uint8_t mask;
    int sente, gote;
  } cases[] = {
      {0x00, koma::kOu, koma::kOu | koma::kGote},
      {0x10, 13, koma::kOu | koma::kGote},
      {0x20, koma::kGote, koma::kOu | koma::kGote},  // the neutral piece: cell 0 of row 1
      {0x30, -1, koma::kOu | koma::kGote},
      {0x01, koma::kOu, 13 | koma::kGote},
      {0x03, koma::kOu, -1},
  };
  for (const Case& c : cases) {
    // The mask is set before Show, so the new position is drawn with it in place.
    view_->SetBlindMask(c.mask);
    Show(sfen);
    for (auto [row, code] : {std::pair{8, c.sente}, {0, c.gote}}) {
      // A code of -1 means that the square must look empty, though the king still stands there.
      EXPECT_TRUE(code < 0 ? SquareIsBackground(4, row) : PieceShows(4, row, code)) << int{c.mask} << " " << row;
    }
  }
  // Level 3: every hand cell shows one piece of its type, held or not.
  view_->SetBlindMask(0x30);
  Show(sfen);
  // Only a gold is held, yet all seven types show one centred piece, so the hand does not tell
  // what is in it.
  for (int type = koma::kFu; type <= koma::kHi; ++type) {
    const DibRect cell = view_->HandRect(0, type);
    const DibRect hit = view_->HitRect(0, type);
    EXPECT_EQ(hit, (DibRect{cell.x + (cell.width - a) / 2, cell.y, a, a})) << type;
    EXPECT_TRUE(
        CellShows(view_->WorkImage(), hit.x, hit.y, view_->PiecePicture(), type * a, 0, a, a, view_->PieceKey()));
  }
  EXPECT_TRUE(view_->HitRect(1, koma::kFu).IsEmpty());
}

TEST_F(ArtworkViewTest, ClockDigitsSwitchToHoursAtOneHour) {
  Show("4k4/9/9/9/9/9/9/9/4K4 b - 1");
  const DesignLayout& l = view_->Layout();
  const int row = l[L::kClockRowHeight], small = l[L::kSmallDigitWidth], large = l[L::kLargeDigitWidth];
  // Cells from the right: a digit, or ':' for the half-width colon.
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {{3599, "59:59"}, {3600, "1:00:00"}, {36000, "10:00:00"}, {0, "00:00"}};
  for (const Case& c : cases) {
    const bool hours = c.seconds >= 3600;
    // From one hour on the display takes the large digits, which are in strip 2 of the accessory
    // picture; below that it takes the small ones in strip 1.
    const int cell = hours ? large : small, strip = hours ? 2 : 1;
    const int right = 600, y = 10;
    view_->DrawClockDigits(right, y, c.seconds);
    int x = right;
    // The digits are aligned to the right edge, so the text is walked from its last character and
    // x moves left by each width. "1:00:00" takes five digits and two half-width colons, six large
    // cells in all.
    for (const char* p = c.text + std::strlen(c.text); p-- != c.text;) {
      const bool colon = *p == ':';
      const int width = colon ? cell / 2 : cell;
      x -= width;
      // Digits 0 to 9 lie in the cells of that number and the colon in cell 11, of which only the
      // left half is compared.
      EXPECT_TRUE(CellShows(view_->WorkImage(), x, y, view_->AccessoryPicture(), (colon ? 11 : *p - '0') * cell,
                            strip * row, width, row, view_->AccessoryKey()))
          << c.seconds << " at " << (p - c.text);
    }
  }
}

TEST_F(ArtworkViewTest, AnExtensionPanelShowsByoyomiTalliesAndTheMarker) {
  Show("4k4/9/9/9/9/9/9/9/4K4 b - 1");
  ClockSetting blocks[2];
  blocks[0].mode = ClockSetting::kExtension;
  blocks[0].byou = 30;
  blocks[0].remain = 12;
  blocks[0].kouryoLeft = 2;
  view_->DrawClockPanels(0, blocks);
  const DesignLayout& l = view_->Layout();
  const int row = l[L::kClockRowHeight], small = l[L::kSmallDigitWidth], tally = l[L::kTallyWidth];
  const DibRect panel = view_->ClockRect(0);
  // The three rows are centred as a block in the panel's height, and the digits are set against
  // its right edge.
  const int top = panel.y + (panel.height - 3 * row) / 2, right = panel.Right();
  const CDib& acc = view_->AccessoryPicture();
  const auto shows = [&](int x, int y, int cell, int width) {
    // Source positions count in small-digit widths for every symbol, also for the tally and the
    // marker, whose own widths differ; only the compared width changes.
    return CellShows(view_->WorkImage(), x, y, acc, cell * small, row, width, row, view_->AccessoryKey());
  };
  // Row 2 "30/30" (the whole byoyomi used), row 3 "12" and two tallies.
  const struct {
    // Cells are listed from right to left, as they are placed: 0, 3, slash (cell 10), 0, 3 make
    // "30/30", and 2, 1 make the 12 of remain.
    int x, y, cell;
  } cells[] = {{right - small, top + row, 0},        {right - 2 * small, top + row, 3},
               {right - 3 * small, top + row, 10},   {right - 4 * small, top + row, 0},
               {right - 5 * small, top + row, 3},    {right - small, top + 2 * row, 2},
               {right - 2 * small, top + 2 * row, 1}};
  for (const auto& c : cells) EXPECT_TRUE(shows(c.x, c.y, c.cell, small)) << c.x << "," << c.y;
  for (int i = 1; i <= 2; ++i) EXPECT_TRUE(shows(right - 2 * small - (3 + i) * tally, top + 2 * row, 12, tally)) << i;
  // kouryoLeft is 2, so the place where a third tally would stand must not show one.
  EXPECT_FALSE(shows(right - 2 * small - 6 * tally, top + 2 * row, 12, tally));
  EXPECT_TRUE(shows(panel.x + l[L::kClockLabelWidth], top + 2 * row, 13, l[L::kMarkerWidth]));
  // The marker belongs to the third row here and must not appear in the first.
  EXPECT_FALSE(shows(panel.x + l[L::kClockLabelWidth], top, 13, l[L::kMarkerWidth]));
  // Both panels go to the window with the 4 columns beyond them.
  RecordingScreen screen(&view_->WorkImage());
  view_->BlitClockPanels(screen, 2);
  ASSERT_EQ(screen.shown.size(), 2u);
  EXPECT_EQ(screen.shown[0].part, (DibRect{panel.x, panel.y, panel.width + 4, panel.height}));
}

TEST_F(ArtworkViewTest, AnimationStepsAgainstTheClock) {
  Show("4k4/9/9/9/9/9/9/9/4K4 b - 1");
  uint32_t now = 1000;
  std::vector<uint32_t> waits;
  // A clock that moves only when the view waits makes the steps exact: drawing costs no time, so
  // each wait is the full pace of 200 / 20 = 10 ms.
  view_->SetClock([&] { return now; },
                  [&](uint32_t ms) {
                    waits.push_back(ms);
                    now += ms;
                  });
  RecordingScreen screen(&view_->WorkImage());
  // The gote king one square down: 4 x 0 to 4 x 1.
  ASSERT_EQ(view_->AnimatePiece(&screen, 4, 0, 4, 1, false, CShogiViewBase::kSlide, 200), 1);
  std::vector<std::pair<int, int>> sprite;
  for (const ShownPart& s : screen.shown) {
    // Parts taken from the work image are skipped; what is left are the positions of the moving
    // piece.
    if (!s.workImage) sprite.emplace_back(s.x, s.y);
  }
  const DibRect from = view_->SquareRect(4, 0), to = view_->SquareRect(4, 1);
  const int a = view_->PieceSize();
  const int fromY = from.y + (from.height - a) / 2, toY = to.y + (to.height - a) / 2;
  // The starting position plus 20 steps.
  ASSERT_EQ(sprite.size(), 21u);
  EXPECT_EQ(sprite[0].second, fromY);
  // (from - to) x 19 / 20 truncates towards zero: -37 x 19 / 20 = -35.15
  // gives 35 above the target, where rounding down would give 36.
  ASSERT_EQ(toY - fromY, 37);
  EXPECT_EQ(sprite[1].second, toY - 35);
  EXPECT_EQ(sprite[20].second, toY);
  EXPECT_EQ(waits, std::vector<uint32_t>(20, 10));
  // The board itself changes with the animation: the piece is on its target square and the old
  // square is empty when the call returns.
  EXPECT_EQ(view_->Square(4, 1), koma::kOu | koma::kGote);
  EXPECT_EQ(view_->Square(4, 0), 0);
  EXPECT_TRUE(PieceShows(4, 1, koma::kOu | koma::kGote));

  // Drawing slower than the pace: no waits once the time is past.
  waits.clear();
  // Every look at the clock costs 50 ms, more than the 10 ms of a step, so the view is behind from
  // the start and must not wait. This move also takes the king back to 4 x 0, where the next one
  // begins.
  view_->SetClock([&] { return now += 50; }, [&](uint32_t ms) { waits.push_back(ms); });
  ASSERT_EQ(view_->AnimatePiece(&screen, 4, 1, 4, 0, false, CShogiViewBase::kSlide, 200), 1);
  EXPECT_TRUE(waits.empty());

  // A negative duration: one step, straight onto the target, no waiting.
  screen.shown.clear();
  ASSERT_EQ(view_->AnimatePiece(&screen, 4, 0, 4, 1, false, CShogiViewBase::kSlide, -1), 1);
  sprite.clear();
  for (const ShownPart& s : screen.shown) {
    if (!s.workImage) sprite.emplace_back(s.x, s.y);
  }
  // The move is vertical, so x is taken from the first position and only has to stay the same; the
  // y values are the real check.
  EXPECT_EQ(sprite, (std::vector<std::pair<int, int>>{{sprite[0].first, fromY}, {sprite[0].first, toY}}));
  EXPECT_TRUE(waits.empty());
}

TEST_F(ArtworkViewTest, AnimationCapturesIntoTheHandAndRefusesNothingToMove) {
  Show("4k4/9/9/9/4p4/4+R4/9/9/4K4 b - 1");
  RecordingScreen screen(&view_->WorkImage());
  view_->SetClock([] { return 0u; }, [](uint32_t) {});
  EXPECT_EQ(view_->AnimatePiece(&screen, 0, 0, 0, 1, false, CShogiViewBase::kSlide, -1), 0);  // empty square
  // For a hand column the second number is the piece type. No pawn is held yet, so there is
  // nothing to drop.
  EXPECT_EQ(view_->AnimatePiece(&screen, CShogiViewBase::kLowerHandColumn, koma::kFu, 0, 0, false, 0, -1), 0);
  EXPECT_EQ(view_->AnimatePiece(&screen, 4, 5, CShogiViewBase::kLowerHandColumn, 0, false, 0, -1), 0);  // 龍 to hand
  ASSERT_EQ(
      view_->AnimatePiece(&screen, 4, 5, 4, 4, false, CShogiViewBase::kSlide | CShogiViewBase::kSlideCaptured, -1), 1);
  EXPECT_EQ(view_->Square(4, 4), koma::kRyu);
  // The captured pawn changes owner and lands in the lower hand, since the 龍 that took it belongs
  // to that side.
  EXPECT_EQ(view_->HandCount(0, koma::kFu), 1);
  EXPECT_TRUE(CellShows(view_->WorkImage(), view_->HitRect(0, koma::kFu).x, view_->HitRect(0, koma::kFu).y,
                        view_->PiecePicture(), koma::kFu * 32, 0, 32, 32, view_->PieceKey()));
  // A drop from the hand that promotes on arrival and changes owner.
  ASSERT_EQ(view_->AnimatePiece(&screen, CShogiViewBase::kLowerHandColumn, koma::kFu, 0, 0, true,
                                CShogiViewBase::kToggleOwner, -1),
            1);
  EXPECT_EQ(view_->Square(0, 0), koma::kTo | koma::kGote);
  EXPECT_EQ(view_->HandCount(0, koma::kFu), 0);
}

TEST_F(ArtworkViewTest, MarksDarkenTheSquareOrItsCentre) {
  Show("4k4/9/9/9/9/9/9/9/4K4 b - 1");
  const DibRect s = view_->SquareRect(2, 2);
  // Two pixels from the left edge is outside the centre mark but inside the whole-square mark,
  // which tells the two apart.
  const uint32_t before = view_->WorkImage().Pixel(s.x + 2, s.y + s.height / 2);
  // The last argument is the mark: 2 darkens the centre, 1 the whole square, and 0 draws the
  // square without a mark.
  view_->DrawSquare(2, 2, 2);
  EXPECT_EQ(view_->WorkImage().Pixel(s.x + 2, s.y + s.height / 2), before);
  EXPECT_NE(
      view_->WorkImage().Pixel(s.x + s.width / 2, s.y + s.height / 2),
      view_->BackgroundPicture().Pixel(s.x + s.width / 2 - view_->OriginX(), s.y + s.height / 2 - view_->OriginY()));
  view_->DrawSquare(2, 2, 1);
  EXPECT_NE(view_->WorkImage().Pixel(s.x + 2, s.y + s.height / 2), before);
  view_->DrawSquare(2, 2, 0);
  EXPECT_TRUE(SquareIsBackground(2, 2));
}

// A small install of our own: one design whose size-32 pictures sit in the
// depth folders a case asks for, each folder's background in its own colour.
class PictureFoldersTest : public testing::Test {
 protected:
  void SetUp() override {
    // Each test has a folder of its own name, emptied first, so pictures left by another test or
    // an earlier run cannot be found by mistake.
    root_ = fs::path(testing::TempDir()) / "picture_folders" /
            testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root_);
    fs::create_directories(root_ / "bitmaps");
    std::istringstream text(Design({32}, 600, 40));
    ASSERT_TRUE(design_.Parse(text));
  }

  // Two designs with a layout per piece size (the first one the fallback,
  // the others for 800 x 600 and more) and name plates of the given size.
  static std::string Design(std::vector<int> sizes, int nameWidth, int nameHeight) {
    std::ostringstream out;
    out << "%background 2\n";
    // Both designs parse, but pictures are written for the first one only, so that changing to the
    // second can fail at loading.
    for (const char* name : {"one", "two"}) {
      out << "%data " << sizes.size() << " " << name << "\n";
      for (std::size_t i = 0; i < sizes.size(); ++i) {
        out << "%item " << sizes[i] << " 700 500 " << (i ? "800 600" : "0 0") << " 36 38 100 40 470 200 10 60 128 144 "
            << "470 360 10 220 124 56 20 440 20 10 " << nameWidth << " " << nameHeight << " 0 0 0 0 4 11 9 10 32 16\n";
      }
    }
    out << "%koma 1\n%data set\n%menu 1 10 10\n%data 0 0 1 1\n%menu 1 10 10\n%data 0 0 1 1\n";
    return out.str();
  }

  void WritePicture(const fs::path& path, int depth, int width, int height, uint32_t rgb) {
    CDib dib(depth);
    dib.Create(width, height);
    // With 8 bits FillRect and SetPixel take palette indexes, otherwise colours. The table stores
    // the low byte first: 0x204060 becomes {0x60, 0x40, 0x20, 0}. The bottom left pixel gets
    // magenta in either case, so tests that sample a plain colour stay away from it.
    if (depth == 8) {
      ColourTable table = dib.Colours();
      table[1] = {static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb >> 16), 0};
      table[2] = {255, 0, 255, 0};
      dib.SetColours(table);
      dib.FillRect(0, 0, width, height, 1);
      dib.SetPixel(0, height - 1, 2);
    } else {
      dib.FillRect(0, 0, width, height, rgb);
      dib.SetPixel(0, height - 1, 0xFF00FF);
    }
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(WriteBmp(dib, path.string()));
  }

  // The background, piece set and accessory of design 0 in one folder.
  void WriteFolder(int folder, uint32_t rgb) {
    // Only folder 8 holds 8-bit pictures; 16, 24 and 32 all get 24-bit files, so their colours can
    // be compared exactly.
    const int depth = folder == 8 ? 8 : 24;
    // Folder names have two digits, which makes 8 into bpp08.
    const fs::path dir = root_ / "bitmaps" / ("bpp" + std::string(folder < 10 ? "0" : "") + std::to_string(folder));
    WritePicture(dir / "bg3200.bmp", depth, 700, 500, rgb);
    WritePicture(dir / "km3200.bmp", depth, 16 * 32, 64, 0x204060);
    // The accessory lies beside the depth folders and is shared by them, so its depth is set
    // through accessoryDepth_ before this call.
    WritePicture(root_ / "bitmaps" / "acc32.bmp", accessoryDepth_, 130, 48, 0x000000);
  }

  CShogiViewBase View(int bitsPerPixel) {
    return CShogiViewBase(design_, SystemFolder(root_), {bitsPerPixel, bitsPerPixel == 8});
  }

  fs::path root_;
  BoardDesign design_;
  int accessoryDepth_ = 24;
};

// Gives each folder a grey of its own: 0x101010 for 8, 0x202020 for 16, 0x303030 for 24 and
// 0x404040 for 32.
uint32_t FolderColour(int folder) { return 0x101010u * static_cast<uint32_t>(folder / 8); }

TEST_F(PictureFoldersTest, EachDepthTriesItsFoldersInOrder) {
  struct Case {
    int display;
    std::vector<int> folders;
    int expected;
  } cases[] = {
      {16, {32, 8}, 32},  {16, {24, 32, 8}, 24}, {16, {8}, 8},      {16, {16, 24}, 16},
      {24, {16, 32}, 32}, {32, {24, 16}, 24},    {24, {8, 16}, 16}, {8, {24, 8}, 8},
  };
  for (const Case& c : cases) {
    // Folders of the previous case must go, or they would still be found.
    fs::remove_all(root_ / "bitmaps");
    accessoryDepth_ = c.display == 8 ? 8 : 24;
    for (int folder : c.folders) WriteFolder(folder, FolderColour(folder));
    CShogiViewBase view = View(c.display);
    ASSERT_EQ(view.InitRenderer(0, 0), 1) << c.display;
    // RgbOf resolves a palette index to its colour, so the same check serves 8-bit and 24-bit
    // pictures.
    EXPECT_EQ(view.BackgroundPicture().RgbOf(view.BackgroundPicture().Pixel(5, 5)), FolderColour(c.expected))
        << c.display << " bits";
  }
  fs::remove_all(root_ / "bitmaps");
  WriteFolder(24, 0x123456);
  EXPECT_EQ(View(8).InitRenderer(0, 0), 0);   // an 8-bit display only reads bpp08
  EXPECT_EQ(View(15).InitRenderer(0, 0), 0);  // no such display mode
}

TEST_F(PictureFoldersTest, AFailedReloadKeepsTheOldPictures) {
  WriteFolder(24, 0x123456);
  std::istringstream text(Design({32, 40}, 600, 40));
  ASSERT_TRUE(design_.Parse(text));
  CShogiViewBase view = View(24);
  ASSERT_EQ(view.InitRenderer(0, 0), 1);
  ASSERT_EQ(view.ResizeBoard(700, 500), 1);
  const uint32_t shown = view.WorkImage().Pixel(350, 250);

  // A window of 900 x 700 passes the 800 x 600 limit of the second layout, so size 40 is tried and
  // the load fails.
  EXPECT_EQ(view.ResizeBoard(900, 700), 0);  // size 40 has no pictures
  EXPECT_EQ(view.PieceSize(), 32);
  EXPECT_EQ(view.LayoutIndex(), 0);
  EXPECT_EQ(view.BackgroundPicture().Width(), 700);
  // The work image has still taken the new size. The origin is now (900 - 700) / 2 = 100 in both
  // directions, so (450, 350) shows the same background pixel as (350, 250) did before.
  EXPECT_EQ(view.WorkImage().Pixel(450, 350), shown);  // still drawn from the old background

  EXPECT_EQ(view.ChangeDesign(1, 0), 0);  // design 1 has no pictures
  EXPECT_EQ(view.DesignNumber(), 0);
  EXPECT_EQ(view.BackgroundPicture().RgbOf(view.BackgroundPicture().Pixel(5, 5)), 0x123456u);
  EXPECT_EQ(view.ChangeDesign(0, 3), 0);  // no such piece set
}

TEST_F(PictureFoldersTest, EightBitDisplaysShareOnePalette) {
  accessoryDepth_ = 8;
  WriteFolder(8, 0x80C040);
  CShogiViewBase view = View(8);
  ASSERT_EQ(view.InitRenderer(0, 0), 1);
  const ColourTable& table = view.PaletteTable();
  EXPECT_EQ(table[0], (RgbQuad{0, 0, 0, 0}));
  EXPECT_EQ(table[255], (RgbQuad{255, 255, 255, 0}));
  EXPECT_EQ(table[11], (RgbQuad{0x60, 0x40, 0x20, 0}));  // the piece set's colour first
  EXPECT_EQ(table[12], (RgbQuad{255, 0, 255, 0}));       // its key
  EXPECT_EQ(table[13], (RgbQuad{0x40, 0xC0, 0x80, 0}));  // then the background's
  ASSERT_EQ(view.ResizeBoard(700, 500), 1);
  EXPECT_EQ(view.WorkImage().RgbOf(view.WorkImage().Pixel(350, 250)), 0x80C040u);
  // The work image carries the shared table, so indexes copied into it from the other pictures
  // keep their colours.
  EXPECT_EQ(view.WorkImage().Colours(), table);
}

// The ink of a name: the rows of its plate that differ from the plate.
int InkHeight(const CShogiViewBase& view, int slot) {
  const DibRect plate = view.NameRect(slot);
  // top and bottom start crossed over, so the first row with ink sets both. bottom is one past the
  // last such row, which makes the difference a count of rows; a plate without ink gives a
  // negative number.
  int top = plate.Bottom(), bottom = plate.y;
  const CDib& work = view.WorkImage();
  for (int y = plate.y; y < plate.Bottom(); ++y) {
    // The plate's top left pixel serves as its plain colour, so the plate must be of one colour
    // and the name must not reach that corner.
    if (PixelsOtherThan(work, {plate.x, y, plate.width, 1}, work.Pixel(plate.x, plate.y)) > 0) {
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  }
  return bottom - top;
}

TEST_F(PictureFoldersTest, NamesOfFourteenBytesAndMoreTakeASmallerFont) {
  WriteFolder(24, 0xFFFFFF);
  CShogiViewBase view = View(24);
  ASSERT_EQ(view.InitRenderer(0, 0), 1);
  view.SetPlayerNames("Hgjklmnopqrst", "Hgjklmnopqrstu");  // 13 and 14 bytes
  ASSERT_EQ(view.ResizeBoard(700, 500), 1);
  const int thirteen = InkHeight(view, 0), fourteen = InkHeight(view, 1);
  // The plate is 40 high, so the ink of the longer-lettered font must exceed 30 rows.
  EXPECT_GT(thirteen, 40 * 3 / 4);
  // Written without division to avoid rounding: the smaller ink must stay below 7/8 of the larger.
  // For 32 rows, 27 passes (216 < 224) and 28 does not.
  EXPECT_LT(fourteen * 8, thirteen * 7);
  // Turning the board takes the names with it.
  view.FlipBoard(2);
  EXPECT_EQ(InkHeight(view, 0), fourteen);
  EXPECT_EQ(InkHeight(view, 1), thirteen);
}

}  // namespace
