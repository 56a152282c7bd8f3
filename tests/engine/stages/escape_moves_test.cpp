// Escapes of one threatened piece.
#include <gtest/gtest.h>

#include <string>

#include "engine/stages/escape_moves.h"
#include "tests/engine/stages/stage_test_support.h"

namespace {

using engine_test::Generated;
using engine_test::PositionFromSfen;
using engine_test::UsiList;

// Checks which moves the escape generators write for one piece, and in which order. A table row
// gives a board, the square of the piece, the search depth and the limits on the result, and the
// first test feeds each row to GenEscapeMoves. The second test calls GenDiagonalEscapeMoves
// directly for a bishop. Lists are compared element by element as USI text, so a change of
// generation order fails just like a missing move.
struct EscapeCase {
  const char* what;
  const char* sfen;
  int x, y;
  // Changes the outcome only in the two lance rows, which share one board: at 3 the lance passes
  // over 5f, at 4 it also stops there.
  int depth;
  // With 1 the list ends after one move: the rook that has eight rank moves at 0 returns just
  // 5e4e.
  int firstSafe;
  // Squares are numbered from 1, so 0, 0 matches no square and excludes nothing.
  int excludedX, excludedY;
  UsiList expected;
};

// clang-format off
const EscapeCase kCases[] = {
    {"an empty square", "8k/9/9/9/9/9/9/9/K8 b - 1", 5, 5, 4, 0, 0, 0, {}},
    {"an enemy piece", "8k/9/9/9/4g4/9/9/9/K8 b - 1", 5, 5, 4, 0, 0, 0, {}},
    {"rook attacked along its rank: file moves only", "8k/9/9/9/4R3r/9/9/9/K8 b - 1", 5, 5, 4, 0, 0, 0,
     {"5e5f", "5e5g", "5e5h", "5e5i", "5e5d", "5e5c+", "5e5b+", "5e5a+"}},
    {"rook attacked along its file by a lance: rank moves only", "4l3k/9/9/9/4R4/9/9/9/K8 b - 1", 5, 5, 4, 0, 0, 0,
     {"5e4e", "5e3e", "5e2e", "5e1e", "5e6e", "5e7e", "5e8e", "5e9e"}},
    {"first-safe: the rank to the left, one move", "4l3k/9/9/9/4R4/9/9/9/K8 b - 1", 5, 5, 4, 1, 0, 0, {"5e4e"}},
    {"first-safe: not in front of the own pawn", "4l3k/9/9/9/4R4/9/5P3/9/K8 b - 1", 5, 5, 4, 1, 0, 0, {"5e3e"}},
    {"gold on rank 4: back, file + 1 before file - 1", "8k/9/9/4G4/9/9/9/9/K8 b - 1", 5, 4, 4, 0, 0, 0,
     {"5d5e", "5d6d", "5d4d", "5d5c", "5d6c", "5d4c"}},
    {"gold on rank 5: file - 1 first", "8k/9/9/9/4G4/9/9/9/K8 b - 1", 5, 5, 4, 0, 0, 0,
     {"5e5f", "5e4e", "5e6e", "5e5d", "5e4d", "5e6d"}},
    {"gote gold on rank 4: file + 1 first as well", "8K/9/9/4g4/9/9/9/9/k8 w - 1", 5, 4, 4, 0, 0, 0,
     {"5d5c", "5d6d", "5d4d", "5d5e", "5d6e", "5d4e"}},
    {"gold: never onto the excluded square", "8k/9/9/9/4G4/9/9/9/K8 b - 1", 5, 5, 4, 0, 5, 6,
     {"5e4e", "5e6e", "5e5d", "5e4d", "5e6d"}},
    {"knight: may land on the excluded square", "8k/9/9/9/9/9/4N4/9/K8 b - 1", 5, 7, 4, 0, 4, 5, {"5g4e", "5g6e"}},
    {"lance with 3 plies left passes a square only it covers", "8k/9/9/9/5G3/9/4L4/9/K8 b - 1", 5, 7, 3, 0, 0, 0,
     {"5g5e"}},
    {"lance with 4 plies left stops there too", "8k/9/9/9/5G3/9/4L4/9/K8 b - 1", 5, 7, 4, 0, 0, 0,
     {"5g5f", "5g5e"}},
};
// clang-format on

TEST(GenEscapeMoves, EdgeCases) {
  for (const EscapeCase& c : kCases) {
    // Names the row in a failure message, since all rows share one expectation.
    SCOPED_TRACE(c.what);
    const EnginePosition pos = PositionFromSfen(c.sfen);
    EXPECT_EQ(Generated([&](std::span<EngineMove> area) {
                return GenEscapeMoves(pos, c.x, c.y, c.depth, c.firstSafe, c.excludedX, c.excludedY, area);
              }),
              c.expected);
  }
}

// The bishop on 5e, attacked from 2b, crosses to the other diagonal: forward
// first, and not onto 6d, which the pawn on 6c covers even though the gold
// defends it.
TEST(GenDiagonalEscapeMoves, KeepsOffSquaresAnEnemyPawnCovers) {
  const EnginePosition pos = PositionFromSfen("8k/7b1/3p5/9/3GB4/9/9/9/K8 b - 1");
  EXPECT_EQ(Generated([&](std::span<EngineMove> area) { return GenDiagonalEscapeMoves(pos, 5, 5, 2, 2, 0, area); }),
            (UsiList{"5e7c+", "5e8b+", "5e9a+", "5e4f", "5e3g", "5e2h", "5e1i"}));
  // A last argument of 1 keeps just the first move of the list above.
  EXPECT_EQ(Generated([&](std::span<EngineMove> area) { return GenDiagonalEscapeMoves(pos, 5, 5, 2, 2, 1, area); }),
            (UsiList{"5e7c+"}));
}

}  // namespace
