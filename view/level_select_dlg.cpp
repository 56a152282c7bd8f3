/*
 * Offers three levels as radio buttons, captioned for the course in mode. OnInitDialog applies the
 * caller's fields to the radios, and accept() writes the checked one back as chosenLevel.
 */
#include "view/level_select_dlg.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"

namespace {

constexpr int kRadioIds[3] = {1038, 1040, 1041};
constexpr const char* kCaptions[2][3] = {{"初級 (&3)"_sj, "中級 (&2)"_sj, "上級 (&1)"_sj},
                                         {"30秒 (&3)"_sj, "20秒 (&2)"_sj, "10秒 (&1)"_sj}};

}  // namespace

CLevelSelectDlg::CLevelSelectDlg(QWidget* parent) : CModalDialog(parent) {
  setObjectName("142");
  setWindowTitle(ToQt("対戦レベル選択"_sjv));
  auto* top = new QVBoxLayout(this);
  top->addWidget(new QLabel(ToQt("以下のレベルから、対戦したいレベルを選択してください。"_sjv), this));
  auto* group = new QButtonGroup(this);
  auto* row = new QHBoxLayout;
  for (int i = 0; i < 3; ++i) {
    radios_[i] = new QRadioButton(this);
    SetControlId(radios_[i], kRadioIds[i]);
    group->addButton(radios_[i], i);
    row->addWidget(radios_[i]);
  }
  top->addLayout(row);
  AddClosingButtons(this, top, "対局開始 (&G)"_sjv);
}

void CLevelSelectDlg::OnInitDialog() {
  // Any mode other than 1 gets the first row of captions.
  const int captions = mode == 1 ? 1 : 0;
  for (int i = 0; i < 3; ++i) {
    radios_[i]->setText(ToQt(kCaptions[captions][i]));
    // Level 0 stays open whatever highestLevel holds. With highestLevel 1, radios 0 and 1 are
    // enabled and 2 is disabled.
    radios_[i]->setEnabled(i == 0 || i <= highestLevel);
  }
  if (chosenLevel >= 0 && chosenLevel < 3) radios_[chosenLevel]->setChecked(true);
}

void CLevelSelectDlg::accept() {
  // Stays -1 when no radio is checked, and the dialog still closes with IDOK.
  chosenLevel = -1;
  for (int i = 0; i < 3; ++i) {
    if (radios_[i]->isChecked()) chosenLevel = i;
  }
  done(IDOK);
}
