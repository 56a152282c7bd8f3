/*
 * Generates the checking moves of the side to move by working outward from the enemy king, and
 * classifies a single move with the same line walk. GenOute runs four passes over one output area:
 * drops, steps, slider moves, then moves that uncover a slider. Board moves are registered in
 * Goute_hash as they are written, so a move reached twice is stored once and its tags are merged.
 * The uncovering pass has to come last, and Finish has to follow it, since it empties the table
 * for the next call. The table is process-wide, so two generations must not overlap.
 */
#include "engine/position/checks.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "engine/position/evasions.h"
#include "engine/position/move_records.h"
#include "engine/position/move_tables.h"
#include "engine/position/move_writer.h"
#include "engine/position/promotion_rules.h"

int Goute_hash[9][9][9][9][2];

// Setting each byte to 0xFF makes every int -1, the value Find reads as not yet written.
void ClearGouteHash() { std::memset(Goute_hash, 0xFF, sizeof Goute_hash); }

namespace {

// The table must read "nothing written" before the first game's set-up too.
const struct GouteHashStart {
  GouteHashStart() { ClearGouteHash(); }
} kGouteHashStart;

constexpr int Sign(int v) { return (v > 0) - (v < 0); }

// The DirectionIndex of a board unit step, in the first player's frame.
constexpr int BoardDirection(int dx, int dy) { return DirectionIndex(dx, -dy); }

// A zero offset counts as no line; FindLineBlock would otherwise step by (0, 0) and might never
// leave its loop.
bool OnLine(int dx, int dy) { return (dx != 0 || dy != 0) && (dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy)); }

// The blocker of a slider's line to a king: the line's direction from the
// king and the slider's distance from it; direction -1 when there is none.
struct LineBlock {
  int direction;
  int sliderDistance;
};

// Walks from the king to the first piece, which must be `piece`, then on to the next, which must
// be a slider of `side` aiming back at the king. Border cells hold numbers above kEmptyPiece, so
// both walks end at the edge. With the king on (5, 1), the blocker on (5, 3) and a rook on (5, 6),
// d is 2 at the blocker and 5 at the rook, so sliderDistance is 5.
LineBlock FindLineBlock(const EnginePosition& pos, int side, int kx, int ky, int x, int y, int piece) {
  constexpr LineBlock kNone = {-1, 0};
  if (!OnBoard(kx, ky) || !OnLine(x - kx, y - ky)) return kNone;
  const int ux = Sign(x - kx), uy = Sign(y - ky);
  int cx = kx + ux, cy = ky + uy, d = 1;
  while (pos.ban[cx][cy] == kEmptyPiece) cx += ux, cy += uy, ++d;
  if (pos.ban[cx][cy] != piece) return kNone;
  do {
    cx += ux, cy += uy, ++d;
  } while (pos.ban[cx][cy] == kEmptyPiece);
  const int slider = pos.ban[cx][cy];
  if (slider > kEmptyPiece) return kNone;
  const uint8_t code = pos.koma[slider].code;
  if (!IsOwnedBy(code, side) || MoveTypeToward(code, -ux, -uy) != 2) return kNone;
  return {BoardDirection(ux, uy), d};
}

// Where a kind checks a king from: contact cells as board offsets from the
// king and line steps outward from it, both for the second player as the
// attacker (the first player's are negated).
struct Offset {
  int8_t dx;
  int8_t dy;
};

struct CheckShape {
  int8_t contactCount;
  Offset contact[6];
  int8_t lineCount;
  Offset lines[4];
};

