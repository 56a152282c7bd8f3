/*
 * Plays one game of the engine against itself, prints it and saves it on request. One EngineClient
 * plays both sides: the level of the side to move is set before each move, and the client gets the
 * whole move list again after it. PlayGame keeps the board of every position for the repetition
 * test, and collects the moves, the engine's values and the result code in SelfplayGame. The game
 * runs as one job on the engine thread; printing and saving wait for its end.
 */
#include <array>
#include <cstdio>

#include "engine/mate/ktsume.h"
#include "platform/clock.h"
#include "platform/text_encoding.h"
#include "record/kif_special_word.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"
#include "tools/engine_cli/cli_position.h"
#include "tools/engine_cli/commands.h"
#include "tools/engine_cli/engine_client.h"
#include "tools/engine_cli/engine_thread.h"
#include "tools/engine_cli/selfplay_record.h"
#include "tools/engine_cli/think_output.h"

namespace cli {

namespace {

// About what the mate solver searches in 10 ms.
constexpr int kNodesPerTimeUnit = 1000;

struct SelfplayOptions {
  // Indexed by the side to move; -1 means that --levels was not given.
  std::array<int, 2> levels{-1, -1};
  int byoyomiMs = 200;
  int handicap = teaiwari::kHirate;
  int maxPlies = 320;
  bool book = true;
  bool nodeClock = false;  // the mate tests' budgets counted in nodes
  std::string out;         // the record file to save the game to; none when empty
};

bool ReadLevels(const std::string& text, std::array<int, 2>& levels) {
  // "3,5" gives levels 3 and 5. A second comma stays in the right-hand part, where Number refuses
  // it.
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  const std::optional<int> a = Number(text.substr(0, comma), 0, 5);
  const std::optional<int> b = Number(text.substr(comma + 1), 0, 5);
  if (!a || !b) return false;
  levels = {*a, *b};
  return true;
}

// Repetition at the last of the boards, by the application's rule: the
// fourth occurrence of a position, with a perpetual check told apart.
int RepetitionKind(const std::vector<Kyokumen>& boards) {
  const Kyokumen& now = boards.back();
  // One flag for each side: -1 until a board with that side to move is seen, 1 while it was in
  // check on all of them, and 0 for good once it was not.
  std::array<int, 2> alwaysInCheck{-1, -1};
  alwaysInCheck[now.teban] = now.IsOute(now.teban) ? 1 : 0;
  int occurrences = 0;
  // Walks back from the board before the last. The index is tested and then lowered, so board 0 is
  // still examined, and a list of one board ends the loop at once.
  for (size_t i = boards.size() - 1; i-- > 0;) {
    const Kyokumen& b = boards[i];
    int& flag = alwaysInCheck[b.teban];
    if (flag != 0) flag = b.IsOute(b.teban) ? 1 : 0;
    // The last board is itself the fourth occurrence, so three earlier matches are enough. In a
    // cycle of four plies, board 12 matches boards 8, 4 and 0, and the walk gets past this line at
    // board 0. The flag is updated first so that the matching board counts as well.
    if (!b.Equals(now) || ++occurrences < 3) continue;
    if (alwaysInCheck[0] == 1) return kSashiteSennichiteGote;
    if (alwaysInCheck[1] == 1) return kSashiteSennichiteSente;
    return kSashiteSennichite;
  }
  return 0;
}

// Plays the game; false when the engine answered with a move the rules refuse
// or could not read its tables.
bool PlayGame(EngineClient& client, const Kyokumen& start, const SelfplayOptions& o, SelfplayGame& game) {
  // The start position counts as an occurrence too, so boards is always one longer than moves.
  std::vector<Kyokumen> boards{start};
  std::vector<Sashite> moves;
  ThinkOptions think;
  think.byoyomiMs = o.byoyomiMs;
  while (static_cast<int>(moves.size()) < o.maxPlies) {
    // This refers to the client's own board, which SetPosition changes below; the code after that
    // call asks the client again.
    const Kyokumen& board = client.Board();
    think.level = o.levels[board.teban];
    const uint32_t thinkStart = TimeGetTime();
    const EngineAnswer a = client.Think(think);
    // Whole seconds, rounded down: a think of 1999 ms is stored as 1.
    const int seconds = static_cast<int>((TimeGetTime() - thinkStart) / 1000);
    if (a.code == kChubanWinClaim) {
      game.result = kSashiteKachi;
      return true;
    }
    if (a.code == kChubanNoTables) {
      ReportNoTables(client);
      return false;
    }
    // Every other code without a move counts as resigning. That includes kChubanNoMove, which
    // Answer also gives for a move it could not complete.
    if (a.code != kChubanMove) {
      game.result = kSashiteToryo;
      return true;
    }
    if (!devkit::IsLegal(board, a.move)) {
      std::fprintf(stderr, "engine-cli: illegal move %s at ply %zu\n", Usi(a.move).c_str(), moves.size() + 1);
      // The refused move is not added to the game, so the printed moves end just before it.
      game.result = kSashiteHansokuMake;
      return false;
    }
    moves.push_back(a.move);
    game.moves.push_back({a.move, a.info, seconds});
    client.SetPosition(start, moves);
    boards.push_back(client.Board());
    // The side tested here is the one now to move, after the move just played.
    if (!client.Board().HasLegalSashite()) {
      game.result = kSashiteTsumi;
      return true;
    }
    if (const int kind = RepetitionKind(boards)) {
      game.result = kind;
      return true;
    }
  }
  // Only the ply limit leads here, and a game cut off this way still counts as a success.
  game.result = kSashiteJishogi;
  return true;
}

void PrintGame(const Kyokumen& start, const SelfplayGame& game) {
  std::string moves, scores, phases;
  for (const PlayedMove& m : game.moves) {
    moves += " " + Usi(m.move);
    scores += " " + std::to_string(m.info.value);
    phases += " " + std::to_string(m.info.phase);
  }
  // The three lists have one entry for each move in playing order, so the third score and the
  // third phase belong to the third move.
  std::printf("start %s\nmoves%s\nscores%s\nphases%s\nresult %d %s plies %zu\n", devkit::ToSfen(start).c_str(),
              moves.c_str(), scores.c_str(), phases.c_str(), game.result,
              Cp932ToUtf8(KifSpecialWord(game.result)).c_str(), game.moves.size());
}

}  // namespace

int SelfplayCommand(const Context& c, Args& args) {
  SelfplayOptions o;
  while (!args.Done()) {
    const std::string arg = args.Next();
    if (arg == "--levels") {
      const std::string text = args.Value(arg).value_or("");
      if (!ReadLevels(text, o.levels)) return Usage("selfplay: bad value for --levels: " + text);
    } else if (arg == "--byoyomi-ms") {
      o.byoyomiMs = args.NumberValue(arg, 1, 100000000).value_or(o.byoyomiMs);
    } else if (arg == "--max-plies") {
      o.maxPlies = args.NumberValue(arg, 1, 10000).value_or(o.maxPlies);
    } else if (arg == "--handicap") {
      const std::string name = args.Value(arg).value_or("");
      o.handicap = teaiwari::FromName(Utf8ToCp932(name).c_str());
      if (o.handicap < 0 || o.handicap == teaiwari::kTsumeShogi || o.handicap == teaiwari::kSonota) {
        return Usage("selfplay: unknown handicap " + name);
      }
    } else if (arg == "--no-book") {
      o.book = false;
    } else if (arg == "--node-clock") {
      o.nodeClock = true;
    } else if (arg == "--out") {
      o.out = args.Value(arg).value_or("");
    } else {
      return Usage("selfplay: unknown option " + arg);
    }
    if (!args.error().empty()) return Usage("selfplay: " + args.error());
  }
  // Testing one level is enough, because ReadLevels sets both or neither.
  if (o.levels[0] < 0) return Usage("selfplay: --levels missing");

  Kyokumen start;
  start.Init(o.handicap);
  SelfplayGame game;
  bool legal = true;
  EngineThread thread;
  thread.Run([&] {
    // With the depth of each level and time to spare, only the mate tests'
    // budgets still read the clock; counted in nodes, a seed fixes the game.
    SetKTsumeNodeClock(o.nodeClock ? kNodesPerTimeUnit : 0);
    EngineClient client(c.folder);
    EngineClient::OpenEngine(c.seed);
    // One book serves the whole game, chosen by the first level: --levels 2,4 opens the book of
    // level 2 for both sides.
    client.NewGame(start, o.book ? o.levels[0] : -1);
    legal = PlayGame(client, start, o, game);
    computer_game_exit();
  });
  // The game is printed, and saved if asked, even when PlayGame returned false, so the moves up to
  // the failure can be seen. The exit status still tells of it.
  PrintGame(start, game);
  std::string error;
  if (!o.out.empty() && !SaveSelfplayGame(o.out, o.handicap, o.levels, game, error)) {
    std::fprintf(stderr, "engine-cli: %s: %s\n", o.out.c_str(), error.c_str());
    return 1;
  }
  return legal ? 0 : 1;
}

}  // namespace cli
