#include "engine/stages/evade_moves.h"

#include "engine/position/move_records.h"
#include "engine/position/move_writer.h"
#include "engine/stages/escape_moves.h"
#include "engine/stages/last_move_changes.h"
#include "engine/stages/stage_terms.h"

namespace {

constexpr int kDangerousGain = 100;
constexpr int kRoomNeedsDepth = 3;

// The king's neighbours, in the order room is made.
constexpr int kNeighbours[8][2] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}};

class Evade {
 public:
  Evade(const EnginePosition& pos, int depth, int excludedX, int excludedY, std::span<EngineMove> area)
      : pos_(pos), side_(pos.teban), depth_(depth), excludedX_(excludedX), excludedY_(excludedY), out_(area) {}

  int Generate() {
    for (int piece = KindFirstPiece[HI]; piece < KindFirstPiece[FU]; ++piece) {
      if (Threatened(piece) && WorthEscaping(piece)) Escape(piece);
    }
    const TokinList& tokins = pos_.tokins[side_];
    for (int i = 0; i < tokins.count; ++i) {
      const int tokin = tokins.pieces[i];
      if (Threatened(tokin) && EnemyGain(tokin) >= kDangerousGain) Escape(tokin);
    }
    if (depth_ >= kRoomNeedsDepth) RoomAroundTheKing();
    return out_.Count();
  }

 private:
  // The side's piece on the board, attacked, on a square the last move changed.
  bool Threatened(int piece) const {
    const PieceEntry& p = pos_.koma[piece];
    return OnBoard(p.x, p.y) && IsOwnedBy(p.code, side_) && DirectCount(pos_, side_ ^ 1, p.x, p.y) > 0 &&
           LostGroundOn(side_, p.x, p.y);
  }

  int EnemyGain(int piece) const { return EnemyGainOn(pos_, side_, pos_.koma[piece].x, pos_.koma[piece].y); }

  // An unpromoted rook whose first attacker is the other rook only trades.
  bool WorthEscaping(int piece) const {
    const PieceEntry& p = pos_.koma[piece];
    if (BaseKind(p.code) != HI) return EnemyGain(piece) >= kDangerousGain;
    const int attacker = CheapestAttacker(pos_, side_ ^ 1, p.x, p.y);
    return KindOf(p.code) == RY || (attacker != 2 && attacker != 3);
  }

  void Escape(int piece) {
    const PieceEntry& p = pos_.koma[piece];
    out_.Advance(GenEscapeMoves(pos_, p.x, p.y, depth_, 1, excludedX_, excludedY_, out_.Rest()));
  }

  // When a neighbour of the king is empty and the enemy holds it at least as
  // strongly as the side, the king steps aside or a silver or knight beside
  // it moves toward the centre.
  void RoomAroundTheKing() {
    const PieceEntry& king = pos_.koma[side_];
    if (!OnBoard(king.x, king.y) || !Crowded(king)) return;
    for (const auto& n : kNeighbours) {
      const int x = king.x + n[0], y = king.y + n[1];
      if (EmptyAt(pos_, x, y)) {
        if (DirectCount(pos_, side_ ^ 1, x, y) == 0) out_.Add(BoardMoveRecord(pos_, side_, x, y, 0, 0));
      } else if (PieceIs(pos_, side_, GI, x, y)) {
        ToTheCentre(x, y, 1, false);
      } else if (PieceIs(pos_, side_, KE, x, y)) {
        ToTheCentre(x, y, 2, true);
      }
    }
  }

  bool Crowded(const PieceEntry& king) const {
    for (const auto& n : kNeighbours) {
      const int x = king.x + n[0], y = king.y + n[1];
      if (EmptyAt(pos_, x, y) && TotalCount(pos_, side_ ^ 1, x, y) >= TotalCount(pos_, side_, x, y)) return true;
    }
    return false;
  }

  void ToTheCentre(int x, int y, int ranks, bool promoteInZone) {
    const int tx = x < 5 ? x + 1 : x - 1, ty = y + ranks * Forward(side_);
    if (!OnBoard(tx, ty) || !EmptyAt(pos_, tx, ty)) return;
    out_.Add(BoardMoveRecord(pos_, pos_.ban[x][y], tx, ty, promoteInZone && InPromotionZone(side_, ty), 0));
  }

  const EnginePosition& pos_;
  const int side_;
  const int depth_;
  const int excludedX_, excludedY_;
  MoveWriter out_;
};

}  // namespace

int GenEvadeMoves(const EnginePosition& pos, int depth, int excludedX, int excludedY, std::span<EngineMove> area) {
  return Evade(pos, depth, excludedX, excludedY, area).Generate();
}
