/*
 * Checks that VoiceWait posts once when its playing predicate turns false and not at all when
 * stopped before that, and that clearing the voice bit leaves the other mode bits alone.
 */
#include "app/voice_wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/mode_word.h"

namespace {

using namespace std::chrono_literals;

TEST(VoiceWait, PostsOnceWhenThePlayerFallsSilent) {
  std::atomic<bool> playing{true};
  std::atomic<int> posts{0};
  VoiceWait wait;
  wait.Start([&] { return playing.load(); }, [&] { ++posts; });
  std::this_thread::sleep_for(150ms);
  EXPECT_EQ(posts.load(), 0);
  playing = false;
  for (int i = 0; i < 50 && posts.load() == 0; ++i) std::this_thread::sleep_for(20ms);
  wait.Stop();
  EXPECT_EQ(posts.load(), 1);
}

TEST(VoiceWait, AStopWhileTheVoicePlaysPostsNothing) {
  std::atomic<int> posts{0};
  {
    // Leaving the scope ends the wait without a Stop call, so the count is read afterwards.
    VoiceWait wait;
    wait.Start([] { return true; }, [&] { ++posts; });
  }
  EXPECT_EQ(posts.load(), 0);
}

TEST(VoiceWait, TheHandlerClearsOnlyTheVoiceBit) {
  using namespace mode_word;
  EXPECT_EQ(ModeWordAfterVoice(0x1AA00006 | BUSY_VOICE), 0x1AA00006u);
  EXPECT_EQ(ModeWordAfterVoice(0x1AA40006 | BUSY_VOICE | BUSY_COMP), 0x1AA40006u | BUSY_COMP);
}

}  // namespace
