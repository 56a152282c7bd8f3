#pragma once
#include <string>

#include "app/dialog_port.h"

// Counts the messages; every other dialog is cancelled.
class CountingDialogs : public DialogPort {
 public:
  int MessageBox(const MessageBoxRequest& request) override {
    last = request.text;
    ++messages;
    return IDOK;
  }
  int MessageDlg(const std::string&, const std::string&, const std::string&) override { return 1; }
  std::optional<std::string> OpenFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> SaveFile(const FileDialogRequest&) override { return std::nullopt; }
  int RunKifuSelect(KifuSelectValues&) override { return IDCANCEL; }
  int RunBranchSelect(const std::vector<std::string>&, int) override { return -1; }
  int RunSpecialSashite(int&) override { return IDCANCEL; }
  int RunUsedTime(UsedTimeValues&) override { return IDCANCEL; }
  int RunKifuInfo(KifuInfoValues&) override { return IDCANCEL; }
  int RunOptionsSheet(OptionsSheetValues&) override { return IDCANCEL; }
  int RunCertificateList(const AppSettings&) override { return IDCANCEL; }
  int messages = 0;
  std::string last;
};
