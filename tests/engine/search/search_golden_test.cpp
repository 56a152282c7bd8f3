// The search's signature: a handful of fixed positions searched at a fixed
// depth with no clock and cleared tables, whose best move, score and node
// count are compared with the checked-in expectation. It changes whenever
// the search does, on purpose or not; the fixture's header says how to
// regenerate it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/eval/senkei.h"
#include "engine/mate/ktsume.h"
#include "engine/mate/ktsume_table.h"
#include "engine/position/piece_square_tables.h"
#include "engine/position/position_key.h"
#include "engine/position/sennichite_table.h"
#include "engine/search/search_driver.h"
#include "engine/search/time_allocation.h"
#include "platform/native_path.h"
#include "tests/engine/engine_test_util.h"
#include "tools/engine_usi.h"

namespace {

std::filesystem::path GoldenFile() { return std::filesystem::path(__FILE__).parent_path() / "fixtures" / "golden.txt"; }

struct GoldenRow {
  std::string sfen;
  int depth = 0;
  std::string signature;  // best move, score and nodes, tab-separated
};

// A large limit: the clock never stops these searches, and the mate tests get
// their full budgets, counted in nodes.
constexpr int kNoClockLimit = 1000000;
constexpr int kNodesPerTimeUnit = 1000;

std::string Search(const GoldenRow& row) {
  EnginePosition pos = engine_test::PositionFromSfen(row.sfen);
  SetRandomSeed(1);
  ClearSennichiteTable();
  KTsumeClear();
  SetTimeLimit(kNoClockLimit);
  const TimeBudget budget{kNoClockLimit, 0, 0};
  PvRecord pv;
  int strategy = 0, aborted = 0;
  uint32_t lineMask = kAllSenkeiMask;
  const int score = SearchIterative(pos, row.depth, nullptr, pv, strategy, lineMask, kAllSenkeiMask, budget, aborted);
  std::string move = pv.length == 0 ? "none" : "pass";
  if (pv.length > 0 && pv.moves[0] != kNoMove) {
    EngineMove best{};
    UnpackMove(pos, pv.moves[0], best);
    move = UsiOf(best);
  }
  return move + "\t" + std::to_string(score) + "\t" + std::to_string(NodeCount);
}

TEST(SearchGolden, FixedPositionsAtAFixedDepthGiveTheCheckedInSignature) {
  const auto folder = InstallFolder();
  ASSERT_TRUE(folder);
  SetSdbPath(*folder);
  ASSERT_EQ(KTsumeAlloc(8192), 1);
  SetKTsumeNodeClock(kNodesPerTimeUnit);
  std::ifstream in(GoldenFile());
  ASSERT_TRUE(in) << GoldenFile();
  std::string line, header, fresh;
  std::vector<GoldenRow> rows;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') {
      header += line + "\n";
      continue;
    }
    std::istringstream fields(line);
    GoldenRow row;
    std::string depth;
    std::getline(fields, row.sfen, '\t');
    std::getline(fields, depth, '\t');
    std::getline(fields, row.signature);
    row.depth = std::atoi(depth.c_str());
    rows.push_back(row);
  }
  ASSERT_FALSE(rows.empty());
  for (const GoldenRow& row : rows) {
    const std::string actual = Search(row);
    EXPECT_EQ(actual, row.signature) << row.sfen << " at depth " << row.depth;
    fresh += row.sfen + "\t" + std::to_string(row.depth) + "\t" + actual + "\n";
  }
  SetKTsumeNodeClock(0);
  SetTimeLimit(0);
  FreeKTsumeTable();
  if (std::getenv("SHOGI_REGENERATE_GOLDEN")) {
    std::ofstream(GoldenFile()) << header << fresh;
    std::printf("wrote %s\n", GoldenFile().c_str());
  }
}

}  // namespace
