/*
 * Answers two questions about a position given as SFEN: whether there is a mate, and what to reply
 * with a given number of moves left. Both commands read their options through ReadPosition, make
 * their engine calls in one job and print afterwards. The mate solver is called in steps through
 * the request's answer field: -2 for the search, then 0 and up for the moves of the line, and -1
 * last.
 */
#include <cstdio>
#include <limits>

#include "tools/engine_cli/cli_position.h"
#include "tools/engine_cli/commands.h"
#include "tools/engine_cli/engine_client.h"
#include "tools/engine_cli/engine_thread.h"

namespace cli {

namespace {

// The proof line fetched answer by answer, each drop from the hand of the
// side that plays it.
std::string FetchLine(ComputerRequest& r, Kyokumen board, int length) {
  std::string line;
  for (int i = 0; i < length; ++i) {
    r.answer = i;
    r.teban = board.teban;
    // A failed fetch ends the line early, so the text can hold fewer moves than the length printed
    // before it.
    if (computer_ktsume(r) != 0) break;
    Sashite s = r.result;
    if (!board.CompleteSashite(s)) break;
    line += " " + Usi(s);
    board.Move(s);
  }
  return line;
}

// The mate problem's position: the attacker of `mate` is to move, and
// `tsume-reply` plays either side; only the attacker may lack a king.
bool ReadPosition(const std::string& command, KingRule kings, Args& args, GamePosition& p, int& ms, int& mb, int& left,
                  int& status) {
  std::string sfen;
  while (!args.Done()) {
    const std::string arg = args.Next();
    if (arg == "--sfen") sfen = args.Value(arg).value_or("");
    else if (arg == "--ms") ms = args.NumberValue(arg, 1, 100000000).value_or(ms);
    else if (arg == "--mb") mb = args.NumberValue(arg, 1, std::numeric_limits<int>::max()).value_or(mb);
    else if (arg == "--moves-left") left = args.NumberValue(arg, 1, 199).value_or(left);
    else {
      status = Usage(command + ": unknown option " + arg);
      return false;
    }
    if (!args.error().empty()) {
      status = Usage(command + ": " + args.error());
      return false;
    }
  }
  std::string error;
  // Only one reason is reported: the table size first, then a missing SFEN, then whatever
  // ParsePosition finds.
  if (mb > MaxKTsumeTableMegabytes()) {
    error = "--mb " + std::to_string(mb) + " is a larger table than this machine takes (at most " +
            std::to_string(MaxKTsumeTableMegabytes()) + " MB)";
  } else if (sfen.empty()) {
    error = "--sfen missing";
  } else {
    // The return value can be dropped because every failure in ParsePosition also sets error,
    // which is tested below.
    ParsePosition(sfen, {}, p, error, kings);
  }
  if (!error.empty()) status = Usage(command + ": " + error);
  return error.empty();
}

}  // namespace

int MateCommand(const Context& c, Args& args) {
  GamePosition p;
  int ms = 10000, mb = 64, left = 0, status = 0;
  if (!ReadPosition("mate", KingRule::kMoverMayLack, args, p, ms, mb, left, status)) return status;
  EngineThread thread;
  std::string output;
  int result = 0;
  thread.Run([&] {
    EngineClient client(c.folder);
    EngineClient::OpenEngine(c.seed);
    client.NewGame(p.start, -1);
    ComputerRequest r;
    // This request is filled by hand because the solver reads the fields differently: tesuu
    // carries the table size in megabytes, and mochi the time limit, so the default 10000 ms goes
    // in as 1000.
    r.mochi = ms / 10;
    r.tesuu = mb;
    r.teban = p.start.teban;
    r.answer = -2;
    p.start.ToEngineBan(r.board);
    result = computer_ktsume(r);
    // A positive result is the length of the line: 3 gives "mate 3" followed by up to three moves.
    // The text chosen for a failed run is not printed, since the check after the job returns
    // first.
    if (result > 0) output = "mate " + std::to_string(result) + FetchLine(r, p.start, result);
    else output = result == 0 ? "nomate" : result == -1 ? "timeout" : "undecided";
    // This call is made whatever the search gave, and only after FetchLine has read the line.
    r.answer = -1;
    computer_ktsume(r);
    computer_game_exit();
  });
  if (result == kKTsumeAnswerFailed) {
    std::fprintf(stderr, "engine-cli: mate: the solver could not run (no memory for a %d MB table)\n", mb);
    return 1;
  }
  std::printf("%s\n", output.c_str());
  return 0;
}

int TsumeReplyCommand(const Context& c, Args& args) {
  GamePosition p;
  int ms = 0, mb = 0, left = -1, status = 0;
  if (!ReadPosition("tsume-reply", KingRule::kEitherMayLack, args, p, ms, mb, left, status)) return status;
  // --moves-left takes 1 to 199, so a negative value can only mean that the option was absent.
  if (left < 0) return Usage("tsume-reply: --moves-left missing");
  EngineThread thread;
  EngineAnswer answer;
  thread.Run([&] {
    EngineClient client(c.folder);
    EngineClient::OpenEngine(c.seed);
    client.NewGame(p.start, -1);
    ComputerRequest r;
    client.FillRequest(r, ThinkOptions{}, false);
    // FillRequest has put the number of moves played here, which is 0 for a bare position. The
    // reply search gets the moves left instead, so this line must come after it.
    r.tesuu = left;
    // Answer completes the move on the client's board, which NewGame has set to p.start.
    answer = client.Answer(r, computer_tsume_reply(r));
    computer_game_exit();
  });
  if (answer.code == kChubanMove) std::printf("bestmove %s\n", Usi(answer.move).c_str());
  else std::printf("bestmove none\n");
  return 0;
}

}  // namespace cli
