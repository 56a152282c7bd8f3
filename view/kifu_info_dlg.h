#pragma once

#include <array>
#include <string>

#include "view/modal_dialog.h"

class QLineEdit;

// 棋譜情報: the record's date, title, event and the two players' names, and
// a button that writes the current local time into the date.
class CKifuInfoDlg : public CModalDialog {
 public:
  explicit CKifuInfoDlg(QWidget* parent = nullptr);

  void OnInitDialog() override;
  void accept() override;
  void OnSetToday();

  // CP932; set before DoModal, read after IDOK.
  std::string date, title, event, sente, gote;

 private:
  static constexpr int kRows = 5;
  // The strings in the order of the rows.
  std::array<std::string*, kRows> Fields() { return {&date, &title, &event, &sente, &gote}; }

  QLineEdit* edits_[kRows];
};
