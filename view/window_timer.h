#pragma once
#include <QTimer>
#include <functional>

#include "app/timer_manager.h"

// The view's one window timer over a QTimer: each tick reports its kind.
class QtWindowTimer final : public WindowTimer {
 public:
  explicit QtWindowTimer(std::function<void(int kind)> tick);
  void Start(int kind, int periodMs) override;
  void Kill(int kind) override;

 private:
  QTimer timer_;
  int kind_ = kTimerNone;
};