// For the first player the signs are turned: the pawn entry (0, -1) becomes (0, 1), so against a
// king on (5, 1) that pawn checks from (5, 2).
constexpr auto kCheckShapes = [] {
  std::array<CheckShape, 32> t{};
  constexpr Offset kOrthogonal[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  constexpr Offset kDiagonal[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  constexpr CheckShape kGold = {6, {{0, -1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}}, 0, {}};
  t[FU] = {1, {{0, -1}}, 0, {}};
  t[KY] = {0, {}, 1, {{0, -1}}};
  t[KE] = {2, {{1, -2}, {-1, -2}}, 0, {}};
  t[GI] = {5, {{0, -1}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}}, 0, {}};
  t[KI] = t[NG] = t[NK] = t[NY] = t[TO] = kGold;
  t[HI] = {0, {}, 4, {kOrthogonal[0], kOrthogonal[1], kOrthogonal[2], kOrthogonal[3]}};
  t[KA] = {0, {}, 4, {kDiagonal[0], kDiagonal[1], kDiagonal[2], kDiagonal[3]}};
  t[RY] = {
      4, {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}}, 4, {kOrthogonal[0], kOrthogonal[1], kOrthogonal[2], kOrthogonal[3]}};
  t[UM] = {4, {{0, -1}, {1, 0}, {-1, 0}, {0, 1}}, 4, {kDiagonal[0], kDiagonal[1], kDiagonal[2], kDiagonal[3]}};
  return t;
}();

// Cells around the enemy king from which a gold, silver, knight or pawn can
// step into check, as (file, forward) offsets: forward -1 is one rank short
// of the king on the attacker's side; files as seen by the first player.
constexpr Offset kStepOrigins[31] = {
    {-1, -1}, {1, -1}, {-2, -1}, {2, -1},  {0, -2}, {-1, -2}, {1, -2}, {-2, -2}, {2, -2}, {-1, 0}, {1, 0},
    {-2, 0},  {2, 0},  {0, -3},  {-1, -3}, {1, -3}, {-2, -3}, {2, -3}, {0, 1},   {-1, 1}, {1, 1},  {-2, 1},
    {2, 1},   {0, -4}, {-2, -4}, {2, -4},  {0, 2},  {-1, 2},  {1, 2},  {-2, 2},  {2, 2},
};

constexpr int kDropOrder[7] = {FU, KY, KE, GI, KI, KA, HI};

bool IsStepChecker(int kind) {
  return kind == KI || kind == NG || kind == NK || kind == NY || kind == TO || kind == GI || kind == KE || kind == FU;
}

// True when a piece of `kind` of `side` standing on (x, y) attacks (kx, ky) by a step.
bool ChecksByStep(int side, int kind, int x, int y, int kx, int ky) {
  const KindBoardSteps& steps = kBoardSteps[side][kind];
  for (int i = 0; i < steps.count; ++i) {
    const BoardStep& s = steps.steps[i];
    if (!s.slides && x + s.dx == kx && y + s.dy == ky) return true;
  }
  return false;
}

// The tag of a direct check by a piece of `kind` arriving on (tx, ty).
int DirectCheckTag(const EnginePosition& pos, int side, int kind, int tx, int ty, bool drop, int kx, int ky) {
  if (ChecksByStep(side, kind, tx, ty, kx, ky)) return kTagDirect;
  const KindBoardSteps& steps = kBoardSteps[side][kind];
  for (int i = 0; i < steps.count; ++i) {
    const BoardStep& s = steps.steps[i];
    if (!s.slides) continue;
    // Walks away from the king against the slider's step. The arrival cell is compared before the
    // occupancy test because it may hold a piece about to be captured. A drop four cells away gets
    // 0x08 | 3 = 0x0B, a drop one or two cells away kTagDirect; a board move gets kTagDirect at
    // any distance.
    for (int d = 1, x = kx - s.dx, y = ky - s.dy; pos.ban[x][y] <= kEmptyPiece; ++d, x -= s.dx, y -= s.dy) {
      if (x == tx && y == ty) return drop && d > 2 ? kTagDrop | (d - 1) : kTagDirect;
      if (pos.ban[x][y] != kEmptyPiece) break;
    }
  }
  return 0;
}

