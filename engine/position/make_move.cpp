#include "engine/position/make_move.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "engine/position/attack_change.h"
#include "engine/position/attack_list.h"
#include "engine/position/line_walk.h"

// Every attacker list that a move can change belongs to the mover, the
// captured piece, or a sliding line that runs through the from- or the
// to-square. The mover and the captured piece lose all their entries and get
// them back from their new squares; a line through a changed square loses its
// entries from the first changed cell outward and is walked again there on the
// new board. Cells before the first changed cell cannot differ, so those
// entries stay in place. Unmake does the same from the other side.

namespace {

struct Square {
  int x;
  int y;
};

constexpr int Sign(int v) { return (v > 0) - (v < 0); }

// The squares whose defence a capture changed, as a list at the front of the
// ply's change list; inactive (all calls no-ops) when changes are not kept.
class ChangeList {
 public:
  ChangeList(AttackChangeRecord* records, AttackChangeRecord** head) : records_(records), head_(head) {}

  void Push(int x, int y) {
    const int i = SquareIndex(x, y);
    if (!records_ || Listed(i)) return;
    listed_[i >> 6] |= uint64_t{1} << (i & 63);
    AttackChangeRecord* r = &records_[i];
    r->prev = nullptr;
    r->next = *head_;
    if (*head_) (*head_)->prev = r;
    *head_ = r;
  }

  void Unlink(int x, int y) {
    const int i = SquareIndex(x, y);
    if (!records_ || !Listed(i)) return;
    listed_[i >> 6] &= ~(uint64_t{1} << (i & 63));
    AttackChangeRecord* r = &records_[i];
    if (r->prev) {
      r->prev->next = r->next;
    } else {
      *head_ = r->next;
    }
    if (r->next) r->next->prev = r->prev;
  }

 private:
  bool Listed(int i) const { return (listed_[i >> 6] >> (i & 63)) & 1; }

  AttackChangeRecord* records_;
  AttackChangeRecord** head_;
  uint64_t listed_[2] = {};
};

ChangeList NoChangeList() { return ChangeList(nullptr, nullptr); }

void RemoveAttacksOf(EnginePosition& pos, int piece, AttackChangeRecord* changes, ChangeList& lost) {
  const int side = SideOf(pos.koma[piece].code);
  WalkPieceAttacks(pos, piece, [&](int x, int y, bool, int) {
    RemoveAttackerEntry(pos, side, x, y, piece, changes);
    lost.Push(x, y);
  });
}

void AddAttacksOf(EnginePosition& pos, int piece, AttackChangeRecord* changes, ChangeList& lost) {
  const int side = SideOf(pos.koma[piece].code);
  WalkPieceAttacks(pos, piece, [&](int x, int y, bool direct, int) {
    InsertAttacker(pos, side, x, y, piece, direct, changes);
    lost.Unlink(x, y);
  });
}

// Kinds that have sliding lines.
constexpr bool Slides(uint8_t code) {
  const int kind = KindOf(code);
  return kind == HI || kind == KA || kind == KY || kind == RY || kind == UM;
}

// A sliding line through a changed square; only its cells from `from` (a
// distance from the piece) outward can change.
struct AffectedLine {
  int8_t piece;
  int8_t dx;
  int8_t dy;
  int8_t from;
  bool fromDirect;    // the state of the line on its first changed cell
  bool unchanged;     // that cell is the one cell past a blocker: nothing behind it depends on it
  int8_t oldReach;    // the farthest cell it covered before the change
  bool reportsReach;  // an opponent's direct line through the vacated square
};

class AffectedLines {
 public:
  // The lines of pieces other than `moverA`/`moverB` through `cell`; the
  // direct lines of `reportSide` are marked to report the cells they newly reach.
  void Collect(const EnginePosition& pos, Square cell, int moverA, int moverB, int reportSide) {
    const AttackRecord& r = AttacksAt(pos, cell.x, cell.y);
    for (int side = 0; side < 2; ++side) {
      for (int i = 0; i < r.total[side]; ++i) {
        const int piece = r.slots[side][i];
        const PieceEntry& p = pos.koma[piece];
        if (!Slides(p.code) || piece == moverA || piece == moverB) continue;
        const int dx = cell.x - p.x;
        const int dy = cell.y - p.y;
        if (dx != 0 && dy != 0 && std::abs(dx) != std::abs(dy)) continue;
        if (MoveTypeToward(p.code, Sign(dx), Sign(dy)) != 2) continue;  // a step, not this line
        const bool direct = i < r.direct[side];
        Note(piece, Sign(dx), Sign(dy), std::max(std::abs(dx), std::abs(dy)), direct, side == reportSide && direct);
      }
    }
  }

