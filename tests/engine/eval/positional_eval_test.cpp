// The positional evaluation: terms measured as the difference between two
// positions that differ only where the term looks, and the colour-reversed
// twin of a position scoring the same for its side to move.
#include <gtest/gtest.h>

#include <string>

#include "engine/eval/eval_preparation.h"
#include "engine/eval/positional_eval.h"
#include "engine/position/value_tables.h"
#include "tests/engine/application_rules.h"
#include "tests/engine/engine_test_util.h"
#include "tests/engine/random_positions.h"
#include "tools/devkit/sfen.h"

namespace {

using engine_test::PositionFromSfen;

// Each side's attacking-silver table the other's turned by 180 degrees, as
// the set-up makes them for equal strategies.
void SetPhase(int phase) {
  GamePhase = phase;
  if (phase > 0) SelectKingTables(phase);
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      AttackingSilverTable[0][x][y] = (x * 7 + y * 13) % 41 - 20;
      AttackingSilverTable[1][10 - x][10 - y] = AttackingSilverTable[0][x][y];
    }
  }
  PositionalStrategies[0] = PositionalStrategies[1] = 0;
}

int Eval(const std::string& sfen, int hint = kNoHint) { return EvaluatePositional(PositionFromSfen(sfen), hint); }

TEST(PositionalEval, TheStartingPositionIsEven) {
  for (int phase = 0; phase <= 2; ++phase) {
    SetPhase(phase);
    EXPECT_EQ(Eval("lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1"), 0) << phase;
    EXPECT_EQ(Eval("lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1"), 0) << phase;
  }
}

struct TermCase {
  const char* what;
  int phase;
  const char* with;
  const char* without;
  int difference;  // Eval(with) - Eval(without)
};

// Kings stay far from the pieces looked at, so no other term changes.
const TermCase kTerms[] = {
    // The rook on file 2 meets a lance on rank 1 (rank term 1, length 4)
    // instead of the wall (rank term 0, length 5).
    {"rook facing an enemy piece on rank 1, opening", 0, "k6l1/9/9/9/7R1/9/9/9/K8 b - 1", "k8/9/9/9/7R1/9/9/9/K8 b - 1",
     9 + 3 - 10 - 4},
    {"rook facing an enemy piece on rank 1, middle game", 1, "k6l1/9/9/9/7R1/9/9/9/K8 b - 1",
     "k8/9/9/9/7R1/9/9/9/K8 b - 1", 26 + 9 - 30 - 12},
    {"rook facing an enemy piece on rank 1, endgame", 2, "k6l1/9/9/9/7R1/9/9/9/K8 b - 1", "k8/9/9/9/7R1/9/9/9/K8 b - 1",
     113 + 9 - 120 - 14},
    // Its own pawn behind the rook: the mobility terms are full either way.
    {"rook in front of its own pawn, opening", 0, "k8/9/9/9/8R/9/9/9/K7P b - 1", "k8/9/9/9/8R/9/9/9/K8 b P 1", -115},
    {"rook in front of its own pawn, middle game", 1, "k8/9/9/9/8R/9/9/9/K7P b - 1", "k8/9/9/9/8R/9/9/9/K8 b P 1",
     -150},
    {"rook in front of its own pawn, endgame", 2, "k8/9/9/9/8R/9/9/9/K7P b - 1", "k8/9/9/9/8R/9/9/9/K8 b P 1", -70},
    // A lance and a knight block the king's escape; a pawn and a promoted
    // pawn on the same squares do not.
    {"king shape on 2i, endgame", 2, "k8/9/9/9/9/9/8N/8L/7K1 b - 1", "k8/9/9/9/9/9/8+P/8P/7K1 b - 1", -390},
    {"the same shape for gote", 2, "1k7/l8/n8/9/9/9/9/9/8K w - 1", "1k7/p8/+p8/9/9/9/9/9/8K w - 1", -390},
    // In the middle game only the knight on its seventh rank counts, with no
    // pawn on the files beside it.
    {"no king shapes in the middle game", 1, "k8/9/9/9/9/9/8N/8L/7K1 b - 1", "k8/9/9/9/9/9/8+P/8P/7K1 b - 1", 12},
    {"a knight in hand counts nothing", 0, "k8/9/9/9/9/9/9/9/4K4 b N 1", "k8/9/9/9/9/9/9/9/4K4 b - 1", 0},
};