class CheckGenerator {
 public:
  CheckGenerator(const EnginePosition& pos, std::span<EngineMove> area)
      : pos_(pos), out_(area), side_(pos.teban), kx_(pos.koma[side_ ^ 1].x), ky_(pos.koma[side_ ^ 1].y) {}

  // Drops onto the cells from which the dropped piece checks.
  void Drops() {
    for (const int kind : kDropOrder) {
      if (pos_.mochigoma[side_][kind] == 0) continue;
      const CheckShape& shape = kCheckShapes[kind];
      for (int i = 0; i < shape.contactCount; ++i) {
        int x, y;
        if (!ShapeCell(shape.contact[i], x, y) || pos_.ban[x][y] != kEmptyPiece) continue;
        // PawnFile is non-zero when the side already has an unpromoted pawn on that file, where a
        // second one may not be dropped.
        if (kind == FU && pos_.PawnFile[side_][x] != 0) continue;
        out_.Add(DropRecord(pos_, side_, kind, x, y, kTagDirect));
      }
      // No check cell of a lance, a knight or a pawn is a dead cell.
      for (int i = 0; i < shape.lineCount; ++i) {
        const Offset step = Turned(shape.lines[i]);
        for (int d = 1, x = kx_ + step.dx, y = ky_ + step.dy; pos_.ban[x][y] == kEmptyPiece;
             ++d, x += step.dx, y += step.dy) {
          out_.Add(DropRecord(pos_, side_, kind, x, y, d <= 2 ? kTagDirect : kTagDrop | (d - 1)));
        }
      }
    }
  }

  // Golds, silvers, knights and pawns stepping onto a contact cell of the
  // kind they have after the move.
  void StepChecks() {
    const int files = side_ == 0 ? 1 : -1;
    for (const Offset& o : kStepOrigins) {
      const int fx = kx_ + files * o.dx, fy = ky_ + ForwardToBoard(side_, o.dy);
      const int piece = CellAt(pos_, fx, fy);
      if (piece >= kEmptyPiece || !IsOwnedBy(pos_.koma[piece].code, side_)) continue;
      const uint8_t code = pos_.koma[piece].code;
      const int kind = KindOf(code);
      if (!IsStepChecker(kind)) continue;
      const int pin = PinDirectionOf(pos_, piece);
      const KindBoardSteps& steps = kBoardSteps[side_][kind];
      for (int i = 0; i < steps.count; ++i) {
        const int tx = fx + steps.steps[i].dx, ty = fy + steps.steps[i].dy;
        if (!Enterable(tx, ty) || !StaysOnLine(pin, fx, fy, tx, ty)) continue;
        // The two forms are judged apart, as the kind after the move decides whether it checks. A
        // silver arriving beside the king on the same rank checks only if it promotes; arriving
        // directly in front of it, it checks either way, and both records then get kTagPair.
        if (MayPromote(side_, code, fy, ty) && ChecksByStep(side_, kind | kPromotedBit, tx, ty, kx_, ky_)) {
          Write(piece, tx, ty, 1, kTagDirect);
        }
        if (CanStandOn(side_, code, ty) && ChecksByStep(side_, kind, tx, ty, kx_, ky_))
          Write(piece, tx, ty, 0, kTagDirect);
      }
    }
  }

  // Rooks, bishops and lances moving onto a cell from which they check, by
  // contact once promoted or along a line.
  void SlidingChecks() {
    // The promoted shapes contain the plain lines, so one pass serves both forms of rook and
    // bishop. The lance needs two: promoted, it checks like a gold and no longer along the file,
    // which is why its line pass writes no promotions.
    SlidingPass(
        RY, [](uint8_t code) { return BaseKind(code) == HI; }, true);
    SlidingPass(
        UM, [](uint8_t code) { return BaseKind(code) == KA; }, true);
    SlidingPass(
        NY, [](uint8_t code) { return KindOf(code) == KY; }, true);
    SlidingPass(
        KY, [](uint8_t code) { return KindOf(code) == KY; }, false);
  }

