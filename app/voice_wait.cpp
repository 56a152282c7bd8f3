/*
 * Start runs the polling loop on a worker thread; Stop raises the flag, wakes the worker and joins
 * it.
 */
#include "app/voice_wait.h"

#include <chrono>

#include "app/mode_word.h"

void VoiceWait::Start(std::function<bool()> busy, std::function<void()> post) {
  // Assigning to a std::thread that is still joinable would terminate the program.
  Stop();
  stopping_ = false;
  thread_ = std::thread([this, busy = std::move(busy), post = std::move(post)] {
    std::unique_lock lock(mutex_);
    while (!stopping_ && busy()) wake_.wait_for(lock, std::chrono::milliseconds(100));
    if (!stopping_) post();
  });
}

void VoiceWait::Stop() {
  if (!thread_.joinable()) return;
  {
    // The lock keeps the flag from changing between the worker's check and its wait.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

uint32_t ModeWordAfterVoice(uint32_t word) { return word & ~mode_word::BUSY_VOICE; }
