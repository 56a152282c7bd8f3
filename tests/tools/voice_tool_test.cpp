// voice_tool over the test's own clip set: which clips each rule plays, the
// WAV image it writes as an independent reader sees it, and its refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/sound_slots.h"
#include "platform/sj_literal.h"
#include "platform/text_encoding.h"
#include "tests/app/sound_fixture.h"
#include "tests/tools/tool_run.h"

namespace {

// Move texts go on the command line in UTF-8.
std::string Utf8(const char* cp932) { return Cp932ToUtf8(cp932); }

// The tests share one folder of clips, written once for the suite, and start the tool through
// Voice, or through Clips when only the chosen clips matter.
class VoiceToolTest : public ::testing::Test {
 protected:
  // The pointer lets the folder be created when the suite starts and deleted when it ends, instead
  // of living as long as the program's static objects.
  static void SetUpTestSuite() {
    folder_ = new TempFolder("voice_tool");
    sound_fixture::WriteClips(*folder_);
  }
  static void TearDownTestSuite() { delete folder_; }

  // Options must precede the command. When called from Clips the line becomes --data, its folder,
  // --out, its file, then the rule, because each caller inserts at the front.
  static ToolRun Voice(std::vector<std::string> args) {
    args.insert(args.begin(), {"--data", folder_->Native("")});
    return RunTool(VOICE_TOOL, args, *folder_);
  }
  // The clip line of a rule written to a file, or "silent".
  static std::string Clips(std::vector<std::string> args) {
    // With --out the tool writes a file, so these cases need no sound device.
    args.insert(args.begin(), {"--out", folder_->Native("out.wav")});
    const ToolRun run = Voice(args);
    EXPECT_EQ(run.status, 0) << run.err;
    // The first line names the clips and more output may follow. A silent rule is still a success,
    // which is why the status is checked for those cases too.
    return run.out.substr(0, run.out.find('\n'));
  }

