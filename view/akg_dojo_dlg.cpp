/*
 * Shows a dojo's next game and ends with the user's choice. The constructor lays out empty labels
 * and connects the buttons; OnInitDialog then fills the labels from the public fields, so the
 * caller must set those before the dialog is run. Starting and a confirmed re-entry end it through
 * done() with different codes, while the score list opens on top and returns here.
 */
#include "view/akg_dojo_dlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "view/score_table_dlg.h"

namespace {

// Word wrap lets the caller's texts run over several lines. The control id is set here so that the
// four labels get theirs in the same way.
QLabel* TextStatic(QWidget* parent, int id) {
  auto* label = new QLabel(parent);
  SetControlId(label, id);
  label->setWordWrap(true);
  return label;
}

}  // namespace

CAkgDojoDlg::CAkgDojoDlg(QWidget* parent) : CModalDialog(parent) {
  setObjectName("171");
  // A general title, which OnInitDialog replaces once the dojo is known.
  setWindowTitle(ToQt("道場"_sjv));
  auto* top = new QVBoxLayout(this);
  rank_ = TextStatic(this, 1044);
  top->addWidget(rank_);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(ToQt("対局条件："_sjv), this), 0, 0, Qt::AlignTop);
  conditions_ = TextStatic(this, 1046);
  grid->addWidget(conditions_, 0, 1);
  grid->addWidget(new QLabel(ToQt("最近の勝敗："_sjv), this), 1, 0, Qt::AlignTop);
  recent_ = TextStatic(this, 1088);
  grid->addWidget(recent_, 1, 1);
  top->addLayout(grid);
  auto* group = new QGroupBox(ToQt("コメント"_sjv), this);
  auto* groupLayout = new QVBoxLayout(group);
  comment_ = TextStatic(group, 1058);
  groupLayout->addWidget(comment_);
  top->addWidget(group);

  auto* buttons = new QHBoxLayout;
  QPushButton* scores = AddButton(this, 6, "成績一覧(&T)"_sjv);
  QPushButton* reEnter = AddButton(this, 5, "再入門"_sjv);
  QPushButton* start = AddButton(this, IDOK, "開始(&S)"_sjv);
  // Enter presses the start button unless another button has the focus.
  start->setDefault(true);
  QPushButton* cancel = AddButton(this, IDCANCEL, "ｷｬﾝｾﾙ"_sjv);
  buttons->addWidget(scores);
  buttons->addWidget(reEnter);
  buttons->addStretch();
  buttons->addWidget(start);
  buttons->addWidget(cancel);
  top->addLayout(buttons);
  connect(scores, &QPushButton::clicked, this, &CAkgDojoDlg::OnScoreList);
  connect(reEnter, &QPushButton::clicked, this, &CAkgDojoDlg::OnReEnter);
  connect(start, &QPushButton::clicked, this, [this] { done(IDOK); });
  connect(cancel, &QPushButton::clicked, this, &CAkgDojoDlg::reject);
}

void CAkgDojoDlg::OnInitDialog() {
  constexpr const char* kTitles[3] = {"甘口道場"_sj, "辛口道場"_sj, "激辛道場"_sj};
  // A dojo outside 0 to 2 keeps the constructor's title instead of reading past the table.
  if (dojo >= 0 && dojo < 3) setWindowTitle(ToQt(kTitles[dojo]));
  rank_->setText(ToQt(rankLine));
  recent_->setText(ToQt(recentResults));
  comment_->setText(ToQt(comment));
  conditions_->setText(ToQt(conditions));
}

void CAkgDojoDlg::OnReEnter() {
  MessageBoxRequest question;
  question.text = "再入門すると今までの成績が消去されてしまいますが、よろしいですか。"_sj;
  question.buttons = MessageButtons::kYesNo;
  question.icon = MessageIcon::kExclamation;
  // Any answer but Yes leaves the dialog open. The record is not erased here: IDYES only tells the
  // caller that the user agreed.
  if (Ask(question) == IDYES) done(IDYES);
}

void CAkgDojoDlg::OnScoreList() {
  CScoreTableDlg table(this);
  // The table's kind is one higher than the dojo's number, so dojo 0 asks for kind 1 and dojo 2
  // for kind 3.
  table.kind = dojo + 1;
  // Only the pointer is handed on, so the caller's record must stay alive while this dialog can
  // open the table.
  table.akgRecord = record;
  Run(table);
}
