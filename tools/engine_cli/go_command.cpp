/*
 * Reads one position and its thinking options, lets the engine think once and prints the best
 * move. The arguments are checked before the thread starts; the engine calls then run as one job
 * in a fixed order, from opening the engine to leaving the game.
 */
#include <cstdio>

#include "tools/engine_cli/cli_position.h"
#include "tools/engine_cli/commands.h"
#include "tools/engine_cli/engine_client.h"
#include "tools/engine_cli/engine_thread.h"
#include "tools/engine_cli/think_output.h"

namespace cli {

int GoCommand(const Context& c, Args& args) {
  std::string sfen;
  std::vector<std::string> moves;
  ThinkOptions o;
  while (!args.Done()) {
    const std::string arg = args.Next();
    if (arg == "--sfen") {
      // A missing value becomes empty text here, and the error test at the end of the loop body
      // reports it.
      sfen = args.Value(arg).value_or("");
    } else if (arg == "--moves") {
      moves = args.Words();
    } else if (!ReadThinkOption(arg, args, o)) {
      return Usage("go: unknown option " + arg);
    }
    if (!args.error().empty()) return Usage("go: " + args.error());
  }
  if (sfen.empty()) return Usage("go: --sfen missing");
  GamePosition p;
  std::string error;
  if (!ParsePosition(sfen, moves, p, error)) return Usage("go: " + error);

  EngineThread thread;
  EngineClient client(c.folder);
  EngineAnswer answer;
  thread.Run([&] {
    EngineClient::OpenEngine(c.seed);
    client.NewGame(p.start, o.book ? o.level : -1);
    // This must follow NewGame, which sets the start position with no moves.
    client.SetPosition(p.start, p.moves);
    PrintIterations();
    answer = client.Think(o);
    computer_game_exit();
  });
  if (answer.code == kChubanNoTables) ReportNoTables(client);
  PrintBestMove(answer);
  return answer.code == kChubanNoTables ? 1 : 0;
}

}  // namespace cli
