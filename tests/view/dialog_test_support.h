#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/qt/qt_text.h"
#include "platform/text_encoding.h"
#include "view/modal_dialog.h"

// A control of a dialog by its resource id.
template <class Control>
Control* Find(const QWidget& dialog, int id) {
  return dialog.findChild<Control*>(QString::number(id));
}

// A widget's text in CP932, to compare with the program's literals.
inline std::string Sj(const QString& text) { return FromQt(text); }
inline std::string TextOf(const QWidget& dialog, int id) {
  if (auto* label = Find<QLabel>(dialog, id)) return Sj(label->text());
  if (auto* button = Find<QAbstractButton>(dialog, id)) return Sj(button->text());
  return "<no control " + std::to_string(id) + ">";
}
inline void Click(const QWidget& dialog, int id) { Find<QAbstractButton>(dialog, id)->click(); }

// The texts of the messages a dialog shows while it opens, each answered OK.
inline std::vector<std::string> MessagesOnOpening(CModalDialog& dialog) {
  std::vector<std::string> told;
  dialog.SetAsker([&told](QWidget*, const MessageBoxRequest& request) { return told.push_back(request.text), IDOK; });
  dialog.OnInitDialog();
  return told;
}
