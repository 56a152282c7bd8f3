/*
 * A modal list whose row number travels through choice: OnInitDialog selects that row, and accept
 * stores the current one before closing.
 */
#include "view/special_sashite_dlg.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/record_dialog_rules.h"
#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"

CSpecialSashiteDlg::CSpecialSashiteDlg(QWidget* parent) : CModalDialog(parent) {
  setWindowTitle(ToQt("特殊指し手の挿入"_sjv));
  setObjectName("164");
  auto* top = new QVBoxLayout(this);
  top->addWidget(new QLabel(ToQt("挿入する指し手の種類："_sjv), this));
  kinds_ = new QComboBox(this);
  SetControlId(kinds_, 1106);
  for (const char* kind : SpecialSashiteChoices()) kinds_->addItem(ToQt(kind));
  top->addWidget(kinds_);
  AddClosingButtons(this, top, "挿入"_sjv);
}

void CSpecialSashiteDlg::OnInitDialog() {
  // An index outside the list, such as the initial -1, clears the selection; accept then returns
  // -1 unless a row is picked.
  kinds_->setCurrentIndex(choice >= 0 && choice < kinds_->count() ? choice : -1);
  CentreOverFrame(this);
}

void CSpecialSashiteDlg::accept() {
  choice = kinds_->currentIndex();
  done(IDOK);
}
