/*
 * Draws a shogi board, hands, names and clocks into an off-screen work image and passes changed
 * parts to a Screen. Pictures and a layout are chosen by piece size; DrawBackground then fixes the
 * origin from which the other rectangles are computed, so it runs before ComputeRects and the
 * drawing of the parts. Squares, hands, names and clocks are stored as seen on the window, slot 0
 * being the lower side, and orientation_ translates between that and the players. InitRenderer
 * comes first, then ResizeBoard with the real window size.
 */
#include "view/shogi_view_base.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/picture_names.h"
#include "platform/clock.h"
#include "platform/sj_literal.h"
#include "record/koma.h"
#include "record/kyokumen.h"
#include "view/dib_text.h"

namespace {

using L = DesignLayout;

// Columns of the piece picture used for hidden pieces: 13 is drawn in its owner's row, 0 is a cell
// that RebuildNeutralPiece composes.
constexpr int kMaskedPiece = 13;
constexpr int kNeutralPiece = 0;
constexpr int kEdgeStrip = 32;
constexpr int kAnimationSteps = 20;
// The pictures share palette entries 11 to 245, that is 235 entries from 11 on.
constexpr int kFirstFreeEntry = 11;
constexpr int kFreeEntries = 235;

// Hand cells by type: row counted from the 歩 row, column 0 left, 1 right.
struct HandCellPlace {
  int row, column;
};
// Indexed by piece type, so element 0 is a filler. The upper table is the lower one turned by 180
// degrees: type 2 lies right of centre one row above the lower pawns, and left of centre one row
// below the upper ones.
constexpr HandCellPlace kLowerCells[8] = {{}, {0, 0}, {1, 1}, {1, 0}, {2, 1}, {2, 0}, {3, 1}, {3, 0}};
constexpr HandCellPlace kUpperCells[8] = {{}, {0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}};

// Clock label cells and small-strip cells of the accessory picture.
constexpr int kSlashCell = 10, kColonCell = 11, kTallyCell = 12, kMarkerCell = 13;
// Rows of the accessory picture; DrawAccessory multiplies them by the clock row height.
constexpr int kLabelStrip = 0, kSmallStrip = 1, kLargeStrip = 2;

}  // namespace

CShogiViewBase::CShogiViewBase(const BoardDesign& design, std::string installFolder, DisplayMode display)
    : boardDesign_(design), installFolder_(std::move(installFolder)), display_(display), now_(TimeGetTime),
      sleep_([](uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }),
      work_(display.bitsPerPixel), background_(display.bitsPerPixel), pieces_(display.bitsPerPixel),
      accessory_(display.bitsPerPixel) {}

// Both functions work in milliseconds and belong together: SlidePiece sleeps for the time that now
// says is still left, so a replaced sleep should be matched by a clock that moves along with it.
void CShogiViewBase::SetClock(std::function<uint32_t()> now, std::function<void(uint32_t)> sleep) {
  now_ = std::move(now);
  sleep_ = std::move(sleep);
}

// Returns 0 if the display is unusable or a picture fails to load. The palette table is cleared,
// filled by LoadBitmaps and only then given to the work image, so the order matters. The 16 by 16
// image is a placeholder until ResizeBoard.
int CShogiViewBase::InitRenderer(int design, int pieceSet) {
  if (!display_.Usable()) return 0;
  if (display_.hasPalette) paletteTable_ = {};
  if (!LoadBitmaps(32, design, pieceSet)) return 0;
  if (display_.hasPalette) BuildPalette(palette_, paletteTable_);
  ResizeWorkImage(16, 16);
  ComputeRects();
  initialised_ = 1;
  return 1;
}

// The first folder with a loadable picture wins, so the order of BoardDepthFolders is the order of
// preference.
bool CShogiViewBase::LoadFromDepthFolders(CDib& picture, const char* kind, int pieceSize, int number) const {
  for (int depth : picture_names::BoardDepthFolders(display_.bitsPerPixel)) {
    if (picture.Load(installFolder_ + picture_names::BoardPicture(depth, kind, pieceSize, number))) return true;
  }
  return false;
}

// Returns 1 at once if nothing changes, and 0 for an index out of range or a failed load. New
// pictures go into local images first, so a failure leaves the current ones in use. A new size
// reloads all three pictures, a new design or piece set just its own.
int CShogiViewBase::LoadBitmaps(int pieceSize, int design, int pieceSet) {
  if (pieceSize == pieceSize_ && design == design_ && pieceSet == pieceSet_) return 1;
  if (design < 0 || design >= boardDesign_.backgrounds.Count() || pieceSet < 0 ||
      pieceSet >= boardDesign_.komaList.Count()) {
    return 0;
  }
  const bool newSize = pieceSize != pieceSize_;
  const bool newBackground = newSize || design != design_;
  const bool newPieces = newSize || pieceSet != pieceSet_;
  const int depth = display_.bitsPerPixel;
  CDib background(depth), pieces(depth), accessory(depth);
  if (newBackground && !LoadFromDepthFolders(background, "bg", pieceSize, design)) return 0;
  if (newPieces && !LoadFromDepthFolders(pieces, "km", pieceSize, pieceSet)) return 0;
  if (newSize && !accessory.Load(installFolder_ + picture_names::AccessoryPicture(pieceSize))) return 0;

  if (newBackground) background_ = std::move(background);
  if (newPieces) pieces_ = std::move(pieces);
  if (newSize) accessory_ = std::move(accessory);
  if (display_.hasPalette) MergePictures();
  // The keys are read after the merge and before RebuildNeutralPiece, which fills with pieceKey_.
  backgroundKey_ = background_.ColourKey();
  pieceKey_ = pieces_.ColourKey();
  accessoryKey_ = accessory_.ColourKey();
  if (newPieces) RebuildNeutralPiece();
  pieceSize_ = pieceSize;
  design_ = design;
  pieceSet_ = pieceSet;
  // SelectLayout looks up design_ and pieceSize_, so both are set before it.
  SelectLayout();
  return 1;
}

// The first pass hands out table entries in turn: if the pieces take 100, the background starts at
// 111 with 135 left. The second pass runs every picture against the finished table with no room
// for new entries.
void CShogiViewBase::MergePictures() {
  int first = kFirstFreeEntry;
  for (CDib* picture : {&pieces_, &background_, &accessory_}) {
    first += picture->MergePalette(paletteTable_, first, kFirstFreeEntry + kFreeEntries - first, 0);
  }
  for (CDib* picture : {&pieces_, &background_, &accessory_}) picture->MergePalette(paletteTable_, 0, 0, 0);
}

// Joins the upper half of the masked piece from row 0 with its lower half from row 1 and keeps the
// result in column 0, row 1. The size comes from the picture's height, two rows of cells, because
// pieceSize_ still holds the old value when LoadBitmaps calls this.
void CShogiViewBase::RebuildNeutralPiece() {
  const int a = pieces_.Height() / 2;
  const int neutralX = kNeutralPiece * a;
  pieces_.FillRect(neutralX, a, a, a, pieceKey_);
  pieces_.Copy(neutralX, a, a, a / 2, pieces_, kMaskedPiece * a, 0);
  pieces_.Copy(neutralX, a + a / 2, a, a - a / 2, pieces_, kMaskedPiece * a, a + a / 2);
}

// Takes the layout made for the loaded piece size, or the last one if none matches; the list must
// not be empty.
void CShogiViewBase::SelectLayout() {
  const std::vector<DesignLayout>& layouts = boardDesign_.backgrounds.backgrounds[design_].layouts;
  const auto found = std::find_if(layouts.begin(), layouts.end(),
                                  [&](const DesignLayout& l) { return l[L::kPieceSize] == pieceSize_; });
  layoutIndex_ =
      found == layouts.end() ? static_cast<int>(layouts.size()) - 1 : static_cast<int>(found - layouts.begin());
  layout_ = layouts[layoutIndex_];
  ComputeRects();
}

int CShogiViewBase::FindSizeForWindow(int width, int height) const {
  // A negative design_ means none is loaded yet; background 0 then supplies the layouts.
  const int design = std::max(design_, 0);
  const DesignBackground& background = boardDesign_.backgrounds.backgrounds[design];
  return background.layouts[background.PickLayout(width, height)][L::kPieceSize];
}

// If the load fails, the board is still resized and redrawn with the pictures it has, and 0 is
// returned.
int CShogiViewBase::ResizeBoard(int width, int height) {
  const int loaded = LoadBitmaps(FindSizeForWindow(width, height), design_, pieceSet_);
  ResizeWorkImage(width, height);
  RedrawAll();
  return loaded;
}

// DrawBackground moves the origin, and the hand rectangles hold absolute positions, so they are
// recomputed before anything is drawn on top.
void CShogiViewBase::RedrawAll() {
  DrawBackground();
  ComputeRects();
  DrawBoard();
  DrawHand(0);
  DrawHand(1);
  DrawClockPanels(2);
  DrawNamePlates();
}

// Does nothing for an unchanged size, and keeps the old image if Create fails. The pixels live in
// workSection_, not in the image; moving the vector keeps its data address, so the pointer given
// to Create stays valid.
void CShogiViewBase::ResizeWorkImage(int width, int height) {
  if (width == workWidth_ && height == workHeight_) return;
  std::vector<uint8_t> section(static_cast<std::size_t>(CDib::Stride(display_.bitsPerPixel, width)) * height);
  CDib work(display_.bitsPerPixel);
  if (!work.Create(width, height, section.data())) return;
  if (display_.hasPalette) work.SetColours(paletteTable_);
  // The old image is replaced before the buffer it draws into is released.
  work_ = std::move(work);
  workSection_ = std::move(section);
  workWidth_ = width;
  workHeight_ = height;
}

int CShogiViewBase::ChangeDesign(int design, int pieceSet) {
  // Compared before LoadBitmaps, which overwrites design_ and pieceSet_.
  const bool changed = design != design_ || pieceSet != pieceSet_;
  const bool designChanged = design != design_;
  if (!LoadBitmaps(pieceSize_, design, pieceSet)) return 0;
  if (display_.hasPalette && changed) {
    BuildPalette(palette_, paletteTable_);
    const int width = workWidth_, height = workHeight_;
    // The work image needs the new colour table, but a call with the same size would return early,
    // so the size is changed and then changed back.
    ResizeWorkImage(16, 16);
    ResizeWorkImage(width, height);
  }
  // A recreated image has lost its background. A new piece set without a palette leaves it intact,
  // and redrawing the cells is enough.
  if (designChanged || (display_.hasPalette && changed)) {
    DrawBackground();
    ComputeRects();
  }
  DrawBoard();
  DrawHand(0);
  DrawHand(1);
  DrawClockPanels(2);
  DrawNamePlates();
  return 1;
}

// Mode 0 puts player 0 at the bottom (orientation 1), mode 1 at the top (orientation 0), and any
// other mode turns the board round. Stored squares are window positions, so square [0][0] takes
// the content of [8][8] with its side bit toggled. The blind mask is kept per player and needs no
// swap.
void CShogiViewBase::FlipBoard(int mode) {
  const uint8_t wanted = mode == 0 ? 1 : mode == 1 ? 0 : static_cast<uint8_t>(orientation_ ^ 1);
  if (wanted == orientation_) return;
  orientation_ = wanted;
  int turned[9][9];
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) {
      const int code = squares_[8 - c][8 - r];
      turned[c][r] = koma::IsPiece(code) ? code ^ koma::kGote : code;
    }
  }
  std::copy(&turned[0][0], &turned[0][0] + 81, &squares_[0][0]);
  std::swap(hands_[0], hands_[1]);
  std::swap(names_[0], names_[1]);
  std::swap(clocks_[0], clocks_[1]);
  RedrawAll();
}

// Translates file and rank into window squares. File 7, rank 6 becomes column 2, row 5 with
// orientation 1, and column 6, row 3 with the side bit toggled otherwise. Codes that are not
// pieces are stored as 0. Names and clocks are left alone.
void CShogiViewBase::SetPosition(const Kyokumen& position) {
  for (int file = 1; file <= 9; ++file) {
    for (int rank = 1; rank <= 9; ++rank) {
      int code = static_cast<uint8_t>(position.At(file, rank));
      if (!koma::IsPiece(code)) code = 0;
      if (orientation_ == 1) {
        squares_[9 - file][rank - 1] = code;
      } else {
        squares_[file - 1][9 - rank] = code ? code ^ koma::kGote : 0;
      }
    }
  }
  const int lowerPlayer = orientation_ == 1 ? 0 : 1;
  for (int type = 0; type < 9; ++type) {
    hands_[0][type] = position.Mochigoma(lowerPlayer, type);
    hands_[1][type] = position.Mochigoma(1 - lowerPlayer, type);
  }
  DrawBoard();
  DrawHand(0);
  DrawHand(1);
}

// Stores the names by slot without drawing; DrawNamePlates makes them visible.
void CShogiViewBase::SetPlayerNames(const char* first, const char* second) {
  names_[orientation_ == 1 ? 0 : 1] = first;
  names_[orientation_ == 1 ? 1 : 0] = second;
}

DibRect CShogiViewBase::SquareRect(int column, int row) const {
  const int w = layout_[L::kSquareWidth], h = layout_[L::kSquareHeight];
  return {originX_ + layout_[L::kBoardX] + column * w, originY_ + layout_[L::kBoardY] + row * h, w, h};
}

DibRect CShogiViewBase::BoardRect() const {
  return {originX_ + layout_[L::kBoardX], originY_ + layout_[L::kBoardY], 9 * layout_[L::kSquareWidth],
          9 * layout_[L::kSquareHeight]};
}

// The layout keeps each y right behind its x, hence x + 1; NameRect relies on the same order.
DibRect CShogiViewBase::ClockRect(int slot) const {
  const int x = slot == 0 ? L::kLowerClockX : L::kUpperClockX;
  return {originX_ + layout_[x], originY_ + layout_[x + 1], layout_[L::kClockWidth], layout_[L::kClockHeight]};
}

DibRect CShogiViewBase::NameRect(int slot) const {
  const int x = slot == 0 ? L::kLowerNameX : L::kUpperNameX;
  return {originX_ + layout_[x], originY_ + layout_[x + 1], layout_[L::kNameWidth], layout_[L::kNameHeight]};
}

// Must run again whenever the origin, layout or piece size changes. Entry 0 is the whole hand
// area, entries from 歩 to 飛 the cells, entry 8 is empty. With size 32 the lower pawn row starts
// 112 below the area's top and the upper one 16 below; pawn cells are 112 wide, the others 56, at
// offsets 8 and 64.
void CShogiViewBase::ComputeRects() {
  const int a = pieceSize_;
  for (int side = 0; side < 2; ++side) {
    const int areaX = originX_ + layout_[side == 0 ? L::kLowerHandX : L::kUpperHandX];
    const int areaY = originY_ + layout_[side == 0 ? L::kLowerHandY : L::kUpperHandY];
    handRects_[side][0] = {areaX, areaY, layout_[L::kHandWidth], layout_[L::kHandHeight]};
    const int pawnY = areaY + (side == 0 ? 7 * a / 2 : a / 2);
    handRects_[side][koma::kFu] = {areaX + a / 4, pawnY, 7 * a / 2, a};
    for (int type = koma::kKyo; type <= koma::kHi; ++type) {
      const HandCellPlace place = side == 0 ? kLowerCells[type] : kUpperCells[type];
      const int y = pawnY + (side == 0 ? -place.row : place.row) * a;
      handRects_[side][type] = {areaX + (place.column == 0 ? a / 4 : 2 * a), y, 7 * a / 4, a};
    }
    handRects_[side][8] = {};
    // Hit areas start as full cells; DrawHandCell then narrows them to the pieces drawn.
    std::copy(std::begin(handRects_[side]), std::end(handRects_[side]), std::begin(hitRects_[side]));
  }
}

// A null screen means that the change stays in the work image.
void CShogiViewBase::Show(Screen* screen, const DibRect& rect) const {
  if (screen) screen->Show(work_, rect, rect.x, rect.y);
}

void CShogiViewBase::OnDraw(Screen& screen) const {
  if (!initialised_) return;
  screen.Show(work_, {0, 0, work_.Width(), work_.Height()}, 0, 0);
}

// Erases by copying from the background picture, whose coordinates are those of the work image
// less the origin.
void CShogiViewBase::RestoreBackground(const DibRect& r) {
  work_.Copy(r.x, r.y, r.width, r.height, background_, r.x - originX_, r.y - originY_);
}

// Centres the picture, so the origin is negative when the window is smaller, and fills the margins
// by repeating 32 pixel strips of its edges.
void CShogiViewBase::DrawBackground(Screen* screen) {
  const int w = work_.Width(), h = work_.Height();
  const int bw = background_.Width(), bh = background_.Height();
  originX_ = (w - bw) / 2;
  originY_ = (h - bh) / 2;
  work_.Copy(originX_, originY_, bw, bh, background_, 0, 0);
  // Runs until a strip would lie wholly outside: an origin of 50 gives strips at 18 and -14.
  for (int y = originY_ - kEdgeStrip; y > -kEdgeStrip; y -= kEdgeStrip) {
    work_.Copy(originX_, y, bw, kEdgeStrip, background_, 0, 0);
  }
  for (int y = originY_ + bh; y < h; y += kEdgeStrip) {
    work_.Copy(originX_, y, bw, kEdgeStrip, background_, 0, bh - kEdgeStrip);
  }
  // The side strips are copied from the work image at full height, so the margins above and below
  // must be filled first for the corners to be covered.
  for (int x = originX_ - kEdgeStrip; x > -kEdgeStrip; x -= kEdgeStrip) {
    work_.Copy(x, 0, kEdgeStrip, h, work_, originX_, 0);
  }
  for (int x = originX_ + bw; x < w; x += kEdgeStrip) {
    work_.Copy(x, 0, kEdgeStrip, h, work_, originX_ + bw - kEdgeStrip, 0);
  }
  DrawCoordinates();
  Show(screen, {0, 0, w, h});
}

void CShogiViewBase::DrawCoordinates() {
  static constexpr std::string_view kFiles = "１２３４５６７８９"_sjv;
  static constexpr std::string_view kRanks = "一二三四五六七八九"_sjv;
  // Size 32 gives labels of 12 pixels; at size 8 or less there is no room and none are drawn.
  const int s = pieceSize_ / 2 - 4;
  if (s <= 0) return;
  const DibRect board = BoardRect();
  const bool upright = orientation_ == 1;
  const auto draw = [&](std::string_view character, const DibRect& r) {
    // White goes down first and black over it, shifted left and up, so that the character keeps a
    // light edge. The length 2 is one double-byte CP932 character.
    DrawTextFitWidth(work_, character, 2, r, true, kTextCenter | kTextVCenter, 0xFFFFFF);
    DrawTextFitWidth(work_, character, 2, {r.x - 2, r.y - 1, r.width, r.height}, true, kTextCenter | kTextVCenter,
                     0x000000);
  };
  for (int i = 0; i < 9; ++i) {
    const std::string_view file = kFiles.substr(2 * i, 2), rank = kRanks.substr(2 * i, 2);
    // Upright, file 1 is the rightmost column, with files above and ranks to the right of the
    // board; turned, both move to the opposite edges.
    const DibRect column = SquareRect(upright ? 8 - i : i, 0);
    const DibRect row = SquareRect(0, upright ? i : 8 - i);
    const int fileY = upright ? board.y - 2 - s : board.Bottom() + 2;
    const int rankX = upright ? board.Right() + 3 : board.x - 1 - s;
    draw(file, {column.x, fileY, column.width, s});
    draw(rank, {rankX, row.y + (row.height - s) / 2, s, s});
  }
}

// The high four bits hold player 0's level, the low four player 1's. Mask 0x20 with orientation 1
// gives the lower side level 2 and the upper side 0.
int CShogiViewBase::BlindLevelOfSide(int side) const {
  const int player = orientation_ == 1 ? side : 1 - side;
  return player == 0 ? blindMask_ >> 4 : blindMask_ & 0x0F;
}

void CShogiViewBase::DrawPiece(int x, int y, int code) {
  const int a = pieceSize_;
  const int row = koma::Side(code);
  work_.CopyTransparent(x, y, a, a, pieces_, koma::Type(code) * a, row * a, pieceKey_);
}

// Gives the top left corner that centres a piece in its cell. From kLowerHandColumn on, column
// names a hand and row is a piece type, not a board row.
std::array<int, 2> CShogiViewBase::PiecePosition(int column, int row) const {
  const int a = pieceSize_;
  if (column >= kLowerHandColumn) {
    const DibRect& cell = handRects_[column - kLowerHandColumn][koma::Unpromoted(row)];
    return {cell.x + (cell.width - a) / 2, cell.y + (cell.height - a) / 2};
  }
  const DibRect square = SquareRect(column, row);
  return {square.x + (square.width - a) / 2, square.y + (square.height - a) / 2};
}

// Restores the background first, since marks and transparent pieces would otherwise pile up. Mark
// 1 darkens the whole square, mark 2 its middle: a width of 35 is darkened from 8 on for 18
// pixels.
void CShogiViewBase::DrawSquare(int column, int row, int mark, Screen* screen) {
  const DibRect r = SquareRect(column, row);
  RestoreBackground(r);
  if (mark == 1) work_.Darken(r.x, r.y, r.width, r.height);
  if (mark == 2) work_.Darken(r.x + r.width / 4, r.y + r.height / 4, r.width - r.width / 2, r.height - r.height / 2);
  const int code = squares_[column][row];
  if (koma::IsPiece(code)) {
    const int level = BlindLevelOfSide(koma::Side(code));
    const auto [x, y] = PiecePosition(column, row);
    // Level 0 shows the piece, 1 hides its type but keeps its side, 2 hides both, and a higher
    // level draws nothing.
    if (level == 0) DrawPiece(x, y, code);
    if (level == 1) DrawPiece(x, y, (code & koma::kGote) | kMaskedPiece);
    if (level == 2) DrawPiece(x, y, koma::kGote | kNeutralPiece);
  }
  Show(screen, r);
}

void CShogiViewBase::DrawBoard(Screen* screen) {
  for (int c = 0; c < 9; ++c) {
    // Squares are drawn without a screen and shown once as a whole; marks vanish, because mark 0
    // is passed.
    for (int r = 0; r < 9; ++r) DrawSquare(c, r, 0);
  }
  Show(screen, BoardRect());
}

void CShogiViewBase::DrawHand(int side, Screen* screen) {
  for (int type = koma::kFu; type <= koma::kHi; ++type) DrawHandCell(side, type);
  Show(screen, handRects_[side][0]);
}

void CShogiViewBase::DrawHandCell(int side, int type, Screen* screen) {
  const int a = pieceSize_;
  const DibRect cell = handRects_[side][type];
  RestoreBackground(cell);
  // At level 3 one piece of each type is drawn whatever the hand holds, so the picture gives
  // nothing away. Levels 1 and 2 do not affect hands.
  const int count = BlindLevelOfSide(side) == 3 ? 1 : hands_[side][type];
  const int code = type | (side == 1 ? koma::kGote : 0);
  DibRect& hit = hitRects_[side][type];
  if (count <= 0) {
    // An empty hit area keeps a missing piece from being picked.
    hit = {cell.x, cell.y, 0, 0};
  } else if (count == 1) {
    hit = {cell.x + (cell.width - a) / 2, cell.y, a, a};
    DrawPiece(hit.x, hit.y, code);
  } else if (count == 2 && type == koma::kFu) {
    hit = {cell.x + (cell.width - 2 * a) / 2, cell.y, 2 * a, a};
    DrawPiece(hit.x, hit.y, code);
    DrawPiece(hit.x + a, hit.y, code);
  } else {
    const int span = cell.width - a;
    // Spreads the pieces evenly from right to left, the leftmost on top. Three pawns at size 32
    // have a span of 80 and offsets 80, 40 and 0. Count is at least 2 here, so the divisor is not
    // zero.
    for (int i = 0; i < count; ++i) DrawPiece(cell.x + span - span * i / (count - 1), cell.y, code);
    hit = {cell.x, cell.y, cell.width, a};
  }
  Show(screen, cell);
}

void CShogiViewBase::DrawNamePlates(Screen* screen) {
  for (int slot = 0; slot < 2; ++slot) {
    DibRect r = NameRect(slot);
    RestoreBackground(r);
    const SjString& name = names_[slot];
    // Names of 14 bytes or more get a lower text box: a height of 24 loses 3 at the top and
    // bottom. The full plate is still shown below, as all of it was restored.
    if (name.Length() >= 14) {
      const int inset = r.height / 8;
      r = {r.x, r.y + inset, r.width, r.height - 2 * inset};
    }
    DrawTextFitWidth(work_, name.Text(), name.Length(), r, false, kTextCenter | kTextVCenter, 0x000000);
    Show(screen, NameRect(slot));
  }
}

// Which is player 0, player 1 or 2 for both. Blocks is indexed by player, while clocks_ is indexed
// by slot, and null redraws the stored values. BlitClockPanels puts the result on the window, with
// the same 4 extra pixels in width.
void CShogiViewBase::DrawClockPanels(int which, const ClockSetting* blocks) {
  const int firstSlot = orientation_ == 1 ? 0 : 1;
  for (int player = 0; player < 2; ++player) {
    if (which != 2 && which != player) continue;
    const int slot = player == 0 ? firstSlot : 1 - firstSlot;
    if (blocks) clocks_[slot] = blocks[player];
    const DibRect r = ClockRect(slot);
    RestoreBackground({r.x, r.y, r.width + 4, r.height});
    DrawClockPanel(slot, r.x, r.y, r.width, r.height);
  }
}

void CShogiViewBase::BlitClockPanels(Screen& screen, int which) const {
  const int firstSlot = orientation_ == 1 ? 0 : 1;
  for (int player = 0; player < 2; ++player) {
    if (which != 2 && which != player) continue;
    const DibRect r = ClockRect(player == 0 ? firstSlot : 1 - firstSlot);
    screen.Show(work_, {r.x, r.y, r.width + 4, r.height}, r.x, r.y);
  }
}

void CShogiViewBase::DrawAccessory(int x, int y, int strip, int cellX, int width) {
  const int rowHeight = layout_[L::kClockRowHeight];
  work_.CopyTransparent(x, y, width, rowHeight, accessory_, cellX, strip * rowHeight, accessoryKey_);
}

// Draws at least minDigits with leading zeros, so 7 with 2 becomes 07, and returns the left edge
// for whatever comes next. The value must not be negative; the callers clamp it.
int CShogiViewBase::DrawDigitsRightToLeft(int right, int y, int value, int minDigits, int strip, int cellWidth) {
  for (int i = 0; i < minDigits || value > 0; ++i) {
    right -= cellWidth;
    DrawAccessory(right, y, strip, value % 10 * cellWidth, cellWidth);
    value /= 10;
  }
  return right;
}

void CShogiViewBase::DrawSmallNumber(int right, int y, int value) {
  DrawDigitsRightToLeft(right, y, std::clamp(value, 0, 99), 2, kSmallStrip, layout_[L::kSmallDigitWidth]);
}

// Below one hour the small digits show minutes and seconds, 3599 as 59:59; from 3600 on the large
// ones add hours, 3725 as 1:02:05. A colon takes half a cell.
void CShogiViewBase::DrawClockDigits(int right, int y, int seconds) {
  seconds = std::max(seconds, 0);
  const bool large = seconds >= 3600;
  const int strip = large ? kLargeStrip : kSmallStrip;
  const int cell = layout_[large ? L::kLargeDigitWidth : L::kSmallDigitWidth];
  const auto colon = [&](int at) {
    DrawAccessory(at - cell / 2, y, strip, kColonCell * cell, cell / 2);
    return at - cell / 2;
  };
  int x = DrawDigitsRightToLeft(right, y, seconds % 60, 2, strip, cell);
  x = colon(x);
  if (!large) {
    DrawDigitsRightToLeft(x, y, seconds / 60, 2, strip, cell);
    return;
  }
  x = DrawDigitsRightToLeft(x, y, seconds / 60 % 60, 2, strip, cell);
  x = colon(x);
  DrawDigitsRightToLeft(x, y, seconds / 3600, 1, strip, cell);
}

// Modes below kMainTime get two rows, last and remain. The others get three: main time, byoyomi
// and extension, with a marker in the row of the running mode.
void CShogiViewBase::DrawClockPanel(int slot, int x, int y, int width, int height) {
  const ClockSetting& clock = clocks_[slot];
  const int rowHeight = layout_[L::kClockRowHeight];
  const int labelWidth = layout_[L::kClockLabelWidth];
  const int small = layout_[L::kSmallDigitWidth];
  const int right = x + width;
  const auto label = [&](int index, int rowY) { DrawAccessory(x, rowY, kLabelStrip, index * labelWidth, labelWidth); };
  if (clock.mode < ClockSetting::kMainTime) {
    const int top = y + (height - 2 * rowHeight) / 2;
    label(0, top);
    DrawClockDigits(right, top, clock.last);
    label(1, top + rowHeight);
    DrawClockDigits(right, top + rowHeight, clock.remain);
    return;
  }
  const int top = y + (height - 3 * rowHeight) / 2;
  const int rows[3] = {top, top + rowHeight, top + 2 * rowHeight};
  for (int i = 0; i < 3; ++i) label(2 + i, rows[i]);
  DrawClockDigits(right, rows[0], clock.mode == ClockSetting::kMainTime ? clock.remain : 0);

  // The figure before the slash is the time left in byoyomi, the full period during an extension,
  // and 0 in main time.
  const int used = clock.mode == ClockSetting::kByoyomi     ? clock.remain
                   : clock.mode == ClockSetting::kExtension ? clock.byou
                                                            : 0;
  DrawSmallNumber(right, rows[1], clock.byou);
  DrawAccessory(right - 3 * small, rows[1], kSmallStrip, kSlashCell * small, small);
  DrawSmallNumber(right - 3 * small, rows[1], used);

  DrawSmallNumber(right, rows[2], clock.mode == ClockSetting::kExtension ? clock.remain : 0);
  const int tally = layout_[L::kTallyWidth];
  for (int i = 0; i < clock.kouryoLeft; ++i) {
    const int tallyX = right - 2 * small - 3 * tally - (i + 1) * tally;
    // Tallies grow leftwards and stop before they would cover the label or the marker.
    if (tallyX < x + labelWidth + layout_[L::kMarkerWidth]) break;
    DrawAccessory(tallyX, rows[2], kSmallStrip, kTallyCell * small, tally);
  }
  // Relies on the three timed modes being numbered consecutively in row order.
  const int markerRow = clock.mode - ClockSetting::kMainTime;
  DrawAccessory(x + labelWidth, rows[markerRow], kSmallStrip, kMarkerCell * small, layout_[L::kMarkerWidth]);
}

