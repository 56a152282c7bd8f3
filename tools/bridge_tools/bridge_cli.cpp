// bridge_cli: the engine thread driven through ComputerCall the way the
// board view drives it, over a session made from a record or an SFEN.
//
//   bridge_cli [--data DIR] think (--kifu FILE [--ply N] | --sfen SFEN) [--level 0-5]
//                                 [--main-ms T] [--byoyomi-ms T] [--ext N]
//   bridge_cli [--data DIR] ponder (--kifu FILE | --sfen SFEN) --human USI [--after-ms T]
//   bridge_cli [--data DIR] mate --sfen SFEN [--side 0|1] [--mb M] [--ms T]
//   bridge_cli [--data DIR] speed
// --seed N seeds the engine's random generator, so that a run repeats.
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/computer_call.h"
#include "engine/position/position_key.h"
#include "platform/message_sink.h"
#include "platform/text_encoding.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"
#include "tools/bridge_tools/bridge_session.h"
#include "tools/bridge_tools/tool_options.h"
#include "tools/devkit/usi_move.h"

namespace {

using Clock = std::chrono::steady_clock;
using tool_options::CommandLine;

constexpr char kTool[] = "bridge_cli";
constexpr char kUsage[] =
    "usage: bridge_cli [--data DIR] COMMAND\n"
    "  think (--kifu FILE [--ply N] | --sfen SFEN) [--level 0-5] [--main-ms T] [--byoyomi-ms T] [--ext N]\n"
    "  ponder (--kifu FILE | --sfen SFEN) --human USI [--after-ms T]\n"
    "  mate --sfen SFEN [--side 0|1] [--mb M] [--ms T]\n"
    "  speed\n"
    "options: --seed N repeats the engine's random choices";
// No answer comes later than this: the engine's longest think and more.
constexpr auto kAnswerWait = std::chrono::minutes(30);
// An answer that would come twice comes within this after the first.
constexpr auto kSecondAnswerWait = std::chrono::seconds(2);

// Returns Fail's result, so that a command can report a fault and hand back its exit code in one
// statement.
int Usage(const std::string& message) { return tool_options::Fail(kTool, message + "\n" + kUsage); }

// The window of the tool: the answers arrive here, the message boxes the
// thread asks for are printed on the way.
class Window {
 public:
  // Waits in slices of at most 50 ms, so that notices are printed during a long think and not only
  // after it. A timeout of 120 ms takes slices of about 50, 50 and 20. The answers are tried once
  // more when the time is up, before nothing is returned.
  std::optional<PostedMessage> Wait(std::chrono::milliseconds timeout) {
    const auto until = Clock::now() + timeout;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
      // Takes all waiting notices before blocking again. lParam carries a pointer to CP932 text,
      // converted here for the terminal.
      while (auto notice = notices.TryTake()) {
        std::fprintf(stderr, "%s: message: %s\n", kTool,
                     Cp932ToUtf8(reinterpret_cast<const char*>(notice->lParam)).c_str());
      }
      if (auto message = answers.Take(std::min(left, std::chrono::milliseconds(50)))) return message;
      if (left.count() <= 0) return std::nullopt;
    }
  }

  // Two queues keep the kinds apart: Wait returns messages from this one alone, so a notice can't
  // pass for an answer.
  MessageQueue answers;
  MessageQueue notices;
};

// What every command is run with.
struct Setup {
  std::string folder;  // the install folder, system form
  // Empty when --seed was not given, which differs from a seed of 0.
  std::optional<long long> seed;
};

// The engine thread with the engine's generator seeded when asked.
class Engine {
 public:
  Engine(MessageSink& notices, const Setup& setup) : call(notices) {
    // The thread has opened the engine and waits; the generator is ours now.
    if (setup.seed) SetRandomSeed(static_cast<uint32_t>(*setup.seed));
  }
  ComputerCall call;
};

// TimesOf fills this by position and all fields are int, so a change in their order would swap
// values without a compile error.
struct ThinkTimes {
  int level = 3;
  int mochi = 0;  // 10 ms units
  int byou = 0;
  int kouryo = 0;
};

std::unique_ptr<KifuSession> SessionOf(const CommandLine& line, bool plyAllowed, std::string& error) {
  const bool kifu = line.options.count("kifu") != 0;
  // Equal flags mean that both options were given or neither; exactly one is needed.
  if (kifu == (line.options.count("sfen") != 0)) {
    error = "give one of --kifu and --sfen";
    return nullptr;
  }
  if (!kifu) return bridge_session::FromSfen(line.options.at("sfen"), error);
  if (!plyAllowed && line.options.count("ply") != 0) {
    error = "--ply belongs to think";
    return nullptr;
  }
  // The default of -1 lies outside the accepted 0 to 100000, so a missing --ply can be told from
  // --ply 0.
  const std::optional<long long> ply = tool_options::NumberOption(line, "ply", 0, 100000, -1, error);
  if (!ply) return nullptr;
  return bridge_session::FromKifu(line.options.at("kifu"), static_cast<int>(*ply), error);
}

