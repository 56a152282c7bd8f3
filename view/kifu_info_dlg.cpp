/*
 * Edits five strings of a record through one table of rows. Fields() gives pointers to the strings
 * in row order, so filling the edits and reading them back are the same loop in opposite
 * directions. Text is converted from CP932 on the way in and back on the way out.
 */
#include "view/kifu_info_dlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/local_time_text.h"
#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"

namespace {

struct InfoRow {
  int id;
  const char* label;
};
constexpr int kDateRow = 0;
// Must keep the order of Fields() and hold kRows entries, since the row number alone ties a label
// to its string.
const InfoRow kInfoRows[] = {
    {1090, "対局日(&D)："_sj},
    {1092, "表題(&T)："_sj},
    {1091, "棋戦(&K)："_sj},
    {1093, "先手（下手）対局者名(&B)："_sj},
    {1094, "後手（上手）対局者名(&W)："_sj},
};

}  // namespace

CKifuInfoDlg::CKifuInfoDlg(QWidget* parent) : CModalDialog(parent) {
  setWindowTitle(ToQt("棋譜情報"_sjv));
  setObjectName("161");
  auto* top = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  for (int row = 0; row < kRows; ++row) {
    edits_[row] = new QLineEdit(this);
    SetControlId(edits_[row], kInfoRows[row].id);
    auto* label = new QLabel(ToQt(kInfoRows[row].label), this);
    label->setBuddy(edits_[row]);
    grid->addWidget(label, row, 0);
    grid->addWidget(edits_[row], row, 1);
  }
  edits_[kDateRow]->setMinimumWidth(240);
  top->addLayout(grid);
  QPushButton* today = AddButton(this, 1089, "今日の日付を設定(&S)"_sjv);
  AddClosingButtons(this, top, "OK")->insertWidget(0, today);
  connect(today, &QPushButton::clicked, this, &CKifuInfoDlg::OnSetToday);
}

void CKifuInfoDlg::OnInitDialog() {
  const auto fields = Fields();
  for (int row = 0; row < kRows; ++row) edits_[row]->setText(ToQt(*fields[row]));
  CentreOverFrame(this);
}

// Changes only the edit; the date string follows in accept().
void CKifuInfoDlg::OnSetToday() {
  edits_[kDateRow]->setText(QString::fromStdString(FormatLocalTimeText(LocalTimeNow())));
}

void CKifuInfoDlg::accept() {
  const auto fields = Fields();
  // Writes through the pointers into the public strings; until this point they keep the caller's
  // values.
  for (int row = 0; row < kRows; ++row) *fields[row] = FromQt(edits_[row]->text());
  done(IDOK);
}
