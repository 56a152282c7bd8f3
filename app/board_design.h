#pragma once

#include <array>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "record/sj_string.h"

// The look of the board as data\configP2.dat describes it: the board designs
// (backgrounds), each with geometry records for several window sizes, the
// piece-set names and the start menu's picture layout.
//
// The file is text, read line by line; a line starting with '#' is a comment.
//   %background N          N designs, each:
//   %data C NAME           C layouts, each: "%item" and 37 integers, which
//                          may run on over the following lines
//   %koma N                N lines "%data NAME"
//   %menu COUNT W H        COUNT lines "%data LEFT TOP RIGHT BOTTOM",
//                          then a second menu block of the same form

class DesignLineReader;

// One geometry record: 37 pixel values, positions relative to the board
// picture's origin.
struct DesignLayout {
  static constexpr int kCount = 37;
  enum Index {
    kPieceSize = 0,
    kPictureWidth = 1,  // ints 1 and 2 are kept for the picture's own size
    kPictureHeight = 2,
    kLeastWidth = 3,
    kLeastHeight = 4,
    kSquareWidth = 5,
    kSquareHeight = 6,
    kBoardX = 7,
    kBoardY = 8,
    kLowerHandX = 9,
    kLowerHandY = 10,
    kUpperHandX = 11,
    kUpperHandY = 12,
    kHandWidth = 13,
    kHandHeight = 14,
    kLowerClockX = 15,
    kLowerClockY = 16,
    kUpperClockX = 17,
    kUpperClockY = 18,
    kClockWidth = 19,
    kClockHeight = 20,
    kLowerNameX = 21,
    kLowerNameY = 22,
    kUpperNameX = 23,
    kUpperNameY = 24,
    kNameWidth = 25,
    kNameHeight = 26,
    kMoveListX = 27,
    kMoveListY = 28,
    kSideWindowWidth = 29,
    kSideWindowHeight = 30,
    kTallyWidth = 31,
    kLargeDigitWidth = 32,
    kSmallDigitWidth = 33,
    kMarkerWidth = 34,
    kClockLabelWidth = 35,
    kClockRowHeight = 36,
  };
  std::array<int, kCount> values{};

  int operator[](int index) const { return values[index]; }
  // Skips lines up to the one starting "%item" and takes the integers after
  // it, over as many lines as needed.
  bool Read(DesignLineReader& in);
};

struct DesignBackground {
  SjString name;
  std::vector<DesignLayout> layouts;

  // "%data C NAME" and C layouts.
  bool Read(DesignLineReader& in);
  // The layout for a client area: the highest record from the last down to
  // the second whose least size fits, else the first (the fallback).
  int PickLayout(int clientWidth, int clientHeight) const;
};

struct DesignBackgroundList {
  std::vector<DesignBackground> backgrounds;

  int Count() const { return static_cast<int>(backgrounds.size()); }
  bool Read(DesignLineReader& in);
};

struct DesignKomaList {
  std::vector<SjString> names;

  int Count() const { return static_cast<int>(names.size()); }
  bool Read(DesignLineReader& in);
};

struct DesignMenuItem {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct DesignMenu {
  int width = 0;
  int height = 0;
  std::vector<DesignMenuItem> items;

  int Count() const { return static_cast<int>(items.size()); }
  bool Read(DesignLineReader& in);
};

// Where a parse stopped: the line (0 for the end of the file) and what the
// grammar expected there.
struct DesignParseFailure {
  int line = 0;
  std::string expected;
};

class BoardDesign {
 public:
  DesignBackgroundList backgrounds;
  DesignKomaList komaList;
  DesignMenu menu;             // the start menu's picture
  DesignMenu secondMenu;       // part of the file; no window uses it
  DesignParseFailure failure;  // of the last parse that failed

  void Clear();
  void Destroy() { Clear(); }
  // Reads the file at a path of the system; false when it cannot be opened
  // or does not parse.
  bool Load(std::string_view systemPath);
  // Reads the four parts in order; true only when all four read. What was
  // read before a failure stays.
  bool Parse(std::istream& file);
};
