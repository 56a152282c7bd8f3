// engine-cli's standard-input session driven as a program drives it: go,
// ponder, ponderhit and stop at random moments, each sequence answered by
// exactly one bestmove within its budget. Run under ThreadSanitizer in CI,
// where the engine must report nothing either.
//
// SHOGI_SESSION_SEQUENCES sets the number of sequences (default 120),
// SHOGI_SESSION_SEED the seed of the moments (default 1) and
// SHOGI_SESSION_SLACK_MS how late after its budget an answer may come: 500 ms
// by default, for a loaded machine and the sanitizers; the full run of the
// slow suite holds the engine to 50 ms. Both are far below what a lost stop
// or hit costs (the whole think of a minute, or the ponder's depth).
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* kMiddleGame = "ln1g4l/1r2k1g2/p1ppsp1p1/1s4p1p/4P4/P1P3PPP/1P1P1P3/1BK1GS1R1/LN1G3NL b BPnp 1";
// Far beyond every budget: an answer not seen by then is lost.
constexpr milliseconds kLost{20000};

int EnvNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

struct Line {
  Clock::time_point at;
  std::string text;
};

// engine-cli in its stdin mode, its output lines read as they come.
class Session {
 public:
  Session() {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(ENGINE_CLI), nullptr};
    started_ = posix_spawn(&pid_, ENGINE_CLI, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    input_ = fdopen(in[1], "w");
    reader_ = std::thread([this, fd = out[0]] { Read(fd); });
  }
  ~Session() {
    if (input_) std::fclose(input_);
    if (reader_.joinable()) reader_.join();
  }

  bool Started() const { return started_; }
  Clock::time_point Send(const std::string& command) {
    std::fprintf(input_, "%s\n", command.c_str());
    std::fflush(input_);
    return Clock::now();
  }
  // The next line, skipping the info lines but noting when depth 2 ended.
  std::optional<Line> NextAnswer(std::optional<Clock::time_point>& depthTwo) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      if (!changed_.wait_for(lock, kLost, [this] { return !lines_.empty() || ended_; })) return std::nullopt;
      if (lines_.empty()) return std::nullopt;
      Line line = lines_.front();
      lines_.pop_front();
      if (line.text.rfind("info depth 2 ", 0) == 0) depthTwo = line.at;
      if (line.text.rfind("info ", 0) != 0) return line;
    }
  }
  // Closes the input and waits: the exit status.
  int Finish() {
    Send("quit");
    std::fclose(input_);
    input_ = nullptr;
    reader_.join();
    int status = 0;
    waitpid(pid_, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Lines left over once the session has ended.
  size_t Unread() {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_.size();
  }

 private:
  void Read(int fd) {
    FILE* out = fdopen(fd, "r");
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, out)) {
      std::string text(buffer);
      if (!text.empty() && text.back() == '\n') text.pop_back();
      std::lock_guard<std::mutex> lock(mutex_);
      if (text.rfind("info ", 0) != 0 || text.rfind("info depth 2 ", 0) == 0) lines_.push_back({Clock::now(), text});
      changed_.notify_all();
    }
    std::fclose(out);
    std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
    changed_.notify_all();
  }

  pid_t pid_ = -1;
  bool started_ = false;
  FILE* input_ = nullptr;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Line> lines_;
  bool ended_ = false;
};

enum class Kind { kGoStop, kPonderStop, kPonderHit };

TEST(EngineCliSession, EverySequenceIsAnsweredOnceWithinItsBudget) {
  const int sequences = EnvNumber("SHOGI_SESSION_SEQUENCES", 120);
  const unsigned seed = static_cast<unsigned>(EnvNumber("SHOGI_SESSION_SEED", 1));
  const milliseconds slack{EnvNumber("SHOGI_SESSION_SLACK_MS", 500)};
  std::mt19937 random(seed);
  Session session;
  ASSERT_TRUE(session.Started());
  session.Send(std::string("position sfen ") + kMiddleGame);
  for (int i = 0; i < sequences; ++i) {
    const Kind kind = static_cast<Kind>(random() % 3);
    const milliseconds delay{random() % 40};  // 0 ms included: the command right after the first
    const int byoyomi = 50 + 50 * static_cast<int>(random() % 3);
    SCOPED_TRACE("sequence " + std::to_string(i) + " kind " + std::to_string(static_cast<int>(kind)) + " delay " +
                 std::to_string(delay.count()) + " byoyomi " + std::to_string(byoyomi) + " seed " +
                 std::to_string(seed));
    std::optional<Clock::time_point> depthTwo;
    Clock::time_point deadline;
    if (kind == Kind::kGoStop) {
      session.Send("go --level 5 --byoyomi-ms 60000");
      std::this_thread::sleep_for(delay);
      deadline = session.Send("stop") + slack;
    } else {
      session.Send("ponder --level 5 --byoyomi-ms " + std::to_string(byoyomi));
      std::this_thread::sleep_for(delay);
      const Clock::time_point sent = session.Send(kind == Kind::kPonderHit ? "ponderhit" : "stop");
      deadline = sent + (kind == Kind::kPonderHit ? milliseconds(byoyomi) : milliseconds(0)) + slack;
    }
    const std::optional<Line> answer = session.NextAnswer(depthTwo);
    ASSERT_TRUE(answer) << "no answer";
    ASSERT_EQ(answer->text.rfind("bestmove ", 0), 0u) << answer->text;
    // A hit think never stops before its first full depth; its budget runs from there.
    if (kind == Kind::kPonderHit && depthTwo) deadline = std::max(deadline, *depthTwo + slack);
    EXPECT_LE(answer->at, deadline) << answer->text << ", late by "
                                    << std::chrono::duration_cast<milliseconds>(answer->at - deadline).count() << " ms";
  }
  EXPECT_EQ(session.Finish(), 0);
  EXPECT_EQ(session.Unread(), 0u) << "an answer too many";
}

}  // namespace
