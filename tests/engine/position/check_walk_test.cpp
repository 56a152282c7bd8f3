// The check and evasion generators against brute force at every node of
// perft walks: all legal moves, each made to see whether it checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/position/checks.h"
#include "engine/position/evasions.h"
#include "engine/position/make_move.h"
#include "engine/position/move_generation.h"
#include "engine/position/move_legality.h"
#include "tests/engine/engine_test_util.h"
#include "tools/engine_perft.h"

namespace {

using engine_test::PositionFromSfen;

// Every field that tells two moves apart.
uint64_t MoveKey(const EngineMove& m) {
  return static_cast<uint64_t>(static_cast<uint8_t>(m.from_x)) |
         static_cast<uint64_t>(static_cast<uint8_t>(m.from_y)) << 8 |
         static_cast<uint64_t>(static_cast<uint8_t>(m.to_x)) << 16 |
         static_cast<uint64_t>(static_cast<uint8_t>(m.to_y)) << 24 |
         static_cast<uint64_t>(static_cast<uint8_t>(m.my_number)) << 32 |
         static_cast<uint64_t>(static_cast<uint8_t>(m.his_Number)) << 40 | static_cast<uint64_t>(m.my_koma) << 48 |
         static_cast<uint64_t>(m.naru & 1) << 56 | static_cast<uint64_t>(m.his_koma & 0x7F) << 57;
}

std::vector<uint64_t> SortedKeys(const EngineMove* head) {
  std::vector<uint64_t> keys;
  for (const EngineMove* m = head; m; m = m->next) keys.push_back(MoveKey(*m));
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::string Describe(uint64_t key) {
  const auto byte = [key](int i) { return static_cast<int>(static_cast<int8_t>(key >> (8 * i))); };
  return std::to_string(byte(0)) + std::to_string(byte(1)) + "-" + std::to_string(byte(2)) + std::to_string(byte(3)) +
         " koma " + std::to_string(static_cast<int>(key >> 48 & 0xFF)) + " naru " + std::to_string(key >> 56 & 1);
}

// Every legal move, pawn drops that mate included (the check and evasion
// generators do not leave them out): the plain generator's moves that keep
// the king safe, with the non-promoting twins it does not write.
std::vector<EngineMove> AllLegalMoves(EnginePosition& pos) {
  std::vector<EngineMove> area(1024);
  int count = 0;
  EngineMove* head = FilterLegalMoves(pos, GenAllMoves(pos, count, area), count);
  std::vector<EngineMove> moves;
  for (const EngineMove* m = head; m; m = m->next) {
    moves.push_back(*m);
    const int kind = KindOf(m->my_koma);
    if (m->naru && (kind == HI || kind == KA || (kind == FU && RanksFromFarEdge(pos.teban, m->to_y) > 1))) {
      moves.push_back(*m);
      moves.back().naru = 0;
    }
  }
  return moves;
}

bool GivesCheck(EnginePosition& pos, const EngineMove& m) {
  MakeMove(pos, m, false);
  const bool check = KingInCheck(pos, pos.teban);
  UnmakeMove(pos, m, false);
  return check;
}

bool GouteHashClean() {
  const int* first = &Goute_hash[0][0][0][0][0];
  return std::all_of(first, first + sizeof Goute_hash / sizeof(int), [](int v) { return v == -1; });
}

class CheckWalk {
 public:
  explicit CheckWalk(EnginePosition& pos) : pos_(pos), area_(1024) {}

  void Walk(int depth) {
    CheckNode();
    if (depth == 0 || failures > 10) return;
    std::vector<EngineMove> area(kPerftAreaSize);
    for (const EngineMove& m : GenPerftMoves(pos_, area)) {
      MakeMove(pos_, m, false);
      Walk(depth - 1);
      UnmakeMove(pos_, m, false);
    }
  }

  int failures = 0;
  int checkNodes = 0;
  int checkingMoves = 0;

 private:
  void CheckNode() {
    const std::vector<EngineMove> legal = AllLegalMoves(pos_);
    std::vector<uint64_t> legalKeys, checkKeys;
    for (const EngineMove& m : legal) {
      legalKeys.push_back(MoveKey(m));
      const bool check = GivesCheck(pos_, m);
      if (check) checkKeys.push_back(MoveKey(m));
      if (IsOuteMove(pos_, m) != check) Fail("IsOuteMove disagrees", MoveKey(m));
    }
    std::sort(legalKeys.begin(), legalKeys.end());
    std::sort(checkKeys.begin(), checkKeys.end());
    checkingMoves += static_cast<int>(checkKeys.size());

    int count = 0;
    const EngineMove* checks = GenOute(pos_, count, area_);
    Compare("GenOute", SortedKeys(checks), checkKeys);
    const PieceEntry& enemyKing = pos_.koma[pos_.teban ^ 1];
    for (const EngineMove* m = checks; m; m = m->next) {
      if (ClassifyOute(pos_, *m, enemyKing.x, enemyKing.y) != m->value)
        Fail("tag differs from ClassifyOute", MoveKey(*m));
    }

    if (KingInCheck(pos_, pos_.teban)) {
      ++checkNodes;
      Compare("GenEvasions", SortedKeys(GenEvasions(pos_, count, area_)), legalKeys);
      if (HasEvasion(pos_) != !legal.empty()) Fail("HasEvasion disagrees", 0);
    }
  }

  void Compare(const char* what, const std::vector<uint64_t>& got, const std::vector<uint64_t>& expected) {
    std::vector<uint64_t> extra, missing;
    std::set_difference(got.begin(), got.end(), expected.begin(), expected.end(), std::back_inserter(extra));
    std::set_difference(expected.begin(), expected.end(), got.begin(), got.end(), std::back_inserter(missing));
    if (std::adjacent_find(got.begin(), got.end()) != got.end())
      Fail(what, *std::adjacent_find(got.begin(), got.end()), "twice");
    for (uint64_t k : extra) Fail(what, k, "not legal or not checking");
    for (uint64_t k : missing) Fail(what, k, "missing");
  }

  void Fail(const char* what, uint64_t key, const char* detail = "") {
    ++failures;
    ADD_FAILURE() << what << " " << detail << ": " << Describe(key) << "\n  teban " << int{pos_.teban};
  }

  EnginePosition& pos_;
  std::vector<EngineMove> area_;
};

struct WalkCase {
  const char* sfen;
  int depth;
};

// Positions rich in checks: pieces in hand near the kings, sliders behind
// own pieces (discovered checks), pins of both sides, double checks, a king
// that has to answer a check at the root, a kingless mate problem.
const WalkCase kWalkCases[] = {
    {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1", 3},
    {"l6nl/5+P1gk/2np1S3/p1p4Pp/3P2Sp1/1PPb2P1P/P5GS1/R8/LN4bKL w RGgsn5p 1", 1},
    {"ln1g4l/1r2k1g2/p1ppsp1p1/1s4p1p/4P4/P1P3PPP/1P1P1P3/1BK1GS1R1/LN1G3NL b BPnp 1", 2},
    {"4k4/9/4S4/9/4R4/9/2B6/9/4K4 b GNLP 1", 2},  // a silver between the king and a rook
    {"3gkg3/9/4N4/4L4/9/9/9/9/4K4 b SPs 1", 1},   // a knight in front of a lance
    {"4k4/4g4/9/9/4R4/9/9/9/4K4 w B 1", 3},       // a pinned gold
    {"4k4/9/9/9/4b4/9/6B2/4S4/4K4 b RG 1", 2},    // a pinned silver
    {"4k4/9/9/1b7/9/9/4r4/9/4K4 b GSNP2p 1", 2},  // in check at the root
    {"4k4/9/9/9/9/9/9/4r4/R3K4 b B 1", 3},
    {"k8/9/9/9/9/9/9/6+bs1/6+r1K b G 1", 3},                  // double check next to the corner
    {"7nl/5Psk1/6ppp/9/9/9/9/9/9 b GS2r2b3g2s3n3l14p 1", 1},  // mate problem, no sente king
    {"3sks3/9/4P4/9/9/9/9/9/4K4 b GSNLP 1", 1},               // promotions into contact
    {"6l1k/9/6R2/9/4B4/9/9/9/6K2 b - 1", 2},                  // a pinned rook that uncovers a check
    {"8k/6G2/7+P1/9/9/9/9/9/K8 b RBL 1", 2},
};

TEST(CheckGenerators, AgreeWithBruteForceOverPerftTrees) {
  int checkNodes = 0, checkingMoves = 0;
  for (const WalkCase& c : kWalkCases) {
    SCOPED_TRACE(c.sfen);
    EnginePosition pos = PositionFromSfen(c.sfen);
    CheckWalk walk(pos);
    walk.Walk(c.depth);
    EXPECT_EQ(walk.failures, 0);
    EXPECT_TRUE(GouteHashClean());
    checkNodes += walk.checkNodes;
    checkingMoves += walk.checkingMoves;
  }
  // The walks must reach many checks and many positions in check to mean anything.
  EXPECT_GT(checkingMoves, 10000);
  EXPECT_GT(checkNodes, 1000);
}

}  // namespace
