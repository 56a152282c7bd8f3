/*
 * Searches for a mate in one by the side to move in stages of rising cost. KingEscapeMask first
 * asks whether some piece next to the king could take its remaining flights, MayMate then drops
 * checks with a plain answer, and FirstMate plays out the rest and looks for evasions.
 * HasMatingCheck goes straight to the playing out. The king's neighbours are numbered 0 to 7 in
 * the attacker's frame throughout, and the masks use bit n for neighbour n.
 */
#include "engine/mate/mate_in_one.h"

#include <array>
#include <cstdlib>

#include "engine/position/checks.h"
#include "engine/position/evasions.h"
#include "engine/position/make_move.h"
#include "engine/position/move_tables.h"
#include "engine/position/promotion_rules.h"

namespace {

constexpr int8_t kNeighbour[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

constexpr int NeighbourIndex(int file, int forward) {
  for (int i = 0; i < 8; ++i) {
    if (kNeighbour[i][0] == file && kNeighbour[i][1] == forward) return i;
  }
  return -1;
}

// std::abs is not constexpr before C++23.
constexpr bool InBlock(int file, int forward) { return file >= -1 && file <= 1 && forward >= -1 && forward <= 1; }

// The kinds left out keep rows of zeros in the table, so they add nothing to a mask of blocked
// neighbours.
constexpr bool HasCoverMask(int kind) { return kind != KE && kind != FU && kind != OU && StepTable[kind].count > 0; }

// For each kind and neighbour i, the neighbours taken by a piece standing there, its own square
// included. A HI on neighbour 0 takes 0, 1 and 7 and, through the king, 4: 1 + 2 + 128 + 16 = 147.
constexpr auto kCoverMask = [] {
  std::array<std::array<uint8_t, 8>, 32> t{};
  for (int kind = 0; kind < 32; ++kind) {
    if (!HasCoverMask(kind)) continue;
    const KindSteps& steps = StepTable[kind];
    for (int i = 0; i < 8; ++i) {
      int bits = 1 << i;
      for (int v = 0; v < steps.count; ++v) {
        const StepVector& s = steps.vectors[v];
        for (int f = kNeighbour[i][0] + s.file, r = kNeighbour[i][1] + s.forward; InBlock(f, r);
             f += s.file, r += s.forward) {
          // The king's own square sets no bit but does not stop a slider, since a king stepping
          // back along the line is still attacked.
          if (f != 0 || r != 0) bits |= 1 << NeighbourIndex(f, r);
          if (!s.slides) break;
        }
      }
      t[kind][i] = static_cast<uint8_t>(bits);
    }
  }
  return t;
}();

// Side 0 moves toward smaller y.
constexpr int Forward(int side) { return side == 0 ? -1 : 1; }

// The board square of neighbour i of the king on (kx, ky), seen by `side`.
struct Square {
  int x, y;
};
Square NeighbourSquare(int side, int kx, int ky, int i) {
  return {kx + kNeighbour[i][0], ky + kNeighbour[i][1] * Forward(side)};
}

bool AttackedBy(const EnginePosition& pos, int side, int x, int y) {
  // The board test must come first, as neighbours of a king at the edge lie outside the board.
  return OnBoard(x, y) && AttacksAt(pos, x, y).direct[side] > 0;
}

// Holds a piece of the king's side; the wall counts, its code carrying both owner bits.
bool HoldsDefenders(const EnginePosition& pos, int side, int x, int y) {
  return IsOwnedBy(pos.koma[CellAt(pos, x, y)].code, side);
}

// The neighbours the king cannot step to now: its own pieces, the wall and
// the squares the attacker covers.
int BlockedNeighbours(const EnginePosition& pos, int attacker, const PieceEntry& king) {
  int bits = 0;
  for (int i = 0; i < 8; ++i) {
    const Square s = NeighbourSquare(attacker, king.x, king.y, i);
    if (HoldsDefenders(pos, 1 - attacker, s.x, s.y) || AttackedBy(pos, attacker, s.x, s.y)) bits |= 1 << i;
  }
  return bits;
}

bool IsNextTo(const PieceEntry& king, int x, int y) {
  return std::max(std::abs(x - king.x), std::abs(y - king.y)) == 1;
}

bool IsEscape(const EnginePosition& pos, int attacker, int x, int y) {
  return !HoldsDefenders(pos, 1 - attacker, x, y) && !AttackedBy(pos, attacker, x, y);
}

bool AnyEscape(const EnginePosition& pos, int attacker, const PieceEntry& king) {
  for (int i = 0; i < 8; ++i) {
    const Square s = NeighbourSquare(attacker, king.x, king.y, i);
    if (IsEscape(pos, attacker, s.x, s.y)) return true;
  }
  return false;
}

// An escape square off the line of a check from (x, y): the squares toward
// the checker and away from it stay covered by the checking line.
bool AnyEscapeOffTheLine(const EnginePosition& pos, int attacker, const PieceEntry& king, int x, int y) {
  // Signs of the direction to the checker. With the king on (5, 3) and the checker on (5, 7) they
  // are (0, 1), so (5, 4) and (5, 2) are passed over.
  const int dx = (x > king.x) - (x < king.x), dy = (y > king.y) - (y < king.y);
  for (int i = 0; i < 8; ++i) {
    const Square s = NeighbourSquare(attacker, king.x, king.y, i);
    const int sx = s.x - king.x, sy = s.y - king.y;
    if ((sx == dx && sy == dy) || (sx == -dx && sy == -dy)) continue;
    if (IsEscape(pos, attacker, s.x, s.y)) return true;
  }
  return false;
}

// A cheap filter made before the move: true means only that the check is worth playing out.
bool MayMate(const EnginePosition& pos, const EngineMove& m, const PieceEntry& king) {
  const int a = pos.teban;
  const bool next = IsNextTo(king, m.to_x, m.to_y);
  const int support = AttacksAt(pos, m.to_x, m.to_y).direct[a];
  if (!IsDrop(m)) return !(next && support == 1);  // the king takes an unsupported checker
  // A moving piece is already counted among the attackers of its target, a dropped one is not; so
  // no support means 1 above and 0 here.
  if (next && support == 0) return false;
  switch (BaseKind(m.my_koma)) {
    case FU: return true;
    // A knight's check covers no square next to the king, so one free neighbour is enough to
    // escape.
    case KE: return !AnyEscape(pos, a, king);
    case HI:
      // Beside the king a HI also covers squares off the checking line, which the test below would
      // still count as free.
      if ((m.to_x == king.x || m.to_y == king.y) && next) return true;
      return !AnyEscapeOffTheLine(pos, a, king, m.to_x, m.to_y);
    case KA:
    case KY: return !AnyEscapeOffTheLine(pos, a, king, m.to_x, m.to_y);
    default: return true;
  }
}

// A pawn drop that mates loses the game instead of winning it.
bool MatesLegally(const EngineMove& m) { return !(IsDrop(m) && BaseKind(m.my_koma) == FU); }

// The first check of the list that mates, or null.
const EngineMove* FirstMate(EnginePosition& pos, EngineMove* head) {
  for (EngineMove* m = head; m; m = m->next) {
    if (!MatesLegally(*m)) continue;
    MakeMove(pos, *m, false);
    // MakeMove has passed the turn, so 1 - pos.teban is now the side that gave the check; its own
    // king must not be left attacked.
    const bool mated = !KingInCheck(pos, 1 - pos.teban) && !HasEvasion(pos);
    UnmakeMove(pos, *m, false);
    if (mated) return m;
  }
  return nullptr;
}

}  // namespace

int KingEscapeMask(const EnginePosition& pos) {
  const int a = pos.teban;
  const PieceEntry& king = pos.koma[1 - a];
  // A king that is not on the board has no neighbours to examine.
  if (king.x < 1) return 0;
  const int blocked = BlockedNeighbours(pos, a, king);
  constexpr int kHandKinds[] = {KI, HI, KA, GI, KY};
  for (int i = 0; i < 8; ++i) {
    const Square s = NeighbourSquare(a, king.x, king.y, i);
    if (!OnBoard(s.x, s.y)) continue;
    const int n = pos.ban[s.x][s.y];
    if (n != kEmptyPiece && IsOwnedBy(pos.koma[n].code, a)) continue;
    const AttackRecord& r = AttacksAt(pos, s.x, s.y);
    // The king itself counts as one defender of its neighbour. A second one could take the mating
    // piece, and without an attacker on the square the king could.
    if (r.direct[a] == 0 || r.direct[1 - a] > 1) continue;
    if (n == kEmptyPiece) {
      for (int kind : kHandKinds) {
        // With neighbours 2 to 6 blocked (0x7C), a KI dropped on neighbour 0 adds 0, 1 and 7
        // (0x83), and the two make 0xFF.
        if (pos.mochigoma[a][kind] > 0 && (blocked | CoverMask(kind, i)) == 0xFF) return 1;
      }
    }
    // A move from the board needs two attackers here: one to move in and one to support it.
    if (r.direct[a] < 2) continue;
    for (int j = 0; j < r.direct[a]; ++j) {
      const PieceEntry& p = pos.koma[r.slots[a][j]];
      // The promoted kind is used wherever the move may promote.
      const int kind = MayPromote(a, p.code, p.y, s.y) ? KindOf(p.code) | kPromotedBit : KindOf(p.code);
      if ((blocked | CoverMask(kind, i)) == 0xFF) return 1;
    }
  }
  return 0;
}

EngineMove* FilterMatingChecks(const EnginePosition& pos, EngineMove* head, int& count) {
  const PieceEntry& king = pos.koma[1 - pos.teban];
  for (EngineMove* m = head; m;) {
    // Read before UnlinkMove can change the links of m. The head is reassigned too, since the
    // first move may be the one removed.
    EngineMove* next = m->next;
    if (!MayMate(pos, *m, king)) {
      head = UnlinkMove(m, head);
      --count;
    }
    m = next;
  }
  return head;
}

// Neither index is checked: kind must be 0 to 31 and i 0 to 7.
int CoverMask(int kind, int i) { return kCoverMask[kind][i]; }

int FindMateInOne(EnginePosition& pos, EngineMove& mate) {
  if (!KingEscapeMask(pos)) return 0;
  std::array<EngineMove, 600> area;
  int count = 0;
  EngineMove* head = GenOute(pos, count, area);
  head = FilterMatingChecks(pos, head, count);
  const EngineMove* m = FirstMate(pos, head);
  if (!m) return 0;
  mate = *m;
  // The links point into the local area, which ends with this call, so the copy must not carry
  // them out.
  mate.prev = mate.next = nullptr;
  return 1;
}

// Plays the checks out without either filter, stopping at the first that mates.
int HasMatingCheck(EnginePosition& pos) {
  std::array<EngineMove, 600> area;
  int count = 0;
  return FirstMate(pos, GenOute(pos, count, area)) ? 1 : 0;
}

int Tsume1Test(EnginePosition& pos) {
  EngineMove mate;
  return FindMateInOne(pos, mate);
}
