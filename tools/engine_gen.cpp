// engine_gen [--sfen SFEN] [--moves M1,M2,...] [--phase N] [--depth N] [--ply N] [--qdepth N] STAGE [ARG]:
// prints the records one stage generator of the search writes for a position,
// one line "<usi move> <category>" each, in the order written.
//
// The moves are played from the SFEN with change recording, so the stages
// that answer the last move see what it changed. --phase sets the game phase
// (0-2), --depth the remaining depth (the breadth of OFFENSE), --ply the
// node's ply (REFUTE, SPECIAL), --qdepth the quiescence depth (CAPTURE). The
// last move played is the opponent's last move, the one before it the side's
// own move two plies back (SPECIAL).
//
// Stages: evasions, capture, changed, takeback SQUARE, evade, sdefense,
// refute THREAT[,REPLY,THREAT2], special, aki, offense; and the helpers
// escape SQUARE, defend SQUARE (first-safe mode with --first-safe), printed
// with category "-".
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/interface/board_conversion.h"
#include "engine/position/attack_change.h"
#include "engine/position/make_move.h"
#include "engine/position/value_tables.h"
#include "engine/stages/aki_moves.h"
#include "engine/stages/capture_moves.h"
#include "engine/stages/defend_moves.h"
#include "engine/stages/escape_moves.h"
#include "engine/stages/evade_moves.h"
#include "engine/stages/move_category.h"
#include "engine/stages/offense_moves.h"
#include "engine/stages/refute_moves.h"
#include "engine/stages/sdefense_moves.h"
#include "engine/stages/search_evasions.h"
#include "engine/stages/special_moves.h"
#include "engine/stages/takeback_moves.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"
#include "tools/engine_usi.h"

