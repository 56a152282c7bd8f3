#pragma once

#include <QDialog>
#include <functional>

#include "app/normal_game_values.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// 通常対局: who plays each side, the computer's level and strategy, the
// time controls, the start position. Every control carries its id as its
// object name. The dialog works on the caller's values: they change only
// when OK (対局開始) is accepted.
class CNormalGameDlg : public QDialog {
 public:
  CNormalGameDlg(NormalGameValues& values, QWidget* parent = nullptr);

  // Shows a refusal of OK; a message box unless replaced (tests record it).
  std::function<void(const QString& text)> showMessage;

  void accept() override;

 private:
  struct TimeRow {
    QRadioButton* unlimited;
    QRadioButton* timed;
    QLineEdit* minutes;
    QComboBox* byoyomi;
    QComboBox* extensions;
    QWidget* labels[4];
  };

  QWidget* BuildTimeGroup();
  QWidget* BuildStartGroup();
  QWidget* BuildComputerGroup();
  void BuildTimeRow(TimeRow& row, int firstId, int labelId);
  void Load();
  // False, with the message shown, when a main time is not an accepted integer.
  bool ReadMinutes(const QLineEdit* edit, int& minutes);
  void ToggleLayout();
  // The window's height fitted to the layout shown.
  void FitHeight(int width);
  void ApplyPlayerRule();
  void ApplyLayoutRule();
  void ApplyTimeRule(const TimeRow& row);
  void ApplyStartRule();
  void ApplyStrategyRule();
  bool AnyComputer() const;

  NormalGameValues& values_;
  bool detailed_ = false;
  QComboBox* players_[2];
  QComboBox* level_;
  TimeRow times_[2];
  QRadioButton* initial_;
  QRadioButton* current_;
  QComboBox* handicap_;
  QCheckBox* erase_;
  QComboBox* strategy_;
  QWidget* strategyLabel_;
  QWidget* groups_[3];
  QWidget* details_;
  QPushButton* layoutButton_;
};
