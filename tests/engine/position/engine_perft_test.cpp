// Engine perft against the application rules' perft.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/engine_test_util.h"
#include "tools/devkit/perft.h"
#include "tools/engine_perft.h"

namespace {

// Holds the engine's move counter to the application rules' counter. Each table entry is set up as
// a board and counted by both to its own depth, and the two count vectors must be equal as a
// whole. A second test covers a board the engine has to reject instead of counting.
struct PerftCase {
  const char* sfen;
  int depth;
};

// Pieces in hand, promoted pieces, checks, pawn-drop mates, a mate problem
// without a sente king and handicaps.
const PerftCase kCases[] = {
    {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1", 3},
    {"lnsgkgsnl/9/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", 3},
    {"l6nl/5+P1gk/2np1S3/p1p4Pp/3P2Sp1/1PPb2P1P/P5GS1/R8/LN4bKL w RGgsn5p 1", 2},
    {"ln1g4l/1r2k1g2/p1ppsp1p1/1s4p1p/4P4/P1P3PPP/1P1P1P3/1BK1GS1R1/LN1G3NL b BPnp 1", 2},
    {"8l/1k7/1pp6/9/9/9/6PP1/7K1/8L b RBGSNLPrbgsnlp 1", 2},
    {"4k4/9/4P4/9/9/9/9/9/4K4 b 2GSNLP 1", 3},
    {"k8/9/1+R7/9/9/9/9/9/K8 b P 1", 2},  // the pawn drop on 9b would mate
    {"4k4/9/4+R4/9/9/9/9/1+B7/4K4 w Gg 1", 3},
    {"7nl/5Psk1/6ppp/9/9/9/9/9/9 b GS2r2b3g2s3n3l14p 1", 2},
    {"4k4/4l4/9/4+p4/9/4P4/4+P4/4L4/4K4 b P2p 1", 3},
    {"lnsg1gsnl/1r2k2b1/pppp1pppp/4p4/9/4P4/PPPP1PPPP/1B2K2R1/LNSG1GSNL b - 1", 3},
};

TEST(EnginePerft, CountsEqualTheApplicationRules) {
  for (const PerftCase& c : kCases) {
    SCOPED_TRACE(c.sfen);
    const Kyokumen k = engine_test::KyokumenFromSfen(c.sfen);
    std::vector<uint64_t> engine;
    std::string error;
    // A refusal ends the whole test here, so later cases do not run, while a count mismatch below
    // lets the loop go on.
    ASSERT_TRUE(EnginePerftCounts(k, c.depth, engine, &error)) << error;
    EXPECT_EQ(engine, devkit::PerftCounts(k, c.depth));
  }
}

TEST(EnginePerft, RefusesABoardWhereTheKingCanBeTaken) {
  // Sente is to move and the rook on 5e has an open file to the king on 5a.
  const Kyokumen k = engine_test::KyokumenFromSfen("4k4/9/9/9/4R4/9/9/9/4K4 b - 1");
  std::vector<uint64_t> leaves;
  std::string error;
  EXPECT_FALSE(EnginePerftCounts(k, 1, leaves, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
