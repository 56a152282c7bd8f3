/*
 * Runs one function on a POSIX thread with a chosen stack size; the thread works on this object,
 * so the destructor joins it first.
 */
#include "platform/stack_thread.h"

StackThread::~StackThread() { Join(); }

bool StackThread::Start(std::size_t stackBytes, std::function<void()> body) {
  // A thread whose body has returned still counts as started until Join.
  if (started_) return false;
  body_ = std::move(body);
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  // Active before the thread runs, so that a short body cannot end first.
  active_.store(true);
  const bool created = pthread_attr_setstacksize(&attr, stackBytes) == 0 &&
                       pthread_create(&thread_, &attr, &StackThread::Main, this) == 0;
  pthread_attr_destroy(&attr);
  // Without a thread, Main never runs to clear the flag.
  if (!created) active_.store(false);
  started_ = created;
  return created;
}

void StackThread::Join() {
  if (!started_) return;
  pthread_join(thread_, nullptr);
  started_ = false;
}

void* StackThread::Main(void* self) {
  auto* thread = static_cast<StackThread*>(self);
  thread->body_();
  thread->active_.store(false);
  return nullptr;
}
