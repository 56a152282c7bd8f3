#include <array>
#include <cstdio>

#include "platform/text_encoding.h"
#include "record/kif_special_word.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"
#include "tools/engine_cli/cli_position.h"
#include "tools/engine_cli/commands.h"
#include "tools/engine_cli/engine_client.h"
#include "tools/engine_cli/engine_thread.h"

namespace cli {

namespace {

struct SelfplayOptions {
  std::array<int, 2> levels{-1, -1};
  int byoyomiMs = 200;
  int handicap = teaiwari::kHirate;
  int maxPlies = 320;
  bool book = true;
};

bool ReadLevels(const std::string& text, std::array<int, 2>& levels) {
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
  std::array<int, 2> alwaysInCheck{-1, -1};
  alwaysInCheck[now.teban] = now.IsOute(now.teban) ? 1 : 0;
  int occurrences = 0;
  for (size_t i = boards.size() - 1; i-- > 0;) {
    const Kyokumen& b = boards[i];
    int& flag = alwaysInCheck[b.teban];
    if (flag != 0) flag = b.IsOute(b.teban) ? 1 : 0;
    if (!b.Equals(now) || ++occurrences < 3) continue;
    if (alwaysInCheck[0] == 1) return kSashiteSennichiteGote;
    if (alwaysInCheck[1] == 1) return kSashiteSennichiteSente;
    return kSashiteSennichite;
  }
  return 0;
}

struct GameRecord {
  std::vector<Sashite> moves;
  std::vector<int> phases;
  int result = kSashiteChudan;
};

// Plays the game; false when the engine answered with a move the rules refuse.
bool PlayGame(EngineClient& client, const Kyokumen& start, const SelfplayOptions& o, GameRecord& game) {
  std::vector<Kyokumen> boards{start};
  ThinkOptions think;
  think.byoyomiMs = o.byoyomiMs;
  while (static_cast<int>(game.moves.size()) < o.maxPlies) {
    const Kyokumen& board = client.Board();
    think.level = o.levels[board.teban];
    const EngineAnswer a = client.Think(think);
    if (a.code == kChubanWinClaim) {
      game.result = kSashiteKachi;
      return true;
    }
    if (a.code != kChubanMove) {
      game.result = kSashiteToryo;
      return true;
    }
    if (!devkit::IsLegal(board, a.move)) {
      std::fprintf(stderr, "engine-cli: illegal move %s at ply %zu\n", Usi(a.move).c_str(), game.moves.size() + 1);
      game.moves.push_back(a.move);
      game.result = kSashiteHansokuMake;
      return false;
    }
    game.moves.push_back(a.move);
    game.phases.push_back(a.info.phase);
    client.SetPosition(start, game.moves);
    boards.push_back(client.Board());
    if (!client.Board().HasLegalSashite()) {
      game.result = kSashiteTsumi;
      return true;
    }
    if (const int kind = RepetitionKind(boards)) {
      game.result = kind;
      return true;
    }
  }
  game.result = kSashiteJishogi;
  return true;
}

void PrintGame(const Kyokumen& start, const GameRecord& game) {
  std::string moves, phases;
  for (const Sashite& s : game.moves) moves += " " + Usi(s);
  for (int p : game.phases) phases += " " + std::to_string(p);
  std::printf("start %s\nmoves%s\nphases%s\nresult %d %s plies %zu\n", devkit::ToSfen(start).c_str(), moves.c_str(),
              phases.c_str(), game.result, Cp932ToUtf8(KifSpecialWord(game.result)).c_str(), game.moves.size());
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
    } else {
      return Usage("selfplay: unknown option " + arg);
    }
    if (!args.error().empty()) return Usage("selfplay: " + args.error());
  }
  if (o.levels[0] < 0) return Usage("selfplay: --levels missing");

  Kyokumen start;
  start.Init(o.handicap);
  GameRecord game;
  bool legal = true;
  EngineThread thread;
  thread.Run([&] {
    EngineClient client(c.folder);
    EngineClient::OpenEngine(c.seed);
    client.NewGame(start, o.book ? o.levels[0] : -1);
    legal = PlayGame(client, start, o, game);
    computer_game_exit();
  });
  PrintGame(start, game);
  return legal ? 0 : 1;
}

}  // namespace cli
