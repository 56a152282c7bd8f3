/*
 * Checks how the list of users and each user's settings are kept in a profile store, using an
 * in-memory store that can be told to fail. A test changes the settings, calls a method of the
 * user store, and reads the result from the settings, from the store, or from both. Restart
 * rebuilds the settings and the user store over the same profile, so whatever is still there
 * afterwards must have been written. MakeUsers calls Restart itself, so a test that begins with it
 * needs no other preparation.
 */
#include "app/user_store.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/mode_records.h"
#include "app/user_list.h"
#include "platform/sj_literal.h"
#include "user_store_test_util.h"

namespace {

using user_store_test::FillStoredFields;
using user_store_test::StoreText;
using user_store_test::TestContext;

class UserStoreTest : public testing::Test {
 protected:
  // Starts the program again on the store as it is.
  void Restart() {
    settings_ = std::make_unique<AppSettings>();
    users_ = std::make_unique<UserStore>(*settings_, store_, TestContext());
    users_->LoadUserList();
  }
  // A list of users, each saved with data of its own, the last one current.
  void MakeUsers(std::initializer_list<const char*> names) {
    Restart();
    int seed = 1;
    for (const char* name : names) {
      ASSERT_TRUE(users_->AddUser(name));
      // The values go in after AddUser has made the name current; the next AddUser stores them,
      // and SaveAll below does it for the last name. The first name gets seed 1, the second seed
      // 2.
      FillStoredFields(*settings_, seed++);
    }
    ASSERT_TRUE(users_->SaveAll());
  }
  std::vector<std::string> ChildNames(const SectionPath& path) const {
    std::vector<std::string> names;
    for (const auto& child : store_.Find(path)->children) names.push_back(child->name);
    return names;
  }

