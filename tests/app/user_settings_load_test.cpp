// What a stored value that is missing, edited or broken loads as.
#include <gtest/gtest.h>

#include <memory>

#include "app/mode_records.h"
#include "app/stored_checks.h"
#include "app/user_list.h"
#include "app/user_store.h"
#include "platform/sj_literal.h"
#include "user_store_test_util.h"

namespace {

using user_store_test::FillStoredFields;
using user_store_test::TestContext;

const SectionPath kUser = {"User", "U"};

// A store holding user U saved with data in every field, and a way to load
// U again after a value was changed.
class StoredValueTest : public testing::Test {
 protected:
  // The user list has to be stored before LoadUserList, which makes U the current user; SaveAll
  // then writes the filled fields under U. A test can call this again to replace a value it has
  // broken.
  void SetUp() override {
    store_.WriteString({"User"}, "LastUser", "U");
    store_.WriteString({"User"}, "UsersList", "\\@\\U");
    AppSettings settings;
    UserStore users(settings, store_, TestContext());
    users.LoadUserList();
    FillStoredFields(settings, 7);
    ASSERT_TRUE(users.SaveAll());
    saved_ = settings;
  }
  // Loads into new settings, so nothing is left over from an earlier load. The returned reference
  // ends with the next call, which replaces the object it refers to.
  const AppSettings& Load(int physicalMemoryMb = user_store_test::kPhysicalMemoryMb) {
    loaded_ = std::make_unique<AppSettings>();
    UserStore::Context context = TestContext();
    context.physicalMemoryMb = physicalMemoryMb;
    UserStore(*loaded_, store_, context).LoadUserList();
    return *loaded_;
  }
  // A null section means the user's own section and not one of its mode sections.
  void Set(const char* section, const char* name, const std::string& text) {
    store_.WriteString(section ? ModeSection(kUser, section) : kUser, name, text);
  }

