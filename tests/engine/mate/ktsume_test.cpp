/*
 * Checks the mate solver from its parts up to whole solves: table sizes and lookups, the packed
 * move code, result codes and proof lines, then the quick and threat checks that reuse stored
 * proofs. Claimed mates are replayed by an independent line check, so a wrong proof shows even
 * when the code is right. The table, the allocator and the time limit are shared by the whole
 * process. Tests that allocate the game table therefore free it at their end, and a replaced
 * allocator is put back before the test goes on.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <span>
#include <string>
#include <thread>

#include "engine/mate/ktsume.h"
#include "engine/mate/ktsume_key.h"
#include "engine/mate/ktsume_move_code.h"
#include "engine/mate/ktsume_shape.h"
#include "engine/mate/ktsume_state.h"
#include "engine/position/checks.h"
#include "engine/position/make_move.h"
#include "engine/position/move_generation.h"
#include "engine/position/position_key.h"
#include "tests/engine/engine_test_util.h"
#include "tests/engine/mate/mate_test_problems.h"
#include "tests/engine/random_positions.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"
#include "tools/engine_usi.h"
#include "tools/mate_line_check.h"

namespace {

using engine_test::PositionFromSfen;
using namespace mate_test;

constexpr uint64_t kTestKilobytes = 4 * 1024;
constexpr int kNoLimit = 100000;

struct SolveResult {
  int code;
  std::vector<EngineMove> line;
};

// The solver hands back a view of the line, not a copy. It is copied into a vector here so that
// the result doesn't depend on the solver's storage once another solve runs.
SolveResult Solve(const std::string& sfen, uint64_t kilobytes = kTestKilobytes, int limit = kNoLimit) {
  EnginePosition pos = PositionFromSfen(sfen);
  std::span<const EngineMove> answer;
  const int code = KTsumeSolve(pos, answer, kilobytes, limit);
  return {code, {answer.begin(), answer.end()}};
}

TEST(KTsumeTable, SizesUseSixtyFourBitsAndRefuseNoEntries) {
  // An entry takes 28 bytes and the count is rounded down: 1024 / 28 gives 36.
  EXPECT_EQ(KTsumeEntryCount(1), 36u);
  EXPECT_EQ(KTsumeEntryCount(0), 0u);
  EXPECT_EQ(KTsumeEntryCount(8192), 8192u * 1024 / 28);
  // The byte size is 2^33, which would be 0 in 32-bit arithmetic, while the entry count of
  // 306783378 would still fit.
  EXPECT_EQ(KTsumeEntryCount(uint64_t{8} << 20), (uint64_t{8} << 30) / 28);  // 8 GB: past 32 bits
  EXPECT_EQ(KTsumeAlloc(0), 0);
  EXPECT_EQ(KTsumeGlobalTable.size, 0u);
}

// Keys that agree in board and side can answer for each other by comparing hands: a proof holds
// for a hand with at least as much of each piece, a disproof for one with at most as much. Pawns
// are counted from bit 0 of w2 and golds from bit 14, so adding 1 or subtracting 1 << 14 changes
// one count and nothing else.
TEST(KTsumeTable, LookupComparesTheAttackersHand) {
  ASSERT_EQ(KTsumeAlloc(64), 1);
  const KTsumeHashKey base{0x1234, 0x5678, 0x9A000000u | (2u << 0) | (1u << 14)};  // 2 pawns, 1 gold
  const KTsumeHashKey morePawns{base.w0, base.w1, base.w2 + 1};
  const KTsumeHashKey lessGold{base.w0, base.w1, base.w2 - (1u << 14)};
  // Three pawns and no gold: more of one piece and less of the other, so neither hand contains the
  // other and the stored proof says nothing.
  const KTsumeHashKey mixed{base.w0, base.w1, base.w2 + 1 - (1u << 14)};
  const KTsumeHashKey otherSide{base.w0, base.w1, base.w2 ^ kKTsumeSideToMoveBit};
  // Proof number 0 with an infinite disproof number marks the position as proven.
  ASSERT_EQ(KTsumeStore(base, 0, kKTsumeInfinite, 0, false), 1);
  EXPECT_EQ(KTsumeLookup(base).match, 3);
  EXPECT_TRUE(KTsumeLookup(base).provenWithoutMove);
  EXPECT_EQ(KTsumeLookup(morePawns).pn, 0);  // more in hand: proven as well
  EXPECT_EQ(KTsumeLookup(lessGold).pn, 1);   // less in hand: nothing known
  EXPECT_EQ(KTsumeLookup(mixed).match, 0);
  EXPECT_EQ(KTsumeLookup(otherSide).match, 0);

  ASSERT_EQ(KTsumeStore(lessGold, kKTsumeInfinite, 0, 0, false), 1);
  // One pawn and no gold against the disproven two pawns and no gold.
  const KTsumeHashKey evenLess{base.w0, base.w1, lessGold.w2 - 1};
  EXPECT_EQ(KTsumeLookup(evenLess).dn, 0);  // fewer than a disproven hand: disproven
  // A proven entry is never overwritten.
  ASSERT_EQ(KTsumeStore(base, 5, 5, 0, false), 1);
  EXPECT_EQ(KTsumeLookup(base).pn, 0);
  FreeKTsumeTable();
}

TEST(KTsumeTable, AFullTinyTableReplacesEntries) {
  ASSERT_EQ(KTsumeAlloc(1), 1);
  ASSERT_EQ(KTsumeGlobalTable.size, 36u);
  // The 500 keys all differ, so 464 of them come after the 36 slots could be full. Each store must
  // still succeed by taking over a slot, and the used count must stop at the table's size.
  for (uint32_t i = 0; i < 500; ++i) EXPECT_EQ(KTsumeStore({i, i * 7, 0}, 2, 2, 0, false), 1);
  EXPECT_EQ(KTsumeGlobalTable.used, 36u);
  FreeKTsumeTable();
}

// The code is shorter than an EngineMove, so decoding fills in the rest from the position. The
// boards cover both sides to move, promoted pieces, and drops of all seven kinds.
TEST(KTsumeMoveCode, EveryMoveDecodesToItself) {
  for (const char* sfen : {"ln1g1g1nl/1r1s1k1b1/p1ppppp1p/1p4Sp1/9/2P1P4/PPBP1PPPP/5S1R1/LN1GKG1NL b - 1",
                           "4k4/9/4+P4/2+B3+R2/9/9/9/9/4K4 b RBGSNLP 1", "l3k3l/4g4/4p4/9/9/9/9/4+r4/L3K3L w b 1"}) {
    SCOPED_TRACE(sfen);
    const EnginePosition pos = PositionFromSfen(sfen);
    EngineMove moves[600];
    int count = 0;
    GenAllMoves(pos, count, moves);
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
      EngineMove decoded{};
      ASSERT_TRUE(KTsumeDecodeLegal(pos, KTsumeEncodeMove(moves[i]), decoded)) << i;
      EXPECT_EQ(PackMove(decoded), PackMove(moves[i])) << i;
    }
  }
}

TEST(KTsumeMoveCode, StrictDecodingRefusesMovesThePositionDoesNotAllow) {
  const EnginePosition pos = PositionFromSfen(kHeadGold);
  EngineMove m{};
  // The low seven bits hold the target square and the bits above them the source, a square being
  // (file - 1) * 9 + (rank - 1), or 81 plus the piece kind for a drop. Here 5b is 4 * 9 + 1 = 37.
  const uint16_t silverDrop = ((81 + GI) << 7) | ((5 - 1) * 9 + (2 - 1));  // no silver in hand
  // Source 0 is 1a and target 11 is 2c.
  const uint16_t fromEmpty = ((1 - 1) * 9 + (1 - 1)) << 7 | 11;
  // Source 38 is 5c and target 12 is 2d, a square no pawn on 5c can reach.
  const uint16_t pawnBackward = ((5 - 1) * 9 + (3 - 1)) << 7 | 12;
  EXPECT_FALSE(KTsumeDecodeLegal(pos, silverDrop, m));
  EXPECT_FALSE(KTsumeDecodeLegal(pos, fromEmpty, m));
  EXPECT_FALSE(KTsumeDecodeLegal(pos, pawnBackward, m));
  // Code 0 would read as a move from 1a to 1a, so it must not pass for a move.
  EXPECT_FALSE(KTsumeDecodeLegal(pos, 0, m));
}

TEST(KTsumeSolve, ResultCodes) {
  struct Case {
    const char* name;
    const char* sfen;
    int code;
    size_t plies;  // of the proof line on a mate
  };
  const Case cases[] = {
      {"king capturable at once", "4k4/4G4/4P4/9/9/9/9/9/9 b 2r2b3g4s4n4l17p 1", kKTsumeKingCapturable, 0},
      {"head gold in one", kHeadGold, kKTsumeMate, 1},
      {"only a pawn drop would mate", kPawnDropOnly, kKTsumeNoMate, 0},
      {"the lance where the pawn may not", kLanceNotPawn, kKTsumeMate, 1},
      {"dragon and two drops", kDragonFive, kKTsumeMate, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SolveResult r = Solve(c.sfen);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.line.size(), c.plies);
    // Only a mate carries a line; for the other codes the expected length is 0. CheckLine returns
    // an empty string for a line it accepts and the complaint otherwise.
    if (r.code == kKTsumeMate) {
      EXPECT_EQ(CheckLine(c.sfen, r.line), "");
    }
  }
}

TEST(KTsumeSolve, ATinyTableStillGivesTheRightAnswer) {
  for (const char* sfen : {kHeadGold, kLanceNotPawn, kDragonFive}) {
    // One kilobyte is 36 entries. The line is checked as well as the code, since it has to come
    // out complete from such a small table.
    const SolveResult r = Solve(sfen, 1);
    EXPECT_EQ(r.code, kKTsumeMate) << sfen;
    EXPECT_EQ(CheckLine(sfen, r.line), "") << sfen;
  }
}

TEST(KTsumeSolve, FailedAllocationLeavesTheGameTableInPlace) {
  ASSERT_EQ(KTsumeAlloc(64), 1);
  const uint64_t size = KTsumeGlobalTable.size;
  // The allocator is replaced only after the game table exists, so the failure hits the memory the
  // solve asks for itself. It is process-wide and must be reset before the test ends, or later
  // tests would get no table.
  SetKTsumeAllocator([](size_t) -> void* { return nullptr; });
  EXPECT_EQ(Solve(kHeadGold).code, kKTsumeNoMemory);
  SetKTsumeAllocator(nullptr);
  EXPECT_EQ(KTsumeGlobalTable.size, size);
  FreeKTsumeTable();
}

TEST(KTsumeSolve, BoardsBeyondThePieceSetsAreRefused) {
  EnginePosition pos = PositionFromSfen(kHeadGold);
  // A full set has 18 pawns. The count is written straight into the position, after the SFEN has
  // been read.
  pos.mochigoma[0][FU] = 40;  // would overflow the key's pawn field
  std::span<const EngineMove> answer;
  EXPECT_EQ(KTsumeSolve(pos, answer, kTestKilobytes, kNoLimit), kKTsumeRefused);
}

TEST(KTsumeSolve, ALimitOfZeroTimesOut) {
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Solve(kHardNoAnswer, kTestKilobytes, 0).code, kKTsumeTimeOut);
  // The bound is wide on purpose: it only separates a solve that gives up from one that runs on,
  // even on a slow machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(KTsumeSolve, AStopFromAnotherThreadEndsTheSolve) {
  std::atomic<int> code{-1};
  std::thread solver([&] { code = Solve(kHardNoAnswer, kTestKilobytes, kNoLimit).code; });
  // The pause lets the other thread get into its solve. The position has to keep the solver busy
  // for longer than this, or the code would be a result and not a time-out.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto stop = std::chrono::steady_clock::now();
  // There is no separate stop flag: setting the shared time limit to 0 makes the running solve
  // time out.
  SetKTsumeTimeLimit(0);
  solver.join();
  EXPECT_EQ(code, kKTsumeTimeOut);
  EXPECT_LT(std::chrono::steady_clock::now() - stop, std::chrono::seconds(2));
}

// Positions of random games, where kings stand open: whatever mate the
// solver claims within a short limit must be one by the game's rules.
TEST(KTsumeSolve, EveryClaimedMateIsAMateByTheRules) {
  int mates = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    EnginePosition pos = PositionFromSfen(std::string(devkit::kStartSfen));
    const std::vector<EngineMove> game = engine_test::RandomGame(std::string(devkit::kStartSfen), seed, 150);
    for (size_t ply = 0; ply < game.size(); ++ply) {
      MakeMove(pos, game[ply], false);
      // The move is made before this test, so that pos follows the game through the skipped plies
      // too. Plies 42, 48 and so on up to 144 are probed: at most 18 positions a game and 216 in
      // all.
      if (ply < 40 || ply % 6 != 0) continue;
      // The solver gets a copy, because pos goes on through the game and is needed unchanged for
      // the line check.
      EnginePosition probe = pos;
      std::span<const EngineMove> answer;
      if (KTsumeSolve(probe, answer, 1024, 2) != kKTsumeMate) continue;
      ++mates;
      const std::vector<EngineMove> line(answer.begin(), answer.end());
      const std::vector<Sashite> moves = mate_check::RecordLine(pos, line);
      const mate_check::Verdict v = mate_check::CheckMateLine(mate_check::KyokumenOf(pos), moves);
      EXPECT_TRUE(v.valid) << "seed " << seed << " ply " << ply << ": " << v.reason;
    }
  }
  // Without a single claimed mate the loop would pass having checked nothing.
  EXPECT_GT(mates, 0);
}

// Drops of several kinds between king and rook: the proof after one of them
// serves the others.
TEST(KTsumeSolve, AnInterpositionLendsItsProofToTheOtherDrops) {
  constexpr const char* kInterpositions = "9/4kn3/2R6/5p3/9/9/9/9/9 b GSNr2b3g3s2n4l17p 1";
  const SolveResult r = Solve(kInterpositions);
  ASSERT_EQ(r.code, kKTsumeMate);
  EXPECT_EQ(CheckLine(kInterpositions, r.line), "");
  // The mate could also be found by proving each drop separately, so the counter is what shows
  // that a proof was lent.
  EXPECT_GT(KTsume.lentProofs, 0);
}

TEST(KTsumeCheck, TheGameTableKeepsProofsForQuick) {
  ASSERT_EQ(KTsumeAlloc(kTestKilobytes), 1);
  EnginePosition pos = PositionFromSfen(kDragonFive);
  EngineMove best{}, quick{};
  // KTsumeQuick returns 0 for a hit and 1 for a miss. The miss before KTsumeCheck shows that the
  // later hit comes from the proof it stored.
  EXPECT_EQ(KTsumeQuick(pos, quick), 1);
  ASSERT_EQ(KTsumeCheck(pos, best, kNoLimit), kKTsumeMate);
  ASSERT_EQ(KTsumeQuick(pos, quick), 0);
  EXPECT_EQ(PackMove(quick), PackMove(best));
  FreeKTsumeTable();
}

EngineMove MoveOf(const EnginePosition& pos, const std::string& usi) {
  EngineMove m{};
  if (usi == "pass") {
    // A pass has no USI form; it is marked by kPassX as the file of both squares.
    m.from_x = m.to_x = kPassX;
  } else {
    EXPECT_TRUE(EngineMoveFromUsi(pos, usi, m)) << usi;
  }
  return m;
}

// The threat re-test against a fresh solve: the defender, threatened with
// mate, passed and the proof is in the game's table; then the proof is
// replayed after another defence. A mate it reports is one the solver finds
// on its own, and one it misses costs no false mate.
TEST(KTsumeThreatCheck, AgreesWithADirectSolve) {
  constexpr const char* kDragon = "6sk1/9/7pp/9/9/9/9/7+R1/9 w GSr2b3g2s4n4l16p 1";
  constexpr const char* kGold = "4k4/9/4P4/9/9/9/9/9/9 w G2r2b3g4s4n4l17p 1";
  struct Case {
    const char* name;
    const char* sfen;  // the defender to move
    const char* defence;
    int threat;  // of the re-test
    int direct;  // of a solve of its own
  };
  // A threat of 0 means the replay still mates, 1 that it shows nothing. The two columns may
  // differ one way only: after R*3d a full solve finds a mate that the replay misses, but no case
  // has a replayed mate where the solve finds none.
  const Case cases[] = {
      {"the position of the proof itself", kDragon, "pass", 0, kKTsumeMate},
      {"a drop far away", kDragon, "P*9e", 0, kKTsumeMate},
      {"a pawn in the path of the drops", kDragon, "P*5b", 0, kKTsumeMate},
      {"a rook that changes the proof", kDragon, "R*3d", 1, kKTsumeMate},
      {"a bishop that refutes it", kDragon, "B*6g", 1, kKTsumeNoMate},
      {"head gold, a drop far away", kGold, "P*9e", 0, kKTsumeMate},
      {"head gold, the square taken", kGold, "G*5b", 1, kKTsumeNoMate},
      {"head gold, the king steps aside", kGold, "5a4a", 1, kKTsumeNoMate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EnginePosition before = PositionFromSfen(c.sfen);
    EnginePosition pos = before;
    MakeMove(pos, MoveOf(before, c.defence), false);
    EnginePosition solved = pos;
    std::span<const EngineMove> answer;
    EXPECT_EQ(KTsumeSolve(solved, answer, 256, kNoLimit), c.direct);

    ASSERT_EQ(KTsumeAlloc(kTestKilobytes), 1);  // after the solve: it renews the keys
    // The pass gives the attacker the move on an unchanged board, and KTsumeCheck leaves the proof
    // of that mate in the game's table for the replay.
    EnginePosition reference = before;
    const EngineMove pass = MoveOf(before, "pass");
    MakeMove(reference, pass, false);
    EngineMove best{};
    ASSERT_EQ(KTsumeCheck(reference, best, kNoLimit), kKTsumeMate);
    KTsumeHashKey nodeKey, key;
    // The board is the one before the defence but the side is the attacker, as after a pass, so
    // this key leads to the stored proof. The second key is for the board after the defence.
    KTsumeKey(before, pos.teban, nodeKey);
    KTsumeKey(pos, pos.teban, key);
    EXPECT_EQ(KTsumeLookup(key).pn == 0, std::string(c.defence) == "pass");  // else only a replay can show it

    EngineMove mate{};
    EXPECT_EQ(KTsumeThreatCheck(nodeKey, pass, pos, mate, kNoLimit), c.threat);
    if (c.threat == 0) {
      EXPECT_TRUE(IsOuteMove(pos, mate));
      EXPECT_EQ(KTsumeLookup(key).pn, 0);  // the replayed proof is kept
    }
    FreeKTsumeTable();
  }
}

TEST(KTsumeShape, AnyDropCompletesAClosedNeighbourhood) {
  // King 1a: 2a own knight, 2b own lance, 1b covered by the knight on 2d and
  // defended by the king alone.
  EnginePosition pos = PositionFromSfen("7nk/7l1/9/7N1/9/9/9/9/9 b N2r2b4g4sn3l18p 1");
  EXPECT_EQ(Tsume1Shape(pos), 1);
  // The board is the same as above and only the knight in hand has become a pawn, so the different
  // result comes from the hand alone.
  pos = PositionFromSfen("7nk/7l1/9/7N1/9/9/9/9/9 b P2r2b4g4s2n3l17p 1");
  EXPECT_EQ(Tsume1Shape(pos), 0);  // a pawn is not among the drops it counts
}

}  // namespace
