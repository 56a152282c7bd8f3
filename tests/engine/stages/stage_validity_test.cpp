// The staged generators over many positions: every record is a move of the
// side to move that fits the position, the stages that remove duplicates
// leave none, and the search's check evasions are legal evasions.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/position/evasions.h"
#include "engine/position/make_move.h"
#include "engine/position/move_check.h"
#include "engine/position/move_generation.h"
#include "engine/position/move_legality.h"
#include "engine/stages/aki_moves.h"
#include "engine/stages/capture_moves.h"
#include "engine/stages/defend_moves.h"
#include "engine/stages/escape_moves.h"
#include "engine/stages/evade_moves.h"
#include "engine/stages/offense_moves.h"
#include "engine/stages/refute_moves.h"
#include "engine/stages/sdefense_moves.h"
#include "engine/stages/search_evasions.h"
#include "engine/stages/special_moves.h"
#include "engine/stages/stage_terms.h"
#include "engine/stages/takeback_moves.h"
#include "tests/engine/random_positions.h"
#include "tests/engine/stages/stage_test_support.h"

namespace {

using engine_test::PositionFromSfen;

// Every field that tells two records apart for the duplicate filters.
std::string Key(const EngineMove& m) {
  // The USI text alone does not tell which piece moved or was taken, so both piece codes are
  // added.
  return UsiOf(m) + "/" + std::to_string(m.my_koma) + "/" + std::to_string(m.his_koma);
}

struct Stats {
  int positions = 0;
  int records = 0;
  int inCheck = 0;
};

// Runs the generators on one position at a time and checks what they leave in area_. Generators
// handed area_ share that one buffer, so a stage's records must be checked before the next
// generator runs.
class StageChecker {
 public:
  // The generator is held by reference: the caller's draws and the checker's come from one
  // sequence, and it must outlive the checker.
  explicit StageChecker(std::mt19937& random) : random_(random), area_(1000) {}

  // `own` is the side's own move two plies back, when the test knows it.
  void Check(EnginePosition& pos, const EngineMove* last, Stats& stats, const EngineMove* own = nullptr) {
    ++stats.positions;
    // A side in check may only answer the check, so such a position goes to the evasion test alone
    // and skips the other stages.
    if (KingInCheck(pos, pos.teban)) {
      ++stats.inCheck;
      SearchEvasionsAreLegal(pos, stats);
      return;
    }
    // Depth runs from 0 to 6; the offense stage below gets one less, so it also sees -1.
    const int depth = static_cast<int>(random_() % 7);
    Stage(pos, "capture", GenCaptureMoves(pos, nullptr, static_cast<int>(random_() % 4), area_), stats, false);
    Stage(pos, "changed", GenChangedSquareMoves(pos, 0, area_), stats, false);
    // A takeback needs the square the opponent just moved to, which neither a root position nor a
    // pass has.
    if (last && !IsPass(*last)) Takebacks(pos, *last, stats);
    Stage(pos, "evade", GenEvadeMoves(pos, depth, 0, 0, area_), stats, false);
    int written = 0;
    Stage(pos, "sdefense", GenSdefenseMoves(pos, written, depth, area_), stats, true);
    Refutations(pos, depth, stats);
    const int x = 1 + static_cast<int>(random_() % 9), y = 1 + static_cast<int>(random_() % 9);
    Stage(pos, "escape", GenEscapeMoves(pos, x, y, depth, static_cast<int>(random_() % 2), 0, 0, area_), stats, false);
    Stage(pos, "defend", GenDefendMoves(pos, x, y, depth, static_cast<int>(random_() % 2), area_), stats, false);
    const int ply = static_cast<int>(random_() % 5);
    Stage(pos, "special", GenSpecialMoves(pos, own, last, ply, area_), stats, true);
    Stage(pos, "aki", GenAkiMoves(pos, nullptr, depth, area_), stats, false);
    Stage(pos, "offense", GenOffenseMoves(pos, nullptr, last, depth - 1, area_), stats, false);
  }