  // Moves of a piece that stands between the enemy king and an own slider
  // and leaves the slider's line.
  void DiscoveredChecks() {
    for (int dir = 0; dir < 8; ++dir) {
      const int ux = kDirectionBoardStep[dir][0], uy = kDirectionBoardStep[dir][1];
      int x = kx_ + ux, y = ky_ + uy;
      while (pos_.ban[x][y] == kEmptyPiece) x += ux, y += uy;
      // The nearest piece to the king is the only one whose departure alone can open this line. A
      // slider five cells from the king gives 0x40 | 4 = 0x44.
      const int blocker = pos_.ban[x][y];
      if (blocker > kEmptyPiece || !IsOwnedBy(pos_.koma[blocker].code, side_)) continue;
      const LineBlock block = FindLineBlock(pos_, side_, kx_, ky_, x, y, blocker);
      if (block.direction >= 0) BlockerMoves(blocker, block.direction, kTagDiscovered | (block.sliderDistance - 1));
    }
  }

  EngineMove* Finish(int& count) {
    const std::span<EngineMove> written = out_.Written();
    // Resets just the entries that were written instead of all 13122 ints of the table. Drops were
    // never entered, and their from_x of 0 would index outside it.
    for (const EngineMove& m : written) {
      if (!IsDrop(m)) HashOf(m.from_x, m.from_y, m.to_x, m.to_y, m.naru) = -1;
    }
    count = out_.Count();
    return LinkMoves(written);
  }

 private:
  Offset Turned(Offset o) const {
    return side_ == 1 ? o : Offset{static_cast<int8_t>(-o.dx), static_cast<int8_t>(-o.dy)};
  }

  bool ShapeCell(Offset o, int& x, int& y) const {
    const Offset t = Turned(o);
    x = kx_ + t.dx;
    y = ky_ + t.dy;
    return OnBoard(x, y);
  }

  // An empty cell reads koma[kEmptyPiece], which belongs to neither side. The test has to fail for
  // border cells as well, because the loops along a line write a move before they look for a piece
  // on the cell.
  bool Enterable(int x, int y) const { return !IsOwnedBy(pos_.koma[CellAt(pos_, x, y)].code, side_); }

  static int& HashOf(int fx, int fy, int tx, int ty, int naru) {
    return Goute_hash[fx - 1][fy - 1][tx - 1][ty - 1][naru];
  }

  EngineMove* Find(int piece, int tx, int ty, int naru) {
    const PieceEntry& p = pos_.koma[piece];
    const int index = HashOf(p.x, p.y, tx, ty, naru);
    return index < 0 ? nullptr : &out_.Written()[static_cast<size_t>(index)];
  }

  // Writes the board move once; a move written with and without promotion
  // marks both records.
  void Write(int piece, int tx, int ty, int naru, int tag) {
    if (out_.Full() || Find(piece, tx, ty, naru)) return;
    // The promoting move is written first where both exist, so it is the twin found here: its tag
    // goes from 0x01 to 0x21, and the plain move starts with 0x21.
    EngineMove* twin = Find(piece, tx, ty, naru ^ 1);
    if (twin) {
      twin->value |= kTagPair;
      tag |= kTagPair;
    }
    const PieceEntry& p = pos_.koma[piece];
    // The count is read before Add, so it is the index the new record gets; the Full test above
    // keeps an index from being stored for a record without room.
    HashOf(p.x, p.y, tx, ty, naru) = out_.Count();
    out_.Add(BoardMoveRecord(pos_, piece, tx, ty, naru, tag));
  }

  // A move already written as a direct check becomes 0x01 | 0xC0 = 0xC1 instead of a second
  // record. This works only because the other passes have run before DiscoveredChecks.
  void WriteDiscovered(int piece, int tx, int ty, int naru, int tag) {
    if (EngineMove* direct = Find(piece, tx, ty, naru)) {
      direct->value |= kTagDouble;
    } else {
      Write(piece, tx, ty, naru, tag);
    }
  }

