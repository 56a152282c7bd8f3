/*
 * Passes images between threads by moving them in and out of a deque under one mutex, with the
 * size mirrored in an atomic.
 */
#include "app/sound_queue.h"

void SoundQueue::Push(Image image) {
  std::lock_guard<std::mutex> lock(mutex_);
  images_.push_back(std::move(image));
  // Stored while the lock is held, so that concurrent changes cannot leave an older size behind.
  count_.store(static_cast<int>(images_.size()));
}

std::optional<SoundQueue::Image> SoundQueue::Pop() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (images_.empty()) return std::nullopt;
  Image image = std::move(images_.front());
  images_.pop_front();
  count_.store(static_cast<int>(images_.size()));
  return image;
}

int SoundQueue::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  const int count = static_cast<int>(images_.size());
  images_.clear();
  count_.store(0);
  return count;
}