  MemoryProfileStore store_;
  AppSettings saved_;
  std::unique_ptr<AppSettings> loaded_;
};

TEST_F(StoredValueTest, SoundFlagsMissingAtTheEndAreSet) {
  // There are seven flags. A character that is there but not a digit gives 0, as in "1x0", a
  // missing one gives 1, and an eighth is ignored.
  const std::pair<std::string, std::vector<int>> cases[] = {
      {"11", {1, 1, 1, 1, 1, 1, 1}}, {"0000000", {0, 0, 0, 0, 0, 0, 0}},  {"1x0", {1, 0, 0, 1, 1, 1, 1}},
      {"", {1, 1, 1, 1, 1, 1, 1}},   {"01010101", {0, 1, 0, 1, 0, 1, 0}},
  };
  for (const auto& [text, flags] : cases) {
    Set(nullptr, "Sound", text);
    const AppSettings& s = Load();
    EXPECT_EQ(std::vector<int>(std::begin(s.soundFlags), std::end(s.soundFlags)), flags) << text;
  }
}

TEST_F(StoredValueTest, TheMateSolverMemoryIsKeptWithinWhatTheMachineHas) {
  struct Case {
    int stored;
    int memoryMb;
    int loaded;
  };
  // The limit is the machine's memory less 32 MB, but at least 8: 64 MB allows 64 - 32 = 32 and 41
  // MB allows 9, while 39 MB would give 7 and so loads 8.
  const Case cases[] = {{4, 64, 8},   {200, 64, 32}, {20, 64, 20}, {-5, 64, 8}, {4, 32, 8},
                        {200, 32, 8}, {16, 39, 8},   {16, 40, 8},  {16, 41, 9}};
  for (const Case& c : cases) {
    // A negative size goes through the unsigned value and must come back as negative: -5 loads as
    // the minimum 8, not as a huge number cut to the maximum.
    store_.WriteDword(kUser, "KtsumeHeapSize", static_cast<uint32_t>(c.stored));
    EXPECT_EQ(Load(c.memoryMb).ktsumeHeapSize, c.loaded) << c.stored << " on " << c.memoryMb << " MB";
  }
}

TEST_F(StoredValueTest, AnEditedCertificateValueEarnsNothing) {
  const std::string good = store_.ReadString(kUser, "Certificate").value();
  ASSERT_GT(good.size(), 8u);
  std::string otherGroup = good;
  otherGroup[2] = otherGroup[2] == 'A' ? 'B' : 'A';
  std::string otherCheck = good;
  otherCheck[8] = otherCheck[8] == '1' ? '2' : '1';
  // In turn: no check, one digit too many, a changed check digit, a changed flag character, and no
  // text. Each must clear all certificates, even though the stored dates are still intact.
  const std::string edited[] = {good.substr(0, 8), good + "0", otherCheck, otherGroup, ""};
  for (const std::string& text : edited) {
    Set(nullptr, "Certificate", text);
    const AppSettings& s = Load();
    for (const int date : s.certificateDates) ASSERT_EQ(date, 0) << text;
  }
  // Only the earned ones take their date; the others stay 0 whatever is stored.
  Set(nullptr, "Certificate", good);
  // The list runs from 5 to 49, so certificate n is offered the date 5 + n and a shifted index
  // would show.
  Set(nullptr, "CertificateDate",
      "5:6:7:8:9:10:11:12:13:14:15:16:17:18:19:20:21:22:23:24:25:26:27:28:29:30:31:32:33:"
      "34:35:36:37:38:39:40:41:42:43:44:45:46:47:48:49");
  const AppSettings& s = Load();
  for (int n = 0; n < kCertificateCount; ++n) EXPECT_EQ(s.certificateDates[n], saved_.certificateDates[n] ? 5 + n : 0);
}

TEST_F(StoredValueTest, ARecordThatDoesNotParseTakesItsDefaults) {
  // One number short of the 16 that the record has. The whole record then takes its defaults; the
  // 15 numbers that can be read are not used.
  Set(kNormalGameSection, "data", "1:1:1:1:1:1:1:1:1:1:1:1:1:1:1");  // 15 numbers
  Set(kAnalysisSection, "Setting", "1:2:3:4:5:x");
  Set(nullptr, "BlindLevel", "7");
  Set(kNanabanSection, "Opp", "7");
  Set(kDaidougiSection, "Data", "100:200:1");
  Set(kTsumeDojoSection, "Result", std::string(47, '1'));
  const AppSettings& s = Load();
  EXPECT_EQ(std::vector<int>(std::begin(s.normalGame.data), std::end(s.normalGame.data)),
            (std::vector<int>{0, 1, 0, 5, 3, 0, 0, 5, 3, 0, 1, 0, 0, 0, 5, 0}));
  EXPECT_EQ(std::vector<int>(std::begin(s.analysis.data), std::end(s.analysis.data)),
            (std::vector<int>{0, 0, 999, 5, 1, 1}));
  EXPECT_EQ(s.blindLevel.opened, 1);
  EXPECT_EQ(s.blindLevel.chosen, 0);
  EXPECT_EQ(s.nanaban.opp, 0);
  // The defaults are not all 0, so cleared memory would not pass for a proper reset.
  EXPECT_EQ(s.nanaban.score[3][7], 1);
  EXPECT_EQ(s.nanaban.tscore[3][4], 0);
  EXPECT_EQ(s.daidougi.data[0], 0);
  EXPECT_EQ(s.daidougi.data[1], 10000);
  EXPECT_EQ(s.daidougi.result[5], 0);
  EXPECT_EQ(s.tsumeDojo.result[0], 0);
  // The result text is one digit short of the 48 problems. It resets the results only, and the
  // level beside them is kept.
  EXPECT_EQ(s.tsumeDojo.level, saved_.tsumeDojo.level);
  // Numbers are read as "%i" reads them.
  Set(kNormalGameSection, "data", "0x10: 2:010:3:4:5:6:7:8:9:1:0:12:13:14:15 trailing");
  const AppSettings& hexAndOctal = Load();
  EXPECT_EQ(std::vector<int>(hexAndOctal.normalGame.data, hexAndOctal.normalGame.data + 4),
            (std::vector<int>{16, 2, 8, 3}));
}

TEST_F(StoredValueTest, TheFirstGradedDojoFailureResetsAllThree) {
  for (const char* broken : {"data0", "data2r13", "data1"}) {
    // Writes good data again, so that each round has exactly one broken value.
    SetUp();
    Set(kAkgDojoSection, broken, "1:2");
    const AkgDojoRecord& r = Load().akgDojo;
    // Whichever value is broken, all three dojos must be at their defaults, not just those loaded
    // after it.
    for (int d = 0; d < kAkgDojoCount; ++d) {
      EXPECT_EQ(r.rank[d], -1) << broken;
      EXPECT_EQ(r.games[d], 0);
      EXPECT_EQ(r.recent[d], 0);
      EXPECT_EQ(r.rows[d][13][4], 0);
    }
  }
}

TEST_F(StoredValueTest, ABadJosekiStateStringResetsBothStrategiesButKeepsTheSelection) {
  const std::string good = store_.ReadString(ModeSection(kUser, kJosekiDojoSection), "FURIBISHA").value();
  ASSERT_EQ(good.size(), 65u);
  std::string changed = good;
  // The replacement must differ from the present character, or the text would still be valid.
  changed[10] = changed[10] == 'A' ? 'B' : 'A';
  // The text is 64 states and one check character, so the first two cases have the wrong length
  // (66 and 64) and the third has the right length but a changed state.
  for (const std::string& bad : {good + "A", good.substr(0, 64), changed}) {
    Set(kJosekiDojoSection, "FURIBISHA", bad);
    const JosekiDojoRecord& j = Load().josekiDojo;
    for (int s = 0; s < kJosekiStrategies; ++s) {
      EXPECT_EQ(j.panelState[s][1][15][1], 0);
      EXPECT_EQ(j.results[s][0][0][0][0][0], 0);
      EXPECT_EQ(j.results[s][1][15][1][3][4], 0);
    }
    EXPECT_EQ(j.strategy, saved_.josekiDojo.strategy);
    EXPECT_EQ(j.levelChoice, saved_.josekiDojo.levelChoice);
    EXPECT_EQ(j.lastSide[1][1], saved_.josekiDojo.lastSide[1][1]);
  }
  // All eight numbers are there, yet without the closing ':' none of them is used. replayAtStart
  // is the one checked field whose default is 1.
  Set(kJosekiDojoSection, "Selection", "1:1:0:1:1:1:1:1");  // the last ':' is missing
  const JosekiDojoRecord& j = Load().josekiDojo;
  EXPECT_EQ(std::vector<int>({j.strategy, j.timeMode, j.replayAtStart, j.levelChoice, j.lastSide[1][1]}),
            (std::vector<int>{0, 0, 1, 0, 0}));
}

TEST_F(StoredValueTest, TournamentBracketsAndTablesResetOneByOne) {
  // Each of the three broken values belongs to a different part. The checks pair a part that must
  // be reset with a neighbour that must keep its saved value, such as score[5][3] with
  // score[5][2].
  Set(kTaikaiSection, "TWinTab1", "00");
  Set(kTaikaiSection, "MPlayer32", "1:2:3");
  Set(kTaikaiSection, "Score5:3", "1:2:3:4:5");
  const TaikaiRecord& t = Load().taikai;
  EXPECT_EQ(t.tdata[1][0], -1);
  EXPECT_EQ(t.twintab[1][11], 0);
  EXPECT_EQ(t.tdata[0][0], saved_.taikai.tdata[0][0]);
  EXPECT_EQ(t.mdata[2][0], 0);
  // The reset bracket has a default of 1 here, not 0.
  EXPECT_EQ(t.mdata[2][1], 1);
  EXPECT_EQ(t.mplayer[0][2][0], -1);
  EXPECT_EQ(t.mwintab[1][2][5], 0);
  EXPECT_EQ(t.mdata[1][0], saved_.taikai.mdata[1][0]);
  EXPECT_EQ(t.score[5][3][0], 0);
  EXPECT_EQ(t.score[5][2][0], saved_.taikai.score[5][2][0]);
}

TEST(UsersList, SplitsAtEverySeparatorAndJoinsBack) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"", {}},
      {"\\@\\A\\@\\B", {"A", "B"}},
      {"junk\\@\\A", {"A"}},
      {"\\@\\\\@\\B", {"", "B"}},
      {"\\@\\ソ\\@\\表"_sj, {"ソ"_sj, "表"_sj}},  // trail bytes 0x5C are no separator
      {"no separator", {}},
  };
  // A name runs from one separator to the next, so text before the first separator is dropped and
  // two separators in a row give an empty name.
  for (const auto& [text, users] : cases) {
    EXPECT_EQ(SplitUsersList(text), users) << text;
    // JoinUsersList puts a separator before each name, so texts that start otherwise, such as
    // "junk\@\A", cannot come back unchanged.
    if (text.empty() || text.starts_with("\\@\\")) {
      EXPECT_EQ(JoinUsersList(users), text);
    }
  }
}

}  // namespace
