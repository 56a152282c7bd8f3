// A process killed at random moments while it commits again and again
// leaves a store file that loads as its last complete commit.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/profile_file_store.h"

namespace {

namespace fs = std::filesystem;

// Each commit holds the counter and a long string made from it, so a torn
// file would show.
std::string Payload(uint32_t n) { return std::string(20000, static_cast<char>('a' + n % 26)) + std::to_string(n); }

// Commits n + 1, n + 2, ... and reports each finished commit on the pipe.
[[noreturn]] void CommitForever(const std::string& folder, int report) {
  FileProfileStore store(folder);
  store.Open();
  for (uint32_t n = store.ReadDword({"S"}, "n").value_or(0) + 1;; ++n) {
    store.WriteDword({"S"}, "n", n);
    store.WriteString({"S", "payload"}, "text", Payload(n));
    if (!store.Commit()) _exit(1);
    if (write(report, &n, sizeof n) != sizeof n) _exit(1);
  }
}

TEST(FileProfileStoreCrash, AlwaysLoadsAsTheLastCompleteCommit) {
  const std::string folder = fs::path(testing::TempDir()) / ("profile_crash_" + std::to_string(getpid()));
  fs::remove_all(folder);
  std::mt19937 random(20);
  uint32_t lastReported = 0;
  for (int round = 0; round < 25; ++round) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      CommitForever(folder, pipeFds[1]);
    }
    close(pipeFds[1]);
    usleep(std::uniform_int_distribution<int>(1000, 30000)(random));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    uint32_t n = 0;
    while (read(pipeFds[0], &n, sizeof n) == sizeof n) lastReported = n;
    close(pipeFds[0]);

    FileProfileStore store(folder);
    const ProfileOpenStatus opened = store.Open();
    if (lastReported == 0 && opened == ProfileOpenStatus::kFirstStart) continue;
    ASSERT_EQ(opened, ProfileOpenStatus::kLoaded) << "round " << round;
    const uint32_t stored = store.ReadDword({"S"}, "n").value_or(0);
    // The commit after the last report may have finished before the kill.
    EXPECT_TRUE(stored == lastReported || stored == lastReported + 1) << stored << " after " << lastReported;
    EXPECT_EQ(store.ReadString({"S", "payload"}, "text"), Payload(stored));
    lastReported = stored;
  }
  EXPECT_GT(lastReported, 0u);
  fs::remove_all(folder);
}

}  // namespace
