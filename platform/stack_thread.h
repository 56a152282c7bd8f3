#pragma once

#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <functional>

// A thread with a stack of a given size. Active() turns false once the body
// has returned, so that an owner can poll for the end before joining.
class StackThread {
 public:
  StackThread() = default;
  StackThread(const StackThread&) = delete;
  StackThread& operator=(const StackThread&) = delete;
  // Joins a thread still running.
  ~StackThread();

  // False when the thread could not be created (nothing runs then).
  bool Start(std::size_t stackBytes, std::function<void()> body);
  bool Active() const { return active_.load(); }
  void Join();

 private:
  static void* Main(void* self);

  pthread_t thread_{};
  bool started_ = false;
  std::atomic<bool> active_{false};
  std::function<void()> body_;
};
