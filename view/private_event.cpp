/*
 * Wraps private messages in Qt events and queues them, so a successful post means queued, not yet
 * handled.
 */
#include "view/private_event.h"

#include <QCoreApplication>

void PostPrivateMessage(QObject* receiver, int message, long wParam) {
  QCoreApplication::postEvent(receiver, new PrivateEvent(message, wParam));
}

bool WindowMessageSink::Post(const PostedMessage& message) {
  // Read once, so the null test and the post use the same pointer even if SetWindow runs in
  // between.
  QObject* window = window_.load();
  if (window == nullptr) return false;
  QCoreApplication::postEvent(window, new PrivateEvent(static_cast<int>(message.id),
                                                        static_cast<long>(message.wParam),
                                                        static_cast<long>(message.lParam)));
  return true;
}
