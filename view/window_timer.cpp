/*
 * Runs a single QTimer for one kind at a time; starting another kind replaces it, and killing a
 * different kind does nothing.
 */
#include "view/window_timer.h"

QtWindowTimer::QtWindowTimer(std::function<void(int kind)> tick) {
  QObject::connect(&timer_, &QTimer::timeout, [this, tick = std::move(tick)] { tick(kind_); });
}

void QtWindowTimer::Start(int kind, int periodMs) {
  kind_ = kind;
  timer_.start(periodMs);
}

void QtWindowTimer::Kill(int kind) {
  if (kind != kind_) return;
  timer_.stop();
  kind_ = kTimerNone;
}