namespace {

constexpr size_t kArea = 1000;

int Usage(const std::string& message) {
  std::fprintf(stderr,
               "engine_gen: %s\nusage: engine_gen [--sfen SFEN] [--moves M1,M2,...] [--phase N] [--depth N] [--ply N] "
               "[--qdepth N] [--first-safe] STAGE [ARG]\n",
               message.c_str());
  return 2;
}

std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1) {
    parts.push_back(text.substr(start, comma - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

bool NumberIn(const char* text, int low, int high, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (*end != '\0' || v < low || v > high) return false;
  out = static_cast<int>(v);
  return true;
}

struct Options {
  std::string sfen{devkit::kStartSfen};
  std::string moves;
  int phase = 0;
  int depth = 4;
  int ply = 2;
  int qdepth = 0;
  bool firstSafe = false;
  std::string stage;
  std::string arg;
  std::vector<EngineMove> played;  // the moves made from the SFEN
};

// The move `back` plies before the node (1 the opponent's last), null when
// fewer were played.
const EngineMove* PlayedBack(const Options& o, size_t back) {
  return o.played.size() >= back ? &o.played[o.played.size() - back] : nullptr;
}

// The stage's records written into `area`; false with `error` for a bad ARG.
using Stage = std::function<bool(const EnginePosition&, const Options&, std::vector<EngineMove>&, std::string&)>;

bool SquareArg(const Options& o, int& x, int& y, std::string& error) {
  if (SquareFromUsi(o.arg, x, y)) return true;
  error = "the stage needs a square such as 5e";
  return false;
}

int Written(std::vector<EngineMove>& area, int count) {
  area.resize(static_cast<size_t>(count));
  return count;
}

const std::map<std::string, std::pair<const char*, Stage>>& Stages() {
  static const std::map<std::string, std::pair<const char*, Stage>> stages = {
      {"evasions",
       {MoveCategoryName(MoveCategory::TAKEBACK),
        [](const EnginePosition& pos, const Options&, std::vector<EngineMove>& area, std::string& error) {
          if (!KingInCheck(pos, pos.teban)) return error = "the side to move is not in check", false;
          int count = 0;
          GenSearchEvasions(pos, nullptr, count, area);
          return Written(area, count), true;
        }}},
      {"capture",
       {MoveCategoryName(MoveCategory::CAPTURE),
        [](const EnginePosition& pos, const Options& o, std::vector<EngineMove>& area, std::string&) {
          return Written(area, GenCaptureMoves(pos, nullptr, o.qdepth, area)), true;
        }}},
      {"changed",
       {MoveCategoryName(MoveCategory::CAPTURE),
        [](const EnginePosition& pos, const Options& o, std::vector<EngineMove>& area, std::string&) {
          return Written(area, GenChangedSquareMoves(pos, o.qdepth, area)), true;
        }}},
      {"takeback",
       {MoveCategoryName(MoveCategory::TAKEBACK),
        [](const EnginePosition& pos, const Options& o, std::vector<EngineMove>& area, std::string& error) {
          int x = 0, y = 0, best = 0;
          if (!SquareArg(o, x, y, error)) return false;
          return Written(area, GenTakebackMoves(pos, x, y, area, best)), true;
        }}},
      {"evade",
       {MoveCategoryName(MoveCategory::EVADE),
        [](const EnginePosition& pos, const Options& o, std::vector<EngineMove>& area, std::string&) {
          return Written(area, GenEvadeMoves(pos, o.depth, 0, 0, area)), true;
        }}},
      {"sdefense",
       {MoveCategoryName(MoveCategory::SDEFENSE),
        [](const EnginePosition& pos, const Options& o, std::vector<EngineMove>& area, std::string&) {
          int written = 0;
          return Written(area, GenSdefenseMoves(pos, written, o.depth, area)), true;
        }}},
      {"refute",
       {MoveCategoryName(MoveCategory::REFUTE),
        [](const EnginePosition& pos, const Options& o, std::vector<EngineMove>& area, std::string& error) {
          const std::vector<std::string> parts = SplitCommas(o.arg);
          if (o.arg.empty() || parts.size() > 3) return error = "refute needs THREAT[,REPLY,THREAT2]", false;
          ThreatList threats{static_cast<int>(parts.size()), {kNoMove, kNoMove, kNoMove}};
          // The reply is the side's own move after the opponent's threat, so
          // each word is read with its mover to move.
          EnginePosition mover = pos;
          for (size_t i = 0; i < parts.size(); ++i) {
            mover.teban = static_cast<int8_t>(i == 1 ? pos.teban : pos.teban ^ 1);
            EngineMove m{};
            if (parts[i] == "pass") continue;
            if (!EngineMoveFromUsi(mover, parts[i], m)) return error = "not a move here: " + parts[i], false;
            threats.moves[i] = PackMove(m);
          }
          return Written(area, GenRefuteMoves(pos, threats, o.ply, o.ply + o.depth, area)), true;
        }}},
      {"special",
       {MoveCategoryName(MoveCategory::SPECIAL),
        [](const EnginePosition& pos, const Options& o, std::vector<EngineMove>& area, std::string&) {
          return Written(area, GenSpecialMoves(pos, PlayedBack(o, 2), PlayedBack(o, 1), o.ply, area)), true;
        }}},
      {"aki",
       {MoveCategoryName(MoveCategory::AKI),
        [](const EnginePosition& pos, const Options& o, std::vector<EngineMove>& area, std::string&) {
          return Written(area, GenAkiMoves(pos, nullptr, o.depth, area)), true;
        }}},
      {"offense",
       {MoveCategoryName(MoveCategory::OFFENSE),
        [](const EnginePosition& pos, const Options& o, std::vector<EngineMove>& area, std::string&) {
          return Written(area, GenOffenseMoves(pos, nullptr, PlayedBack(o, 1), o.depth, area)), true;
        }}},
      {"escape",
       {"-",
        [](const EnginePosition& pos, const Options& o, std::vector<EngineMove>& area, std::string& error) {
          int x = 0, y = 0;
          if (!SquareArg(o, x, y, error)) return false;
          return Written(area, GenEscapeMoves(pos, x, y, o.depth, o.firstSafe, 0, 0, area)), true;
        }}},
      {"defend",
       {"-",
        [](const EnginePosition& pos, const Options& o, std::vector<EngineMove>& area, std::string& error) {
          int x = 0, y = 0;
          if (!SquareArg(o, x, y, error)) return false;
          return Written(area, GenDefendMoves(pos, x, y, o.depth, o.firstSafe, area)), true;
        }}},
  };
  return stages;
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
  const auto number = [&](int& i, int low, int high, int& out) {
    if (++i == argc || !NumberIn(argv[i], low, high, out)) {
      error = std::string(argv[i - 1]) + " needs a number from " + std::to_string(low) + " to " + std::to_string(high);
      return false;
    }
    return true;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--sfen" || a == "--moves") {
      if (++i == argc) return error = a + " needs a value", false;
      (a == "--sfen" ? o.sfen : o.moves) = argv[i];
    } else if (a == "--phase") {
      if (!number(i, 0, 2, o.phase)) return false;
    } else if (a == "--depth") {
      if (!number(i, -20, 40, o.depth)) return false;
    } else if (a == "--ply") {
      if (!number(i, 0, 60, o.ply)) return false;
    } else if (a == "--qdepth") {
      if (!number(i, 0, 20, o.qdepth)) return false;
    } else if (a == "--first-safe") {
      o.firstSafe = true;
    } else if (!a.empty() && a[0] == '-') {
      return error = "unknown option " + a, false;
    } else if (o.stage.empty()) {
      o.stage = a;
    } else if (o.arg.empty()) {
      o.arg = a;
    } else {
      return error = "too many arguments", false;
    }
  }
  if (o.stage.empty()) return error = "STAGE missing", false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::string error;
  if (!ParseOptions(argc, argv, o, error)) return Usage(error);
  const auto stage = Stages().find(o.stage);
  if (stage == Stages().end()) return Usage("unknown stage " + o.stage);

  // Mate-problem boards are generated for too: either side may lack a king.
  Kyokumen k;
  if (!devkit::ParseLegalSfen(o.sfen, k, KingRule::kEitherMayLack, &error)) return Usage("bad SFEN: " + error);
  uint8_t board[kEngineBanSize];
  k.ToEngineBan(board);
  EnginePosition pos;
  if (SetupEnginePosition(pos, board, k.teban) != 0) return Usage("the engine refuses this position");
  ResetAttackChanges();
  if (!o.moves.empty()) {
    for (const std::string& text : SplitCommas(o.moves)) {
      EngineMove m{};
      Sashite s;
      if (!EngineMoveFromUsi(pos, text, m) || !devkit::ParseUsiMove(k, text, s) || k.Move(s) == 0) {
        return Usage("not a move here: " + text);
      }
      if (const std::string fault = PositionFault(k, KingRule::kEitherMayLack); !fault.empty()) {
        return Usage("after " + text + ": " + fault);
      }
      MakeMove(pos, m, true);
      m.prev = m.next = nullptr;
      o.played.push_back(m);
    }
  }
  GamePhase = o.phase;
  if (o.phase > 0) SelectKingTables(o.phase);

  std::vector<EngineMove> area(kArea);
  if (!stage->second.second(pos, o, area, error)) return Usage(error);
  for (const EngineMove& m : area) std::printf("%s %s\n", UsiOf(m).c_str(), stage->second.first);
  return 0;
}