 private:
  // The generator call is the count argument, so area_ is already filled when the body starts.
  // With `unique` set, two records with the same Key fail the test.
  void Stage(const EnginePosition& pos, const char* name, int count, Stats& stats, bool unique) {
    SCOPED_TRACE(name);
    std::set<std::string> seen;
    for (const EngineMove& m : std::span(area_).first(static_cast<size_t>(count))) {
      ++stats.records;
      EXPECT_EQ(FindMoveFault(pos, m), MoveFault::kNone) << UsiOf(m);
      EXPECT_TRUE(!IsDrop(m) || m.naru == 0) << UsiOf(m);
      // The insertion happens only when `unique` is set; otherwise the short circuit leaves the
      // set empty.
      EXPECT_TRUE(!unique || seen.insert(Key(m)).second) << "twice: " << UsiOf(m);
      // These two stages may hold only captures and promotions; a quiet move without promotion
      // fails.
      if (std::string(name) == "capture" || std::string(name) == "changed") {
        EXPECT_TRUE(m.his_koma != KomaNASHI || m.naru) << UsiOf(m);
      }
    }
  }

  // Tests the takeback's own promise first, a capture on the square of the last move, then has
  // Stage read the same records again. No generator may write area_ in between.
  void Takebacks(const EnginePosition& pos, const EngineMove& last, Stats& stats) {
    int best = 0;
    const int count = GenTakebackMoves(pos, last.to_x, last.to_y, area_, best);
    for (const EngineMove& m : std::span(area_).first(static_cast<size_t>(count))) {
      EXPECT_TRUE(m.to_x == last.to_x && m.to_y == last.to_y && m.his_koma != KomaNASHI) << UsiOf(m);
    }
    Stage(pos, "takeback", count, stats, false);
  }

  // Threats are moves the opponent could play if the side passed.
  void Refutations(EnginePosition& pos, int depth, Stats& stats) {
    // Switching the side makes RandomMove draw for the opponent. It must be switched back before
    // the refutations are generated, as they belong to the side to move.
    pos.teban ^= 1;
    const PackedMove threat1 = RandomMove(pos), threat2 = RandomMove(pos);
    pos.teban ^= 1;
    // The leading number is 1 to 3 while three moves are filled in. The middle one is drawn after
    // the side is restored, so it is a move of the side to move and not a real threat.
    ThreatList threats{1 + static_cast<int>(random_() % 3), {threat1, RandomMove(pos), threat2}};
    const int ply = 1 + static_cast<int>(random_() % 6);
    Stage(pos, "refute", GenRefuteMoves(pos, threats, ply, ply + depth, area_), stats, true);
  }

  PackedMove RandomMove(const EnginePosition& pos) {
    int count = 0;
    GenAllMoves(pos, count, all_);
    // With no move to choose from, kNoMove goes into the threat list in its place.
    return count > 0 ? PackMove(all_[random_() % static_cast<size_t>(count)]) : kNoMove;
  }

  // Compares in one direction: each search evasion must be among the legal ones, but a legal
  // evasion that the search leaves out is not reported.
  void SearchEvasionsAreLegal(EnginePosition& pos, Stats& stats) {
    int legalCount = 0;
    EngineMove* head = FilterLegalMoves(pos, GenEvasions(pos, legalCount, all_), legalCount);
    std::set<std::string> legal;
    for (const EngineMove* m = head; m; m = m->next) legal.insert(Key(*m));
    int count = 0;
    // The search's records go to area_ while the full evasions were generated into all_, so
    // neither overwrites the other.
    GenSearchEvasions(pos, nullptr, count, area_);
    for (const EngineMove& m : std::span(area_).first(static_cast<size_t>(count))) {
      EXPECT_TRUE(legal.count(Key(m))) << "not a legal evasion: " << UsiOf(m);
    }
    Stage(pos, "evasions", count, stats, true);
  }

