/*
 * Shows an index file as a tree and turns the chosen item back into a path. OnInitDialog loads the
 * index and stores each entry's number in its item; accept() reads that number and asks the index
 * for the path. The caller's fields must be set before the dialog is initialised.
 */
#include "view/kifu_select_dlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <vector>

#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"

namespace {

// An item's entry of the index, -1 when there is none.
constexpr int kEntryRole = Qt::UserRole;

}  // namespace

CKifuSelectDlg::CKifuSelectDlg(QWidget* parent) : CModalDialog(parent) {
  setWindowTitle(ToQt("棋譜選択"_sjv));
  setObjectName("168");
  auto* top = new QVBoxLayout(this);
  top->addWidget(new QLabel(ToQt("棋譜を選択してください"_sjv), this));
  tree_ = new QTreeWidget(this);
  SetControlId(tree_, 1145);
  tree_->setHeaderHidden(true);
  tree_->setMinimumSize(320, 280);
  top->addWidget(tree_);
  check_ = new QCheckBox(this);
  SetControlId(check_, 1155);
  top->addWidget(check_);
  AddClosingButtons(this, top, "OK");
}

void CKifuSelectDlg::OnInitDialog() {
  tree_->clear();
  index_ = LoadKifuIndex(installFolder, indexName, path);
  std::vector<QTreeWidgetItem*> items;
  for (const KifuIndexEntry& entry : index_.entries) {
    // A negative parent makes a top-level item. Otherwise the parent is looked up among the items
    // already built, so it must come before its children in the index.
    QTreeWidgetItem* item = entry.parent < 0 ? new QTreeWidgetItem(tree_) : new QTreeWidgetItem(items[entry.parent]);
    item->setText(0, ToQt(entry.title));
    // Taken before push_back, the size is this entry's own number: 0 for the first.
    item->setData(0, kEntryRole, static_cast<int>(items.size()));
    items.push_back(item);
  }
  for (int folder : index_.FoldersToExpand()) items[folder]->setExpanded(true);
  if (index_.preselected >= 0) {
    tree_->setCurrentItem(items[index_.preselected]);
    tree_->scrollToItem(items[index_.preselected]);
  }
  check_->setText(ToQt(checkLabel));
  check_->setChecked(check);
  CentreOverFrame(this);
}

void CKifuSelectDlg::accept() {
  const QTreeWidgetItem* item = tree_->currentItem();
  // The current item can be unselected, and then nothing counts as chosen.
  if (item == nullptr || !item->isSelected()) return;
  const std::optional<std::string> chosen =
      index_.ChosenPath(item->data(0, kEntryRole).toInt(), KifuFolderOf(installFolder));
  if (!chosen) return;
  path = *chosen;
  check = check_->isChecked();
  done(IDOK);
}
