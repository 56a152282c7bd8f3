// The shipped voice played through SDL's disk driver by voice_tool, the way
// the program plays it, and the recording checked on its own terms: each
// request's clips are looked up by their notes in the wording table, sox
// decodes them and measures their length and level, and the recording must
// hold exactly their samples in that order (the silence the device writes
// around each sound aside).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sj_literal.h"
#include "platform/text_encoding.h"
#include "tests/tools/tool_run.h"

namespace {

// Move texts go on the command line in UTF-8.
std::string Utf8(const char* cp932) { return Cp932ToUtf8(cp932); }

constexpr double kLongestClipSeconds = 5.0;
constexpr double kSpeechLevel = 0.2;  // of full scale: the clips are normalised near 0.7

// The wording table's first file of voice set 0 for each note, the note cut
// at its first ':' or " (".
std::map<std::string, std::string> FilesByNote() {
  std::map<std::string, std::string> files;
  std::ifstream in(WORDING_TABLE);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string file, reading, note;
    if (!std::getline(fields, file, '\t') || !std::getline(fields, reading, '\t') || !std::getline(fields, note)) {
      continue;
    }
    if (file.size() < 3 || file.compare(1, 2, "00") != 0) continue;
    note = note.substr(0, std::min(note.find(':'), note.find(" (")));
    files.emplace(file.substr(0, 1) + "|" + note, file);
  }
  return files;
}

struct Request {
  std::vector<std::string> rule;       // voice_tool's words
  std::vector<std::string> clipNotes;  // "s|first player": the clip's letter and note
};

class ShippedPlaybackTest : public ::testing::Test {
 protected:
  TempFolder folder{"shipped_playback"};
  std::map<std::string, std::string> byNote = FilesByNote();

  // The samples of a sox run's raw 16-bit output, zeros left out.
  std::string Sound(const std::string& raw) {
    std::string sound;
    for (std::size_t i = 0; i + 1 < raw.size(); i += 2) {
      if (raw[i] != 0 || raw[i + 1] != 0) sound += raw.substr(i, 2);
    }
    return sound;
  }

  std::string ClipSound(const std::string& file) {
    const std::string clip = std::string(INSTALL_TREE) + "/wave/" + file;
    const ToolRun decoded = RunTool("sox", {clip, "-t", "s16", "-"}, folder);
    EXPECT_EQ(decoded.status, 0) << decoded.err;
    const ToolRun stat = RunTool("sox", {clip, "-n", "stat"}, folder);
    const double seconds = Measure(stat.err, "Length (seconds):");
    const double level = Measure(stat.err, "Maximum amplitude:");
    EXPECT_GT(seconds, 0.0) << file;
    EXPECT_LE(seconds, kLongestClipSeconds) << file;
    EXPECT_GE(level, kSpeechLevel) << file;
    EXPECT_LT(level, 1.0) << file << " is clipped";
    return Sound(decoded.out);
  }

  static double Measure(const std::string& stat, const std::string& label) {
    const std::size_t at = stat.find(label);
    return at == std::string::npos ? -1.0 : std::atof(stat.c_str() + at + label.size());
  }

  void ExpectPlayed(const Request& request) {
    std::vector<std::string> files;
    std::string expected;
    for (const std::string& note : request.clipNotes) {
      const auto file = byNote.find(note);
      ASSERT_NE(file, byNote.end()) << "the wording table has no clip " << note;
      files.push_back(file->second);
      expected += ClipSound(file->second);
    }
    const std::string recording = folder.Native("played.raw");
    std::vector<std::string> args = {"SDL_AUDIODRIVER=disk",
                                     "SDL_DISKAUDIODELAY=1",
                                     "SDL_DISKAUDIOFILE=" + recording,
                                     VOICE_TOOL,
                                     "--data",
                                     INSTALL_TREE,
                                     "--set",
                                     "0"};
    args.insert(args.end(), request.rule.begin(), request.rule.end());
    const ToolRun run = RunTool("env", args, folder);
    ASSERT_EQ(run.status, 0) << run.err;
    std::string clips = "clips";
    for (const std::string& file : files) clips += " " + file;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), clips);
    EXPECT_TRUE(Sound(folder.Read("played.raw")) == expected) << "the recording differs from " << clips;
  }
};

TEST_F(ShippedPlaybackTest, AGamesMovesAreReadAloud) {
  const std::vector<Request> game = {
      {{"move", Utf8("▲７六歩"_sj)}, {"s|first player", "s|square 76", "s|pawn"}},
      {{"move", Utf8("△３四歩"_sj)}, {"s|second player", "s|square 34", "s|pawn"}},
      {{"move", Utf8("▲２二角成"_sj)}, {"s|first player", "s|square 22", "s|bishop", "s|promotes"}},
      {{"move", Utf8("△同　銀"_sj)}, {"s|second player", "s|same square", "s|silver"}},
  };
  for (const Request& move : game) ExpectPlayed(move);
}

TEST_F(ShippedPlaybackTest, AThirtySecondByoyomiIsCountedDown) {
  std::vector<Request> countdown = {
      {{"byoyomi", "30", "0"}, {"b|byoyomi begins", "b|byoyomi of 30 seconds"}},
      {{"countdown", "10", "30", "0"}, {"b|call at 10 seconds of a period"}},
      {{"countdown", "20", "30", "0"}, {"b|call at 20 seconds of a period"}},
  };
  for (int second = 21; second <= 29; ++second) {
    countdown.push_back({{"countdown", std::to_string(second), "30", "0"}, {"b|count " + std::to_string(second - 20)}});
  }
  for (const Request& call : countdown) ExpectPlayed(call);
}

TEST_F(ShippedPlaybackTest, TheGreetingsAreSpoken) {
  for (const Request& phrase : std::vector<Request>{{{"phrase", "0", "0"}, {"g|greeting at the start of a game"}},
                                                    {{"phrase", "0", "2"}, {"g|the computer won"}},
                                                    {{"phrase", "0", "3"}, {"g|a game without a winner"}}}) {
    ExpectPlayed(phrase);
  }
}

}  // namespace
