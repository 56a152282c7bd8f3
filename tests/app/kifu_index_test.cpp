/*
 * Checks how the text of a record index becomes a tree and how a record is chosen from it. Parsing
 * gives a flat list of entries in file order, each with the index of its parent folder or -1 at
 * the top, and a separate list of file names that records point into. The tests print that tree in
 * a short form, then follow a path both ways: from a previously chosen path to its entry, and from
 * an entry back to a path. The last test reads an index from disk.
 */
#include "app/kifu_index.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/native_path.h"
#include "platform/sj_literal.h"

namespace {

const std::string kKifuFolder = "\\inst\\kifu\\";

KifuIndex Parse(const std::string& text, const std::string& previous = "") {
  return ParseKifuIndex(text, kKifuFolder, previous);
}

// Each entry as "title<parent" (records) or "title[count]<parent" (folders).
std::vector<std::string> Shape(const KifuIndex& index) {
  std::vector<std::string> shape;
  for (const KifuIndexEntry& e : index.entries) {
    std::string s = e.title;
    if (e.IsFolder()) s += "[" + std::to_string(e.count) + "]";
    shape.push_back(s + "<" + std::to_string(e.parent));
  }
  return shape;
}

// A folder closes when it has its count of entries, as nothing in the text marks its end. An inner
// folder counts once for its parent, whatever it holds: Out[2] is filled by In and c, so d goes to
// the top. A count below 1 becomes 1, and a count the file does not fill is kept.
TEST(KifuIndex, FoldersHoldTheirCountOfEntries) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> shape;
  };
  const Case cases[] = {
      {"count 2, three records",
       "%node F\t2\n%leaf a\ta.kif\n%leaf b\tb.kif\n%leaf c\tc.kif\n",
       {"F[2]<-1", "a<0", "b<0", "c<-1"}},
      {"count 0 takes one", "%node F\t0\n%leaf a\ta.kif\n%leaf b\tb.kif\n", {"F[1]<-1", "a<0", "b<-1"}},
      {"negative count takes one", "%node F\t-7\n%leaf a\ta.kif\n%leaf b\tb.kif\n", {"F[1]<-1", "a<0", "b<-1"}},
      {"finished inner folder is one entry",
       "%node Out\t2\n%node In\t2\n%leaf a\ta\n%leaf b\tb\n%leaf c\tc\n%leaf d\td\n",
       {"Out[2]<-1", "In[2]<0", "a<1", "b<1", "c<0", "d<-1"}},
      {"inner folder closing two levels",
       "%node Out\t1\n%node In\t1\n%leaf a\ta\n%leaf b\tb\n",
       {"Out[1]<-1", "In[1]<0", "a<1", "b<-1"}},
      {"file ends inside a folder", "%node F\t5\n%leaf a\ta\n", {"F[5]<-1", "a<0"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Shape(Parse(c.text)), c.shape) << c.name;
}

TEST(KifuIndex, ReadsTitlesAndFilesAndIgnoresOtherLines) {
  const std::string text =
      "# comment\n\n%leafy\tx.kif\r\n"
      "%Node ignored\t1\n%nod\n nope\n%lea\n%comment\n"
      "%node   名局 選 集\t \t3\r\n"_sj
      "%leaf\t第一局 木村\t  kansho\\01.kif\tignored\r\n"_sj
      "%leaf two\n";
  const KifuIndex index = Parse(text);
  ASSERT_EQ(index.entries.size(), 4u);
  EXPECT_EQ(index.entries[0].title, "y");  // the keyword is the first five characters only
  EXPECT_EQ(index.files[0], "x.kif");
  EXPECT_EQ(index.entries[1].title, "名局 選 集"_sj);
  EXPECT_EQ(index.entries[1].count, 3);
  EXPECT_EQ(index.entries[2].title, "第一局 木村"_sj);
  // Entry and file numbers differ because folders have no file. Blanks before the file name and
  // the field after it are dropped, while blanks inside a title stay.
  EXPECT_EQ(index.files[index.entries[2].file], "kansho\\01.kif");
  EXPECT_EQ(index.entries[3].title, "two");
  // A record without a file field still takes its place in `files`, with an empty name.
  EXPECT_EQ(index.files[index.entries[3].file], "");
  EXPECT_EQ(index.entries[3].parent, 1);
}

TEST(KifuIndex, PreviousPathSelectsItsRecordInsideOpenedFolders) {
  const std::string text =
      "%node A\t1\n%leaf top\tt.kif\n"
      "%node B\t2\n%leaf b1\tb1.kif\n%node C\t1\n%leaf deep\tsub\\deep.kif\n";
  const KifuIndex chosen = Parse(text, kKifuFolder + "sub\\deep.kif");
  ASSERT_GE(chosen.preselected, 0);
  EXPECT_EQ(chosen.entries[chosen.preselected].title, "deep");
  // The folders come outermost first: B is entry 2 and C, inside it, entry 4. A is left closed
  // because the record is not in it.
  EXPECT_EQ(chosen.FoldersToExpand(), (std::vector<int>{2, 4}));

  // The match needs the full path in the same letter case. Without one the first folder is opened,
  // and an index with no folders opens nothing.
  for (const std::string& previous : {std::string(""), std::string("sub\\deep.kif"), kKifuFolder + "SUB\\deep.kif"}) {
    const KifuIndex none = Parse(text, previous);
    EXPECT_EQ(none.preselected, -1) << previous;
    EXPECT_EQ(none.FoldersToExpand(), (std::vector<int>{0})) << previous;
  }
  EXPECT_TRUE(Parse("%leaf r\tr.kif\n").FoldersToExpand().empty());
}

// The two entries are 0 and 1, so 2 lies past the end and -1 means that nothing is chosen; both
// give no path, as a folder does.
TEST(KifuIndex, ChoosingAFolderGivesNoPath) {
  const KifuIndex index = Parse("%node F\t1\n%leaf a\tx\\a.kif\n");
  EXPECT_EQ(index.ChosenPath(0, kKifuFolder), std::nullopt);
  EXPECT_EQ(index.ChosenPath(-1, kKifuFolder), std::nullopt);
  EXPECT_EQ(index.ChosenPath(2, kKifuFolder), std::nullopt);
  EXPECT_EQ(index.ChosenPath(1, kKifuFolder), kKifuFolder + "x\\a.kif");
}

TEST(KifuIndex, FoldersBelowTheDeepestLevelAreEntriesOfIt) {
  std::string text;
  // Each folder asks for one entry, so they nest until the depth limit is reached, with three to
  // spare.
  for (int i = 0; i < kKifuIndexMaxDepth + 3; ++i) text += "%node f" + std::to_string(i) + "\t1\n";
  text += "%leaf a\ta\n%leaf b\tb\n%leaf c\tc\n";
  const KifuIndex index = Parse(text);
  const auto depth = [&](int entry) {
    int d = 0;
    for (int f = index.entries[entry].parent; f >= 0; f = index.entries[f].parent) ++d;
    return d;
  };
  const int deepest = kKifuIndexMaxDepth - 1;  // the entry of the folder of level 31
  for (int i = 0; i <= deepest; ++i) EXPECT_EQ(depth(i), i);
  // The next folder is that folder's one entry and completes every level;
  // the folder after it starts again at the top.
  EXPECT_EQ(index.entries[deepest + 1].parent, deepest);
  EXPECT_EQ(index.entries[deepest + 2].parent, -1);
  // The last two folders nest at the top and record a completes both, which leaves b and c
  // outside.
  EXPECT_EQ(Shape(index).back(), "c<-1");
  EXPECT_EQ(index.files.size(), 3u);
}

TEST(KifuIndex, LoadsFromTheKifuFolderAndAMissingFileIsEmpty) {
  // The process number keeps test runs at the same time out of each other's folder.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("kifu_index_" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "kifu");
  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before it is read below.
  std::ofstream(root / "kifu" / "kansho.dir") << "%leaf a\ta.kif\n";
  const std::string install = *SystemPath(root.string() + "/");
  const KifuIndex index = LoadKifuIndex(install, "kansho.dir", install + "kifu\\a.kif");
  EXPECT_EQ(index.preselected, 0);
  const KifuIndex missing = LoadKifuIndex(install, "edotsume.dir", "");
  EXPECT_TRUE(missing.entries.empty());
  EXPECT_TRUE(missing.files.empty());
  std::filesystem::remove_all(root);
}

}  // namespace
