// A stop or a ponder hit sent at every moment of a think: before the engine
// takes the request up, at its mate-first test, as the search sets its clock
// up and while it searches. The engine thread is held at each moment by the
// think's stage hook while the test, as the application's bridge would, sends
// the command under the engine lock.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/interface/engine_interface.h"
#include "engine/interface/engine_state.h"
#include "engine/search/think_hook.h"
#include "engine/search/time_allocation.h"
#include "platform/native_path.h"
#include "tools/devkit/usi_move.h"
#include "tools/engine_cli/cli_position.h"
#include "tools/engine_cli/engine_client.h"

namespace {

// A middle game with plenty to search at every depth.
constexpr const char* kMiddleGame = "ln1g4l/1r2k1g2/p1ppsp1p1/1s4p1p/4P4/P1P3PPP/1P1P1P3/1BK1GS1R1/LN1G3NL b BPnp 1";
// Far more nodes than a search stopped at its next clock tests can reach,
// and far fewer than a think that goes on for a second.
constexpr int kStoppedNodes = 20000;
constexpr int kPonderLimit = 1000000;

// Holds the engine thread at one stage until the test lets it go on.
class StageGate {
 public:
  static void Arm(ThinkStage stage) {
    std::lock_guard<std::mutex> lock(mutex_);
    stage_ = stage;
    reached_ = released_ = false;
    SetThinkStageHook(&StageGate::Hook);
  }
  static void AwaitReached() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [] { return reached_; });
  }
  static void Release() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      released_ = true;
    }
    changed_.notify_all();
  }
  static void Disarm() { SetThinkStageHook(nullptr); }

 private:
  static void Hook(ThinkStage stage) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!stage_ || *stage_ != stage || reached_) return;
    reached_ = true;
    changed_.notify_all();
    changed_.wait(lock, [] { return released_; });
  }

  static inline std::mutex mutex_;
  static inline std::condition_variable changed_;
  static inline std::optional<ThinkStage> stage_;
  static inline bool reached_ = false;
  static inline bool released_ = false;
};

enum class Command { kStopThink, kStopPonder, kPonderHit };

// The bridge's side of each command.
void Send(Command c) {
  std::lock_guard<std::mutex> lock(EngineLock);
  const int word = EngineStateWord.load();
  switch (c) {
    case Command::kStopThink: computer_stop(); break;
    case Command::kStopPonder:
      computer_stop();
      EngineStateWord.store(kEngineIdle);
      break;
    case Command::kPonderHit: {
      ComputerRequest unused;
      computer_sakiyomi_continue(unused, 0, 10, 0, 40);  // byoyomi 100 ms
      EngineStateWord.store(kEngineThink | (word & kEnginePhaseMask));
      break;
    }
  }
}

class ThinkHandOver : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineClient::OpenEngine(7);
    EngineStateWord.store(kEngineIdle);
    std::string error;
    ASSERT_TRUE(cli::ParsePosition(kMiddleGame, {}, position_, error)) << error;
    ASSERT_TRUE(client_.NewGame(position_.start, -1));
    client_.SetPosition(position_.start, position_.moves);
  }
  void TearDown() override {
    StageGate::Disarm();
    EngineStateWord.store(kEngineIdle);
    computer_game_exit();
  }

  // Runs one think (a ponder for every command but the think's stop) and
  // sends the command at `stage`, or before the engine takes the request up
  // when there is none. The result of computer_chuban.
  int ThinkWith(Command c, std::optional<ThinkStage> stage) {
    const bool ponder = c != Command::kStopThink;
    ThinkOptions o;
    o.level = 5;
    o.byoyomiMs = 3000;
    client_.FillRequest(request_, o, ponder);
    EngineStateWord.store(ponder ? kPonderRequested : kThinkRequested);
    if (!stage) Send(c);
    if (stage) StageGate::Arm(*stage);
    int code = 1;
    std::thread engine([&] { code = computer_chuban(request_); });
    if (stage) {
      StageGate::AwaitReached();
      Send(c);
      StageGate::Release();
    }
    engine.join();
    return code;
  }

  EngineClient client_{InstallFolder().value_or(std::string())};
  cli::GamePosition position_;
  ComputerRequest request_;
};

const std::optional<ThinkStage> kMoments[] = {std::nullopt, ThinkStage::kMateFirst, ThinkStage::kSearchSetUp,
                                              ThinkStage::kSearching};

std::string MomentName(std::optional<ThinkStage> stage) {
  if (!stage) return "requested";
  switch (*stage) {
    case ThinkStage::kMateFirst: return "mate-first";
    case ThinkStage::kSearchSetUp: return "search set-up";
    case ThinkStage::kSearching: return "searching";
  }
  return "";
}

TEST_F(ThinkHandOver, AStoppedThinkAnswersAtOnceWhenEverTheStopCame) {
  for (std::optional<ThinkStage> stage : kMoments) {
    SCOPED_TRACE(MomentName(stage));
    ASSERT_EQ(ThinkWith(Command::kStopThink, stage), kChubanMove);
    EXPECT_LT(NodeCount, kStoppedNodes);
    EXPECT_TRUE(devkit::IsLegal(client_.Board(), client_.Answer(request_, kChubanMove).move));
  }
}

TEST_F(ThinkHandOver, AStoppedPonderEndsWhenEverTheStopCame) {
  for (std::optional<ThinkStage> stage : kMoments) {
    SCOPED_TRACE(MomentName(stage));
    const int code = ThinkWith(Command::kStopPonder, stage);
    // Stopped before its search began, a ponder answers nothing.
    const bool early = !stage || *stage == ThinkStage::kMateFirst;
    EXPECT_EQ(code, early ? kChubanStopped : kChubanMove);
    if (!early) EXPECT_LT(NodeCount, kStoppedNodes);
  }
}

TEST_F(ThinkHandOver, AHitPonderThinksOnTheHitsClockWhenEverTheHitCame) {
  for (std::optional<ThinkStage> stage : kMoments) {
    SCOPED_TRACE(MomentName(stage));
    ASSERT_EQ(ThinkWith(Command::kPonderHit, stage), kChubanMove);
    // One byoyomi of 100 ms from the hit, and the time pondered before it.
    EXPECT_LT(SearchLimit.load(), kPonderLimit / 100);
    EXPECT_EQ(EngineStateWord.load() & kEngineModeMask, kEngineThink);
    EXPECT_TRUE(devkit::IsLegal(client_.Board(), client_.Answer(request_, kChubanMove).move));
  }
}

}  // namespace
