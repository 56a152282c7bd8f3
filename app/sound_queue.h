#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

// The WAV images waiting to be played, oldest first. Filled on the
// user-interface thread, emptied by the sound thread.
class SoundQueue {
 public:
  using Image = std::vector<uint8_t>;

  void Push(Image image);
  // The oldest image, or nothing when the queue is empty.
  std::optional<Image> Pop();
  // Drops every image; the number dropped.
  int Clear();
  // Read without the lock, for the player's busy test.
  int Count() const { return count_.load(); }

 private:
  std::mutex mutex_;
  std::deque<Image> images_;
  std::atomic<int> count_{0};
};