  std::mt19937& random_;
  std::vector<EngineMove> area_;
  std::vector<EngineMove> all_ = std::vector<EngineMove>(1000);
};

// The fourth position has all seven kinds of hand piece on both sides; in the fifth, gote starts
// in check from the dragon on 5c.
const char* const kSfens[] = {
    "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1",
    "l6nl/5+P1gk/2np1S3/p1p4Pp/3P2Sp1/1PPb2P1P/P5GS1/R8/LN4bKL w RGgsn5p 1",
    "ln1g4l/1r2k1g2/p1ppsp1p1/1s4p1p/4P4/P1P3PPP/1P1P1P3/1BK1GS1R1/LN1G3NL b BPnp 1",
    "8l/1k7/1pp6/9/9/9/6PP1/7K1/8L b RBGSNLPrbgsnlp 1",
    "4k4/9/4+R4/9/9/9/9/1+B7/4K4 w Gg 1",
    "lnsg1gsnl/1r2k2b1/pppp1pppp/4p4/9/4P4/PPPP1PPPP/1B2K2R1/LNSG1GSNL b - 1",
};

// Depth-2 trees of the SFEN set, each node reached with change recording.
TEST(StageGenerators, RecordsFitThePositionOverPerftTrees) {
  // A fixed seed, reduced with % and not with a library distribution, gives the same draws on each
  // run.
  std::mt19937 random(7);
  StageChecker checker(random);
  Stats stats;
  for (const char* sfen : kSfens) {
    SCOPED_TRACE(sfen);
    const engine_test::PhaseScope phase(stats.positions % 3);
    EnginePosition pos = engine_test::PositionAfter(sfen);
    checker.Check(pos, nullptr, stats);
    for (const EngineMove& first : engine_test::LegalMoves(pos)) {
      MakeMove(pos, first, true);
      checker.Check(pos, &first, stats);
      // Every 32nd reply keeps the tree at a few thousand nodes.
      const std::vector<EngineMove> replies = engine_test::LegalMoves(pos);
      // Starts at a random reply from 0 to 31: with start 5 and 80 replies, numbers 5, 37 and 69
      // are played. A start beyond the last reply plays none.
      for (size_t i = random() % 32; i < replies.size(); i += 32) {
        MakeMove(pos, replies[i], true);
        // After two plies the side that played `first` is to move again, so `first` is its own
        // earlier move.
        checker.Check(pos, &replies[i], stats, &first);
        UnmakeMove(pos, replies[i], true);
      }
      UnmakeMove(pos, first, true);
    }
  }
  // The lower bounds keep the test from passing when hardly any position, or hardly any check, was
  // reached.
  EXPECT_GT(stats.positions, 2000);
  EXPECT_GT(stats.inCheck, 20);
}

TEST(StageGenerators, RecordsFitThePositionOverRandomGames) {
  std::mt19937 random(11);
  StageChecker checker(random);
  Stats stats;
  // Sixty seeds over six start positions give ten games from each.
  for (uint32_t seed = 0; seed < 60; ++seed) {
    const engine_test::PhaseScope phase(static_cast<int>(seed % 3));
    EnginePosition pos = engine_test::PositionAfter(kSfens[seed % std::size(kSfens)]);
    // Change records exist for the first kChangePlies plies.
    std::vector<EngineMove> game;
    for (int ply = 0; ply < kChangePlies - 1; ++ply) {
      const std::vector<EngineMove> moves = engine_test::LegalMoves(pos);
      if (moves.empty()) break;
      game.push_back(moves[random() % moves.size()]);
      MakeMove(pos, game.back(), true);
      // The pointers are taken after push_back, which may move the vector's storage, and serve for
      // this call only. With two or more moves played, the last but one is the side's own.
      checker.Check(pos, &game.back(), stats, game.size() >= 2 ? &game[game.size() - 2] : nullptr);
    }
  }
  EXPECT_GT(stats.positions, 1500);
}

}  // namespace
