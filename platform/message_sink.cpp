/*
 * Passes messages between threads through one deque guarded by a mutex.
 */
#include "platform/message_sink.h"

bool MessageQueue::Post(const PostedMessage& message) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.push_back(message);
  }
  arrived_.notify_all();
  return true;
}

std::optional<PostedMessage> MessageQueue::Take(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The predicate is tested before waiting, so a zero timeout still takes a queued message.
  if (!arrived_.wait_for(lock, timeout, [this] { return !messages_.empty(); })) return std::nullopt;
  const PostedMessage message = messages_.front();
  messages_.pop_front();
  return message;
}
