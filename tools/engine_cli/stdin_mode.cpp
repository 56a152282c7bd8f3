#include <cstdio>
#include <iostream>
#include <mutex>
#include <sstream>

#include "engine/interface/engine_state.h"
#include "tools/engine_cli/cli_position.h"
#include "tools/engine_cli/commands.h"
#include "tools/engine_cli/engine_thread.h"
#include "tools/engine_cli/think_output.h"

namespace cli {

namespace {

// One engine session driven line by line; the engine works on its own
// thread while this one reads on, so stop and ponderhit arrive from outside
// the search as they do in the application.
class Session {
 public:
  explicit Session(const Context& c) : context_(c), client_(c.folder) {
    thread_.Run([this] { EngineClient::OpenEngine(context_.seed); });
    PrintIterations();
  }
  ~Session() {
    computer_stop();
    thread_.Run([] { computer_game_exit(); });
  }

  // False at "quit".
  bool Command(const std::string& line);
  // Waits until the engine has answered everything asked.
  void Drain() { thread_.Drain(); }

 private:
  void Position(std::istringstream& in);
  bool ReadOptions(std::istringstream& in, ThinkOptions& o);
  // False when a search is running.
  bool Think(const ThinkOptions& o, bool ponder);
  void PonderHit();
  void Stop();
  void EnsureGame(const ThinkOptions& o);

  Context context_;
  EngineThread thread_;
  EngineClient client_;
  GamePosition position_;
  bool positionSet_ = false;
  bool gameReady_ = false;
  // The running or finished ponder, under EngineLock.
  ComputerRequest ponderRequest_;
  ThinkOptions ponderOptions_;
  int ponderTesuu_ = 0;
  EngineAnswer waiting_;
};

void Session::Position(std::istringstream& in) {
  std::string word, sfen;
  in >> word;
  if (word == "startpos") {
    sfen = "startpos";
  } else if (word == "sfen") {
    for (int i = 0; i < 4 && in >> word; ++i) sfen += (i ? " " : "") + word;
  }
  std::vector<std::string> moves;
  if (in >> word && word == "moves") {
    while (in >> word) moves.push_back(word);
  }
  std::string error;
  thread_.Drain();
  if (sfen.empty() || !ParsePosition(sfen, moves, position_, error)) {
    std::printf("error %s\n", sfen.empty() ? "position needs startpos or sfen" : error.c_str());
    positionSet_ = false;
    return;
  }
  positionSet_ = true;
}

bool Session::ReadOptions(std::istringstream& in, ThinkOptions& o) {
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  Args args(words);
  while (!args.Done()) {
    const std::string arg = args.Next();
    if (!ReadThinkOption(arg, args, o)) {
      std::printf("error unknown option %s\n", arg.c_str());
      return false;
    }
    if (!args.error().empty()) {
      std::printf("error %s\n", args.error().c_str());
      return false;
    }
  }
  return true;
}

void Session::EnsureGame(const ThinkOptions& o) {
  if (!gameReady_) client_.NewGame(position_.start, o.book ? o.level : -1);
  gameReady_ = true;
  client_.SetPosition(position_.start, position_.moves);
}

// A search runs until it has answered; a second one is refused, not queued,
// as the answer of the first would otherwise be taken for it.
bool Session::Think(const ThinkOptions& o, bool ponder) {
  {
    // Requested here, as the application's bridge does, so that a stop or a
    // hit sent before the engine takes the job up still finds it.
    std::lock_guard<std::mutex> lock(EngineLock);
    const int word = EngineStateWord.load();
    if (word != kEngineIdle && word != kEnginePonderDone) return false;
    EngineStateWord.store(ponder ? kPonderRequested : kThinkRequested);
    ponderOptions_ = o;
    ponderTesuu_ = static_cast<int>(position_.moves.size());
  }
  thread_.Post([this, o, ponder] {
    EnsureGame(o);
    ComputerRequest r;
    client_.FillRequest(r, o, ponder);
    {
      std::lock_guard<std::mutex> lock(EngineLock);
      ponderRequest_ = r;
    }
    const EngineAnswer a = client_.Answer(r, computer_chuban(r));
    if (a.code == kChubanNoTables) ReportNoTables(client_);
    std::lock_guard<std::mutex> lock(EngineLock);
    const bool unconfirmed = (EngineStateWord.load() & kEngineModeMask) == kEnginePonder;
    if (unconfirmed && a.code == kChubanMove) {
      waiting_ = a;
      EngineStateWord.store(kEnginePonderDone);
      return;
    }
    PrintBestMove(a);
    EngineStateWord.store(kEngineIdle);
  });
  return true;
}

void Session::PonderHit() {
  std::lock_guard<std::mutex> lock(EngineLock);
  const int word = EngineStateWord.load();
  if (word == kEnginePonderDone) {
    PrintBestMove(waiting_);
    EngineStateWord.store(kEngineIdle);
  } else if ((word & kEngineModeMask) == kEnginePonder) {
    const ThinkOptions& o = ponderOptions_;
    computer_sakiyomi_continue(ponderRequest_, o.mainMs / 10, o.byoyomiMs / 10, 0, ponderTesuu_);
    EngineStateWord.store(kEngineThink | (word & kEnginePhaseMask));
  }
}

// A stopped ponder answers with what it has; one stopped before its search
// began answers nothing ("bestmove none").
void Session::Stop() {
  std::lock_guard<std::mutex> lock(EngineLock);
  computer_stop();
  const int word = EngineStateWord.load();
  if (word == kEnginePonderDone) PrintBestMove(waiting_);
  if ((word & kEngineModeMask) != kEngineThink) EngineStateWord.store(kEngineIdle);
}

bool Session::Command(const std::string& line) {
  std::istringstream in(line);
  std::string command;
  if (!(in >> command)) return true;
  if (command == "quit") return false;
  if (command == "position") {
    Position(in);
  } else if (command == "go" || command == "ponder") {
    ThinkOptions o;
    if (!ReadOptions(in, o)) return true;
    if (!positionSet_) {
      std::printf("error no position\n");
      return true;
    }
    if (!Think(o, command == "ponder")) std::printf("error a search is running; stop it first\n");
  } else if (command == "ponderhit") {
    PonderHit();
  } else if (command == "stop") {
    Stop();
  } else if (command == "wait") {
    thread_.Drain();
  } else {
    std::printf("error unknown command %s\n", command.c_str());
  }
  std::fflush(stdout);
  return true;
}

}  // namespace

int StdinMode(const Context& c) {
  Session session(c);
  for (std::string line; std::getline(std::cin, line);) {
    if (!session.Command(line)) return 0;
  }
  session.Drain();
  return 0;
}

}  // namespace cli
