/*
 * Lets the user pick, add, rename and delete user names. Each handler asks or refuses through the
 * host, calls the store at once, and then rebuilds the list from settings_, which is expected to
 * show the store's change by then. Selecting, adding and deleting go on through AfterStoreChange,
 * which reports a change of the current user to the callback given to the constructor.
 */
#include "view/option_page_user.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "view/option_controls.h"

namespace {

QPushButton* MakeButton(int id, const char* text, QWidget* parent) {
  auto* button = new QPushButton(ToQt(text), parent);
  button->setObjectName(ControlName(id));
  return button;
}

}  // namespace

COptionPageUser::COptionPageUser(const OptionSheetContext& context, std::function<void()> userChanged, QWidget* parent)
    : COptionPage(parent), host_(context.host), store_(context.store), settings_(context.settings),
      userChanged_(std::move(userChanged)) {
  names_ = MakeCombo(1000, {}, this);
  // activated is sent for the user's choice only, so ShowUsers can clear and refill the list
  // without calling OnSelect.
  connect(names_, &QComboBox::activated, this, [this](int index) { OnSelect(index); });
  QPushButton* add = MakeButton(1002, "新規登録(&A)"_sj, this);
  QPushButton* rename = MakeButton(1004, "名前変更(&R)"_sj, this);
  QPushButton* erase = MakeButton(1003, "消去(&D)"_sj, this);
  connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
  connect(rename, &QPushButton::clicked, this, [this] { OnRename(); });
  connect(erase, &QPushButton::clicked, this, [this] { OnDelete(); });
  QLabel* notice = MakeLabel(
      "ゲームデータはそれぞれの名前毎に管理されますので、新しい名前を登録すると、その名前でのゲームデータは"_sj
      "初期状態にクリアされます。ご家族で遊ばれるときなどにご利用ください。"_sj,
      this);
  notice->setWordWrap(true);

  auto* grid = new QGridLayout(this);
  grid->addWidget(MakeLabel("名前："_sj, this), 0, 0);
  grid->addWidget(names_, 0, 1, 1, 3);
  grid->addWidget(add, 1, 1);
  grid->addWidget(rename, 1, 2);
  grid->addWidget(erase, 1, 3);
  grid->addWidget(MakeLabel("※　ご注意　※"_sj, this), 2, 0, 1, 4);
  grid->addWidget(notice, 3, 0, 1, 4);
  grid->setRowStretch(4, 1);
  ShowUsers();
}

// Entries are added in the order of settings_.users, so a list index can be used directly on that
// vector and in the store calls. If the current user is not among them, the first entry is shown;
// an empty list selects nothing.
void COptionPageUser::ShowUsers() {
  names_->clear();
  int current = 0;
  for (int i = 0; i < static_cast<int>(settings_.users.size()); ++i) {
    names_->addItem(ToQt(settings_.users[i]));
    if (settings_.users[i] == settings_.currentUser) current = i;
  }
  names_->setCurrentIndex(names_->count() == 0 ? -1 : current);
}

void COptionPageUser::OnSelect(int index) {
  // A copy, not a reference: the store call may change currentUser, and AfterStoreChange needs the
  // old name to compare with.
  const std::string before = settings_.currentUser;
  store_.SelectUser(index);
  AfterStoreChange(before);
}

void COptionPageUser::OnAdd() {
  const std::optional<std::string> name = host_.AskUserName("新規ユーザ登録"_sj, "", settings_.users);
  // No name means the dialog was given up, and the store is left untouched.
  if (!name) return;
  const std::string before = settings_.currentUser;
  store_.AddUser(*name);
  AfterStoreChange(before);
}

// Does not go through AfterStoreChange, which compares names and would take a renamed current user
// for a different one.
void COptionPageUser::OnRename() {
  const int index = names_->currentIndex();
  if (index < 0) return Refuse("ユーザ名を選択してください"_sj);
  const std::optional<std::string> name = host_.AskUserName("ユーザ名変更"_sj, settings_.users[index], settings_.users);
  if (!name) return;
  store_.RenameUser(index, *name);
  ShowUsers();  // the same user under another name
}

void COptionPageUser::OnDelete() {
  // Keeps the last user from being deleted. An empty list passes this test and is stopped by the
  // index test below.
  if (names_->count() == 1) return Refuse("ユーザ名を空にすることはできません"_sj);
  const int index = names_->currentIndex();
  if (index < 0) return Refuse("ユーザ名を選択してください"_sj);
  const std::string question = settings_.users[index] + "のデータを消去します。よろしいですか"_sj;
  // Any answer but Yes leaves the data alone.
  if (host_.MessageBox({question, "", MessageButtons::kYesNo, MessageIcon::kExclamation}) != IDYES) return;
  const std::string before = settings_.currentUser;
  store_.DeleteUser(index);
  AfterStoreChange(before);
}

void COptionPageUser::AfterStoreChange(const std::string& before) {
  ShowUsers();
  // Adding or deleting runs the callback only if the store made another user current. The callback
  // must not be empty, as calling an empty std::function throws.
  if (settings_.currentUser != before) userChanged_();
}

void COptionPageUser::Refuse(const char* text) {
  host_.MessageBox({text, "", MessageButtons::kOk, MessageIcon::kExclamation});
}
