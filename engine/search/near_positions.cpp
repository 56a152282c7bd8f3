/*
 * Keeps position keys of the current line as a stack, a ply's entries lying on top of its
 * parent's. FillReachTable lays the root's part and must run first; FillReachTablePly then cuts
 * back to the parent's count, so that a sibling's entries are gone before the node adds its own.
 * Entries flagged 1 stood on the line, those flagged 0 are one move away from it. ClassifyReach
 * weighs the distance in plies to a found entry and the passes and checks in between.
 */
#include "engine/search/near_positions.h"

#include <algorithm>
#include <array>

#include "engine/position/evasions.h"
#include "engine/position/move_generation.h"
#include "engine/position/move_records.h"
#include "engine/position/promotion_rules.h"
#include "engine/position/reach_table.h"

int ReachCountAtPly[kLinePlies];

namespace {

constexpr int kRootPlies = 6;  // plies 0-5 start from the root's count

// The key is derived from the parent's, so the move is not made on the board; the 0 marks a
// position that could be reached but was not played.
void AddAfterMove(const EnginePosition& pos, const PositionKey& key, const EngineMove& m, int ply) {
  PositionKey next;
  NextPositionKey(pos, key, m, next);
  AddReachEntry(next, ply, 0);
}

void AddRookMove(const EnginePosition& pos, const PositionKey& key, int rook, int x, int y, int ply) {
  const PieceEntry& r = pos.koma[rook];
  const int side = SideOf(r.code);
  // Where promotion is allowed, only the promoting move is entered.
  const int naru = MayPromote(side, r.code, r.y, y) ? 1 : 0;
  AddAfterMove(pos, key, BoardMoveRecord(pos, rook, x, y, naru, 0), ply);
}

// A rook on a file without the side's pawn: down the file to an enemy pawn
// more than one square away, and back over the empty squares behind it.
void AddRookFileMoves(const EnginePosition& pos, const PositionKey& key, int rook, int ply) {
  const PieceEntry& r = pos.koma[rook];
  const int side = pos.teban;
  const int forward = side == 0 ? -1 : 1;
  if (r.x < 1 || SideOf(r.code) != side || pos.PawnFile[side][r.x] != 0) return;
  int y = r.y + forward;
  while (OnBoard(r.x, y) && pos.ban[r.x][y] == kEmptyPiece) y += forward;
  const int met = CellAt(pos, r.x, y);
  const bool enemyPawn = met < kPieceCount && pos.koma[met].code == (FU | kOwnerBit[1 - side]);
  // For side 0 with the rook on rank 8 and the pawn on rank 4, y stops at 4, and ranks 7, 6, 5 and
  // the capture on 4 are entered.
  if (enemyPawn && std::abs(y - r.y) > 1) {
    for (int ty = r.y + forward; ty != y + forward; ty += forward) AddRookMove(pos, key, rook, r.x, ty, ply);
  }
  for (int ty = r.y - forward; OnBoard(r.x, ty); ty -= forward) {
    const int n = pos.ban[r.x][ty];
    if (n != kEmptyPiece && !IsOwnedBy(pos.koma[n].code, 1 - side)) break;
    AddRookMove(pos, key, rook, r.x, ty, ply);
    if (n != kEmptyPiece) break;
  }
}

bool IsPassAt(const LineRecord* line, int ply) { return IsPass(line[ply].move); }

// Any of the plies first, first + 2, ... up to `last` (inclusive) passes the test.
template <class Test>
bool AnyEveryOther(int first, int last, Test test) {
  for (int ply = first; ply <= last; ply += 2) {
    if (test(ply)) return true;
  }
  return false;
}

}  // namespace

void FillReachTable(EnginePosition& pos, const PositionKey& key) {
  ClearReachTable();
  AddReachEntry(key, 0, 1);
  std::array<EngineMove, 600> area;
  int count = 0;
  EngineMove* head = KingInCheck(pos, pos.teban) ? GenEvasions(pos, count, area) : GenAllMoves(pos, count, area);
  for (EngineMove* m = head; m; m = m->next) AddAfterMove(pos, key, *m, 0);
  // Plies 1 to 5 begin with the root's count, so a cut for one of them has a valid size even
  // before the ply above it was filled.
  std::fill(ReachCountAtPly, ReachCountAtPly + kRootPlies, ReachEntryCount());
}

void FillReachTablePly(const EnginePosition& pos, const PositionKey& key, int ply) {
  if (ply < 1 || ply >= kLinePlies) return;
  CutReachTable(ReachCountAtPly[ply - 1]);
  AddReachEntry(key, ply, 1);
  for (int rook = 2; rook <= 3; ++rook) AddRookFileMoves(pos, key, rook, ply);
  const int count = ReachEntryCount();
  ReachCountAtPly[ply] = count;
  for (int p = ply + 1; p < kRootPlies; ++p) ReachCountAtPly[p] = count;
}

int ClassifyReach(const EnginePosition& pos, const PositionKey& key, int ply, const LineRecord* line,
                  bool nodeInCheck) {
  const ReachEntry* e = FindReachEntry(key);
  if (!e) return kReachNothing;
  const int o = e->ply;
  const int gap = ply - o;
  if (gap <= 2) return kReachNothing;
  const auto pass = [&](int p) { return IsPassAt(line, p); };
  const auto outOfCheck = [&](int p) { return (line[p].move.value & kLineInCheck) == 0; };
  if (e->reached == 0) {
    // An entry made from ply 1 and met again after ply 4 has gap 3: three plies did the work of
    // one. An even gap has the other side to move.
    if (gap % 2 == 0) return kReachNothing;
    return AnyEveryOther(o + 1, ply, pass) ? kReachSearchAnyway : kReachSkip;
  }
  if (gap % 2 == 1) return kReachSkip;
  // With o = 2 and ply = 6, plies 3 and 5 are the opponent's and ply 4 is the mover's. The check
  // tests below then look at ply 5 when this move gives check, and at ply 4 when the mover was in
  // check.
  if (AnyEveryOther(o + 1, ply - 1, pass)) return kReachSkip;
  if (AnyEveryOther(o + 2, ply - 1, pass)) return kReachWin;
  if (KingInCheck(pos, pos.teban)) return AnyEveryOther(o + 3, ply - 1, outOfCheck) ? kReachDraw : kReachSkip;
  if (!nodeInCheck) return kReachDraw;
  return AnyEveryOther(o + 2, ply - 1, outOfCheck) ? kReachDraw : kReachWin;
}
