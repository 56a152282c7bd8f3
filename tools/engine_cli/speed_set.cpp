/*
 * Times one search per entry of a fixed table and turns the node counts into nodes per second.
 * RunSpeedSet keeps one client for the whole set, bracketed by OpenEngine and computer_game_exit,
 * and starts a new game before each think. PrintSpeedResults formats the rows it returns.
 */
#include "tools/engine_cli/speed_set.h"

#include <chrono>
#include <cstdio>

#include "engine/search/time_allocation.h"
#include "tools/engine_cli/cli_position.h"
#include "tools/engine_cli/engine_client.h"

namespace cli {

namespace {

struct SpeedPosition {
  const char* name;
  const char* sfen;
  int level;  // the depth follows from it
};

// Middle games at depth 9 (a hint's level), then the start to depth 6 (level 3).
constexpr SpeedPosition kSpeedPositions[] = {
    {"bishop exchange", "ln1g1g1nl/1r1s1k1b1/p1ppppp1p/1p4Sp1/9/2P1P4/PPBP1PPPP/5S1R1/LN1GKG1NL b - 1", 5},
    {"castles", "ln1g4l/1r2k1g2/p1ppsp1p1/1s4p1p/4P4/P1P3PPP/1P1P1P3/1BK1GS1R1/LN1G3NL b BPnp 1", 5},
    {"edge pawns", "ln1gk2nl/1r1s2gb1/p1ppppsp1/1p4p1p/9/2P1P1P2/PPSP1P1PP/1BG3SR1/LN2KG1NL b - 1", 5},
    {"rook pawn", "ln1gk2nl/1r1s2gb1/p1ppppspp/1p4p2/7P1/2P6/PPBPPPP1P/2S4R1/LN1GKGSNL b - 1", 5},
    {"start to depth 6", "startpos", 3},
};

}  // namespace

std::vector<SpeedResult> RunSpeedSet(const std::string& folder) {
  std::vector<SpeedResult> results;
  EngineClient client(folder);
  EngineClient::OpenEngine(1);
  for (const SpeedPosition& p : kSpeedPositions) {
    GamePosition position;
    std::string error;
    if (!ParsePosition(p.sfen, {}, position, error)) {
      std::fprintf(stderr, "speed set: %s: %s\n", p.name, error.c_str());
      // A position that fails to parse gets no row, so the result can be shorter than the table.
      continue;
    }
    // The stdin session passes the same -1 for --no-book; a book answer would leave no search to
    // time.
    client.NewGame(position.start, -1);
    client.SetPosition(position.start, {});
    ThinkOptions o;
    o.level = p.level;
    o.byoyomiMs = 100000000;  // the depth alone ends the think
    // Setup stays outside the clock: Think alone runs between the two readings.
    const auto start = std::chrono::steady_clock::now();
    client.Think(o);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    results.push_back({p.name, NodeCount, seconds});
  }
  computer_game_exit();
  return results;
}

void PrintSpeedResults(const std::vector<SpeedResult>& results) {
  for (const SpeedResult& r : results) {
    // Zero seconds prints a rate of 0 instead of dividing; 1500000 nodes in 2.5 s print as 600000.
    std::printf("%-18s nodes %9d  %8.3f s  %10.0f nodes/s\n", r.name.c_str(), r.nodes, r.seconds,
                r.seconds > 0 ? r.nodes / r.seconds : 0.0);
  }
}

}  // namespace cli
