// SPECIAL, AKI and OFFENSE see the board from the side to move: a position
// and its colour-reversed twin turned by 180 degrees give the same moves,
// turned, in every phase and breadth (outside mate-threat mode).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/position/make_move.h"
#include "engine/position/piece_square_tables.h"
#include "engine/stages/aki_moves.h"
#include "engine/stages/offense_moves.h"
#include "engine/stages/special_moves.h"
#include "tests/engine/random_positions.h"
#include "tests/engine/stages/stage_test_support.h"

namespace {

using engine_test::UsiList;

// Plays random games and checks after each move that three move generators treat both colours
// alike. Each position is paired with its colour-reversed twin; the moves found in the original
// are turned by 180 degrees and must equal those found in the twin. Turned maps a single move,
// Sorted runs one generator and makes its output comparable, and TurnedTables makes the global
// piece-square tables symmetric for the length of the test. Without that symmetry the two sides
// could be scored differently and the lists would differ for no fault of the generators.
EngineMove Turned(const EngineMove& m) {
  EngineMove t = m;
  // A drop has no origin square, so its from fields stay as they are instead of being mirrored.
  if (!IsDrop(m)) {
    t.from_x = static_cast<int8_t>(10 - m.from_x);
    t.from_y = static_cast<int8_t>(10 - m.from_y);
  }
  // Coordinates run from 1 to 9, so 10 - n mirrors them: 7g7f, from (7,7) to (7,6), becomes 3c3d,
  // from (3,3) to (3,4).
  t.to_x = static_cast<int8_t>(10 - m.to_x);
  t.to_y = static_cast<int8_t>(10 - m.to_y);
  const auto swapOwner = [](uint8_t code) {
    // An empty code has no owner to swap; any other keeps its kind and takes the other side's
    // owner bit.
    return code == KomaNASHI ? code : static_cast<uint8_t>(KindOf(code) | kOwnerBit[1 - SideOf(code)]);
  };
  t.my_koma = swapOwner(m.my_koma);
  t.his_koma = swapOwner(m.his_koma);
  return t;
}

using Stage = std::function<int(const EnginePosition&, const EngineMove*, const EngineMove*, std::span<EngineMove>)>;

// The stage's records as sorted USI text, turned when asked: the twin's
// pieces carry other numbers, so the order within a pattern may differ.
UsiList Sorted(const Stage& stage, const EnginePosition& pos, const EngineMove* own, const EngineMove* last,
               bool turn) {
  std::vector<EngineMove> area(1000);
  const int count = stage(pos, own, last, area);
  UsiList list;
  for (const EngineMove& m : std::span(area).first(static_cast<size_t>(count)))
    list.push_back(UsiOf(turn ? Turned(m) : m));
  // Sorting drops the order but keeps duplicates, so a move written twice on one side only still
  // fails the comparison.
  std::sort(list.begin(), list.end());
  return list;
}

// Piece-square tables of our own whose second-player half is the first
// player's turned, as the table file gives them; restored afterwards.
class TurnedTables {
 public:
  TurnedTables() {
    std::memcpy(saved_, PieceSquareTables, sizeof saved_);
    // The fixed seed gives the same tables, with values from -100 to 99, on every run.
    std::mt19937 random(5);
    for (int g = 0; g < kPieceTableGroups; ++g) {
      for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 9; ++y) PieceSquareTables[0][g][x][y] = static_cast<int32_t>(random() % 200) - 100;
      }
    }
    // Runs after the first half is filled, because it reads that half from the opposite corner.
    // Indexes start at 0 here, hence 8 - x: entry [1][g][0][0] copies [0][g][8][8].
    for (int g = 0; g < kPieceTableGroups; ++g) {
      for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 9; ++y) PieceSquareTables[1][g][x][y] = PieceSquareTables[0][g][8 - x][8 - y];
      }
    }
  }
  ~TurnedTables() { std::memcpy(PieceSquareTables, saved_, sizeof saved_); }

 private:
  int32_t saved_[2][kPieceTableGroups][9][9];
};

TEST(InitiativeStages, TwinPositionsGiveTurnedMoves) {
  const TurnedTables tables;
  const char* const starts[] = {
      "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1",
      "ln1g4l/1r2k1g2/p1ppsp1p1/1s4p1p/4P4/P1P3PPP/1P1P1P3/1BK1GS1R1/LN1G3NL b BPnp 1",
      "l6nl/5+P1gk/2np1S3/p1p4Pp/3P2Sp1/1PPb2P1P/P5GS1/R8/LN4bKL w RGgsn5p 1",
  };
  int compared = 0, records = 0;
  for (uint32_t seed = 0; seed < 24; ++seed) {
    // The three starts take turns, so 24 seeds give eight games from each.
    const std::string sfen = starts[seed % std::size(starts)];
    const std::vector<EngineMove> game = engine_test::RandomGame(sfen, seed, 70);
    EnginePosition pos = engine_test::PositionFromSfen(sfen);
    for (size_t ply = 0; ply < game.size(); ++ply) {
      MakeMove(pos, game[ply], false);
      // The move is already made at this point, so skipping a position with the king in check does
      // not break off the game.
      if (KingInCheck(pos, pos.teban)) continue;
      // Phase, breadth and node cycle with periods 3, 8 and 5, so they meet in changing
      // combinations. Seed 1 at ply 10 gives phase 2, breadth 1 and node 0; breadth runs from -1
      // to 6.
      const engine_test::PhaseScope phase(static_cast<int>((seed + ply) % 3));
      const int breadth = static_cast<int>(ply % 8) - 1;
      const int node = static_cast<int>(ply % 5);
      const EngineMove* last = &game[ply];
      // The side now to move played the move before the last one; after the first move of a game
      // there is none.
      const EngineMove* own = ply >= 1 ? &game[ply - 1] : nullptr;
      const EngineMove turnedLast = Turned(*last);
      const EngineMove turnedOwn = own ? Turned(*own) : EngineMove{};
      const EnginePosition twin = engine_test::ColourReversedTwin(pos);
      const std::pair<const char*, Stage> stages[] = {
          {"special", [&](const EnginePosition& p, const EngineMove* o, const EngineMove* l,
                          std::span<EngineMove> a) { return GenSpecialMoves(p, o, l, node, a); }},
          {"aki", [&](const EnginePosition& p, const EngineMove*, const EngineMove*,
                      std::span<EngineMove> a) { return GenAkiMoves(p, nullptr, breadth, a); }},
          {"offense", [&](const EnginePosition& p, const EngineMove*, const EngineMove* l,
                          std::span<EngineMove> a) { return GenOffenseMoves(p, nullptr, l, breadth, a); }},
      };
      for (const auto& [name, stage] : stages) {
        SCOPED_TRACE(std::string(name) + " breadth " + std::to_string(breadth) + " after ply " + std::to_string(ply) +
                     " of game " + std::to_string(seed));
        const UsiList moves = Sorted(stage, pos, own, last, true);
        // The twin's list is left unturned, as its moves are already in the frame the first list
        // was turned into.
        EXPECT_EQ(moves, Sorted(stage, twin, own ? &turnedOwn : nullptr, &turnedLast, false));
        records += static_cast<int>(moves.size());
        ++compared;
      }
    }
  }
  // Two empty lists compare equal, so these floors make sure that enough positions and moves were
  // really compared.
  EXPECT_GT(compared, 3000);
  EXPECT_GT(records, 10000);
}

}  // namespace