  // On the board before the change.
  void Remove(EnginePosition& pos, AttackChangeRecord* changes) {
    for (int i = 0; i < count_; ++i) {
      AffectedLine& line = lines_[i];
      const int side = SideOf(pos.koma[line.piece].code);
      const Square before = CellBeforeFrom(pos, line);
      line.unchanged = IsPastBlocker(pos, line, before, side);
      if (line.unchanged) continue;
      WalkLineFrom(pos, side, before.x, before.y, line.dx, line.dy, line.fromDirect, line.from - 1,
                   [&](int x, int y, bool, int distance) {
                     RemoveAttackerEntry(pos, side, x, y, line.piece, changes);
                     line.oldReach = static_cast<int8_t>(distance);
                   });
    }
  }

  // On the board after the change.
  void Add(EnginePosition& pos, AttackChangeRecord* changes, ChangeList& reached) {
    for (int i = 0; i < count_; ++i) {
      const AffectedLine& line = lines_[i];
      if (line.unchanged) continue;
      const int side = SideOf(pos.koma[line.piece].code);
      const Square before = CellBeforeFrom(pos, line);
      WalkLineFrom(pos, side, before.x, before.y, line.dx, line.dy, line.fromDirect, line.from - 1,
                   [&](int x, int y, bool direct, int distance) {
                     InsertAttacker(pos, side, x, y, line.piece, direct, changes);
                     if (line.reportsReach && distance > line.oldReach) reached.Push(x, y);
                   });
    }
  }

 private:
  void Note(int piece, int dx, int dy, int distance, bool direct, bool reportsReach) {
    for (int i = 0; i < count_; ++i) {
      AffectedLine& line = lines_[i];
      if (line.piece == piece && line.dx == dx && line.dy == dy) {
        if (distance < line.from) {
          line.from = static_cast<int8_t>(distance);
          line.fromDirect = direct;
        }
        line.reportsReach = line.reportsReach || reportsReach;
        return;
      }
    }
    lines_[count_++] = {static_cast<int8_t>(piece),
                        static_cast<int8_t>(dx),
                        static_cast<int8_t>(dy),
                        static_cast<int8_t>(distance),
                        direct,
                        false,
                        0,
                        reportsReach};
  }

  static Square CellBeforeFrom(const EnginePosition& pos, const AffectedLine& line) {
    const PieceEntry& p = pos.koma[line.piece];
    return {p.x + line.dx * (line.from - 1), p.y + line.dy * (line.from - 1)};
  }

  // The first changed cell is the one cell that a line reaches past an enemy
  // king or past an own piece that only steps this way: it ends the line
  // whatever stands on it. The cell before it is unchanged, so this holds on
  // both boards.
  static bool IsPastBlocker(const EnginePosition& pos, const AffectedLine& line, Square before, int side) {
    if (line.from == 1) return false;
    const int n = pos.ban[before.x][before.y];
    if (n == kEmptyPiece) return false;
    const uint8_t code = pos.koma[n].code;
    return !(IsOwnedBy(code, side) && MoveTypeToward(code, line.dx, line.dy) == 2);
  }

