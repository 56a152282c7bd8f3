#include "view/startup_dialogs.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "app/dialog_port.h"
#include "platform/sj_literal.h"
#include "platform/text_encoding.h"

namespace {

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
  int RunCertificate(int) override { return IDCANCEL; }
  int RunBlindDojo(BlindLevel&) override { return IDCANCEL; }
  int RunRankChoice(const std::string&, int&) override { return IDCANCEL; }
  int RunAkgDojo(const std::string&, const AkgDojoTexts&) override { return IDCANCEL; }
  int RunSenkeiSelect(int&, int&) override { return IDCANCEL; }
  int RunJosekiDojo(JosekiDojoValues&) override { return IDCANCEL; }
  int RunJosekiSummary(const JosekiSummaryValues&) override { return IDCANCEL; }
  int RunKifuAnalysis(AnalysisSetting&, int) override { return IDCANCEL; }
  int messages = 0;
  std::string last;
};

TEST(NewUserDlg, RefusesNamesTheStoreCannotHold) {
  const std::vector<std::string> users = {"Taro", "花子"_sj};
  struct Case {
    std::string name;
    bool accepted;
  };
  const Case cases[] = {{"", false},     {"Taro", false}, {"花子"_sj, false}, {"a\\b", false},
                        {"a\tb", false}, {"taro", true},  {"Jiro", true}};
  for (const Case& c : cases) {
    CountingDialogs dialogs;
    CNewUserDlg dialog(nullptr, dialogs, "ユーザ名変更"_sj, "Taro", users);
    dialog.findChild<QLineEdit*>("1028")->setText(QString::fromStdString(Cp932ToUtf8(c.name)));
    dialog.accept();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.name;
    EXPECT_EQ(dialogs.messages, c.accepted ? 0 : 1) << c.name;
  }
}

}  // namespace
