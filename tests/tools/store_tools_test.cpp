// profile_tool and data_check run from the shell on temporary files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sj_literal.h"
#include "platform/text_encoding.h"
#include "tests/record/temp_folder.h"
#include "tests/tools/tool_run.h"

namespace {

// The _sj literals hold CP932 bytes, while arguments and tool output are handled here as UTF-8, so
// the Japanese texts pass through this before use.
std::string Utf8(const char* cp932) { return Cp932ToUtf8(cp932); }

// Puts --store and the folder's config path ahead of the command's own arguments, so calls given
// the same folder share one store and each sees what the earlier ones left.
ToolRun Profile(const TempFolder& folder, std::vector<std::string> args) {
  args.insert(args.begin(), {"--store", folder.Native("config")});
  return RunTool(PROFILE_TOOL, args, folder);
}

TEST(ProfileTool, AddsRenamesAndDeletesUsersAndShowsTheResult) {
  TempFolder folder("profile_tool_users");
  EXPECT_EQ(Profile(folder, {"users"}).out, "current -\n");
  // The order matters: 佐藤 takes index 0 and B index 1, so renaming 0 turns 佐藤 into 鈴木 and deleting
  // 1 drops B, leaving one user.
  for (const std::vector<std::string>& step : std::vector<std::vector<std::string>>{
           {"add-user", Utf8("佐藤"_sj)}, {"add-user", "B"}, {"rename-user", "0", Utf8("鈴木"_sj)}, {"delete-user", "1"}}) {
    const ToolRun run = Profile(folder, step);
    EXPECT_EQ(run.status, 0) << step[0] << run.err;
    EXPECT_EQ(run.out, "ok\n");
  }
  EXPECT_EQ(Profile(folder, {"users"}).out, Utf8("current 鈴木\nuser 0 鈴木\n"_sj));
  const std::string dump = Profile(folder, {"dump"}).out;
  // Cuts the dump just after the line holding UsersList. If that name were absent, both searches
  // would give npos, npos + 1 wraps to 0, and the comparison would fail on an empty string.
  EXPECT_EQ(dump.substr(0, dump.find('\n', dump.find("UsersList")) + 1),
            Utf8("User\tLastUser\tstring\t鈴木\nUser\tUsersList\tstring\t\\@\\鈴木\n"_sj));
  EXPECT_NE(dump.find(Utf8("User\\鈴木\\通常対局\tdata\tstring\t0:1:0:5:3:0:0:5:3:0:1:0:0:0:5:0\n"_sj)), std::string::npos);
  // The old name must be gone from keys as well as values: a rename that copied the user's
  // settings without removing the old ones would fail here.
  EXPECT_EQ(dump.find(Utf8("佐藤"_sj)), std::string::npos);
  EXPECT_EQ(dump.find("User\\B"), std::string::npos);
}

TEST(ProfileTool, RefusesWhatTheOptionsPageRefuses) {
  TempFolder folder("profile_tool_refusals");
  ASSERT_EQ(Profile(folder, {"add-user", "A"}).status, 0);
  // The cases share a store that holds only A. Renaming A to its own name counts as a duplicate,
  // and an index out of range (3) gets the same message as one that is not a number (x).
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"add-user", "A"}, "すでに同じユーザ名があります"_sj},
      {{"add-user", "A\\B"}, "ユーザ名に「\\」や制御文字は使えません"_sj},
      {{"rename-user", "0", "A"}, "すでに同じユーザ名があります"_sj},
      {{"delete-user", "0"}, "ユーザ名を空にすることはできません"_sj},
      {{"select-user", "3"}, "ユーザ名を選択してください"_sj},
      {{"rename-user", "x", "B"}, "ユーザ名を選択してください"_sj},
  };
  for (const auto& [args, message] : cases) {
    const ToolRun run = Profile(folder, args);
    EXPECT_EQ(run.status, 1) << args[0];
    EXPECT_EQ(run.err, Utf8(message) + "\n");
  }
  // Six refusals later the store must still read as it did after the first add-user.
  EXPECT_EQ(Profile(folder, {"users"}).out, "current A\nuser 0 A\n");
  // Status 2 marks a malformed command line (no command, a surplus argument, an unknown command),
  // apart from the 1 of a well-formed request that was refused.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{}, {"dump", "x"}, {"remove-user", "0"}}) {
    EXPECT_EQ(Profile(folder, bad).status, 2);
  }
}