std::optional<ThinkTimes> TimesOf(const CommandLine& line, std::string& error) {
  const auto level = tool_options::NumberOption(line, "level", 0, 5, 3, error);
  const auto main = tool_options::NumberOption(line, "main-ms", 0, 360000000, 0, error);
  const auto byoyomi = tool_options::NumberOption(line, "byoyomi-ms", 0, 36000000, 1000, error);
  const auto ext = tool_options::NumberOption(line, "ext", 0, 100, 0, error);
  if (!level || !main || !byoyomi || !ext) return std::nullopt;
  // Milliseconds become units of 10 ms, rounded down: the default byoyomi of 1000 gives 100, and
  // anything below 10 gives 0. The upper limits keep the results within an int.
  return ThinkTimes{static_cast<int>(*level), static_cast<int>(*main / 10), static_cast<int>(*byoyomi / 10),
                    static_cast<int>(*ext)};
}

// The book of the level for the session's start position.
void OpenGame(ComputerCall& call, const std::string& folder, const KifuSession& session, int level) {
  // Level 3 gives "f3_". The teaiwari comes from the record's first position, not from the one the
  // session stands at.
  const std::string prefix = "f" + std::to_string(level) + "_";
  call.GameInit(folder.c_str(), prefix.c_str(), session.kifu.StartKyokumen()->kyokumen.teaiwari, 0, 0, 1);
}

void Ask(ComputerCall& call, Window& window, KifuSession& session, const ThinkTimes& t) {
  // The answer arrives later as a message in window.answers. The engine is given pointers to the
  // queue and the session, so both must outlive the think.
  call.Chuban(&window.answers, &session, t.mochi, t.byou, t.kouryo, session.current->to->tesuu, t.level);
}

// Waits for the answer to a think on the board and prints it; false when none came.
bool PrintAnswer(const ComputerCall& call, Window& window, const Kyokumen& board, Clock::time_point asked) {
  // The message only signals that the think is over; the move and its details are read from
  // call.Answer(). A timeout or a message with another id counts as no answer.
  const auto message = window.Wait(kAnswerWait);
  if (!message || message->id != WM_COMPUTER_MOVE) return false;
  // The caller takes the time before Ask, so the figure includes handing over the request.
  const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked).count();
  const ComputerRequest& answer = call.Answer();
  std::printf("WM_COMPUTER_MOVE ms %lld move %s score %d senkei %d yosoku %s phase %d\n", ms,
              bridge_session::MoveText(board, answer.result).c_str(), answer.info.value, answer.info.senkei,
              bridge_session::YosokuText(answer.info.yosoku).c_str(), answer.info.phase);
  // Ponder goes on waiting after this line; the flush lets a reader on a pipe see it at once.
  std::fflush(stdout);
  return true;
}

// All input is checked before the engine is created, so a wrong option ends the run without
// starting its thread.
int Think(const CommandLine& line, const Setup& setup) {
  std::string error;
  const std::unique_ptr<KifuSession> session = SessionOf(line, true, error);
  if (!session) return Usage(error);
  const std::optional<ThinkTimes> times = TimesOf(line, error);
  if (!times) return Usage(error);
  // Declared before the engine and therefore destroyed after it, so the queues exist for as long
  // as the engine thread may post to them. The other commands keep the same order.
  Window window;
  Engine engine(window.notices, setup);
  ComputerCall& call = engine.call;
  OpenGame(call, setup.folder, *session, times->level);
  const auto asked = Clock::now();
  Ask(call, window, *session, *times);
  return PrintAnswer(call, window, session->kyokumen, asked) ? 0 : 1;
}

int Ponder(const CommandLine& line, const Setup& setup) {
  std::string error;
  // The session starts without a choice of ply; --ply is refused here.
  const std::unique_ptr<KifuSession> session = SessionOf(line, false, error);
  if (!session) return Usage(error);
  const auto human = line.options.find("human");
  if (human == line.options.end()) return Usage("ponder needs --human USI");
  const std::optional<long long> after = tool_options::NumberOption(line, "after-ms", 0, 600000, 1000, error);
  const std::optional<ThinkTimes> times = TimesOf(line, error);
  if (!after || !times) return Usage(error);

  Window window;
  Engine engine(window.notices, setup);
  ComputerCall& call = engine.call;
  OpenGame(call, setup.folder, *session, times->level);
  // The engine's own move first: its predicted reply is what it ponders on.
  Ask(call, window, *session, *times);
  const auto first = window.Wait(kAnswerWait);
  // Anything but an ordinary move, or no answer at all, leaves no position to ponder on.
  if (!first || call.Answer().result.kind != kSashiteMove) {
    std::fprintf(stderr, "%s: the engine has no move to ponder after\n", kTool);
    return 1;
  }
  // Works on a copy, completed against the board before it is played.
  Sashite engineMove = call.Answer().result;
  if (!session->kyokumen.CompleteSashite(engineMove)) return 1;
  // The move has to be on the session's board before Sakiyomi, as the ponder starts from the
  // position after it.
  bridge_session::Play(*session, engineMove, call.Answer().info);
  // A result of 0 means that no ponder was started.
  if (call.Sakiyomi(&window.answers, session.get()) == 0) {
    std::fprintf(stderr, "%s: no ponder: the engine predicted no legal reply\n", kTool);
    return 1;
  }
  // Stands in for the human's thinking time; the engine ponders on its own thread meanwhile.
  std::this_thread::sleep_for(std::chrono::milliseconds(*after));
  // This move can be checked only now, because the position it belongs to depends on what the
  // engine played.
  if (!bridge_session::Play(*session, human->second)) return Usage("--human " + human->second + " is not legal here");
  // The session now includes the human's move, so equal boards mean that the engine pondered on
  // the reply that was played.
  std::printf("ponder %s\n", call.PonderBoard().Equals(session->kyokumen) ? "hit" : "miss");
  const auto asked = Clock::now();
  Ask(call, window, *session, *times);
  if (!PrintAnswer(call, window, session->kyokumen, asked)) return 1;
  // A ponder and the think after it must yield one answer between them. Any further message within
  // two seconds is a failure, so a good run always takes those two seconds longer.
  if (window.Wait(std::chrono::duration_cast<std::chrono::milliseconds>(kSecondAnswerWait))) {
    std::fprintf(stderr, "%s: a second answer arrived\n", kTool);
    return 1;
  }
  return 0;
}

