// The quick mate-in-one search: the escape-square pre-test, the filter of
// checks that cannot mate, and a property test against the application rules.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/mate/mate_in_one.h"
#include "engine/position/checks.h"
#include "engine/position/move_tables.h"
#include "tests/engine/application_rules.h"
#include "tests/engine/engine_test_util.h"
#include "tests/engine/random_positions.h"
#include "tools/devkit/sfen.h"

namespace {

using engine_test::PositionFromSfen;

TEST(MateInOne, CoverMasksFollowThePieceMoves) {
  // A gold straight in front of the king (in the attacker's frame, the square
  // beyond it is neighbour 0; the gold stands on neighbour 4) covers its
  // own square and the five neighbours it steps to.
  EXPECT_EQ(CoverMask(KI, 4), (1 << 4) | (1 << 3) | (1 << 5) | (1 << 2) | (1 << 6));
  // A rook on a neighbour covers its file or rank through the king.
  EXPECT_EQ(CoverMask(HI, 2), (1 << 2) | (1 << 1) | (1 << 3) | (1 << 6));
  EXPECT_EQ(CoverMask(KA, 1), (1 << 1) | (1 << 5));  // the diagonal through the king
  EXPECT_EQ(CoverMask(RY, 0), 0xFF & ~((1 << 3) | (1 << 5)));
  EXPECT_EQ(CoverMask(KE, 0), 0);
  EXPECT_EQ(CoverMask(FU, 0), 0);
}

struct MateCase {
  const char* what;
  const char* sfen;
  int escapeMask;
  int mate;
  const char* move;  // as USI text, when only one move mates
};

const MateCase kMateCases[] = {
    {"gold drop supported by a pawn", "4k4/9/4P4/9/9/9/9/9/4K4 b G 1", 1, 1, "G*5b"},
    {"gold drop with nothing behind it", "4k4/9/9/9/9/9/9/9/4K4 b G 1", 0, 0, nullptr},
    {"the king takes the unsupported gold", "4k4/9/4G4/9/9/9/9/9/4K4 b - 1", 0, 0, nullptr},
    {"gold move supported by a pawn", "4k4/9/4PG3/9/9/9/9/9/4K4 b - 1", 1, 1, nullptr},
    {"a pawn drop mate does not count, the lance drop does", "8k/9/8G/9/9/9/9/9/4K2R1 b LP 1", 1, 1, "L*1b"},
    {"only a pawn drop would mate", "7lk/7n1/8G/9/9/9/9/9/4K4 b P 1", 0, 0, nullptr},
    {"gote mates sente with a gold", "4k4/9/9/9/9/9/4p4/9/4K4 w g 1", 1, 1, "G*5h"},
    {"an escape square left open", "5k3/9/4P4/9/9/9/9/9/4K4 b G 1", 0, 0, nullptr},
};

TEST(MateInOne, EdgeCases) {
  for (const MateCase& c : kMateCases) {
    SCOPED_TRACE(c.what);
    EnginePosition pos = PositionFromSfen(c.sfen);
    EXPECT_EQ(KingEscapeMask(pos), c.escapeMask);
    EngineMove mate{};
    ASSERT_EQ(FindMateInOne(pos, mate), c.mate);
    EXPECT_EQ(Tsume1Test(pos), c.mate);
    if (c.mate) {
      EXPECT_TRUE(engine_test::MatesByTheRules(pos, mate));
    }
    if (c.move) {
      EXPECT_EQ(devkit::FormatUsiMove(engine_test::SashiteOf(pos, mate)), c.move);
    }
  }
}

TEST(MateInOne, UnsupportedContactChecksAreFiltered) {
  EnginePosition pos = PositionFromSfen("4k4/9/4G4/9/9/9/9/9/4K4 b GL 1");
  std::array<EngineMove, 600> area;
  int count = 0;
  EngineMove* head = GenOute(pos, count, area);
  head = FilterMatingChecks(pos, head, count);
  int left = 0;
  for (EngineMove* m = head; m; m = m->next, ++left) {
    const bool contact = std::max(std::abs(m->to_x - 5), std::abs(m->to_y - 1)) == 1;
    const int support = AttacksAt(pos, m->to_x, m->to_y).direct[0];
    EXPECT_FALSE(contact && support == (IsDrop(*m) ? 0 : 1)) << devkit::FormatUsiMove(engine_test::SashiteOf(pos, *m));
  }
  EXPECT_EQ(left, count);
}

// Positions from random games, and from games in which both sides start with
// many pieces in hand around bare kings, where mates are common.
const char* const kPropertyStarts[] = {
    "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1",
    "4k4/9/9/9/9/9/9/9/4K4 b RBGSNLPrbgsnlp 1",
    "3gkg3/9/4p4/9/9/9/4P4/9/3GKG3 b RBSNLPrbsnlp 1",
    "8k/9/9/9/9/9/9/9/K8 b R2G2S2N2L9Prb2g2s2n2l9p 1",
};

TEST(MateInOne, NeverClaimsAMateTheRulesRefuse) {
  int claimed = 0, positions = 0;
  for (const char* start : kPropertyStarts) {
    for (uint32_t seed = 1; seed <= 30; ++seed) {
      for (EnginePosition pos : engine_test::RandomGamePositions(start, seed, 60)) {
        if (KingInCheck(pos, pos.teban)) continue;
        ++positions;
        EngineMove mate{};
        if (!FindMateInOne(pos, mate)) continue;
        ++claimed;
        ASSERT_TRUE(engine_test::MatesByTheRules(pos, mate))
            << devkit::ToSfen(engine_test::KyokumenOf(pos)) << " "
            << devkit::FormatUsiMove(engine_test::SashiteOf(pos, mate));
      }
    }
  }
  EXPECT_GT(claimed, 50) << positions;
}

TEST(MateInOne, TryingEveryCheckMissesNoMate) {
  int mates = 0;
  for (const char* start : kPropertyStarts) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
      for (EnginePosition pos : engine_test::RandomGamePositions(start, seed + 100, 50)) {
        if (KingInCheck(pos, pos.teban)) continue;
        const bool mate = engine_test::HasMateInOneByTheRules(pos);
        ASSERT_EQ(HasMatingCheck(pos), mate ? 1 : 0) << devkit::ToSfen(engine_test::KyokumenOf(pos));
        mates += mate;
      }
    }
  }
  EXPECT_GT(mates, 10);
}

}  // namespace