  static TempFolder* folder_;
};

TempFolder* VoiceToolTest::folder_ = nullptr;

struct Case {
  std::vector<std::string> args;
  const char* clips;
};

// Takes the runner as a function pointer because Clips is a protected member of the fixture: a
// test body can name it, but this free function cannot. The joined arguments identify the failing
// case.
void ExpectClips(const std::vector<Case>& cases, std::string (*clips)(std::vector<std::string>)) {
  for (const Case& c : cases) {
    std::string args;
    for (const std::string& a : c.args) args += a + " ";
    EXPECT_EQ(clips(c.args), c.clips) << args;
  }
}

// Text that cannot be read as a move is silent, not an error: no side mark, 十 as a rank, no piece,
// or 同 without its full-width space. The optional number after the move changes only the opening
// clip here: 256 with ▲ gives 3 and 771 with △ gives 2, while 1024 leaves it at 0. Set 1 adds 1000
// to each clip number.
TEST_F(VoiceToolTest, MovesAreReadSideSquarePieceAndModifiers) {
  // The square clips in this table fit 35 + 9 * (file - 1) + (rank - 1): ７六 is 35 + 54 + 5 = 94,
  // １一 is 35 and ９九 is 115. 同 has a clip of its own, 23, and a modifier such as 成 or 引 adds a
  // fourth clip after the piece.
  ExpectClips({{{"move", Utf8("▲７六歩"_sj)}, "clips s00000.wav s00094.wav s00015.wav"},
               {{"move", Utf8("△同　歩"_sj)}, "clips s00001.wav s00023.wav s00015.wav"},
               {{"move", Utf8("△同歩"_sj)}, "silent"},
               {{"move", Utf8("▲５五角成"_sj)}, "clips s00000.wav s00075.wav s00008.wav s00025.wav"},
               {{"move", Utf8("▲２三歩不成"_sj)}, "clips s00000.wav s00046.wav s00015.wav s00026.wav"},
               {{"move", Utf8("△１一成香右"_sj)}, "clips s00001.wav s00035.wav s00020.wav s00028.wav"},
               {{"move", Utf8("▲９九龍引"_sj)}, "clips s00000.wav s00115.wav s00016.wav s00031.wav"},
               {{"move", Utf8("▲７六歩"_sj), "256"}, "clips s00003.wav s00094.wav s00015.wav"},
               {{"move", Utf8("△７六歩"_sj), "771"}, "clips s00002.wav s00094.wav s00015.wav"},
               {{"move", Utf8("▲７六歩"_sj), "1024"}, "clips s00000.wav s00094.wav s00015.wav"},
               {{"--set", "1", "move", Utf8("▲７六歩"_sj)}, "clips s01000.wav s01094.wav s01015.wav"},
               {{"move", Utf8("７六歩"_sj)}, "silent"},
               {{"move", Utf8("▲７十歩"_sj)}, "silent"},
               {{"move", Utf8("▲７六"_sj)}, "silent"}},
              Clips);
}

// In countdown the first number is the seconds gone and the second the limit. 21 of 30 plays the
// clip of second 1 and 29 of 30 that of second 9, so the last nine seconds are counted upward;
// with a limit of 10 the count begins at 5. Once the limit is reached, as in 30 of 30, nothing
// plays.
TEST_F(VoiceToolTest, TheClockRulesPickTheirClips) {
  // The byoyomi clips fit 46 + seconds / 10, so 30 gives 49 and 60 gives 52; a count of 3 then
  // adds 53 and 56, while 0 adds nothing. A length of 25 and a count of 11 have no clips and are
  // silent. The last number of a period picks its opening clip, 0, 1 or 2.
  ExpectClips(
      {// The seconds left, one below the clip that says them.
       {{"second", "1"}, "clips b00000.wav"},
       {{"second", "9"}, "clips b00008.wav"},
       {{"second", "10"}, "clips b00012.wav"},
       {{"second", "50"}, "clips b00024.wav"},
       {{"second", "60"}, "clips b00037.wav"},
       {{"second", "11"}, "silent"},
       {{"--set", "1", "second", "3"}, "clips b01002.wav"},
       {{"byoyomi", "30", "0"}, "clips b00046.wav b00049.wav"},
       {{"byoyomi", "60", "3"}, "clips b00046.wav b00052.wav b00053.wav b00056.wav"},
       {{"byoyomi", "25", "0"}, "silent"},
       {{"byoyomi", "30", "11"}, "silent"},
       {{"countdown", "21", "30", "0"}, "clips b00000.wav"},
       {{"countdown", "29", "30", "0"}, "clips b00008.wav"},
       {{"countdown", "5", "10", "0"}, "clips b00004.wav"},
       {{"countdown", "4", "10", "0"}, "silent"},
       {{"countdown", "10", "30", "0"}, "clips b00012.wav"},
       {{"countdown", "10", "40", "0"}, "silent"},
       {{"countdown", "20", "40", "0"}, "clips b00015.wav"},
       {{"countdown", "40", "60", "0"}, "clips b00021.wav"},
       {{"countdown", "30", "30", "0"}, "silent"},
       {{"countdown", "5", "10", "1"}, "clips b00010.wav"},
       {{"countdown", "38", "40", "2"}, "clips b00020.wav"},
       {{"countdown", "58", "60", "1"}, "clips b00026.wav"},
       {{"countdown", "25", "40", "1"}, "silent"},
       {{"period", "0", "5", "0"}, "clips s00000.wav b00036.wav"},
       {{"period", "2", "5", "1"}, "clips s00001.wav b00029.wav b00038.wav"},
       {{"period", "3", "3", "2"}, "clips s00002.wav b00026.wav b00039.wav"},
       {{"period", "10", "10", "0"}, "silent"},
       {{"period", "1", "0", "0"}, "silent"},
       {{"period", "1", "1", "4"}, "silent"}},
      Clips);
}

// A clip name holds two digits of group and three of phrase. Group 3 falls back to group 0 for
// phrase 10, and group 4 to group 1 for phrase 20; phrase 22 comes from group 1 even when group 0
// is asked for. Group 9 and phrase 23 are silent.
TEST_F(VoiceToolTest, PhrasesWithoutAFileComeFromTheFirstGroups) {
  ExpectClips({{{"phrase", "8", "6"}, "clips g08006.wav"},
               {{"phrase", "3", "10"}, "clips g00010.wav"},
               {{"phrase", "4", "20"}, "clips g01020.wav"},
               {{"phrase", "0", "22"}, "clips g01022.wav"},
               {{"phrase", "9", "0"}, "silent"},
               {{"phrase", "0", "23"}, "silent"}},
              Clips);
}

TEST_F(VoiceToolTest, TheImageIsAWaveFileOfTheClips) {
  const std::string out = folder_->Native("image.wav");
  const ToolRun run = Voice({"--out", out, "byoyomi", "60", "3"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::size_t bytes = 0;
  // These are the clips expected for byoyomi 60 3 in the clock table, so a change to that rule has
  // to be made in both places.
  for (const int j : {46, 52, 53, 56}) bytes += sound_fixture::Samples(sound_slots::Byoyomi(0, j)).size();
  // The leading newline ties the match to the start of a line, so a longer word ending in "bytes"
  // cannot satisfy it.
  EXPECT_NE(run.out.find("\nbytes " + std::to_string(bytes) + "\n"), std::string::npos) << run.out;
  // sox reads the header on its own: channels, rate, bits and frames.
  const ToolRun info = RunTool("sox", {"--i", out}, *folder_);
  // Needs sox on the path; without it the shell's error is shown here and the header checks are
  // not reached.
  ASSERT_EQ(info.status, 0) << info.err;
  EXPECT_NE(info.out.find("Channels       : 1"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("Sample Rate    : 8000"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("Precision      : 16-bit"), std::string::npos) << info.out;
  // Samples are 16-bit mono, hence two bytes for each.
  EXPECT_NE(info.out.find(" = " + std::to_string(bytes / 2) + " samples"), std::string::npos) << info.out;
}

TEST_F(VoiceToolTest, WithoutOutItPlaysOnTheDevice) {
  // Must be set before the run, since the tool inherits this process's environment. SDL's dummy
  // driver lets playback succeed on a machine without sound hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const ToolRun run = Voice({"--set", "1", "period", "0", "3", "2"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The set applies to both kinds of clip: s00002 becomes s01002 and b00036 becomes b01036.
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "clips s01002.wav b01036.wav");
}

TEST_F(VoiceToolTest, BadArgumentsAreRefused) {
  // Voice still puts --data in front, so the empty case is a line with an option but no command.
  // The others cover an unknown command or option, too few or too many values, a word for a
  // number, and a set out of range.
  const std::vector<std::vector<std::string>> cases = {{},
                                                       {"sing"},
                                                       {"second"},
                                                       {"second", "1", "2"},
                                                       {"second", "one"},
                                                       {"--set", "2", "second", "1"},
                                                       {"--loud", "1", "second", "1"},
                                                       {"--out"}};
  for (const auto& args : cases) {
    const ToolRun run = Voice(args);
    // The empty case has no first element to read, so it needs a label of its own.
    EXPECT_EQ(run.status, 2) << (args.empty() ? "" : args[0]);
    EXPECT_NE(run.err.find("usage"), std::string::npos);
  }
  // The arguments are valid and second 1 does name a clip, so the failure is status 1, not 2.
  // RunTool is called directly because Voice would add the shared clip folder.
  TempFolder empty("voice_tool_empty");
  const ToolRun missing =
      RunTool(VOICE_TOOL, {"--data", empty.Native(""), "--out", empty.Native("x.wav"), "second", "1"}, empty);
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("clips are missing"), std::string::npos);
}

}  // namespace
