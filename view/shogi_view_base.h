#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/board_design.h"
#include "record/clock_setting.h"
#include "record/sj_string.h"
#include "view/dib.h"
#include "view/display_mode.h"
#include "view/palette.h"
#include "view/screen.h"

class Kyokumen;

// Owns every picture of the board and composes the whole window into one
// work image of the window's size: the background centred and extended to
// the edges, the board with its pieces, both hands, both clock panels, the
// name plates and the coordinates. Drawing goes into the work image; a
// Screen given to a drawing call is asked to show the part that changed.
//
// Board squares are [column][row] in screen order, column 0 at the left and
// row 0 at the top. Hand sides are 0 lower, 1 upper; hand cells 1-7 hold the
// piece types 歩 to 飛. Pieces are type (1-15) | 0x10 for the upper side.
class CShogiViewBase {
 public:
  static constexpr int kLowerHandColumn = 10;
  static constexpr int kUpperHandColumn = 11;
  enum AnimateFlags { kSlide = 1, kSlideCaptured = 2, kToggleOwner = 4 };

  // The install folder in the system's form, ending with '\\'.
  CShogiViewBase(const BoardDesign& design, std::string installFolder, DisplayMode display = {});

  // The millisecond clock and the wait that animations pace against.
  void SetClock(std::function<uint32_t()> now, std::function<void(uint32_t)> sleep);

  // Loads the size-32 pictures of the design and piece set; 0 on an unusable
  // display or a missing picture.
  int InitRenderer(int design, int pieceSet);
  // Fits the board to a client area and draws everything. 0 when the
  // pictures of the new size do not load; the old ones then stay.
  int ResizeBoard(int width, int height);
  int FindSizeForWindow(int width, int height) const;
  void SelectLayout();
  void ComputeRects();
  void ResizeWorkImage(int width, int height);
  // Loads the pictures that differ from those held. On failure nothing
  // changes and 0 is returned.
  int LoadBitmaps(int pieceSize, int design, int pieceSet);
  // 0 when the new pictures do not load; the old design then stays.
  int ChangeDesign(int design, int pieceSet);
  // 0 first player at the bottom, 1 turned, 2 the other way round.
  void FlipBoard(int mode);

  void SetPosition(const Kyokumen& position);
  void SetPlayerNames(const char* first, const char* second);
  // which: 0 first player, 1 second player, 2 both; the blocks (first
  // player's, second player's), when given, replace the shown clocks.
  void DrawClockPanels(int which, const ClockSetting* blocks = nullptr);
  void BlitClockPanels(Screen& screen, int which) const;
  // High nibble the first player's level, low nibble the second player's.
  void SetBlindMask(uint8_t mask) { blindMask_ = mask; }
  uint8_t BlindMask() const { return blindMask_; }

  void DrawBackground(Screen* screen = nullptr);
  void DrawBoard(Screen* screen = nullptr);
  // mark: 0 none, 1 darken the square, 2 darken its centre half.
  void DrawSquare(int column, int row, int mark, Screen* screen = nullptr);
  void DrawHand(int side, Screen* screen = nullptr);
  void DrawHandCell(int side, int type, Screen* screen = nullptr);
  void DrawCoordinates();
  void DrawNamePlates(Screen* screen = nullptr);
  void DrawClockPanel(int slot, int x, int y, int width, int height);
  void DrawClockDigits(int right, int y, int seconds);
  // Moves a piece from a square or hand cell (columns 10 and 11, the row
  // being the type) to another; 0 when there is nothing to move.
  int AnimatePiece(Screen* screen, int fromColumn, int fromRow, int toColumn, int toRow, bool promote, int flags,
                   int durationMs);
  // The whole work image to the window.
  void OnDraw(Screen& screen) const;

  const CDib& WorkImage() const { return work_; }
  const CDib& BackgroundPicture() const { return background_; }
  const CDib& PiecePicture() const { return pieces_; }
  const CDib& AccessoryPicture() const { return accessory_; }
  uint32_t PieceKey() const { return pieceKey_; }
  uint32_t AccessoryKey() const { return accessoryKey_; }
  int PieceSize() const { return pieceSize_; }
  int DesignNumber() const { return design_; }
  int PieceSetNumber() const { return pieceSet_; }
  int LayoutIndex() const { return layoutIndex_; }
  const DesignLayout& Layout() const { return layout_; }
  int OriginX() const { return originX_; }
  int OriginY() const { return originY_; }
  bool FirstPlayerAtBottom() const { return orientation_ == 1; }
  DibRect SquareRect(int column, int row) const;
  DibRect BoardRect() const;
  DibRect HandRect(int side, int cell) const { return handRects_[side][cell]; }
  DibRect HitRect(int side, int cell) const { return hitRects_[side][cell]; }
  DibRect ClockRect(int slot) const;
  DibRect NameRect(int slot) const;
  int Square(int column, int row) const { return squares_[column][row]; }
  int HandCount(int side, int type) const { return hands_[side][type]; }
  // The board input takes a lifted piece out of what is shown and puts it back.
  void SetSquare(int column, int row, int code) { squares_[column][row] = code; }
  void SetHandCount(int side, int type, int count) { hands_[side][type] = count; }
  const ColourTable& PaletteTable() const { return paletteTable_; }

 private:
  bool LoadFromDepthFolders(CDib& picture, const char* kind, int pieceSize, int number) const;
  void MergePictures();
  void RebuildNeutralPiece();
  int BlindLevelOfSide(int side) const;
  // Lays the piece-set cell of a piece code over the work image.
  void DrawPiece(int x, int y, int code);
  void RestoreBackground(const DibRect& rect);
  void DrawAccessory(int x, int y, int strip, int cellX, int width);
  void DrawSmallNumber(int right, int y, int value);
  int DrawDigitsRightToLeft(int right, int y, int value, int minDigits, int strip, int cellWidth);
  void RedrawAll();
  void Show(Screen* screen, const DibRect& rect) const;
  std::array<int, 2> PiecePosition(int column, int row) const;
  void SlidePiece(Screen* screen, int code, std::array<int, 2> from, std::array<int, 2> to, int steps, int durationMs);

  const BoardDesign& boardDesign_;
  std::string installFolder_;
  DisplayMode display_;
  std::function<uint32_t()> now_;
  std::function<void(uint32_t)> sleep_;

  int initialised_ = 0;
  CDib work_, background_, pieces_, accessory_;
  uint32_t backgroundKey_ = 0, pieceKey_ = 0, accessoryKey_ = 0;
  std::vector<uint8_t> workSection_;
  int workWidth_ = 0, workHeight_ = 0;
  int originX_ = 0, originY_ = 0;
  int pieceSize_ = -1, design_ = -1, pieceSet_ = -1;
  uint8_t orientation_ = 1;
  int layoutIndex_ = -1;
  DesignLayout layout_;
  int squares_[9][9] = {};
  int hands_[2][9] = {};
  SjString names_[2];
  ClockSetting clocks_[2];
  DibRect handRects_[2][9] = {};
  DibRect hitRects_[2][9] = {};
  uint8_t blindMask_ = 0;
  ViewPalette palette_;
  ColourTable paletteTable_{};
};
