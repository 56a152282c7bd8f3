/*
 * Counts the move tree by making and unmaking moves on a single position. At each node
 * GenPerftMoves builds the list from the engine's generator, and Walk adds its size to that ply's
 * total and recurses. All lists share one buffer, cut into a slice of kPerftAreaSize records per
 * ply, so a parent's list survives while its children are walked. The Kyokumen overload converts
 * and checks the board before the same walk.
 */
#include "tools/engine_perft.h"

#include "engine/interface/board_conversion.h"
#include "engine/position/checks.h"
#include "engine/position/make_move.h"
#include "engine/position/move_generation.h"
#include "engine/position/move_legality.h"
#include "engine/position/move_writer.h"

namespace {

// Rook and bishop moves that can promote, and pawn moves into the zone short
// of the last rank, may also stay unpromoted.
bool HasNonPromotingTwin(const EnginePosition& pos, const EngineMove& m) {
  if (!m.naru) return false;
  const int kind = KindOf(m.my_koma);
  return kind == HI || kind == KA || (kind == FU && RanksFromFarEdge(pos.teban, m.to_y) > 1);
}

// The cheap tests come first: the drop must land directly in front of the enemy king, for side 0 a
// pawn at y 5 against a king at y 4. Only then is it made and the replies counted. No drop can
// block a check from the next square, so the replies need no pawn-drop test of their own.
bool IsPawnDropMate(EnginePosition& pos, const EngineMove& m, std::span<EngineMove> scratch) {
  if (!IsDrop(m) || BaseKind(m.my_koma) != FU) return false;
  const PieceEntry& king = pos.koma[pos.teban ^ 1];
  if (king.x != m.to_x || king.y != m.to_y + (pos.teban == 0 ? -1 : 1)) return false;
  MakeMove(pos, m, false);
  int replies = 0;
  FilterLegalMoves(pos, GenAllMoves(pos, replies, scratch), replies);
  UnmakeMove(pos, m, false);
  return replies == 0;
}

void Walk(EnginePosition& pos, std::span<EngineMove> area, int ply, std::vector<uint64_t>& leaves,
          std::vector<uint64_t>* checks) {
  const std::span<EngineMove> moves = GenPerftMoves(pos, area.first(kPerftAreaSize));
  leaves[static_cast<size_t>(ply)] += moves.size();
  if (checks) {
    for (const EngineMove& m : moves) (*checks)[static_cast<size_t>(ply)] += IsOuteMove(pos, m);
  }
  // The last ply is counted from its list alone, without making its moves; with depth 3 the walk
  // stops at ply 2.
  if (ply + 1 == static_cast<int>(leaves.size())) return;
  for (const EngineMove& m : moves) {
    MakeMove(pos, m, false);
    Walk(pos, area.subspan(kPerftAreaSize), ply + 1, leaves, checks);
    UnmakeMove(pos, m, false);
  }
}

}  // namespace

std::span<EngineMove> GenPerftMoves(EnginePosition& pos, std::span<EngineMove> area) {
  int count = 0;
  EngineMove* head = GenAllMoves(pos, count, area);
  // Taken before the filter changes count: the linked list still lies in these records, so new
  // output must start after all of them, not just after the legal ones.
  const size_t generated = static_cast<size_t>(count);
  head = FilterLegalMoves(pos, head, count);

  MoveWriter out(area.subspan(generated));
  for (const EngineMove* m = head; m; m = m->next) {
    out.Add(*m);
    if (HasNonPromotingTwin(pos, *m)) {
      EngineMove twin = *m;
      twin.naru = 0;
      out.Add(twin);
    }
  }
  const std::span<EngineMove> moves = out.Written();
  // With 40 generated moves, 35 of them legal and 5 twins added, the output takes records 40 to 79
  // and the mate test starts at 80.
  const std::span<EngineMove> scratch = area.subspan(generated + moves.size());
  size_t kept = 0;
  for (const EngineMove& m : moves) {
    // Compacts in place; kept never passes the move being read, so no unread move is overwritten.
    if (!IsPawnDropMate(pos, m, scratch)) moves[kept++] = m;
  }
  return moves.first(kept);
}

std::vector<uint64_t> EnginePerftCounts(EnginePosition& pos, int depth, std::vector<uint64_t>* checks) {
  std::vector<uint64_t> leaves(static_cast<size_t>(depth), 0);
  if (checks) checks->assign(static_cast<size_t>(depth), 0);
  // Depth 0 returns an empty vector; Walk writes its ply's total before any depth test and needs
  // at least one entry.
  if (depth > 0) {
    std::vector<EngineMove> area(static_cast<size_t>(depth) * kPerftAreaSize);
    Walk(pos, area, 0, leaves, checks);
  }
  return leaves;
}

bool EnginePerftCounts(const Kyokumen& k, int depth, std::vector<uint64_t>& leaves, std::string* error,
                       std::vector<uint64_t>* checks) {
  uint8_t board[kEngineBanSize];
  k.ToEngineBan(board);
  EnginePosition pos;
  if (SetupEnginePosition(pos, board, k.teban) != 0) {
    if (error) *error = "the engine refuses this board";
    return false;
  }
  if (KingInCheck(pos, pos.teban ^ 1)) {
    if (error) *error = "the side to move can capture the king";
    return false;
  }
  leaves = EnginePerftCounts(pos, depth, checks);
  return true;
}
