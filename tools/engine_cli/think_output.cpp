/*
 * Reads the think options and writes the engine's progress and answers as text lines on stdout.
 * Iteration and bestmove lines are flushed at once, so a program reading through a pipe need not
 * wait for the buffer to fill. The report of unreadable tables goes to stderr and stays out of
 * that stream.
 */
#include "tools/engine_cli/think_output.h"

#include <cstdio>

#include "engine/search/search_driver.h"
#include "platform/native_path.h"
#include "tools/engine_cli/cli_position.h"

namespace cli {

namespace {

void PrintIteration(const IterationReport& r) {
  std::string pv;
  for (int i = 0; i < r.pv->length; ++i) pv += " " + PackedUsi(r.pv->moves[i]);
  std::printf("info depth %d score %d nodes %d pv%s\n", r.depth, r.score, r.nodes, pv.c_str());
  std::fflush(stdout);
}

}  // namespace

// A rejected value keeps the old setting and still returns true, so the caller must check
// args.error() as well, as Session::ReadOptions does.
bool ReadThinkOption(const std::string& arg, Args& args, ThinkOptions& o) {
  if (arg == "--no-book") {
    o.book = false;
  } else if (arg == "--level") {
    o.level = args.NumberValue(arg, 0, 5).value_or(o.level);
  } else if (arg == "--main-ms") {
    o.mainMs = args.NumberValue(arg, 0, 100000000).value_or(o.mainMs);
  } else if (arg == "--byoyomi-ms") {
    o.byoyomiMs = args.NumberValue(arg, 0, 100000000).value_or(o.byoyomiMs);
  } else {
    return false;
  }
  return true;
}

void PrintIterations() { SetIterationObserver(PrintIteration); }

void PrintBestMove(const EngineAnswer& a) {
  switch (a.code) {
    case kChubanMove: {
      std::string line = "bestmove " + Usi(a.move);
      // 0 and kNoMove both count as no move to ponder on; the line then ends after the best move.
      if (a.info.yosoku != 0 && a.info.yosoku != kNoMove) line += " ponder " + PackedUsi(a.info.yosoku);
      std::printf("%s\n", line.c_str());
      break;
    }
    case kChubanWinClaim: std::printf("bestmove win\n"); break;
    case kChubanNoMove: std::printf("bestmove resign\n"); break;
    default: std::printf("bestmove none\n"); break;
  }
  std::fflush(stdout);
}

void ReportNoTables(const EngineClient& client) {
  std::fprintf(stderr, "engine-cli: cannot read the piece-square tables %s\n", NativePath(client.TableFile()).c_str());
}

}  // namespace cli