TEST(PositionalEval, TermsByDifference) {
  for (const TermCase& c : kTerms) {
    SetPhase(c.phase);
    EXPECT_EQ(Eval(c.with) - Eval(c.without), c.difference) << c.what;
  }
}

TEST(PositionalEval, ViewOfTheSideToMove) {
  SetPhase(2);
  const int sente = Eval("k8/9/9/9/9/9/8N/8L/7K1 b - 1");
  EXPECT_EQ(Eval("k8/9/9/9/9/9/8N/8L/7K1 w - 1"), -sente);
}

TEST(PositionalEval, RookDropDefenceOnlyCharges) {
  SetPhase(0);
  const EnginePosition pos = PositionFromSfen("lnsgkgsnl/7b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b r 1");
  EXPECT_LT(RookDropDefence(pos, 0), 0);  // its own rook in its camp: -300 at least
  EXPECT_LE(RookDropDefence(pos, 0), -300);
  for (int side = 0; side < 2; ++side) EXPECT_LE(RookDropDefence(pos, side), 0);
}

// The hint of the twin: the same square turned by 180 degrees.
int TwinHint(int hint) {
  if (hint >= 256) return KnightJumpHint(10 - (hint - 256));
  if (hint == kNoHint) return hint;
  return SilverAdvanceHint(10 - hint / 16, 10 - hint % 16);
}

// Hints a search could give for this position: a knight on rank 5, a silver
// on its owner's fourth rank.
std::vector<int> HintsFor(const EnginePosition& pos) {
  std::vector<int> hints{kNoHint};
  for (int n = 0; n < kPieceCount; ++n) {
    const PieceEntry& p = pos.koma[n];
    if (p.x < 1) continue;
    if (KindOf(p.code) == KE && p.y == 5) hints.push_back(KnightJumpHint(p.x));
    if (KindOf(p.code) == GI && p.y == (SideOf(p.code) == 0 ? 4 : 6)) hints.push_back(SilverAdvanceHint(p.x, p.y));
  }
  return hints;
}

const char* const kGameStarts[] = {
    "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1",
    "ln1gkg1nl/1r1s3b1/p1pppp1pp/1p4p2/9/2P4P1/PP1PPPP1P/1B3S1R1/LNSGKG1NL b - 1",
    "lnsgkgsnl/9/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1",
};

TEST(PositionalEval, TheColourReversedTwinScoresAlike) {
  int compared = 0;
  for (int phase = 0; phase <= 2; ++phase) {
    SetPhase(phase);
    for (int strategy : {0, 3, 5}) {
      for (uint32_t seed = 1; seed <= 4; ++seed) {
        const auto positions = engine_test::RandomGamePositions(kGameStarts[seed % 3], seed * 7 + phase, 80);
        for (const EnginePosition& pos : positions) {
          const EnginePosition twin = engine_test::ColourReversedTwin(pos);
          for (int hint : HintsFor(pos)) {
            PositionalStrategies[pos.teban] = strategy;
            PositionalStrategies[1 - pos.teban] = 7;
            const int value = EvaluatePositional(pos, hint);
            PositionalStrategies[twin.teban] = strategy;
            PositionalStrategies[1 - twin.teban] = 7;
            ASSERT_EQ(EvaluatePositional(twin, TwinHint(hint)), value)
                << "phase " << phase << " seed " << seed << " hint " << hint << " "
                << devkit::ToSfen(engine_test::KyokumenOf(pos));
            ++compared;
          }
        }
      }
    }
  }
  EXPECT_GT(compared, 1000);
}

}  // namespace