  template <class Mover>
  void SlidingPass(int shapeKind, Mover isMover, bool promotes) {
    const CheckShape& shape = kCheckShapes[shapeKind];
    for (int i = 0; i < shape.contactCount; ++i) {
      int x, y;
      if (!ShapeCell(shape.contact[i], x, y) || !Enterable(x, y)) continue;
      ForEachMover(x, y, isMover, [&](int piece, uint8_t code) {
        // On a contact cell only the promoted form checks: a piece already promoted moves as it
        // is, an unpromoted one must promote on this move.
        if (IsPromotedCode(code)) {
          Write(piece, x, y, 0, kTagDirect);
        } else if (MayPromote(side_, code, pos_.koma[piece].y, y)) {
          Write(piece, x, y, 1, kTagDirect);
        }
      });
    }
    for (int i = 0; i < shape.lineCount; ++i) {
      const Offset step = Turned(shape.lines[i]);
      for (int x = kx_ + step.dx, y = ky_ + step.dy; Enterable(x, y); x += step.dx, y += step.dy) {
        ForEachMover(x, y, isMover, [&](int piece, uint8_t code) {
          if (promotes && MayPromote(side_, code, pos_.koma[piece].y, y)) Write(piece, x, y, 1, kTagDirect);
          Write(piece, x, y, 0, kTagDirect);
        });
        if (pos_.ban[x][y] != kEmptyPiece) break;
      }
    }
  }

  // Every own direct attacker of (x, y) that `isMover` accepts and whose pin
  // allows the move.
  template <class Mover, class Visit>
  void ForEachMover(int x, int y, Mover isMover, Visit visit) {
    const AttackRecord& r = AttacksAt(pos_, x, y);
    // Only the direct part of the attacker list is read; the entries behind it reach the cell
    // through another piece.
    for (int i = 0; i < r.direct[side_]; ++i) {
      const int piece = r.slots[side_][i];
      const PieceEntry& p = pos_.koma[piece];
      if (isMover(p.code) && StaysOnLine(PinDirectionOf(pos_, piece), p.x, p.y, x, y)) visit(piece, p.code);
    }
  }

  void BlockerMoves(int piece, int line, int tag) {
    const PieceEntry& p = pos_.koma[piece];
    const bool king = KindOf(p.code) == OU;
    const int pin = king ? -1 : PinDirectionOf(pos_, piece);
    const KindBoardSteps& steps = kBoardSteps[side_][KindOf(p.code)];
    for (int i = 0; i < steps.count; ++i) {
      const BoardStep& s = steps.steps[i];
      if (s.slides) continue;
      const int tx = p.x + s.dx, ty = p.y + s.dy;
      if (!Enterable(tx, ty) || StaysOnLine(line, p.x, p.y, tx, ty) || !StaysOnLine(pin, p.x, p.y, tx, ty)) continue;
      // For a king the pin test is replaced by leaving out the cells that an enemy piece attacks
      // directly.
      if (king && AttacksAt(pos_, tx, ty).direct[side_ ^ 1] > 0) continue;
      WriteDiscoveredChoices(piece, tx, ty, tag);
    }
    for (int i = 0; i < steps.count; ++i) {
      const BoardStep& s = steps.steps[i];
      // One step settles both line tests for the whole slide, since a slide keeps its direction.
      if (!s.slides || StaysOnLine(line, p.x, p.y, p.x + s.dx, p.y + s.dy) ||
          !StaysOnLine(pin, p.x, p.y, p.x + s.dx, p.y + s.dy)) {
        continue;
      }
      for (int x = p.x + s.dx, y = p.y + s.dy; Enterable(x, y); x += s.dx, y += s.dy) {
        WriteDiscoveredChoices(piece, x, y, tag);
        if (pos_.ban[x][y] != kEmptyPiece) break;
      }
    }
  }