  // The user store works on the settings and profile handed to it. Members are destroyed in
  // reverse order, so declaring both before it lets them outlive it.
  MemoryProfileStore store_;
  std::unique_ptr<AppSettings> settings_;
  std::unique_ptr<UserStore> users_;
};

TEST_F(UserStoreTest, TheFirstStartHasNoUserAndEveryDefaultAndSavesUnderNull) {
  Restart();
  const AppSettings& s = *settings_;
  EXPECT_TRUE(s.users.empty());
  EXPECT_EQ(s.currentUser, "");
  const std::pair<int, int> options[] = {
      {s.komaType, 0},
      {s.designNo, 0},
      {s.hintLevel, 1},
      {s.kifuSpeed, 500},
      {s.ktsumeHeapSize, 8},
      {s.animationSpeed, 200},
      {s.fontPoint, 9},
      {s.byoYomiType, 1},
      {s.jishogiType, 1},
      {s.showRange, 0},
      {s.animGame, 1},
      {s.animPlay, 1},
      {s.animEdit, 1},
      {s.autoMenu, 1},
      {s.tellOute, 0},
      {s.sakiyomi, 1},
      {s.kansou, 1},
      {s.onePointTsume, 1},
      {s.warningSound0, 1},
      {s.warningSound1, 1},
      {s.machineSpeed, 0},
      {s.blindLevel.opened, 1},
      {s.blindLevel.chosen, 0},
      {s.kansho.autoplay, 1},
      {s.kansho.clearkifuTsume, 1},
      {s.tsumeDojo.level, 0},
      {s.nanaban.opp, 0},
      {s.daidougi.data[1], 10000},
      {s.josekiDojo.replayAtStart, 1},
      {s.akgDojo.rank[0], -1},
      {s.akgDojo.rank[2], -1},
      {s.nanaban.score[6][7], 1},
      {s.taikai.mdata[2][1], 1},
      {s.taikai.tdata[1][3], -1},
      {s.taikai.mplayer[3][2][7], -1},
      {s.taikai.dialog[2], 1},
  };
  for (std::size_t i = 0; i < std::size(options); ++i) EXPECT_EQ(options[i].first, options[i].second) << "option " << i;
  EXPECT_EQ(std::vector<int>(std::begin(s.soundFlags), std::end(s.soundFlags)),
            (std::vector<int>{1, 1, 0, 1, 1, 1, 1}));
  EXPECT_EQ(std::vector<int>(std::begin(s.normalGame.data), std::end(s.normalGame.data)),
            (std::vector<int>{0, 1, 0, 5, 3, 0, 0, 5, 3, 0, 1, 0, 0, 0, 5, 0}));
  EXPECT_EQ(std::vector<int>(std::begin(s.analysis.data), std::end(s.analysis.data)),
            (std::vector<int>{0, 0, 999, 5, 1, 1}));
  EXPECT_EQ(s.kifuFolder, "\\nonexistent\\install\\user\\");
  for (const int date : s.certificateDates) EXPECT_EQ(date, 0);

  ASSERT_TRUE(users_->SaveAll());
  // With no current user the data goes under "(null)", while UsersList stays empty, so that
  // section is not taken for a user.
  EXPECT_EQ(ChildNames({"User"}), (std::vector<std::string>{"(null)"}));
  EXPECT_EQ(store_.ReadString({"User"}, "UsersList"), "");
  EXPECT_EQ(store_.ReadDword({"User", "(null)"}, "HintLevel"), 1u);
  EXPECT_NE(store_.Find({"User", "(null)", kDaidougiSection}), nullptr);
}

TEST_F(UserStoreTest, AFullSaveLoadsBackWholeAndASecondSaveIsIdentical) {
  MakeUsers({"佐藤"_sj});
  AppSettings saved = *settings_;
  const std::string first = StoreText(store_);
  Restart();
  EXPECT_EQ(settings_->currentUser, "佐藤"_sj);
  // A field that is never stored would be missing from both texts and go unnoticed there, so some
  // fields are also compared in memory.
  EXPECT_EQ(settings_->kifuFolder, saved.kifuFolder);
  EXPECT_EQ(settings_->taikai.mwintab[3][2][63], saved.taikai.mwintab[3][2][63]);
  EXPECT_EQ(settings_->josekiDojo.results[1][1][15][1][3][4], saved.josekiDojo.results[1][1][15][1][3][4]);
  EXPECT_EQ(settings_->daidougi.data[0], saved.daidougi.data[0]);
  ASSERT_TRUE(users_->SaveAll());
  EXPECT_EQ(StoreText(store_), first);  // every stored field came back as it was
}

TEST_F(UserStoreTest, TheUserListAndSelectionSurviveARestart) {
  MakeUsers({"A", "B", "C"});
  ASSERT_TRUE(users_->SelectUser(1));
  EXPECT_EQ(settings_->currentUser, "B");
  const int bKoma = settings_->komaType;
  ASSERT_TRUE(users_->SaveAll());
  Restart();
  EXPECT_EQ(settings_->users, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(settings_->currentUser, "B");
  EXPECT_EQ(settings_->komaType, bKoma);
  EXPECT_FALSE(users_->SelectUser(3));
  EXPECT_EQ(settings_->currentUser, "B");
}

TEST_F(UserStoreTest, SwitchingUsersSavesTheOutgoingOne) {
  MakeUsers({"A", "B"});
  // FillStoredFields gives 1000 to 1999 for this field, so 77 can't be A's value. Nothing calls
  // SaveAll before the switch, so SelectUser itself has to store it.
  settings_->komaType = 77;
  ASSERT_TRUE(users_->SelectUser(0));
  EXPECT_NE(settings_->komaType, 77);
  ASSERT_TRUE(users_->SelectUser(1));
  EXPECT_EQ(settings_->komaType, 77);
}

TEST_F(UserStoreTest, DeletingTheCurrentUserMakesTheOneNowAtItsPlaceOrTheLastCurrent) {
  struct Case {
    int select;
    int remove;
    std::vector<std::string> left;
    std::string current;
  };
  // Removing index 2 of three while it is current leaves only 0 and 1, so the choice falls back to
  // 1, which is B.
  const Case cases[] = {
      {0, 0, {"B", "C"}, "B"},  // first of three
      {2, 2, {"A", "B"}, "B"},  // the end of the list
      {1, 2, {"A", "B"}, "B"},  // another user: the current one stays
  };
  for (const Case& c : cases) {
    store_ = MemoryProfileStore();
    MakeUsers({"A", "B", "C"});
    ASSERT_TRUE(users_->SelectUser(c.select));
    const std::string removed = settings_->users[c.remove];
    ASSERT_TRUE(users_->DeleteUser(c.remove));
    EXPECT_EQ(settings_->users, c.left);
    EXPECT_EQ(settings_->currentUser, c.current);
    EXPECT_EQ(store_.Find({"User", removed}), nullptr);
    Restart();  // the deletion lasts with the list
    EXPECT_EQ(settings_->users, c.left);
  }
  // The last case left A and B, so 2 is past the end.
  EXPECT_FALSE(users_->DeleteUser(2));
}

TEST_F(UserStoreTest, RenamingMovesTheDataAndRemovesTheOldSection) {
  MakeUsers({"A", "B"});
  const int koma = settings_->komaType;
  ASSERT_TRUE(users_->RenameUser(1, "ソ"_sj));  // its trail byte is a backslash: a good name
  EXPECT_EQ(settings_->users, (std::vector<std::string>{"A", "ソ"_sj}));
  // "(null)" holds what was done before the first user existed.
  EXPECT_EQ(ChildNames({"User"}), (std::vector<std::string>{"(null)", "A", "ソ"_sj}));
  // No SaveAll comes first: RenameUser has to write both the list and the data.
  Restart();
  EXPECT_EQ(settings_->currentUser, "ソ"_sj);
  EXPECT_EQ(settings_->komaType, koma);
  EXPECT_FALSE(users_->RenameUser(0, "Z"));  // not the current user
  EXPECT_FALSE(users_->RenameUser(5, "Z"));
}

TEST_F(UserStoreTest, ARenameWhoseSaveFailsKeepsTheOldNameAndItsData) {
  // Each pair lets that many operations succeed and fails the next one: the eleventh write, with
  // part of the data already written, or the very first commit.
  const std::pair<StoreOp, int> failures[] = {{StoreOp::kWrite, 10}, {StoreOp::kCommit, 0}};
  for (const auto& [op, successes] : failures) {
    store_ = MemoryProfileStore();
    MakeUsers({"A", "B"});
    const std::string before = StoreText(store_);
    store_.FailAfter(op, successes, 1);
    // B is current, so the refusal comes from the failed save and not from the rule that only the
    // current user can be renamed.
    EXPECT_FALSE(users_->RenameUser(1, "C"));
    EXPECT_EQ(settings_->users, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(settings_->currentUser, "B");
    EXPECT_EQ(StoreText(store_), before);
    // Nothing half-written may wait in the store, or the next commit would carry it along.
    EXPECT_TRUE(SameContent(store_.Committed(), store_.Root()));
  }
}

TEST_F(UserStoreTest, RefusesNamesThatWouldBreakTheListOrASection) {
  MakeUsers({"A"});
  const std::string before = StoreText(store_);
  // The length 5 keeps the zero byte inside the name; without it the string would end after "nul"
  // and the case would test something else.
  const std::string refused[] = {"",       "A", "A\\通常対局"_sj, "X\\@\\Y", "tab\tname", std::string("nul\0x", 5),
                                 "del\x7F"};
  for (const std::string& name : refused) {
    EXPECT_TRUE(UserNameProblem(name, settings_->users).has_value()) << name;
    EXPECT_FALSE(users_->AddUser(name)) << name;
    EXPECT_FALSE(users_->RenameUser(0, name)) << name;
  }
  EXPECT_EQ(settings_->users, (std::vector<std::string>{"A"}));
  EXPECT_EQ(StoreText(store_), before);
  // Names are compared with case, so "a" may stand beside "A". The first character of 表示 ends in a
  // backslash byte in Shift_JIS, so the check must go by characters and not by bytes.
  for (const std::string name : {"a", "表示"_sj, "ｱｲｳ"_sj, "A B"})
    EXPECT_FALSE(UserNameProblem(name, settings_->users)) << name;
}

TEST_F(UserStoreTest, ASaveTriesEveryWriteAndReportsAnyFailure) {
  MakeUsers({"A"});
  store_.FailAfter(StoreOp::kWrite, 3, 1);  // the fourth write only
  // A value of its own lets the check below tell this save's write from the one made by MakeUsers.
  settings_->analysis.data[3] = 42;
  EXPECT_FALSE(users_->SaveUser());
  // The last write of all went in after the failed one.
  EXPECT_EQ(store_.ReadString(ModeSection({"User", "A"}, kAnalysisSection), "Setting"),
            JoinNumbers(settings_->analysis.data));
  EXPECT_TRUE(users_->SaveUser());
  store_.FailAfter(StoreOp::kCommit, 0, 1);
  EXPECT_FALSE(users_->SaveAll());
  EXPECT_TRUE(users_->SaveAll());
}

TEST_F(UserStoreTest, CertificatesCarryTodaysDate) {
  Restart();
  users_->EarnCertificate(44);
  EXPECT_EQ(users_->CertificateDate(44), (CalendarDate{2026, 5, 12}));
  EXPECT_EQ(users_->CertificateDate(0), (CalendarDate{0, 0, 0}));
  // There is no user here, so the date makes its way through the "(null)" section.
  ASSERT_TRUE(users_->SaveAll());
  Restart();
  EXPECT_EQ(users_->CertificateDate(44), (CalendarDate{2026, 5, 12}));
}

TEST(ProfileFolder, IsTheCompanyAndTitleUnderTheConfigurationFolder) {
  // The folder name is expected in UTF-8, unlike the Shift_JIS text of _sj; the cast is needed
  // where u8 literals have type char8_t.
  EXPECT_EQ(ProfileFolder("/home/u/.config"),
            "/home/u/.config/QOR/" + std::string(reinterpret_cast<const char*>(u8"翠嶺将棋４ピコ②")));
}

}  // namespace
