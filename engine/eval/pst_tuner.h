#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/position/engine_position.h"
#include "engine/position/side_frame.h"

// Table groups by name, as the strategy rules write them.
enum PieceTableName {
  kRookTable = 0,
  kBishopTable = 1,
  kGoldTable = 2,
  kSilverTable = 3,
  kKnightTable = 4,
  kLanceTable = 5,
  kPawnTable = 6,
  kKingTable = 7,
};

// The strategy rules of one side s: conditions read through s's frame, and
// changes to s's own tables or to its opponent's, on squares of the same
// frame. A tuner made for the root search saves s's tables (SavePstBlock)
// before its first change, so the root can undo it.
class PstTuner : public SideFrame {
 public:
  PstTuner(const EnginePosition& pos, int side, bool saveBeforeFirstChange = false)
      : SideFrame(pos, side), save_(saveBeforeFirstChange) {}

  int32_t Value(int group, int x, int y) const;
  void Add(int group, int x, int y, int amount);
  void Set(int group, int x, int y, int value);
  void AddOpponents(int group, int x, int y, int amount);
  // Every cell of files x1..x2 and ranks y1..y2.
  void AddArea(int group, int x1, int x2, int y1, int y2, int amount);

  // The rule lists write squares as on the board, file then rank: 78 is
  // (7, 8). "On" tests hold when the piece stands on any of the squares.
  bool OwnOn(int kind, std::initializer_list<int> squares) const;
  bool OpponentsOn(int kind, std::initializer_list<int> squares) const;
  bool KingOnAny(std::initializer_list<int> squares) const;
  void Add(int group, std::initializer_list<int> squares, int amount);
  void AddOpponents(int group, std::initializer_list<int> squares, int amount);

  bool changed() const { return changed_; }

 private:
  int32_t& Cell(int tableSide, int group, int x, int y) const;
  void BeforeChange();

  bool save_;
  bool changed_ = false;
};

// Conditions that several strategies share.

// One of the opponent's attackers of (6, 6), direct or x-ray, is a bishop by
// its piece number (promoted or not), and the opponent's sixth file is open
// to it: its pawn on (6, 4) or (6, 5), or none there.
bool BishopAimsAtTheCastle(const PstTuner& t);
// One of the opponent's direct attackers of (1, 5) is its unpromoted bishop
// on (2, 4), (3, 3), (4, 2) or (5, 1).
bool BishopAimsAtTheEdge(const PstTuner& t);