  // Two squares, two sides, each list at most kMaxAttackers long.
  AffectedLine lines_[4 * kMaxAttackers];
  int count_ = 0;
};

void AppendTokin(TokinList& list, int piece) { list.pieces[list.count++] = static_cast<int8_t>(piece); }

void RemoveTokin(TokinList& list, int piece) {
  int i = 0;
  while (list.pieces[i] != piece) ++i;
  list.pieces[i] = list.pieces[list.count - 1];
  list.pieces[--list.count] = 0;
}

void MakeDrop(EnginePosition& pos, const EngineMove& m, AttackChangeRecord* changes) {
  const int side = pos.teban;
  const int kind = BaseKind(m.my_koma);
  const int piece = m.my_number;
  const Square to{m.to_x, m.to_y};
  ChangeList none = NoChangeList();
  AffectedLines lines;
  lines.Collect(pos, to, piece, piece, -1);
  lines.Remove(pos, changes);

  if (kind == FU) {
    pos.PawnFile[side][to.x] = static_cast<int8_t>(to.y);
  } else {
    --pos.nonPawnInHand[side];
  }
  pos.HandStack[HandStackTop(pos, kind)] = 0;
  --pos.mochigoma[side][kind];
  pos.ban[to.x][to.y] = static_cast<int8_t>(piece);
  pos.koma[piece] = {static_cast<int8_t>(to.x), static_cast<int8_t>(to.y), m.my_koma};

  AddAttacksOf(pos, piece, changes, none);
  lines.Add(pos, changes, none);
}

void UnmakeDrop(EnginePosition& pos, const EngineMove& m, AttackChangeRecord* changes) {
  const int side = pos.teban ^ 1;
  const int kind = BaseKind(m.my_koma);
  const int piece = m.my_number;
  const Square to{m.to_x, m.to_y};
  ChangeList none = NoChangeList();
  AffectedLines lines;
  lines.Collect(pos, to, piece, piece, -1);
  RemoveAttacksOf(pos, piece, changes, none);
  lines.Remove(pos, changes);

  pos.ban[to.x][to.y] = kEmptyPiece;
  pos.koma[piece] = {0, 0, static_cast<uint8_t>(kind)};
  ++pos.mochigoma[side][kind];
  pos.HandStack[HandStackTop(pos, kind)] = static_cast<int8_t>(piece);
  if (kind == FU) {
    pos.PawnFile[side][to.x] = 0;
  } else {
    ++pos.nonPawnInHand[side];
  }

  lines.Add(pos, changes, none);
}

void MakeBoardMove(EnginePosition& pos, const EngineMove& m, AttackChangeRecord* changes, ChangeList& list) {
  const int side = pos.teban;
  const int other = side ^ 1;
  const int piece = m.my_number;
  const int captured = m.his_Number;
  const bool capture = captured != kEmptyPiece;
  const Square from{m.from_x, m.from_y};
  const Square to{m.to_x, m.to_y};
  const uint8_t newCode = m.naru ? static_cast<uint8_t>(m.my_koma | kPromotedBit) : m.my_koma;
  assert(!capture || BaseKind(m.his_koma) != OU);

  AffectedLines lines;
  lines.Collect(pos, from, piece, captured, other);
  lines.Collect(pos, to, piece, captured, -1);
  ChangeList none = NoChangeList();
  if (capture) RemoveAttacksOf(pos, captured, changes, none);
  RemoveAttacksOf(pos, piece, changes, list);
  lines.Remove(pos, changes);

  if (KindOf(m.my_koma) == FU) {
    if (m.naru) {
      pos.PawnFile[side][from.x] = 0;
      AppendTokin(pos.tokins[side], piece);
    } else {
      pos.PawnFile[side][to.x] = static_cast<int8_t>(to.y);
    }
  }
  pos.ban[from.x][from.y] = kEmptyPiece;
  pos.ban[to.x][to.y] = static_cast<int8_t>(piece);
  pos.koma[piece] = {static_cast<int8_t>(to.x), static_cast<int8_t>(to.y), newCode};
  if (capture) {
    const int kind = BaseKind(m.his_koma);
    if (KindOf(m.his_koma) == FU) {
      pos.PawnFile[other][to.x] = 0;
    } else if (KindOf(m.his_koma) == TO) {
      RemoveTokin(pos.tokins[other], captured);
    } else {
      ++pos.nonPawnInHand[side];
    }
    pos.koma[captured] = {0, 0, static_cast<uint8_t>(kind)};
    ++pos.mochigoma[side][kind];
    pos.HandStack[HandStackTop(pos, kind)] = static_cast<int8_t>(captured);
  }

  AddAttacksOf(pos, piece, changes, list);
  lines.Add(pos, changes, list);
}

void UnmakeBoardMove(EnginePosition& pos, const EngineMove& m, AttackChangeRecord* changes) {
  const int side = pos.teban ^ 1;
  const int other = side ^ 1;
  const int piece = m.my_number;
  const int captured = m.his_Number;
  const bool capture = captured != kEmptyPiece;
  const Square from{m.from_x, m.from_y};
  const Square to{m.to_x, m.to_y};

  AffectedLines lines;
  lines.Collect(pos, from, piece, captured, -1);
  lines.Collect(pos, to, piece, captured, -1);
  ChangeList none = NoChangeList();
  RemoveAttacksOf(pos, piece, changes, none);
  lines.Remove(pos, changes);

  if (capture) {
    const int kind = BaseKind(m.his_koma);
    pos.HandStack[HandStackTop(pos, kind)] = 0;
    --pos.mochigoma[side][kind];
    if (KindOf(m.his_koma) == FU) {
      pos.PawnFile[other][to.x] = static_cast<int8_t>(to.y);
    } else if (KindOf(m.his_koma) == TO) {
      AppendTokin(pos.tokins[other], captured);
    } else {
      --pos.nonPawnInHand[side];
    }
    pos.koma[captured] = {static_cast<int8_t>(to.x), static_cast<int8_t>(to.y), m.his_koma};
  }
  pos.ban[to.x][to.y] = static_cast<int8_t>(captured);
  pos.ban[from.x][from.y] = static_cast<int8_t>(piece);
  pos.koma[piece] = {static_cast<int8_t>(from.x), static_cast<int8_t>(from.y), m.my_koma};
  if (KindOf(m.my_koma) == FU) {
    if (m.naru) RemoveTokin(pos.tokins[side], piece);
    pos.PawnFile[side][from.x] = static_cast<int8_t>(from.y);
  }

  if (capture) AddAttacksOf(pos, captured, changes, none);
  AddAttacksOf(pos, piece, changes, none);
  lines.Add(pos, changes, none);
}

}  // namespace

