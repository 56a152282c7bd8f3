/*
 * Feeds the three training-file readers short generated texts and checks where each value lands
 * and where reading stops. The readers take the text as a string and fill a table, returning
 * whether it is complete, how many blocks or entries were read and the line that stopped them. The
 * last test goes through UserStore instead, which reads the same formats from the data folder
 * below the install path.
 */
#include "app/training_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/user_store.h"
#include "platform/native_path.h"
#include "platform/profile_store.h"
#include "platform/sj_literal.h"

namespace {

// An akg.dat block: its "%time" line and 42 "%data" lines, entry i holding
// the numbers i..i+5, the word and the side i % 3.
std::string AkgBlock(int threshold, const std::string& word = "HIRATE") {
  std::string text = "# block\n%time " + std::to_string(threshold) + "\n";
  for (int i = 0; i < 42; ++i) {
    text += "%data\t" + std::to_string(i) + " " + std::to_string(i + 1) + " " + std::to_string(i + 2) + " " +
            std::to_string(i + 3) + " " + std::to_string(i + 4) + " " + std::to_string(i + 5) + " " + word + " " +
            std::to_string(i % 3) + "\r\n";
  }
  return text;
}

TEST(AkgTable, ReadsTwoBlocksOfFortyTwoEntries) {
  AkgTable table;
  // Entries fill the table in file order, 14 ranks to each of 3 levels: entry 41 is 2 * 14 + 13,
  // so level 2, rank 13.
  const TrainingReadResult result = ReadAkgTable(AkgBlock(3000) + "\n" + AkgBlock(1000, "KAKU"), table);
  EXPECT_TRUE(result.complete);
  EXPECT_EQ(result.count, 2);
  EXPECT_EQ(table.threshold[0], 3000);
  EXPECT_EQ(table.threshold[1], 1000);
  const int(&last)[8] = table.entry[1][2][13];  // entry 41: 激辛, rank 13
  EXPECT_EQ(std::vector<int>(last, last + 8), (std::vector<int>{41 % 3, 256, 41, 42, 43, 44, 45, 46}));
  EXPECT_EQ(table.entry[0][1][0][2], 14);  // entry 14 is 辛口's first rank
}

TEST(AkgTable, StoresTheNumbersInTheirPlaces) {
  AkgTable table;
  ReadAkgTable("%time 5\n%data 600 30 0 600 30 0 KAKU 1\n", table);
  // The order differs from the line: the side comes first, then the handicap (256 for KAKU), then
  // the six numbers. The values stay although the rest of the table is missing.
  EXPECT_EQ(std::vector<int>(table.entry[0][0][0], table.entry[0][0][0] + 8),
            (std::vector<int>{1, 256, 600, 30, 0, 600, 30, 0}));
}

TEST(AkgTable, StopsAtABadLineKeepingWhatWasRead) {
  struct Case {
    std::string text;
    int line;
    int blocks;
  };
  const Case cases[] = {
      {"%time 1\n%data 1 2 3 4 5 6 HIRATE 0\n%data 1 2 3 4 5 6 hirate 0\n", 3, 0},
      {"%time 1\n%data 1 2 3 4 5 6 HIRATE\n", 2, 0},
      {"%time 1\n%data 1 2 3 4 5 x HIRATE 0\n", 2, 0},
      {AkgBlock(1) + "%time 2\n%data 1 2 3 4 5 6 8MAI 0\n", 46, 1},
      {AkgBlock(1), 0, 1},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    AkgTable table;
    // This mark lets the checks tell a field that was left alone from one that was written as 0.
    table.entry[0][0][1][1] = 99;
    const TrainingReadResult result = ReadAkgTable(c.text, table);
    EXPECT_FALSE(result.complete) << c.text;
    EXPECT_EQ(result.line, c.line) << c.text;
    EXPECT_EQ(result.count, c.blocks);
    EXPECT_FALSE(result.expected.empty());
  }
  AkgTable table;
  table.entry[0][0][1][1] = 99;
  ReadAkgTable("%time 1\n%data 1 2 3 4 5 6 HIRATE 0\n%data 7 8 9 10 11 12 hirate 2\n", table);
  EXPECT_EQ(table.entry[0][0][0][1], 0);
  EXPECT_EQ(table.entry[0][0][1][2], 7);   // the numbers of the stopping line are stored
  EXPECT_EQ(table.entry[0][0][1][1], 99);  // its handicap stays
}

TEST(AkgTable, ATimeLineInsideABlockIsSkipped) {
  std::string first = AkgBlock(3000);
  // The search starts one character past the first "%data" and so finds the second, which puts the
  // extra line after entry 0. It must neither replace the threshold nor use up an entry.
  first.insert(first.find("%data", first.find("%data") + 1), "%time 77\n");
  AkgTable table;
  EXPECT_TRUE(ReadAkgTable(first + AkgBlock(1000), table).complete);
  EXPECT_EQ(table.threshold[0], 3000);
  EXPECT_EQ(table.threshold[1], 1000);
}

std::string JosekiFile(int lessons) {
  std::string text = "# lessons\n";
  for (int i = 0; i < lessons; ++i)
    text += "%data aiibisha" + std::to_string(i) + ".bkf " + "第"_sj + std::to_string(i) + "課"_sj + "\n";
  return text;
}

TEST(JosekiLessons, ReadsNamesAndTitlesUpToTheFirstBlank) {
  JosekiLessons lessons;
  std::string text = JosekiFile(15) + "%data  last.bkf \t 棒銀 and more\r\n"_sj + "%data extra.bkf x\n";
  const TrainingReadResult result = ReadJosekiLessons(text, lessons);
  EXPECT_TRUE(result.complete);
  EXPECT_EQ(lessons.fileNames[0], "aiibisha0.bkf");
  EXPECT_EQ(lessons.titles[3], "第3課"_sj);
  EXPECT_EQ(lessons.fileNames[15], "last.bkf");
  EXPECT_EQ(lessons.titles[15], "棒銀"_sj);
  // In Shift-JIS that space is the bytes 81 40, neither of which is an ASCII blank, so the title
  // is not cut there.
  const std::string wideSpace = "%data w.bkf 居飛車　急戦\n"_sj;  // a double-byte space stays
  ReadJosekiLessons(wideSpace, lessons);
  EXPECT_EQ(lessons.titles[0], "居飛車　急戦"_sj);
}

TEST(JosekiLessons, AShortFileLeavesEmptyNames) {
  JosekiLessons lessons;
  const TrainingReadResult result = ReadJosekiLessons(JosekiFile(3), lessons);
  EXPECT_FALSE(result.complete);
  EXPECT_EQ(result.count, 3);
  // The lists keep their full length, so a lesson number stays a valid index after a short file.
  ASSERT_EQ(lessons.fileNames.size(), 16u);
  EXPECT_EQ(lessons.fileNames[2], "aiibisha2.bkf");
  EXPECT_EQ(lessons.fileNames[3], "");
  EXPECT_EQ(lessons.titles[15], "");
}

std::string TsumeFile(int problems) {
  std::string text;
  for (int i = 0; i < problems; ++i) text += "%data " + std::to_string(i) + " " + std::to_string(-i) + " 7\n";
  return text;
}

TEST(TsumeTable, FillsThreeGroupsOfSixteen) {
  TsumeTable table;
  EXPECT_TRUE(ReadTsumeTable("comment\n" + TsumeFile(48) + "%data 9 9 9\n", table).complete);
  // Problem 47 is group 47 / 16 = 2, place 47 % 16 = 15. The "comment" line is not counted, and
  // the 49th data line does not overwrite anything.
  EXPECT_EQ(table.problems[2][15][0], 47);
  EXPECT_EQ(table.problems[1][0][1], -16);

  TsumeTable shortTable;
  const TrainingReadResult result = ReadTsumeTable(TsumeFile(47), shortTable);
  EXPECT_FALSE(result.complete);
  EXPECT_EQ(result.count, 47);
  EXPECT_EQ(shortTable.problems[2][14][0], 46);
  // Each generated line ends in 7, so 0 here shows that the last problem was not written.
  EXPECT_EQ(shortTable.problems[2][15][2], 0);

  TsumeTable stopped;
  // The line with two numbers ends the reading, so the three good lines after it are not counted.
  const TrainingReadResult bad = ReadTsumeTable(TsumeFile(2) + "%data 1 2\n" + TsumeFile(3), stopped);
  EXPECT_EQ(bad.count, 2);
  EXPECT_EQ(bad.line, 3);
}

TEST(TrainingReaders, TakeLinesOfAnyLength) {
  TsumeTable table;
  // If the long line were read in pieces, "4 5 6" might not end up as the second problem.
  const std::string longLine = "%data 1 2 3" + std::string(20000, ' ') + "\n";
  EXPECT_EQ(ReadTsumeTable(longLine + "%data 4 5 6\n", table).count, 2);
  EXPECT_EQ(table.problems[0][1][0], 4);
}

// The store reads the files from the install folder whenever a user loads.
TEST(UserStoreTrainingFiles, AreReadFromTheInstallFolder) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's folder.
  const fs::path install = fs::path(testing::TempDir()) / ("training_" + std::to_string(getpid()));
  fs::create_directories(install / "data");
  // Each temporary stream closes at the end of its statement, so the files are complete before
  // LoadUserList opens them.
  std::ofstream(install / "data" / "akg.dat") << AkgBlock(2500) << AkgBlock(900);
  std::ofstream(install / "data" / "tsume.dat") << TsumeFile(48);
  std::ofstream(install / "data" / "joseki1.dat") << JosekiFile(16);
  AppSettings settings;
  MemoryProfileStore store;
  UserStore users(settings, store, {SystemPath(install.string() + "/").value(), 256, [] { return 1; }});
  users.LoadUserList();
  EXPECT_EQ(settings.akgDojo.table.threshold[1], 900);
  EXPECT_EQ(settings.tsumeDojo.table.problems[2][15][0], 47);
  EXPECT_TRUE(users.LoadAkgTable());
  EXPECT_TRUE(users.LoadTsumeTable());
  // The strategy picks the file, 1 for joseki1.dat, so it must be set before loading.
  settings.josekiDojo.strategy = 1;
  EXPECT_TRUE(users.LoadJosekiLessons());
  EXPECT_EQ(settings.josekiDojo.lessons.fileNames[15], "aiibisha15.bkf");
  users.FreeJosekiLessons();
  EXPECT_TRUE(settings.josekiDojo.lessons.fileNames.empty());
  settings.josekiDojo.strategy = 0;  // joseki0.dat is missing: 16 empty names
  EXPECT_FALSE(users.LoadJosekiLessons());
  EXPECT_EQ(settings.josekiDojo.lessons.fileNames.size(), 16u);
  fs::remove(install / "data" / "akg.dat");
  // The load reports failure, but the table from the earlier load must survive.
  EXPECT_FALSE(users.LoadAkgTable());
  EXPECT_EQ(settings.akgDojo.table.threshold[1], 900);  // a missing file changes nothing
  fs::remove_all(install);
}

}  // namespace
