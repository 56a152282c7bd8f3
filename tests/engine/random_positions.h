#pragma once

// Positions for the property tests of the evaluation and the strategy
// tuning: random legal games, and the colour-reversed 180-degree twin of a
// position (what the other side sees from its own chair).

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/interface/board_conversion.h"
#include "engine/position/make_move.h"
#include "engine/position/move_generation.h"
#include "engine/position/move_legality.h"
#include "tests/engine/engine_test_util.h"

namespace engine_test {

// The legal moves of the side to move.
inline std::vector<EngineMove> LegalMoves(EnginePosition& pos) {
  std::array<EngineMove, 1000> area;
  int count = 0;
  EngineMove* head = GenAllMoves(pos, count, area);
  head = FilterLegalMoves(pos, head, count);
  std::vector<EngineMove> moves;
  for (EngineMove* m = head; m; m = m->next) moves.push_back(*m);
  return moves;
}

// A random legal game from the SFEN: the moves played, at most `plies` of
// them (fewer when a side has no move left).
inline std::vector<EngineMove> RandomGame(const std::string& sfen, uint32_t seed, int plies) {
  EnginePosition pos = PositionFromSfen(sfen);
  std::mt19937 random(seed);
  std::vector<EngineMove> game;
  for (int ply = 0; ply < plies; ++ply) {
    const std::vector<EngineMove> moves = LegalMoves(pos);
    if (moves.empty()) break;
    EngineMove move = moves[random() % moves.size()];
    move.prev = move.next = nullptr;
    MakeMove(pos, move, false);
    game.push_back(move);
  }
  return game;
}

// Every position of a random game, the start included.
inline std::vector<EnginePosition> RandomGamePositions(const std::string& sfen, uint32_t seed, int plies) {
  EnginePosition pos = PositionFromSfen(sfen);
  std::vector<EnginePosition> positions{pos};
  for (const EngineMove& move : RandomGame(sfen, seed, plies)) {
    MakeMove(pos, move, false);
    positions.push_back(pos);
  }
  return positions;
}

// The position turned by 180 degrees with the colours exchanged and the
// other side to move.
inline EnginePosition ColourReversedTwin(const EnginePosition& pos) {
  uint8_t board[kEngineBanSize];
  std::memset(board, 0xFF, sizeof board);
  for (int y = 1; y <= 9; ++y) {
    for (int x = 1; x <= 9; ++x) board[y * 16 + x] = 0;
  }
  for (int n = 0; n < kPieceCount; ++n) {
    const PieceEntry& p = pos.koma[n];
    if (p.x < 1) continue;
    const uint8_t swapped = static_cast<uint8_t>(KindOf(p.code) | kOwnerBit[1 - SideOf(p.code)]);
    board[(10 - p.y) * 16 + (10 - p.x)] = static_cast<uint8_t>(KomaEngineToApp(swapped));
  }
  for (int kind = HI; kind <= FU; ++kind) {
    const int appType = 8 - kind;  // HI 7 ... FU 1
    for (int side = 0; side < 2; ++side)
      board[appType * 16 + 11 + side] = static_cast<uint8_t>(pos.mochigoma[1 - side][kind]);
  }
  EnginePosition twin;
  EXPECT_EQ(SetupEnginePosition(twin, board, 1 - pos.teban), 0);
  return twin;
}

}  // namespace engine_test
