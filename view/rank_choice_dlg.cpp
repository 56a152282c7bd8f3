/*
 * Builds a small modal dialog that asks for a starting rank. The caller sets dojoName and
 * chosenRank before it opens and reads chosenRank after IDOK.
 */
#include "view/rank_choice_dlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"

CRankChoiceDlg::CRankChoiceDlg(QWidget* parent) : CModalDialog(parent) {
  setObjectName("152");
  setWindowTitle(ToQt("あなたの段級位"_sjv));
  auto* top = new QVBoxLayout(this);
  auto* nameRow = new QHBoxLayout;
  name_ = new QLabel(this);
  SetControlId(name_, 1089);
  nameRow->addWidget(name_);
  nameRow->addWidget(new QLabel(ToQt("への初めての挑戦です。"_sjv), this));
  nameRow->addStretch();
  top->addLayout(nameRow);
  top->addWidget(new QLabel(ToQt("どの段級位で申請しますか？"_sjv), this));
  rank_ = new QComboBox(this);
  SetControlId(rank_, 1090);
  // RankIndexOfChoice depends on this order: entry 0 becomes rank index 3 and entry 4 becomes 7.
  for (const char* rank : {"４級"_sj, "３級"_sj, "２級"_sj, "１級"_sj, "初段"_sj}) rank_->addItem(ToQt(rank));
  top->addWidget(rank_);
  AddClosingButtons(this, top, "OK");
}

void CRankChoiceDlg::OnInitDialog() {
  name_->setText(ToQt(dojoName));
  // With -1 or another index out of range, the combo box stays on its first entry.
  if (chosenRank >= 0 && chosenRank < rank_->count()) rank_->setCurrentIndex(chosenRank);
}

void CRankChoiceDlg::accept() {
  // Stored only on acceptance, so cancelling leaves the caller's value as it was.
  chosenRank = rank_->currentIndex();
  done(IDOK);
}
