/*
 * Lets the user pick one of several moves and returns its row as the dialog's result. OnInitDialog
 * fills the list from the caller's texts and places the window; the button and a double click both
 * end in accept. Results are row numbers, not the usual button codes: 0 means the first entry, and
 * only -1 means cancelled.
 */
#include "view/branch_select_dlg.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/font_faces.h"
#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"

namespace {

constexpr int kListPoints = 12;

}  // namespace

CBranchSelectDlg::CBranchSelectDlg(QWidget* parent) : CModalDialog(parent) {
  setWindowTitle(ToQt("分岐選択"_sjv));
  setObjectName("139");
  auto* top = new QVBoxLayout(this);
  list_ = new QListWidget(this);
  SetControlId(list_, 1023);
  QFont font(QString::fromLatin1(FontFamilyForFace("ＭＳ明朝"_sjv)));
  font.setPointSize(kListPoints);
  font.setWeight(QFont::Normal);
  list_->setFont(font);
  top->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QPushButton* ok = AddButton(this, IDOK, "選択(&S)"_sjv);
  ok->setDefault(true);
  buttons->addWidget(ok);
  buttons->addStretch();
  top->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &CBranchSelectDlg::accept);
  connect(list_, &QListWidget::itemDoubleClicked, this, &CBranchSelectDlg::accept);
}

void CBranchSelectDlg::OnInitDialog() {
  list_->clear();
  // Without texts the list stays empty, and accept then has nothing to return.
  if (texts != nullptr) {
    for (const std::string& text : *texts) list_->addItem(ToQt(text));
  }
  // Nothing is selected at first, so the user has to pick a move before the button works.
  list_->setCurrentRow(-1);
  if (place) {
    // The given point is used as it is; centring is only for a caller that set none.
    move(*place);
  } else {
    CentreOverFrame(this);
  }
}

void CBranchSelectDlg::accept() {
  // The selection is asked for rather than the current row, because a list item can be current
  // without being selected.
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  if (selected.isEmpty()) return;
  done(list_->row(selected.front()));
}
