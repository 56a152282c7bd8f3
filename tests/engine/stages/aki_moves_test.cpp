// Discovered attacks: which line pieces, which pieces in front of them and
// which targets beyond count, and the target square in mate-threat mode.
#include <gtest/gtest.h>

#include "engine/stages/aki_moves.h"
#include "engine/stages/search_line.h"
#include "engine/stages/threat_helpers.h"
#include "tests/engine/stages/stage_test_support.h"

namespace {

using engine_test::Generated;
using engine_test::UsiList;

UsiList Aki(const EnginePosition& pos, int depth = 3) {
  return Generated([&](std::span<EngineMove> area) { return GenAkiMoves(pos, &SearchLine[1], depth, area); });
}

struct Case {
  const char* what;
  const char* sfen;
  int phase;
  UsiList expected;
};

TEST(GenAkiMoves, EdgeCases) {
  const Case cases[] = {
      {"the bishop in front of the rook: a defended gold beyond is no target",
       "9/4k4/4g4/9/9/4B3s/9/4R4/K8 b - 1",
       0,
       {}},
      // Quiet moves only where the bishop finds a target (the loose silver
      // on 1f), promotions and captures always.
      {"the bishop in front of the rook: the king beyond",
       "9/9/4k4/9/9/4B3s/9/4R4/K8 b - 1",
       0,
       {"5f3h", "5f8c+", "5f9b+", "5f3d", "5f2c+", "5f1b+"}},
      {"a silver on the bishop's diagonal before a loose rook: its three steps off the line",
       "k8/7r1/9/5S3/9/9/9/9/B3K4 b - 1",
       0,
       {"4d4c+", "4d4c", "4d5c+", "4d5c", "4d3e"}},
      {"a lance in front of the rook on its file is not used", "4k4/9/4g4/9/9/9/4L4/9/4R3K b - 1", 0, {}},
      {"a lance on the rook's rank takes what stands ahead of it", "4k4/9/9/4p4/9/9/R3L2s1/9/8K b - 1", 0, {"5g5d"}},
      {"a gold in front of the lance before a pawn steps off the file",
       "4k4/9/9/4p4/9/9/9/4G4/4L3K b - 1",
       0,
       {"5h6g", "5h6h", "5h4h", "5h4g"}},
      {"in the endgame a pawn beyond a lance outside the zone is no target", "4k4/9/9/4p4/9/9/9/4G4/4L3K b - 1", 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const engine_test::PhaseScope phase(c.phase);
    EXPECT_EQ(Aki(engine_test::PositionAfter(c.sfen)), c.expected);
  }
}

// The enemy silver has just taken on 4c and left the gold on 5c loose: the
// gold's square is on the last move's change list, so in mate-threat mode
// the bishop's discoveries stay, also those the threat test refuses.
TEST(GenAkiMoves, MateThreatModeKeepsDiscoveriesOfAChangedTarget) {
  const EnginePosition pos = engine_test::PositionAfter("k8/5s3/4gP3/9/9/4B4/9/4R4/8K w - 1", {"4b4c"});
  const UsiList plain = Aki(pos);
  ASSERT_FALSE(plain.empty());
  ThreatWord = 1 | 6 << 4 | 1 << 8 | 5 << 12;  // a recapture on 1e, far from the bishop's lines
  const UsiList threatMode = Aki(pos);
  int refused = 0;
  std::vector<EngineMove> area(100);
  const int count = GenAkiMoves(pos, &SearchLine[1], 3, area);
  for (int i = 0; i < count; ++i) {
    const EngineMove& m = area[static_cast<size_t>(i)];
    refused += ThreatRelevantMove(pos, &SearchLine[1], m.my_number, m.naru, 0, m.to_x, m.to_y, 3) == 0;
  }
  ThreatWord = 0;
  EXPECT_EQ(threatMode, plain);
  EXPECT_GT(refused, 0);
}

}  // namespace
