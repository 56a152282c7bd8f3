// tsume_bench [--solver ktsume|reply] [--ms T] [--mb M] FILE: solves every
// mate problem of FILE with one of the engine's mate solvers (the side to move
// attacks), checks each proof line by the application's rules and prints
// "<line> ok|wrong|timeout|nomate <plies> <ms> ms <moves>" per problem and
// "solved A/B, wrong W, total T ms" at the end.
//
// FILE holds one SFEN a line with its move number, optionally followed by the
// known mate length in plies (0: no mate); "#" starts a comment. A position
// that breaks the game's rules (the attacker may lack a king), a FILE without
// problems and a table larger than the machine takes are refused (status 2);
// a table that cannot be allocated ends the run (status 1).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/interface/board_conversion.h"
#include "engine/interface/engine_interface.h"
#include "platform/clock.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"
#include "tools/mate_line_check.h"
#include "tools/mate_solvers.h"

namespace {

struct Problem {
  int lineNumber;
  std::string sfen;
  int known;  // -1 unknown
};

struct Options {
  std::string solver = "ktsume";
  int ms = 1000;
  int mb = 64;
  std::string file;
};

int Usage(const std::string& message) {
  std::fprintf(stderr, "tsume_bench: %s\nusage: tsume_bench [--solver ktsume|reply] [--ms T] [--mb M] FILE\n",
               message.c_str());
  return 2;
}

bool ReadNumber(const char* text, int low, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (*end != '\0' || v < low || v > 100000000) return false;
  out = static_cast<int>(v);
  return true;
}

bool ParseProblemLine(const std::string& raw, int lineNumber, std::vector<Problem>& out, std::string& error) {
  const std::string text = raw.substr(0, raw.find('#'));
  std::istringstream in(text);
  std::vector<std::string> fields;
  for (std::string f; in >> f;) fields.push_back(f);
  if (fields.empty()) return true;
  if (fields.size() != 4 && fields.size() != 5) {
    error = "line " + std::to_string(lineNumber) + ": expected an SFEN with its move number and a length";
    return false;
  }
  Problem p{lineNumber, fields[0] + " " + fields[1] + " " + fields[2] + " " + fields[3], -1};
  if (fields.size() == 5 && !ReadNumber(fields[4].c_str(), 0, p.known)) {
    error = "line " + std::to_string(lineNumber) + ": bad mate length " + fields[4];
    return false;
  }
  out.push_back(p);
  return true;
}

std::string UsiLine(const std::vector<Sashite>& line) {
  std::string text;
  for (const Sashite& s : line) text += (text.empty() ? "" : " ") + devkit::FormatUsiMove(s);
  return text;
}

// The verdict word of one solved problem, judged against the known length.
const char* Judge(const Options& o, const Problem& p, const MateSolution& s, const mate_check::Verdict& v) {
  switch (s.outcome) {
    case MateOutcome::kTimeout: return "timeout";
    case MateOutcome::kNoMate: return p.known > 0 ? "nomate" : "ok";
    case MateOutcome::kMate: break;
  }
  if (!v.valid || p.known == 0) return "wrong";
  const int plies = static_cast<int>(s.line.size());
  // The reply solver promises the shortest mate; ktsume any proven mate.
  if (p.known > 0 && (o.solver == "reply" ? plies != p.known : plies < p.known)) return "wrong";
  return "ok";
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--solver" || arg == "--ms" || arg == "--mb") {
      if (++i == argc) return Usage(arg + " needs a value");
      if (arg == "--solver") {
        o.solver = argv[i];
        if (o.solver != "ktsume" && o.solver != "reply") return Usage("unknown solver " + o.solver);
      } else if (!ReadNumber(argv[i], 1, arg == "--ms" ? o.ms : o.mb)) {
        return Usage("bad value for " + arg);
      }
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage("unknown option " + arg);
    } else if (o.file.empty()) {
      o.file = arg;
    } else {
      return Usage("more than one FILE given");
    }
  }
  if (o.file.empty()) return Usage("FILE missing");
  if (o.mb > MaxKTsumeTableMegabytes()) {
    return Usage("--mb " + std::to_string(o.mb) + " is a larger table than this machine takes (at most " +
                 std::to_string(MaxKTsumeTableMegabytes()) + " MB)");
  }
  if (std::filesystem::is_directory(o.file)) return Usage(o.file + " is a folder, not a problem file");
  std::ifstream in(o.file);
  if (!in) return Usage("cannot read " + o.file);

  std::vector<Problem> problems;
  std::string error;
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    if (!ParseProblemLine(line, ++lineNumber, problems, error)) return Usage(error);
  }
  if (in.bad()) return Usage("cannot read " + o.file);
  if (problems.empty()) return Usage("no problems in " + o.file);

  int solved = 0, wrong = 0;
  uint32_t total = 0;
  for (const Problem& p : problems) {
    Kyokumen k;
    if (!devkit::ParseLegalSfen(p.sfen, k, KingRule::kMoverMayLack, &error)) {
      return Usage("line " + std::to_string(p.lineNumber) + ": " + error);
    }
    uint8_t board[kEngineBanSize];
    k.ToEngineBan(board);
    EnginePosition pos;
    if (SetupEnginePosition(pos, board, k.teban) != 0) {
      return Usage("line " + std::to_string(p.lineNumber) + ": the engine refuses the position");
    }
    const uint32_t start = TimeGetTime();
    const MateSolution s = o.solver == "reply" ? SolveWithReplySolver(pos, o.ms) : SolveWithKtsume(pos, o.ms, o.mb);
    if (s.outcome == MateOutcome::kRefused) {
      std::fprintf(stderr, "tsume_bench: line %d: the solver could not run (no memory for a %d MB table)\n",
                   p.lineNumber, o.mb);
      return 1;
    }
    const uint32_t ms = TimeGetTime() - start;
    total += ms;
    const std::vector<Sashite> line = mate_check::RecordLine(pos, s.line);
    const mate_check::Verdict v =
        s.outcome == MateOutcome::kMate ? mate_check::CheckMateLine(k, line) : mate_check::Verdict{true, ""};
    const std::string word = Judge(o, p, s, v);
    solved += word == "ok";
    wrong += word == "wrong";
    std::printf("%d %s %zu %u ms %s%s%s\n", p.lineNumber, word.c_str(), line.size(), ms, UsiLine(line).c_str(),
                v.valid ? "" : "  # ", v.reason.c_str());
  }
  std::printf("solved %d/%zu, wrong %d, total %u ms\n", solved, problems.size(), wrong, total);
  return wrong == 0 ? 0 : 1;
}
