#pragma once
#include <QEvent>
#include <QObject>
#include <atomic>

#include "platform/message_sink.h"

// A private window message (app/private_message.h) as a posted Qt event.
class PrivateEvent : public QEvent {
 public:
  PrivateEvent(int message, long wParam, long lParam = 0)
      : QEvent(static_cast<QEvent::Type>(QEvent::User + message)), message_(message), wParam_(wParam),
        lParam_(lParam) {}
  int Message() const { return message_; }
  long WParam() const { return wParam_; }
  long LParam() const { return lParam_; }
  // The private message an event carries, or 0 for any other event.
  static int MessageOf(const QEvent* event) {
    const int type = static_cast<int>(event->type());
    return type > QEvent::User && type < QEvent::MaxUser ? type - QEvent::User : 0;
  }

 private:
  int message_;
  long wParam_;
  long lParam_;
};

// Posts a private message to a window; the event loop delivers it later.
void PostPrivateMessage(QObject* receiver, int message, long wParam = 0);

// The worker threads' message sink over a window: each message becomes a
// posted event of the window's thread.
class WindowMessageSink final : public MessageSink {
 public:
  explicit WindowMessageSink(QObject* window) : window_(window) {}
  void SetWindow(QObject* window) { window_ = window; }
  bool Post(const PostedMessage& message) override;

 private:
  std::atomic<QObject*> window_;
};