int Mate(const CommandLine& line, const Setup& setup) {
  std::string error;
  if (line.options.count("sfen") == 0) return Usage("mate needs --sfen SFEN");
  const std::unique_ptr<KifuSession> session = bridge_session::FromSfen(line.options.at("sfen"), error);
  if (!session) return Usage(error);
  // Without --side the side to move in the SFEN is used.
  const auto side = tool_options::NumberOption(line, "side", 0, 1, session->kyokumen.teban, error);
  const auto mb = tool_options::NumberOption(line, "mb", 1, 4096, 16, error);
  const auto ms = tool_options::NumberOption(line, "ms", 0, 2000000000, 0, error);
  if (!side || !mb || !ms) return Usage(error);

  Window window;
  Engine engine(window.notices, setup);
  ComputerCall& call = engine.call;
  call.GameInit(setup.folder.c_str(), "dmy", session->kyokumen.teaiwari, 0, 1, 1);
  call.KTsume(&window.answers, session.get(), static_cast<int>(*side), 0, static_cast<int>(*mb),
              static_cast<int>(*ms / 10));
  const auto message = window.Wait(kAnswerWait);
  if (!message || message->id != WM_TSUME_RESULT) return 1;
  const int result = static_cast<int>(message->wParam);
  std::printf("WM_TSUME_RESULT %d\n", result);
  // Only a positive result is followed by a line of moves. KTsumeAnswer is handed the session, and
  // the moves are then read from the main line of its record.
  if (result > 0) {
    call.KTsumeAnswer(*session);
    std::string text = "line";
    for (int ply = 1; ply <= session->kifu.MainLineTesuu(); ++ply) {
      text += " " + devkit::FormatUsiMove(session->kifu.SashiteAt(ply)->sashite);
    }
    std::printf("%s\n", text.c_str());
  }
  call.GameExit();
  // The exit code says that an answer came, not what it was: results of 0 and below end with 0 as
  // well.
  return 0;
}

int Speed(const Setup& setup) {
  Window window;
  Engine engine(window.notices, setup);
  ComputerCall& call = engine.call;
  // Without this test a measurement that did not start would be waited for until the 30 minutes of
  // kAnswerWait ran out.
  if (call.MeasureSpeed(&window.answers, setup.folder.c_str()) == 0) return 1;
  const auto message = window.Wait(kAnswerWait);
  if (!message || message->id != WM_SPEED_MEASURED) return 1;
  std::printf("WM_SPEED_MEASURED %d\n", static_cast<int>(message->wParam));
  // Called once the result has been taken and printed.
  call.EndMeasure();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<CommandLine> line =
      tool_options::Parse(argc, argv,
                          {"data", "kifu", "ply", "sfen", "level", "main-ms", "byoyomi-ms", "ext", "human", "after-ms",
                           "side", "mb", "ms", "seed"},
                          error);
  if (!line) return Usage(error);
  // Exactly one word may remain beside the options, and it names the command.
  if (line->words.size() != 1) return Usage("give one command");
  Setup setup;
  // Read only when given, so that the seed stays empty otherwise and Engine leaves the generator
  // alone.
  if (line->options.count("seed") != 0) {
    // The upper limit is the largest 32-bit value, so Engine's cast to uint32_t loses nothing.
    setup.seed = tool_options::NumberOption(*line, "seed", 0, 0xFFFFFFFFLL, 0, error);
    if (!setup.seed) return Usage(error);
  }
  // Resolved before the command is looked at, so a folder fault is reported ahead of an unknown
  // command.
  const std::optional<std::string> folder = tool_options::InstallFolderOption(*line, error);
  if (!folder) return Usage(error);
  setup.folder = *folder;
  const std::string& command = line->words[0];
  if (command == "think") return Think(*line, setup);
  if (command == "ponder") return Ponder(*line, setup);
  if (command == "mate") return Mate(*line, setup);
  if (command == "speed") return Speed(setup);
  return Usage("unknown command " + command);
}
