#pragma once

// The composed mate problems both mate solvers are tested on, and the check
// of a solver's line by the game's rules.

#include <string>
#include <vector>

#include "engine/position/engine_move.h"
#include "tests/engine/engine_test_util.h"
#include "tools/mate_line_check.h"

namespace mate_test {

// Composed for these tests; the defender holds every piece not shown.
constexpr const char* kHeadGold = "4k4/9/4P4/9/9/9/9/9/9 b G2r2b3g4s4n4l17p 1";
constexpr const char* kPawnDropOnly = "7nk/7l1/9/7N1/9/9/9/9/9 b P2r2b4g4s2n3l17p 1";
constexpr const char* kLanceNotPawn = "7nk/7l1/9/7N1/9/9/9/9/9 b PL2r2b4g4s2n2l17p 1";
constexpr const char* kDragonFive = "6sk1/9/7pp/9/9/9/9/7+R1/9 b GSr2b3g2s4n4l16p 1";
// Many defenders in hand and only long pieces to check with: no quick answer.
constexpr const char* kHardNoAnswer = "3sks3/9/9/9/9/9/9/9/9 b RBrb4g2s4n4l18p 1";

// Empty when the line is a mate from the SFEN by the rules, else why not.
inline std::string CheckLine(const std::string& sfen, const std::vector<EngineMove>& line) {
  const std::vector<Sashite> moves = mate_check::RecordLine(engine_test::PositionFromSfen(sfen), line);
  const mate_check::Verdict v = mate_check::CheckMateLine(engine_test::KyokumenFromSfen(sfen), moves);
  return v.valid ? "" : v.reason;
}

}  // namespace mate_test
