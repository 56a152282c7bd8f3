#include "record/kyokumen.h"
#include "record/notation.h"
#include "record/sj_string.h"

namespace {

// Where a source lies from the target, seen from sente: horizontally 1 when
// the target file is lower (the piece comes from sente's left), 2 on the same
// file, 3 higher; vertically 4 when the target rank is lower (the piece goes
// forward), 8 on the same rank, 12 higher.
int HorizontalClass(int fromFile, int toFile) { return toFile < fromFile ? 1 : toFile == fromFile ? 2 : 3; }
int VerticalClass(int fromRank, int toRank) { return toRank < fromRank ? 4 : toRank == fromRank ? 8 : 12; }

bool SameSource(const Sashite& a, const Sashite& b) { return a.fromFile == b.fromFile && a.fromRank == b.fromRank; }

// The words of the classes, turned to the mover's view for gote.
int Words(int horizontal, int vertical, bool useHorizontal, bool useVertical, int side) {
  if (side == 1) {
    horizontal = 4 - horizontal;
    vertical = 16 - vertical;
  }
  if (useHorizontal && horizontal == 2) return kWordSugu;
  int words = 0;
  if (useHorizontal) words |= horizontal == 1 ? kWordHidari : kWordMigi;
  if (useVertical) words |= vertical == 4 ? kWordAgaru : vertical == 8 ? kWordYoru : kWordHiku;
  return words;
}

bool IsRyuOrUma(int piece) { return koma::Type(piece) == koma::kRyu || koma::Type(piece) == koma::kUma; }

// Two 龍 or 馬 are told apart side to side by which stands on the mover's
// right of the other (never by 直): 右 or 左, or nothing on one file.
int RyuOrUmaSideWord(const Sashite& s, int otherFile) {
  const int mover = koma::Side(s.koma) == 0 ? 1 : -1;
  if (s.fromFile == otherFile) return 0;
  return mover * s.fromFile < mover * otherFile ? kWordMigi : kWordHidari;
}

// The relative words that set the move apart from every other move of the
// same piece nibble to the same square.
int RelativeWords(const Kyokumen& board, const Sashite& s) {
  Sashite moves[kSashiteListCapacity];
  const int n = board.GenerateSashite(moves, kAnyFilter, kAnyFilter, s.toFile, s.toRank, koma::Type(s.koma), kAnyFilter,
                                      kAnyFilter, board.teban);
  bool otherSource = false;
  int boardMoves = 0;
  for (int i = 0; i < n; ++i) {
    if (!SameSource(moves[i], s)) otherSource = true;
    if (!moves[i].IsDrop()) ++boardMoves;
  }
  if (!otherSource) return 0;
  if (s.IsDrop()) return kWordUtsu;
  if (boardMoves <= 1) return 0;

  const int horizontal = HorizontalClass(s.fromFile, s.toFile);
  const int vertical = VerticalClass(s.fromRank, s.toRank);
  bool horizontalClash = false;
  bool verticalClash = false;
  int otherFile = 0;  // of another board source
  for (int i = 0; i < n; ++i) {
    const Sashite& m = moves[i];
    if (m.IsDrop() || SameSource(m, s)) continue;
    otherFile = m.fromFile;
    horizontalClash |= HorizontalClass(m.fromFile, s.toFile) == horizontal;
    verticalClash |= VerticalClass(m.fromRank, s.toRank) == vertical;
  }
  if (otherFile == 0) return 0;
  const bool useHorizontal = verticalClash;
  const bool useVertical = !verticalClash || horizontalClash;
  if (!IsRyuOrUma(s.koma)) return Words(horizontal, vertical, useHorizontal, useVertical, koma::Side(s.koma));
  const int words = Words(horizontal, vertical, false, useVertical, koma::Side(s.koma));
  return useHorizontal ? words | RyuOrUmaSideWord(s, otherFile) : words;
}

}  // namespace

int Kyokumen::FormatSashite(const Sashite& s, int prevFile, int prevRank, SjString& out) const {
  return s.FormatText(prevFile, prevRank, out, s.kind == kSashiteMove ? RelativeWords(*this, s) : 0);
}
