/*
 * Shows a number field and a check box filled from the public members, and writes both back when
 * the user confirms. The caller sets seconds and allMoves before running the dialog and reads them
 * again after IDOK.
 */
#include "view/used_time_dlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/record_dialog_rules.h"
#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "view/option_controls.h"

CUsedTimeDlg::CUsedTimeDlg(QWidget* parent) : CModalDialog(parent) {
  setWindowTitle(ToQt("時間設定"_sjv));
  setObjectName("156");
  auto* top = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  seconds_ = new IntegerEdit(1086, this);
  seconds_->setMaximumWidth(72);
  row->addWidget(new QLabel(ToQt("現在の指し手にかかった時間："_sjv), this));
  row->addWidget(seconds_);
  row->addWidget(new QLabel(ToQt("秒"_sjv), this));
  top->addLayout(row);
  allMoves_ = MakeCheck(1105, "全ての指し手に設定する(&A)"_sj, this);
  top->addWidget(allMoves_);
  AddClosingButtons(this, top, "OK");
}

void CUsedTimeDlg::OnInitDialog() {
  seconds_->SetValue(seconds);
  allMoves_->setChecked(allMoves);
  CentreOverFrame(this);
}

void CUsedTimeDlg::accept() {
  // Check is handed Ask to report with, so a false result needs no further message here.
  if (!seconds_->Check([this](const MessageBoxRequest& request) { Ask(request); })) return;
  if (std::optional<std::string> refusal = UsedTimeRefusal(seconds_->Value())) {
    Ask({*refusal, "", MessageButtons::kOk, MessageIcon::kExclamation});
    return;
  }
  // Written after both tests have passed, so a refused entry leaves the caller's values as they
  // were.
  seconds = seconds_->Value();
  allMoves = allMoves_->isChecked();
  done(IDOK);
}