void MakeMove(EnginePosition& pos, const EngineMove& move, bool keepChanges) {
  if (IsPass(move)) {
    pos.teban ^= 1;
    return;
  }
  AttackChangeRecord* changes = keepChanges ? ChangesOfPly(PlyCounter) : nullptr;
  if (changes) ChangeListHead[PlyCounter] = nullptr;
  if (IsDrop(move)) {
    MakeDrop(pos, move, changes);
  } else {
    // Only a capture lists the squares whose defence it changed.
    ChangeList list =
        changes && move.his_Number != kEmptyPiece ? ChangeList(changes, &ChangeListHead[PlyCounter]) : NoChangeList();
    MakeBoardMove(pos, move, changes, list);
  }
  ++PlyCounter;
  pos.teban ^= 1;
}

void UnmakeMove(EnginePosition& pos, const EngineMove& move, bool keepChanges) {
  if (IsPass(move)) {
    pos.teban ^= 1;
    return;
  }
  --PlyCounter;
  AttackChangeRecord* changes = keepChanges ? ChangesOfPly(PlyCounter) : nullptr;
  if (IsDrop(move)) {
    UnmakeDrop(pos, move, changes);
  } else {
    UnmakeBoardMove(pos, move, changes);
  }
  pos.teban ^= 1;
}
