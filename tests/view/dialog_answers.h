#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <functional>

#include "tests/view/dialog_test_support.h"

// Answers the modal window that opens next: the timer fires inside its
// event loop.
inline void Answer(std::function<void(QWidget& dialog)> answer) {
  QTimer::singleShot(0, [answer] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    answer(*dialog);
  });
}

inline void PressEscape(QWidget& window) {
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&window, &escape);
}

// The edit's text, given in UTF-8.
inline void SetEditText(const QWidget& dialog, int id, const char* utf8) {
  Find<QLineEdit>(dialog, id)->setText(QString::fromUtf8(utf8));
}
