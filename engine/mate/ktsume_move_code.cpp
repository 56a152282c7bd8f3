/*
 * Packs a move into a from-square (or 81 plus the dropped kind) above seven low bits, and unpacks
 * it against a position. The displacement of a board move has several forms, chosen by the moving
 * piece's kind, so a code can be read only where that piece stands on its from-square.
 * KTsumeDecodeLegal first decodes through KTsumeDecodeMove and then applies the rules of play.
 */
#include "engine/mate/ktsume_move_code.h"

#include "engine/position/checks.h"
#include "engine/position/move_legality.h"
#include "engine/position/move_records.h"
#include "engine/position/promotion_rules.h"

namespace {

constexpr int kDropBase = 81;

constexpr int SquareIndex(int x, int y) { return (x - 1) * 9 + (y - 1); }
// The % operator keeps the sign of its left side, so 9 is added back: -4 becomes 5.
constexpr int Mod9(int v) { return ((v % 9) + 9) % 9; }

struct Step {
  int dx;
  int dy;
};

// The index in these two tables is part of the code (17 + i), so encoder and decoder depend on the
// same order.
constexpr Step kDragonDiagonal[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
constexpr Step kHorseOrthogonal[4] = {{-1, 0}, {0, 1}, {0, -1}, {1, 0}};

bool SlidesOrthogonally(int kind) { return kind == HI || kind == KY || kind == RY; }
bool SlidesDiagonally(int kind) { return kind == KA || kind == UM; }

int StepCode(const Step (&steps)[4], int dx, int dy) {
  for (int i = 0; i < 4; ++i) {
    if (steps[i].dx == dx && steps[i].dy == dy) return 17 + i;
  }
  return -1;
}

int Displacement(int kind, int dx, int dy) {
  // File slides take 1-8 and rank slides 9-16. From file 7 to file 3, dx is -4 and the code 5;
  // decoding adds 7 + 5 = 12 and folds it to 3.
  if (SlidesOrthogonally(kind) && (dx == 0 || dy == 0)) return dy == 0 ? Mod9(dx) : 8 + Mod9(dy);
  if (SlidesDiagonally(kind) && (dx == dy || dx == -dy)) return Mod9(dx) + (dx == -dy ? 8 : 0);
  if (kind == RY) return StepCode(kDragonDiagonal, dx, dy);
  if (kind == UM) return StepCode(kHorseOrthogonal, dx, dy);
  // Steps and knight jumps have dx -1 to 1 and dy -2 to 2, which gives 1-5, 9-13 or 17-21 without
  // overlap.
  return 8 * dx + dy + 11;
}

// The offset of a displacement for the piece kind; the slider forms give
// the difference modulo 9, which the caller folds back onto the board.
bool Offset(int kind, int d, int& dx, int& dy) {
  if (SlidesOrthogonally(kind) && d >= 1 && d <= 16) {
    dx = d <= 8 ? d : 0;
    dy = d <= 8 ? 0 : d - 8;
    return true;
  }
  if (SlidesDiagonally(kind) && d >= 1 && d <= 16) {
    dx = d <= 8 ? d : d - 8;
    dy = d <= 8 ? dx : -dx;  // modulo 9, folded with dx below
    return true;
  }
  if ((kind == RY || kind == UM) && d >= 17 && d <= 20) {
    const Step s = kind == RY ? kDragonDiagonal[d - 17] : kHorseOrthogonal[d - 17];
    dx = s.dx;
    dy = s.dy;
    return true;
  }
  const int v = d - 11;
  dx = v < -4 ? -1 : v > 4 ? 1 : 0;
  dy = v - 8 * dx;
  return dy >= -2 && dy <= 2 && d <= 21;
}

int Fold(int from, int offset) {
  const int to = from + offset;
  return to > 9 ? to - 9 : to;
}

}  // namespace

uint16_t KTsumeEncodeMove(const EngineMove& m) {
  if (IsDrop(m)) return static_cast<uint16_t>(((kDropBase + BaseKind(m.my_koma)) << 7) | SquareIndex(m.to_x, m.to_y));
  const int discovered = (m.value & kTagDiscovered) ? 1 : 0;
  const int d = Displacement(KindOf(m.my_koma), m.to_x - m.from_x, m.to_y - m.from_y);
  return static_cast<uint16_t>((SquareIndex(m.from_x, m.from_y) << 7) | (m.naru << 6) | (discovered << 5) | d);
}

bool KTsumeDecodeMove(const EnginePosition& pos, uint16_t code, EngineMove& move) {
  // Zero is free to mean "no move", because a real displacement is at least 1.
  if (code == 0) return false;
  const int high = code >> 7, low = code & 0x7F;
  if (high > kDropBase) {
    const int kind = high - kDropBase;
    if (kind < HI || kind > FU || low > 80 || pos.mochigoma[pos.teban][kind] == 0) return false;
    move = DropRecord(pos, pos.teban, kind, low / 9 + 1, low % 9 + 1, 0);
    return true;
  }
  if (high > 80) return false;
  const int fx = high / 9 + 1, fy = high % 9 + 1;
  const int piece = pos.ban[fx][fy];
  if (piece >= kEmptyPiece) return false;
  const int kind = KindOf(pos.koma[piece].code);
  const int d = low & 0x1F;
  int dx = 0, dy = 0;
  if (!Offset(kind, d, dx, dy)) return false;
  int tx = fx + dx, ty = fy + dy;
  if (d <= 16 && SlidesOrthogonally(kind)) {
    tx = Fold(fx, dx);
    ty = Fold(fy, dy);
  } else if (d <= 16 && SlidesDiagonally(kind)) {
    // The file difference is known modulo 9; the rank follows the real one.
    tx = Fold(fx, dx);
    // From (7, 3) to (3, 7) the code is 5 + 8 = 13. The file folds to 3, and the rank becomes 3 +
    // (7 - 3) = 7. Folding the rank by itself would lose the true direction.
    ty = fy + (dy == dx ? tx - fx : fx - tx);
  }
  if (!OnBoard(tx, ty)) return false;
  move = BoardMoveRecord(pos, piece, tx, ty, (low >> 6) & 1, (low & 0x20) ? kTagDiscovered : 0);
  return true;
}

bool KTsumeDecodeLegal(const EnginePosition& pos, uint16_t code, EngineMove& move) {
  if (!KTsumeDecodeMove(pos, code, move)) return false;
  const int side = pos.teban;
  // A drop skips these tests, since decoding has already found the piece in the mover's hand.
  if (!IsDrop(move)) {
    if (!IsOwnedBy(move.my_koma, side) || IsOwnedBy(move.his_koma, side)) return false;
    if (move.naru && !MayPromote(side, move.my_koma, move.from_y, move.to_y)) return false;
    if (!move.naru && !CanStandOn(side, move.my_koma, move.to_y)) return false;
  }
  return IsValidMove(pos, move) != 0;
}
