/*
 * Feeds candidate names to the user-name dialog and checks both whether it closes as accepted and
 * how many messages it raised on the way.
 */
#include "view/startup_dialogs.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "platform/text_encoding.h"
#include "tests/view/counting_dialogs.h"

namespace {

TEST(NewUserDlg, RefusesNamesTheStoreCannotHold) {
  const std::vector<std::string> users = {"Taro", "花子"_sj};
  struct Case {
    std::string name;
    bool accepted;
  };
  // "taro" passes beside the existing "Taro", so the duplicate test is case-sensitive; a backslash
  // or a tab inside a name is refused.
  const Case cases[] = {{"", false},     {"Taro", false}, {"花子"_sj, false}, {"a\\b", false},
                        {"a\tb", false}, {"taro", true},  {"Jiro", true}};
  for (const Case& c : cases) {
    // A fresh counter for each name keeps one refusal from adding to the next.
    CountingDialogs dialogs;
    CNewUserDlg dialog(nullptr, dialogs, "ユーザ名変更"_sj, "Taro", users);
    dialog.findChild<QLineEdit*>("1028")->setText(ToQt(c.name));
    dialog.accept();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.name;
    EXPECT_EQ(dialogs.messages, c.accepted ? 0 : 1) << c.name;
  }
}

}  // namespace
