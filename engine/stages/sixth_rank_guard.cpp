#include "engine/stages/sixth_rank_guard.h"

#include <array>

#include "engine/position/move_records.h"
#include "engine/position/side_frame.h"

namespace {

constexpr int kFirstRook = 2;
constexpr int kLastMajor = 5;     // kings, rooks and bishops are numbers 0-5
constexpr int kFirstGeneral = 6;  // golds and silvers are numbers 6-13
constexpr int kLastGeneral = 13;

// The enemy's direct attackers of the side's square are all kings, rooks or
// bishops (or there are none): a gold or silver there meets no cheap attacker.
bool OnlyMajorsAttack(const SideFrame& f, int x, int y) {
  return !f.AnyAttacker(f.opponent(), x, y, false, [](int piece) { return piece > kLastMajor; });
}

// The first enemy rook by number; -1 when neither rook is the enemy's on the board.
int FirstEnemyRook(const SideFrame& f) {
  for (int n = kFirstRook; n <= kFirstRook + 1; ++n) {
    const PieceEntry& p = f.position().koma[n];
    if (OnBoard(p.x, p.y) && IsOwnedBy(p.code, f.opponent())) return n;
  }
  return -1;
}

}  // namespace

void GenSixthRankGuard(const EnginePosition& pos, MoveWriter& out) {
  const SideFrame f(pos, pos.teban);
  const int rook = FirstEnemyRook(f);
  if (rook < 0) return;
  const int rx = f.FrameX(pos.koma[rook]);
  if (f.FrameY(pos.koma[rook]) != 4 || rx < 2 || rx > 8) return;
  const int behind = f.PieceAt(rx, 3);
  if (behind >= kPieceCount || !IsOwnedBy(pos.koma[behind].code, f.opponent())) return;

  std::array<bool, 11> marked{};
  for (int x = rx - 1; x <= rx + 1; ++x) {
    if (OnlyMajorsAttack(f, x, 5)) marked[x - 1] = marked[x] = marked[x + 1] = true;
  }
  for (int x = rx - 2; x <= rx + 2; ++x) {
    if (x < 1 || x > 9 || !marked[x] || !f.Empty(x, 6) || !OnlyMajorsAttack(f, x, 6)) continue;
    const AttackRecord& r = f.AttacksOn(x, 6);
    for (int i = 0; i < r.direct[f.side()]; ++i) {
      const int piece = r.slots[f.side()][i];
      if (piece >= kFirstGeneral && piece <= kLastGeneral) {
        out.Add(BoardMoveRecord(pos, piece, f.BoardX(x), f.BoardY(6), 0, 0));
      }
    }
  }
}
