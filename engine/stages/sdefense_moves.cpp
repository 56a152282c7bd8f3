/*
 * Collects defending moves for the squares the opponent's last move endangered. Generate scans the
 * board, and for a square that passes InDanger it appends the new defenders first, then drops and
 * moves onto the lines of sliding attackers. The drop kinds are chosen once, in the constructor.
 * LostGroundOn is asked without the position, so it relies on what was recorded when the last move
 * was made. Different squares can yield the same move, so duplicates are removed at the end.
 */
#include "engine/stages/sdefense_moves.h"

#include <cstdint>

#include "engine/position/move_records.h"
#include "engine/position/move_writer.h"
#include "engine/stages/defend_moves.h"
#include "engine/stages/last_move_changes.h"
#include "engine/stages/stage_terms.h"
#include "engine/stages/stamped_duplicates.h"

namespace {

constexpr int kDangerousGain = 100;
constexpr int kNoKind = 0;
constexpr uint32_t kStampOffset = 1975;

constexpr bool InCamp(int side, int y) { return side == 0 ? y >= 7 : y <= 3; }

// A major, gold or silver facing an enemy pawn is left to the exchange.
bool StandsFirm(int kind) {
  return kind == HI || kind == KA || kind == KI || kind == GI || kind == RY || kind == UM || kind == NG;
}

bool AttacksAlongLines(int kind) { return kind == HI || kind == KA || kind == KY || kind == RY || kind == UM; }

int FirstHeld(const EnginePosition& pos, int side, std::initializer_list<int> kinds) {
  for (const int kind : kinds) {
    if (pos.mochigoma[side][kind] > 0) return kind;
  }
  return kNoKind;
}

class Sdefense {
 public:
  Sdefense(const EnginePosition& pos, int depth, std::span<EngineMove> area)
      : pos_(pos), side_(pos.teban), depth_(depth), out_(area) {
    first_ = FirstHeld(pos, side_, {FU, KY, KE, GI, KI, KA, HI});
    // The second kind stands in on files where the side already has a pawn, and here the dearest
    // piece comes first: with a pawn, a silver and a rook in hand, first_ is the pawn and second_
    // the rook.
    second_ = first_ == FU ? FirstHeld(pos, side_, {HI, KA, KI, GI, KE, KY}) : kNoKind;
  }

  int Generate() {
    for (int x = 1; x <= 9; ++x) {
      for (int y = 1; y <= 9; ++y) {
        if (!InDanger(x, y)) continue;
        out_.Advance(GenDefendMoves(pos_, x, y, depth_, 1, out_.Rest()));
        Interpositions(x, y);
      }
    }
    return out_.Count();
  }

  std::span<EngineMove> Written() const { return out_.Written(); }

 private:
  bool Candidate(int x, int y) const {
    if (EmptyAt(pos_, x, y)) return InCamp(side_, y);
    if (!OwnAt(pos_, side_, x, y)) return false;
    const int kind = KindOf(CodeAt(pos_, x, y));
    if (!StandsFirm(kind)) return true;
    // For side 0, a silver on (5,5) with an enemy pawn on (5,4) is no candidate; a knight there
    // would be.
    const int ahead = y + Forward(side_);
    return !(EnemyAt(pos_, side_, x, ahead) && KindOf(CodeAt(pos_, x, ahead)) == FU);
  }

  bool InDanger(int x, int y) const {
    return Candidate(x, y) && DirectCount(pos_, side_ ^ 1, x, y) > 0 && LostGroundOn(side_, x, y) &&
           EnemyGainOn(pos_, side_, x, y) >= kDangerousGain;
  }

  // On the lines of the enemy's sliding attackers, from the attacker's end.
  void Interpositions(int x, int y) {
    const AttackRecord& r = AttacksAt(pos_, x, y);
    for (int i = 0; i < r.direct[side_ ^ 1]; ++i) {
      const PieceEntry& a = pos_.koma[r.slots[side_ ^ 1][i]];
      if (!AttacksAlongLines(KindOf(a.code))) continue;
      const int dx = Sign(x - a.x), dy = Sign(y - a.y);
      for (int qx = a.x + dx, qy = a.y + dy; qx != x || qy != y; qx += dx, qy += dy) {
        if (EmptyAt(pos_, qx, qy) && DirectCount(pos_, side_, qx, qy) > 0) Interpose(qx, qy);
      }
    }
  }

  void Interpose(int x, int y) {
    // A second unpromoted pawn on a file is illegal, hence the switch of kind; with nothing else
    // in hand, second_ is kNoKind and no drop is made.
    const int kind = first_ == FU && pos_.PawnFile[side_][x] != 0 ? second_ : first_;
    if (kind != kNoKind && CanStandOn(side_, static_cast<uint8_t>(kind), y) &&
        !ShutsInTheBishop(pos_, side_, x, y, depth_)) {
      out_.Add(DropRecord(pos_, side_, kind, x, y, 0));
    }
    // More than one attacker in total means something is left to retake once the cheapest has
    // moved in.
    if (TotalCount(pos_, side_, x, y) > 1) {
      const int piece = CheapestAttacker(pos_, side_, x, y);
      const PieceEntry& p = pos_.koma[piece];
      out_.Add(BoardMoveRecord(pos_, piece, x, y, MayPromote(side_, p.code, p.y, y) ? 1 : 0, 0));
    }
  }

  const EnginePosition& pos_;
  const int side_;
  const int depth_;
  int first_;
  int second_;
  MoveWriter out_;
};

}  // namespace

int GenSdefenseMoves(const EnginePosition& pos, int& written, int depth, std::span<EngineMove> area) {
  Sdefense sdefense(pos, depth, area);
  written = sdefense.Generate();
  return RemoveStampedDuplicates(sdefense.Written(), kStampOffset);
}