// Moves a piece over the window without drawing it into the work image: each step shows the clean
// work area over the old spot, then a sprite of background and piece at the new one. The last
// sprite stays visible until the caller redraws the target. The calling thread is blocked
// meanwhile.
void CShogiViewBase::SlidePiece(Screen* screen, int code, std::array<int, 2> from, std::array<int, 2> to, int steps,
                                int durationMs) {
  const int a = pieceSize_;
  CDib sprite(display_.bitsPerPixel);
  sprite.Create(a, a);
  if (display_.hasPalette) sprite.SetColours(paletteTable_);
  const uint32_t start = now_();
  DibRect shown{};
  const auto drawAt = [&](int x, int y) {
    if (screen && !shown.IsEmpty()) screen->Show(work_, shown, shown.x, shown.y);
    sprite.Copy(0, 0, a, a, work_, x, y);
    sprite.CopyTransparent(0, 0, a, a, pieces_, koma::Type(code) * a, koma::Side(code) * a, pieceKey_);
    shown = {x, y, a, a};
    if (screen) screen->Show(sprite, {0, 0, a, a}, x, y);
  };
  drawAt(from[0], from[1]);
  for (int k = 1; k <= steps; ++k) {
    // Due times count from the start, so a slow step shortens later waits instead of adding up:
    // 400 ms in 20 steps puts step 5 at 100 ms. A negative duration waits for nothing.
    const auto due = static_cast<uint32_t>(static_cast<int64_t>(std::max(durationMs, 0)) * k / steps);
    const uint32_t elapsed = now_() - start;
    if (due > elapsed) sleep_(due - elapsed);
    // The rest of the way shrinks to zero, so the last step lands exactly on the target despite
    // integer division.
    drawAt(to[0] + (from[0] - to[0]) * (steps - k) / steps, to[1] + (from[1] - to[1]) * (steps - k) / steps);
  }
}

// Returns 0 with nothing changed if the source is empty or a promoted piece is sent to a hand.
// Otherwise it clears and redraws the source, updates the stored target, slides, and redraws the
// target last, so a captured piece stays visible in the work image until the mover lands. For a
// hand, the row is the piece type.
int CShogiViewBase::AnimatePiece(Screen* screen, int fromColumn, int fromRow, int toColumn, int toRow, bool promote,
                                 int flags, int durationMs) {
  const int steps = durationMs < 0 ? 1 : kAnimationSteps;
  const bool fromHand = fromColumn >= kLowerHandColumn, toHand = toColumn >= kLowerHandColumn;
  int code;
  if (fromHand) {
    const int side = fromColumn - kLowerHandColumn;
    if (hands_[side][fromRow] <= 0) return 0;
    code = fromRow | (side == 1 ? koma::kGote : 0);
  } else {
    code = squares_[fromColumn][fromRow];
    if (!koma::IsPiece(code)) return 0;
  }
  if (toHand && koma::IsPromoted(code)) return 0;
  const std::array<int, 2> from = PiecePosition(fromColumn, fromRow);
  if (fromHand) {
    --hands_[fromColumn - kLowerHandColumn][fromRow];
    DrawHandCell(fromColumn - kLowerHandColumn, fromRow, screen);
  } else {
    squares_[fromColumn][fromRow] = 0;
    DrawSquare(fromColumn, fromRow, 0, screen);
  }
  int arriving = code;
  int captured = 0;
  if (toHand) {
    ++hands_[toColumn - kLowerHandColumn][koma::Unpromoted(code)];
  } else {
    // Affects the landed piece alone; the slide still uses code, the old face.
    if (promote) arriving ^= 0x08;
    if (flags & kToggleOwner) arriving ^= koma::kGote;
    const int there = squares_[toColumn][toRow];
    if (koma::IsPiece(there)) captured = (there & koma::kGote) | koma::Unpromoted(there);
    squares_[toColumn][toRow] = arriving;
  }
  const std::array<int, 2> to = PiecePosition(toColumn, toHand ? koma::Unpromoted(code) : toRow);
  if (flags & kSlide) SlidePiece(screen, code, from, to, steps, durationMs);
  if (toHand) {
    DrawHandCell(toColumn - kLowerHandColumn, koma::Unpromoted(code), screen);
  } else {
    DrawSquare(toColumn, toRow, 0, screen);
  }
  // The captured piece slides unpromoted in its former owner's direction to the hand of the side
  // that owns the arriving piece, after any owner toggle. The count goes up here, so without this
  // flag no hand changes.
  if ((flags & kSlideCaptured) && captured) {
    const int handSide = koma::Side(arriving);
    const int type = koma::Type(captured);
    SlidePiece(screen, captured, to, PiecePosition(kLowerHandColumn + handSide, type), steps, durationMs);
    ++hands_[handSide][type];
    DrawHandCell(handSide, type, screen);
  }
  return 1;
}
