/*
 * Decides whether moves can be played, in two ways. IsValidMove checks a single stored move
 * against the board, hand and attack tables without making it, and accepts a pass only when the
 * king is not in check. FilterLegalMoves walks a linked list and plays each move that survives the
 * cheaper tests, which also uncovers pins.
 */
#include "engine/position/move_legality.h"

#include "engine/position/make_move.h"
#include "engine/position/move_pruning.h"

namespace {

bool IsKingStepIntoAttack(const EnginePosition& pos, const EngineMove& m) {
  return !IsPass(m) && !IsDrop(m) && BaseKind(m.my_koma) == OU &&
         AttacksAt(pos, m.to_x, m.to_y).direct[pos.teban ^ 1] > 0;
}

int IsValidDrop(const EnginePosition& pos, const EngineMove& m) {
  const int side = pos.teban;
  // BaseKind hides the promotion bit, so the full code is compared too: a promoted pawn 0x37 gives
  // kind 7 but differs from 0x27 and is refused.
  const int kind = BaseKind(m.my_koma);
  // A stored move may come from the same board with the other side to move.
  if (kind < HI || kind > FU || m.my_koma != (kind | kOwnerBit[side])) return 0;
  if (!OnBoard(m.to_x, m.to_y) || pos.mochigoma[side][kind] == 0) return 0;
  if (pos.ban[m.to_x][m.to_y] != kEmptyPiece) return 0;
  if (kind == FU && pos.PawnFile[side][m.to_x] != 0) return 0;
  const int deadRanks = kind == KE ? 2 : (kind == KY || kind == FU) ? 1 : 0;
  return RanksFromFarEdge(side, m.to_y) > deadRanks;
}

int IsValidBoardMove(const EnginePosition& pos, const EngineMove& m) {
  const int side = pos.teban;
  if (!OnBoard(m.from_x, m.from_y) || !OnBoard(m.to_x, m.to_y)) return 0;
  const uint8_t target = pos.koma[pos.ban[m.to_x][m.to_y]].code;
  if (target != m.his_koma || IsOwnedBy(target, side)) return 0;
  // No path is traced: a piece listed as a direct attacker of the target square already reaches
  // it. Several may be listed, so square and code must both match the move.
  const AttackRecord& r = AttacksAt(pos, m.to_x, m.to_y);
  for (int i = 0; i < r.direct[side]; ++i) {
    const PieceEntry& p = pos.koma[r.slots[side][i]];
    if (p.x == m.from_x && p.y == m.from_y && p.code == m.my_koma) return !IsKingStepIntoAttack(pos, m);
  }
  return 0;
}

}  // namespace

int IsValidMove(const EnginePosition& pos, const EngineMove& move) {
  if (IsPass(move)) return !KingInCheck(pos, pos.teban);
  return IsDrop(move) ? IsValidDrop(pos, move) : IsValidBoardMove(pos, move);
}

EngineMove* FilterLegalMoves(EnginePosition& pos, EngineMove* head, int& count, int depth) {
  // Saved before any move is made, so the check test below asks about the mover's king.
  const int side = pos.teban;
  for (EngineMove* m = head; m;) {
    // Read before the move can be unlinked, so the walk does not depend on a removed record's
    // links.
    EngineMove* next = m->next;
    bool legal = !(depth != -1 && IsPrunedMove(pos, *m, depth)) && !IsKingStepIntoAttack(pos, *m);
    if (legal) {
      MakeMove(pos, *m, false);
      legal = !KingInCheck(pos, side);
      UnmakeMove(pos, *m, false);
    }
    if (!legal) {
      head = UnlinkMove(m, head);
      --count;
    }
    m = next;
  }
  return head;
}
