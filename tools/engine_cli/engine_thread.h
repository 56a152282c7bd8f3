#pragma once

#include <pthread.h>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

// The engine's own thread: the search recurses deeply, so it runs on a
// thread with an 8 MB stack, as the application's engine thread does. Jobs
// run one at a time in the order they were posted.
class EngineThread {
 public:
  static constexpr size_t kStackSize = 8u << 20;

  EngineThread();
  ~EngineThread();
  EngineThread(const EngineThread&) = delete;
  EngineThread& operator=(const EngineThread&) = delete;

  void Post(std::function<void()> job);
  // Posts the job and waits until it has run.
  void Run(std::function<void()> job);
  // Waits until every posted job has run.
  void Drain();

 private:
  static void* Main(void* self);
  void Loop();

  pthread_t thread_{};
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool quit_ = false;
};
