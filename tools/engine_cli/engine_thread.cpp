/*
 * Runs posted jobs one after another on a single pthread. mutex_ guards the queue and both flags,
 * and one condition variable wakes the worker as well as the callers in Drain. A job must not call
 * Run or Drain, which would wait for that job itself.
 */
#include "tools/engine_cli/engine_thread.h"

#include <cstdio>
#include <cstdlib>

EngineThread::EngineThread() {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kStackSize);
  const int error = pthread_create(&thread_, &attr, &EngineThread::Main, this);
  pthread_attr_destroy(&attr);
  if (error != 0) {
    std::fprintf(stderr, "engine-cli: cannot start the engine thread\n");
    std::exit(1);
  }
}

EngineThread::~EngineThread() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  changed_.notify_all();
  pthread_join(thread_, nullptr);
}

void EngineThread::Post(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  changed_.notify_all();
}

void EngineThread::Run(std::function<void()> job) {
  Post(std::move(job));
  Drain();
}

void EngineThread::Drain() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void* EngineThread::Main(void* self) {
  static_cast<EngineThread*>(self)->Loop();
  return nullptr;
}

void EngineThread::Loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
    // The queue is tested rather than quit_, so jobs already posted still run before the thread
    // ends.
    if (jobs_.empty()) return;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    // The lock is dropped so that others can post during the job; busy_ keeps Drain waiting even
    // when the queue is empty.
    lock.unlock();
    job();
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}