TEST(ProfileTool, ABrokenStoreIsSetAsideAndTheNextStartIsAFirstStart) {
  TempFolder folder("profile_tool_broken");
  ASSERT_EQ(Profile(folder, {"add-user", "A"}).status, 0);
  // This has to be the path the tool itself reads; otherwise the next run would still find the
  // user A and succeed.
  const std::string file = "config/QOR/" + Utf8("翠嶺将棋４ピコ②"_sj) + "/profile.txt";
  folder.Write(file, "# profile 1\nsection \"User\"\n  \"LastUser\" text \"A\"\n");
  const ToolRun broken = Profile(folder, {"users"});
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.err.find("line 3"), std::string::npos) << broken.err;
  EXPECT_NE(broken.err.find(Utf8("翠嶺将棋の情報をレジストリから読み込むのに失敗しました。"_sj)), std::string::npos);
  // The damaged bytes are kept unchanged under the new name. With the original moved away, the run
  // below reports no user, just as in an empty folder.
  EXPECT_EQ(folder.Read(file + ".broken"), "# profile 1\nsection \"User\"\n  \"LastUser\" text \"A\"\n");
  EXPECT_EQ(Profile(folder, {"users"}).out, "current -\n");
}

// Adds no separator, so the line must bring its own newline.
std::string Lines(int count, const std::string& line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line;
  return text;
}

TEST(DataCheck, ReadsEachFileWithTheProgramsReaderAndSaysWhereItStopped) {
  TempFolder folder("data_check_files");
  const std::string akgBlock = Lines(42, "%data 600 30 0 600 30 0 KAKU 1\n");
  folder.Write("akg.dat", "%time 3000\n" + akgBlock + "%time 1000\n" + akgBlock);
  folder.Write("AKG.DAT", "%time 3000\n%data 600 30 0 600 30 0 hirate 1\n");
  folder.Write("joseki0.dat", Lines(16, "%data a.bkf title\n"));
  folder.Write("joseki1.dat", Lines(15, "%data a.bkf title\n"));
  folder.Write("tsume.dat", Lines(48, "%data 1 2 3\n"));
  std::filesystem::create_directories(folder.Native("short"));
  folder.Write("short/tsume.dat", Lines(47, "%data 1 2 3\n"));
  const std::pair<std::string, std::string> cases[] = {
      {"akg.dat", "ok akg.dat blocks 2 thresholds 3000 1000\n"},
      {"AKG.DAT", "bad AKG.DAT: line 2: expected a handicap word (HIRATE, KYOU, KAKU, HISHA, HIKYOU, 2MAI, 4MAI, 6MAI)\n"},
      {"joseki0.dat", "ok joseki0.dat lessons 16\n"},
      {"joseki1.dat", "bad joseki1.dat: end of file: expected 16 \"%data\" lesson lines, found 15\n"},
      {"tsume.dat", "ok tsume.dat problems 48\n"},
      {"short/tsume.dat", "bad short/tsume.dat: end of file: expected 48 \"%data\" problem lines, found 47\n"},
      {"joseki7.dat", "bad joseki7.dat: cannot be read\n"},
  };
  for (const auto& [file, line] : cases) {
    // The program part goes to the shell unquoted, so the cd and && take effect; the tool then
    // gets a relative name and prints it back as given.
    const ToolRun run = RunTool("cd '" + folder.Native("") + "' && " + DATA_CHECK, {file}, folder);
    EXPECT_EQ(run.out, line);
    EXPECT_EQ(run.status, line.starts_with("ok") ? 0 : 1) << file;
  }
  // The good file comes first, and its result must not hide the bad one after it: two lines and
  // status 1.
  const ToolRun both = RunTool(DATA_CHECK, {folder.Native("akg.dat"), folder.Native("joseki1.dat")}, folder);
  EXPECT_EQ(both.status, 1);
  EXPECT_EQ(std::count(both.out.begin(), both.out.end(), '\n'), 2);
  EXPECT_EQ(RunTool(DATA_CHECK, {}, folder).status, 2);
  // other.txt does not exist either, yet the status is 2 and not the 1 given for the absent
  // joseki7.dat: the name itself is refused, even beside a good file.
  EXPECT_EQ(RunTool(DATA_CHECK, {folder.Native("akg.dat"), folder.Native("other.txt")}, folder).status, 2);
}

}  // namespace
