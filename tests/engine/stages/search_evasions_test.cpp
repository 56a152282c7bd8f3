// The search's check evasions, position by position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/position/evasions.h"
#include "engine/stages/search_evasions.h"
#include "engine/stages/threat_helpers.h"
#include "tests/engine/stages/stage_test_support.h"

namespace {

using engine_test::Generated;
using engine_test::PositionFromSfen;
using engine_test::UsiList;

// Runs the check-evasion generator on fixed positions and compares its moves, in order, with
// expected lists. SearchEvasions is the way in for all the tests that need a list: besides
// collecting the moves it walks the linked list the generator returns and checks it against the
// array. FromSquare narrows a result to one piece where only its promotions matter. The last test
// also sets the global ThreatWord, which has to be back at 0 before other tests run.
UsiList SearchEvasions(const EnginePosition& pos) {
  return Generated([&](std::span<EngineMove> area) {
    // Starts at a value no walk can produce, so a generator that leaves the count unset fails the
    // comparison with linked.
    int count = -1;
    const EngineMove* head = GenSearchEvasions(pos, nullptr, count, area);
    int linked = 0;
    for (const EngineMove* m = head; m; m = m->next) {
      // Records must be linked in array order without gaps, since the caller reads the first count
      // records of the area and not the links.
      EXPECT_EQ(m, &area[static_cast<size_t>(linked)]);
      EXPECT_EQ(m->prev, linked == 0 ? nullptr : &area[static_cast<size_t>(linked - 1)]);
      ++linked;
    }
    EXPECT_EQ(linked, count);
    return count;
  });
}

UsiList FromSquare(const UsiList& moves, const std::string& square) {
  UsiList from;
  for (const std::string& m : moves) {
    // A drop such as P*4e starts with a piece letter and a star, so it never matches a board
    // square.
    if (m.compare(0, 2, square) == 0) from.push_back(m);
  }
  return from;
}

struct EvasionCase {
  const char* what;
  const char* sfen;
  UsiList expected;
};

// In the third row the rook on 1e checks the king on 5e through 4e, 3e and 2e. The gold on 3f
// covers all three, but the pawn on 3g rules out a second pawn on file 3, so P*3e is absent.
const EvasionCase kCases[] = {
    {"double check by rook and horse: king steps only, the gold in hand unused",
     "4r4/9/9/9/4K4/9/9/9/k7+b b G 1",
     {"5e4d", "5e6e", "5e4e", "5e6f"}},
    {"a checking knight: its capture and king steps, nothing between",
     "4k4/9/9/9/9/9/3n5/4G4/4K4 b - 1",
     {"5h6g", "5i6h", "5i4h", "5i6i", "5i4i"}},
    {"interpositions only on defended squares; no pawn where the file has one",
     "k8/9/9/9/4K3r/6G2/6P2/9/9 b P 1",
     {"P*4e", "3f4e", "3f3e", "P*2e", "3f2e", "5e5d", "5e6d", "5e4d", "5e6f", "5e4f", "5e5f"}},
    {"the only answers are knight drops on undefended squares: nothing (not mate)",
     "7SK/8P/9/9/4b4/9/9/9/k8 b N 1",
     {}},
};

TEST(GenSearchEvasions, EdgeCases) {
  for (const EvasionCase& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SearchEvasions(PositionFromSfen(c.sfen)), c.expected);
  }
}

TEST(GenSearchEvasions, EmptyListInAPositionThatIsNotMate) {
  const EnginePosition pos = PositionFromSfen("7SK/8P/9/9/4b4/9/9/9/k8 b N 1");
  // The knight could legally land on 3c or 4d and block the bishop, so an empty list from the
  // generator must not be read as mate.
  EXPECT_EQ(HasEvasion(pos), 1);
}

struct PromotionCase {
  const char* what;
  const char* sfen;
  const char* from;
  UsiList expected;
};

// Capturing the checker into the zone: the unpromoted twin only where it can
// be better than promoting.
const PromotionCase kPromotionCases[] = {
    {"silver: both", "4k4/9/4g4/4KS3/9/9/9/9/9 b - 1", "4d", {"4d5c+", "4d5c"}},
    {"pawn: promoted only", "4k4/9/3s4R/3PK4/9/9/9/9/9 b - 1", "6d", {"6d6c+"}},
    {"rook: promoted only", "4k4/9/3s4R/3PK4/9/9/9/9/9 b - 1", "1c", {"1c6c+"}},
    {"lance onto the third rank: both", "4k4/9/3s5/4K4/9/9/3L5/9/9 b - 1", "6g", {"6g6c+", "6g6c"}},
    {"lance onto the second rank: promoted only", "4k4/3s5/4K4/9/9/9/3L5/9/9 b - 1", "6g", {"6g6b+"}},
};

TEST(GenSearchEvasions, PromotionOfCaptures) {
  for (const PromotionCase& c : kPromotionCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FromSquare(SearchEvasions(PositionFromSfen(c.sfen)), c.from), c.expected);
  }
}

// With the threat word's pawn file on file 2, only the pawn drop there bears
// on the exchange: no other candidate passes.
TEST(GenSearchEvasions, MateThreatModeKeepsRelevantMovesOnly) {
  const EnginePosition pos = engine_test::PositionAfter("k8/9/9/9/4K3r/6G2/6P2/9/9 b P 1");
  // The file sits in the bits from 24 up. The same board with ThreatWord at 0 gives the eleven
  // moves of the third row in kCases.
  ThreatWord = 2 << 24;
  const UsiList moves = SearchEvasions(pos);
  // Reset before the expectation, so that the global is clean whatever the comparison finds.
  ThreatWord = 0;
  EXPECT_EQ(moves, (UsiList{"P*2e"}));
}

}  // namespace
