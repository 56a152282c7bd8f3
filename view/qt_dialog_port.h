#pragma once
#include <QPointer>
#include <QWidget>

#include "app/dialog_port.h"

// The document's dialogs as windows: message boxes, the program's message
// dialog and the file dialogs. The dialogs of later issues plug in here;
// until then their commands are cancelled.
class QtDialogPort : public DialogPort {
 public:
  void SetMainWindow(QWidget* window) { mainWindow_ = window; }
  int MessageBox(const MessageBoxRequest& request) override;
  int MessageDlg(const std::string& caption, const std::string& text, const std::string& buttons) override;
  std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
  int RunKifuSelect(KifuSelectValues&) override { return IDCANCEL; }
  int RunBranchSelect(const std::vector<std::string>&, int) override { return -1; }
  int RunSpecialSashite(int&) override { return IDCANCEL; }
  int RunUsedTime(UsedTimeValues&) override { return IDCANCEL; }
  int RunKifuInfo(KifuInfoValues&) override { return IDCANCEL; }
  int RunOptionsSheet(OptionsSheetValues&) override { return IDCANCEL; }
  int RunCertificateList(const AppSettings&) override { return IDCANCEL; }

 private:
  QPointer<QWidget> mainWindow_;
};

// A filter of the system's form ("name|pattern;pattern|...||") in the file
// dialog's form ("name (pattern pattern);;...").
QString FileDialogFilter(const std::string& systemFilter);
