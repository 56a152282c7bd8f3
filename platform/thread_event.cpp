/*
 * Keeps a flag under a mutex and lets threads sleep on a condition variable until it is set.
 */
#include "platform/thread_event.h"

void ThreadEvent::Set() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    set_ = true;
  }
  changed_.notify_all();
}

void ThreadEvent::Reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  set_ = false;
}

void ThreadEvent::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  // Returns at once when already set; a spurious wake-up goes back to waiting.
  changed_.wait(lock, [this] { return set_; });
}

bool ThreadEvent::WaitFor(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, timeout, [this] { return set_; });
}