  void WriteDiscoveredChoices(int piece, int tx, int ty, int tag) {
    const PieceEntry& p = pos_.koma[piece];
    if (MayPromote(side_, p.code, p.y, ty)) WriteDiscovered(piece, tx, ty, 1, tag);
    if (CanStandOn(side_, p.code, ty)) WriteDiscovered(piece, tx, ty, 0, tag);
  }

  const EnginePosition& pos_;
  MoveWriter out_;
  // Must stay declared before kx_ and ky_: members are initialised in declaration order, and the
  // initialisers of those two read it.
  int side_;
  int kx_;
  int ky_;
};

}  // namespace

int GetPinDirection(const EnginePosition& pos, int side, int kx, int ky, int x, int y, int piece) {
  return FindLineBlock(pos, side, kx, ky, x, y, piece).direction;
}

// The king's piece number equals its side, so koma[side] is the piece's own king. A side whose
// king is off the board has no pins, and the king itself is never pinned: both give -1.
int PinDirectionOf(const EnginePosition& pos, int piece) {
  const PieceEntry& p = pos.koma[piece];
  const int side = SideOf(p.code);
  const PieceEntry& king = pos.koma[side];
  return GetPinDirection(pos, side ^ 1, king.x, king.y, p.x, p.y, piece);
}

bool StaysOnLine(int direction, int fx, int fy, int tx, int ty) {
  if (direction < 0) return true;
  const int dx = tx - fx, dy = ty - fy;
  // Indices that differ only in the bit of value 2 count as one line, so moves toward and away
  // from the king both stay on it. A knight's jump already fails OnLine.
  return OnLine(dx, dy) && (BoardDirection(Sign(dx), Sign(dy)) | 2) == (direction | 2);
}

EngineMove* GenOute(const EnginePosition& pos, int& count, std::span<EngineMove> area) {
  if (KingInCheck(pos, pos.teban)) return GenOuteEvasions(pos, count, area);
  const PieceEntry& king = pos.koma[pos.teban ^ 1];
  // Without an enemy king on the board there is nothing to check, and the passes would start from
  // a cell outside it.
  if (!OnBoard(king.x, king.y)) {
    count = 0;
    return nullptr;
  }
  CheckGenerator gen(pos, area);
  gen.Drops();
  gen.StepChecks();
  gen.SlidingChecks();
  gen.DiscoveredChecks();
  return gen.Finish(count);
}

// Reads the board before the move, so the mover still stands on its from-square and can be found
// as a blocker, while `kind` is already the one after the move. A direct check that also leaves
// the slider's line gives 0xC1; uncovering alone, with the slider five cells away, gives 0x44.
int ClassifyOute(const EnginePosition& pos, const EngineMove& move, int kx, int ky) {
  if (IsPass(move) || !OnBoard(kx, ky)) return 0;
  const int side = pos.teban;
  const bool drop = IsDrop(move);
  const int kind = drop ? BaseKind(move.my_koma) : KindOf(move.my_koma) | (move.naru ? kPromotedBit : 0);
  int tag = DirectCheckTag(pos, side, kind, move.to_x, move.to_y, drop, kx, ky);
  if (!drop) {
    const LineBlock block = FindLineBlock(pos, side, kx, ky, move.from_x, move.from_y, move.my_number);
    if (block.direction >= 0 && !StaysOnLine(block.direction, move.from_x, move.from_y, move.to_x, move.to_y)) {
      tag = tag ? tag | kTagDouble : kTagDiscovered | (block.sliderDistance - 1);
    }
  }
  return tag ? tag | (move.value & kTagPair) : 0;
}

int IsOuteMove(const EnginePosition& pos, const EngineMove& move) {
  const PieceEntry& king = pos.koma[pos.teban ^ 1];
  return ClassifyOute(pos, move, king.x, king.y) != 0;
}
