/*
 * Builds a modal dialog of two exclusive radio pairs and carries two ints in and out of them.
 * OnInitDialog sets the buttons from strategy and timeMode, so a caller's preset has to be in
 * place before the dialog is shown; accept reads the buttons back into the same fields.
 */
#include "view/senkei_select_dlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"

namespace {

// Qt parents own the widgets, so the array filled here holds plain pointers that nobody deletes.
QGroupBox* RadioGroup(QWidget* parent, const char* title, QRadioButton* (&radios)[2], const int (&ids)[2],
                      const char* const (&captions)[2]) {
  auto* group = new QGroupBox(ToQt(title), parent);
  auto* layout = new QVBoxLayout(group);
  auto* buttons = new QButtonGroup(group);
  for (int i = 0; i < 2; ++i) {
    radios[i] = new QRadioButton(ToQt(captions[i]), group);
    SetControlId(radios[i], ids[i]);
    buttons->addButton(radios[i], i);
    layout->addWidget(radios[i]);
  }
  return group;
}

int Checked(QRadioButton* const (&radios)[2]) { return radios[0]->isChecked() ? 0 : radios[1]->isChecked() ? 1 : -1; }

// Any value but 0 and 1 is ignored, so a pair at -1 stays unchecked.
void Check(QRadioButton* const (&radios)[2], int value) {
  if (value == 0 || value == 1) radios[value]->setChecked(true);
}

}  // namespace

CSenkeiSelectDlg::CSenkeiSelectDlg(QWidget* parent) : CModalDialog(parent) {
  setObjectName("138");
  setWindowTitle(ToQt("定跡道場-戦法選択"_sjv));
  auto* top = new QVBoxLayout(this);
  auto* groups = new QHBoxLayout;
  groups->addWidget(RadioGroup(this, "戦法(&S)"_sj, strategies_, {1013, 1014}, {"相居飛車"_sj, "振飛車"_sj}));
  groups->addWidget(
      RadioGroup(this, "時間(&T)"_sj, timeModes_, {1017, 1018}, {"通常（無制限）"_sj, "時間制限有り"_sj}));
  top->addLayout(groups);
  AddClosingButtons(this, top, "選択"_sjv);
}

void CSenkeiSelectDlg::OnInitDialog() {
  Check(strategies_, strategy);
  Check(timeModes_, timeMode);
  adjustSize();
  CentreOverFrame(this);
}

// The fields are filled before done ends the modal run.
void CSenkeiSelectDlg::accept() {
  strategy = Checked(strategies_);
  timeMode = Checked(timeModes_);
  done(IDOK);
}
