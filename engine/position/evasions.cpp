#include "engine/position/evasions.h"

#include <cstdlib>

#include "engine/position/checks.h"
#include "engine/position/move_records.h"
#include "engine/position/move_writer.h"
#include "engine/position/promotion_rules.h"
#include "engine/position/ray_steps.h"

namespace {

constexpr int Sign(int v) { return (v > 0) - (v < 0); }

constexpr int kDropOrder[7] = {FU, KY, KE, GI, KI, KA, HI};

// A checker whose line to the king can be blocked.
bool ChecksAlongLine(uint8_t code) { return BaseKind(code) == HI || BaseKind(code) == KA || KindOf(code) == KY; }

bool CanDrop(const EnginePosition& pos, int side, int kind, int x, int y) {
  return pos.mochigoma[side][kind] > 0 && (kind != FU || pos.PawnFile[side][x] == 0) &&
         CanStandOn(side, static_cast<uint8_t>(kind), y);
}

// Every own direct attacker of (x, y) but the king and pinned pieces (a
// pinned piece never reaches the checker's line from its own line).
template <class Board>
bool VisitDefenders(const EnginePosition& pos, int x, int y, int tag, Board& board) {
  const int side = pos.teban;
  const AttackRecord& r = AttacksAt(pos, x, y);
  for (int i = 0; i < r.direct[side]; ++i) {
    const int piece = r.slots[side][i];
    if (piece != side && PinDirectionOf(pos, piece) < 0 && board(piece, x, y, tag)) return true;
  }
  return false;
}

// Calls board(piece, x, y, tag) for every evasion by a board move and
// drop(kind, x, y, tag) for every evasion by a drop, in the generator's
// order; stops and returns true as soon as one of them returns true.
template <class Board, class Drop>
bool VisitEvasions(const EnginePosition& pos, Board&& board, Drop&& drop) {
  const int side = pos.teban;
  const PieceEntry& king = pos.koma[side];
  const AttackRecord& r = AttacksAt(pos, king.x, king.y);
  const int checkers = r.direct[side ^ 1];
  const PieceEntry* checker = checkers > 0 ? &pos.koma[r.slots[side ^ 1][0]] : nullptr;
  if (checkers == 1 && VisitDefenders(pos, checker->x, checker->y, kTagCapture, board)) return true;

  // An x-ray line past the king is never needed: the piece carrying it
  // attacks every cell the line reaches directly.
  for (const RayStep& s : kKingSteps) {
    const int x = king.x + s.dx, y = king.y + s.dy;
    if (IsOwnedBy(pos.koma[pos.ban[x][y]].code, side) || AttacksAt(pos, x, y).direct[side ^ 1] > 0) continue;
    if (board(side, x, y, kTagDirect)) return true;
  }

  if (checkers != 1 || !ChecksAlongLine(checker->code)) return false;
  const int ux = Sign(checker->x - king.x), uy = Sign(checker->y - king.y);
  for (int d = 1, x = king.x + ux, y = king.y + uy; x != checker->x || y != checker->y; ++d, x += ux, y += uy) {
    for (const int kind : kDropOrder) {
      if (CanDrop(pos, side, kind, x, y) && drop(kind, x, y, kTagDrop | (d - 1))) return true;
    }
    if (VisitDefenders(pos, x, y, kTagInterpose | (d - 1), board)) return true;
  }
  return false;
}

bool IsPromotionTwin(const EngineMove& a, const EngineMove& b) {
  return !IsDrop(a) && a.from_x == b.from_x && a.from_y == b.from_y && a.to_x == b.to_x && a.to_y == b.to_y &&
         a.naru != b.naru;
}

}  // namespace

EngineMove* GenEvasions(const EnginePosition& pos, int& count, std::span<EngineMove> area) {
  MoveWriter out(area);
  if (OnBoard(pos.koma[pos.teban].x, pos.koma[pos.teban].y)) {
    const int side = pos.teban;
    VisitEvasions(
        pos,
        [&](int piece, int x, int y, int tag) {
          const PieceEntry& p = pos.koma[piece];
          const bool promote = MayPromote(side, p.code, p.y, y);
          const bool stay = CanStandOn(side, p.code, y);
          if (promote && stay) tag |= kTagPair;
          if (promote) out.Add(BoardMoveRecord(pos, piece, x, y, 1, tag));
          if (stay) out.Add(BoardMoveRecord(pos, piece, x, y, 0, tag));
          return out.Full();
        },
        [&](int kind, int x, int y, int tag) {
          out.Add(DropRecord(pos, side, kind, x, y, tag));
          return out.Full();
        });
  }
  count = out.Count();
  return LinkMoves(out.Written());
}

// Every visited evasion can be played: a piece that may not stay unpromoted
// on its target is entering the zone and may promote.
int HasEvasion(const EnginePosition& pos) {
  if (!OnBoard(pos.koma[pos.teban].x, pos.koma[pos.teban].y)) return 1;
  const auto found = [](int, int, int, int) { return true; };
  return VisitEvasions(pos, found, found) ? 1 : 0;
}

EngineMove* GenOuteEvasions(const EnginePosition& pos, int& count, std::span<EngineMove> area) {
  int generated = 0;
  GenEvasions(pos, generated, area);
  const std::span<EngineMove> moves = area.first(static_cast<size_t>(generated));
  const PieceEntry& enemy = pos.koma[pos.teban ^ 1];
  size_t kept = 0;
  for (size_t i = 0; i < moves.size();) {
    const size_t group = i + 1 < moves.size() && IsPromotionTwin(moves[i], moves[i + 1]) ? 2 : 1;
    int tags[2] = {};
    int checking = 0;
    for (size_t j = 0; j < group; ++j) checking += (tags[j] = ClassifyOute(pos, moves[i + j], enemy.x, enemy.y)) != 0;
    for (size_t j = 0; j < group; ++j) {
      if (tags[j] == 0) continue;
      EngineMove m = moves[i + j];
      m.value = static_cast<int16_t>(checking == 2 ? tags[j] : tags[j] & ~kTagPair);
      moves[kept++] = m;
    }
    i += group;
  }
  count = static_cast<int>(kept);
  return LinkMoves(moves.first(kept));
}
