#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

// Private window messages that the worker threads post.
constexpr unsigned kWmUser = 0x0400;
constexpr unsigned kWmApp = 0x8000;
constexpr unsigned WM_COMPUTER_MOVE = kWmUser + 134;   // wParam 0: the answer is in the request
constexpr unsigned WM_TSUME_RESULT = kWmUser + 135;    // wParam: the mate search's result
constexpr unsigned WM_SPEED_MEASURED = kWmUser + 140;  // wParam: milliseconds
// A message box that a worker asks the user-interface thread to show:
// wParam the icon, lParam a CP932 text with static storage.
constexpr unsigned WM_WORKER_MESSAGE_BOX = kWmApp + 1;
constexpr uintptr_t kMessageIconExclamation = 0x30;

struct PostedMessage {
  unsigned id = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
};

// Where a worker thread posts its results: the receiver takes them on its
// own thread.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // False when the message could not be posted.
  virtual bool Post(const PostedMessage& message) = 0;
};

// A sink that keeps its messages in arrival order for a reader thread.
class MessageQueue final : public MessageSink {
 public:
  bool Post(const PostedMessage& message) override;
  // The oldest message, waiting for one at most `timeout`.
  std::optional<PostedMessage> Take(std::chrono::milliseconds timeout);
  std::optional<PostedMessage> TryTake() { return Take(std::chrono::milliseconds(0)); }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<PostedMessage> messages_;
};
