#pragma once

// Positions and move lists for the tests of the staged generators: a position
// reached by moves made with change recording (so the stages that answer the
// last move see it), the records of one call as USI text, and the game phase
// of a test.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "engine/position/attack_change.h"
#include "engine/position/make_move.h"
#include "engine/position/value_tables.h"
#include "tests/engine/engine_test_util.h"
#include "tools/engine_usi.h"

namespace engine_test {

// The SFEN's position after the moves, each made with change recording.
inline EnginePosition PositionAfter(const std::string& sfen, std::initializer_list<const char*> moves = {}) {
  EnginePosition pos = PositionFromSfen(sfen);
  ResetAttackChanges();
  for (const char* text : moves) {
    EngineMove m{};
    EXPECT_TRUE(EngineMoveFromUsi(pos, text, m)) << text;
    MakeMove(pos, m, true);
  }
  return pos;
}

using UsiList = std::vector<std::string>;

inline UsiList UsiOfAll(std::span<const EngineMove> moves) {
  UsiList list;
  for (const EngineMove& m : moves) list.push_back(UsiOf(m));
  return list;
}

// The records a generator writes into a fresh area, as USI text.
inline UsiList Generated(const std::function<int(std::span<EngineMove>)>& generate) {
  std::vector<EngineMove> area(1000);
  const int count = generate(area);
  return UsiOfAll(std::span<const EngineMove>(area).first(static_cast<size_t>(count)));
}

inline bool Contains(const UsiList& list, const std::string& move) {
  for (const std::string& m : list) {
    if (m == move) return true;
  }
  return false;
}

// Sets the game phase (with its king tables) for one test.
class PhaseScope {
 public:
  explicit PhaseScope(int phase) : saved_(GamePhase) { Set(phase); }
  ~PhaseScope() { Set(saved_); }

 private:
  static void Set(int phase) {
    GamePhase = phase;
    if (phase > 0) SelectKingTables(phase);
  }
  int saved_;
};

}  // namespace engine_test
