#pragma once

#include <cstdint>

#include "engine/position/engine_position.h"

// The engine's opening knowledge is written for the first player: a square
// (x, y) of a rule is the board square itself for side 0 and the square
// turned by 180 degrees, (10 - x, 10 - y), for side 1. A SideFrame reads the
// position through that turn. "Own" means a piece of the side with exactly
// the given kind (an own gold is an unpromoted gold), "opponent's" the same
// for the other side.
class SideFrame {
 public:
  SideFrame(const EnginePosition& pos, int side) : pos_(pos), side_(side) {}

  int side() const { return side_; }
  int opponent() const { return 1 - side_; }
  const EnginePosition& position() const { return pos_; }

  // The board file or rank of the side's file or rank, and back.
  int BoardX(int x) const { return side_ == 0 ? x : 10 - x; }
  int BoardY(int y) const { return side_ == 0 ? y : 10 - y; }

  // The piece number on the side's square: 40 empty.
  int PieceAt(int x, int y) const { return pos_.ban[BoardX(x)][BoardY(y)]; }
  uint8_t CodeAt(int x, int y) const { return pos_.koma[PieceAt(x, y)].code; }
  bool Empty(int x, int y) const { return PieceAt(x, y) == kEmptyPiece; }
  bool Own(int kind, int x, int y) const { return CodeAt(x, y) == (kind | kOwnerBit[side_]); }
  bool Opponents(int kind, int x, int y) const { return CodeAt(x, y) == (kind | kOwnerBit[1 - side_]); }

  // A piece's square in the side's frame.
  int FrameX(const PieceEntry& p) const { return BoardX(p.x); }
  int FrameY(const PieceEntry& p) const { return BoardY(p.y); }
  const PieceEntry& King() const { return pos_.koma[side_]; }
  const PieceEntry& OpponentsKing() const { return pos_.koma[1 - side_]; }
  bool KingOn(int x, int y) const { return King().x >= 1 && FrameX(King()) == x && FrameY(King()) == y; }

  // Hand counts by base kind.
  int InHand(int kind) const { return pos_.mochigoma[side_][kind]; }
  int OpponentInHand(int kind) const { return pos_.mochigoma[1 - side_][kind]; }

  // The rank of the side's (or the opponent's) unpromoted pawn on the
  // side's file, in the side's frame; 0 when there is none.
  int PawnRank(int x) const { return FrameRank(pos_.PawnFile[side_][BoardX(x)]); }
  int OpponentsPawnRank(int x) const { return FrameRank(pos_.PawnFile[1 - side_][BoardX(x)]); }

  const AttackRecord& AttacksOn(int x, int y) const { return AttacksAt(pos_, BoardX(x), BoardY(y)); }

  // True when one of `who`'s attackers of the side's square (x, y), the
  // direct ones or (withXray) all, is a piece number that `test` accepts.
  template <class Test>
  bool AnyAttacker(int who, int x, int y, bool withXray, Test test) const {
    const AttackRecord& r = AttacksOn(x, y);
    const int count = withXray ? r.total[who] : r.direct[who];
    for (int i = 0; i < count; ++i) {
      if (test(r.slots[who][i])) return true;
    }
    return false;
  }
  // True when the piece stands on the side's square (x, y).
  bool PieceOn(int piece, int x, int y) const { return PieceAt(x, y) == piece; }

 private:
  int FrameRank(int boardRank) const { return boardRank == 0 || side_ == 0 ? boardRank : 10 - boardRank; }

  const EnginePosition& pos_;
  int side_;
};
