/*
 * Runs the pack-building tool as a separate program in a temporary folder and checks its exit
 * status and output. The first test chains the commands: it builds a payload and a book patch,
 * packs those two files, and lists each result to read it back. The second test feeds the tool bad
 * input and expects status 1 with a message on the error stream.
 */
#include <gtest/gtest.h>

#include "tests/tools/tool_run.h"

namespace {

TEST(UpdpackTool, BuildsAndListsThePartsOfAnUpdate) {
  TempFolder temp("upd_updpack_tool");
  // Five bytes, which is the size the listing gives for both names built from this file.
  temp.Write("a.txt", "alpha");
  temp.Write(
      "changes.txt",
      "book f0_000.jdb\n"
      "delete startpos moves 7g7f  # a comment\n"
      "insert startpos play 7g7f level 0 mask 0x1 play 2g2f level 1 mask 3\n"
      "book f1_000.jdb\n"
      "insert sfen lnsgkgsnl/1r5b1/ppppppppp/9/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL w - 2 play 8c8d level 0 mask 1\n");
  const auto run = [&](std::vector<std::string> args) { return RunTool(UPDPACK_TOOL, args, temp); };
  EXPECT_EQ(
      run({"payload", temp.Native("p.dat"), "data/a.txt=" + temp.Native("a.txt"), "b.txt=" + temp.Native("a.txt")})
          .status,
      0);
  // The name was given with a forward slash and is stored with a backslash.
  EXPECT_EQ(run({"list", temp.Native("p.dat")}).out, "data\\a.txt 5\nb.txt 5\n");
  EXPECT_EQ(run({"patch", temp.Native("p.jdp"), temp.Native("changes.txt")}).status, 0);
  EXPECT_EQ(run({"list", temp.Native("p.jdp")}).out,
            "book f0_000.jdb deletions 1 insertions 1\nbook f1_000.jdb deletions 0 insertions 1\n");
  EXPECT_EQ(run({"pack", temp.Native("pack.dat"), temp.Native("p.dat"), temp.Native("p.jdp")}).status, 0);
  // The pack needs the two files built above. Its records carry the bare file names without the
  // temporary folder.
  EXPECT_EQ(run({"list", temp.Native("pack.dat")}).out, "p.dat 138\np.jdp 140\n");
}

TEST(UpdpackTool, RefusesWhatAnUpdateCannotHold) {
  TempFolder temp("upd_updpack_refuse");
  temp.Write("a.txt", "alpha");
  // The pawn would jump two squares, so the move is illegal. It stands on the second line, hence
  // the :2: in the message.
  temp.Write("illegal.txt", "book f0_000.jdb\ninsert startpos play 7g7e level 0 mask 1\n");
  temp.Write("orphan.txt", "delete startpos\n");
  temp.Write("junk.bin", "neither");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"payload", temp.Native("p.dat"), "../a.txt=" + temp.Native("a.txt")}, "not a name inside the install folder"},
      {{"payload", temp.Native("p.dat"), "a.txt=" + temp.Native("missing")}, "cannot be read"},
      {{"patch", temp.Native("p.jdp"), temp.Native("illegal.txt")}, ":2: a legal move expected after play"},
      {{"patch", temp.Native("p.jdp"), temp.Native("orphan.txt")}, ":1: a change before the first book line"},
      {{"list", temp.Native("junk.bin")}, "neither a pack, a payload nor a book patch"},
  };
  for (const Case& c : cases) {
    const ToolRun run = RunTool(UPDPACK_TOOL, c.args, temp);
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace
