#pragma once

#include <string>

#include "app/kifu_index.h"
#include "view/modal_dialog.h"

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;

// 棋譜選択: a record chosen from the tree of an index file of the kifu
// folder, with a check box whose meaning the caller gives.
class CKifuSelectDlg : public CModalDialog {
 public:
  explicit CKifuSelectDlg(QWidget* parent = nullptr);

  // Fills the tree from the index file, selecting the previous choice.
  void OnInitDialog() override;
  // Closes with a record selected; does nothing on a folder.
  void accept() override;

  std::string installFolder;  // the system's form, with its trailing '\\'
  std::string indexName;      // relative to the kifu folder
  std::string checkLabel;     // CP932
  bool check = false;
  std::string path;  // the previous choice; the new one on IDOK

 private:
  QTreeWidget* tree_;
  QCheckBox* check_;
  KifuIndex index_;
};
