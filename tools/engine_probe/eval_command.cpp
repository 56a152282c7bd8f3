// engine_probe eval: the evaluation's view of a position as a search would set
// it up: the strategy the side to move would choose (the opponent plays
// strategy 0), the game phase with its srate, and the static score.
#include <cstdio>
#include <cstdlib>

#include "engine/eval/search_evaluation.h"
#include "engine/eval/senkei.h"
#include "platform/text_encoding.h"
#include "tools/devkit/sfen.h"
#include "tools/engine_probe/probe_command.h"

namespace probe {

namespace {

constexpr const char* kUsage = "[--sfen SFEN] [--senkei CURRENT] [--type GAMETYPE]";
constexpr const char* kPhaseNames[3] = {"opening", "middle game", "endgame"};

// The end pointer must reach the terminator, so "12x" is refused, and a number too large for long
// comes back as the limit of long and fails the range check. out is written only on success.
bool ParseNumber(const std::string& text, int low, int high, int& out) {
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || n < low || n > high) return false;
  out = static_cast<int>(n);
  return true;
}

}  // namespace

int EvalCommand(const std::vector<std::string>& args) {
  std::string sfen(devkit::kStartSfen);
  int current = 0;
  int gameType = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An option standing last without its value falls through to the final branch and is reported
    // as an unexpected argument.
    const bool hasValue = i + 1 < args.size();
    if (arg == "--sfen" && hasValue) {
      sfen = args[++i];
    } else if (arg == "--senkei" && hasValue) {
      if (!ParseNumber(args[++i], 0, kSenkeiCount - 1, current)) return Usage("eval", kUsage, "--senkei takes 0-31");
    } else if (arg == "--type" && hasValue) {
      if (!ParseNumber(args[++i], 0, 31, gameType)) return Usage("eval", kUsage, "--type takes 0-31");
    } else {
      return Usage("eval", kUsage, "unexpected argument " + arg);
    }
  }
  EnginePosition pos;
  std::string error;
  if (!LoadPosition(sfen, pos, error)) return Usage("eval", kUsage, error);

  const int senkei = ChooseSenkei(pos, kAllSenkeiMask, current, AllowedSenkeiMaskForType(gameType));
  int strategies[2] = {0, 0};
  // Only the mover's slot is filled: with gote to move and strategy 5 chosen the array becomes {0,
  // 5}.
  strategies[pos.teban] = senkei;
  SearchEvaluation eval;
  const bool loaded = PrepareSearchEvaluation(pos, strategies, eval);
  // Printed before the load result is looked at, so phase and strategy still appear when the table
  // file cannot be read. eval.phase indexes kPhaseNames and has to be 0, 1 or 2.
  std::printf("srate %d\nphase %d (%s)\nsenkei %d %s\n", eval.srate, eval.phase, kPhaseNames[eval.phase], senkei,
              Cp932ToUtf8(SenkeiNames[senkei]).c_str());
  if (!loaded) {
    std::fprintf(stderr, "engine_probe: the piece-square table file data\\z2_0.sdb cannot be read\n");
    return 1;
  }
  // Reached only with the tables loaded. The score is labelled with the mover because its sign is
  // taken from that side.
  std::printf("score %d (side to move, %s)\nproximity %.2f %.2f\n", eval.score, pos.teban == 0 ? "sente" : "gote",
              eval.proximity[0], eval.proximity[1]);
  return 0;
}

}  // namespace probe
