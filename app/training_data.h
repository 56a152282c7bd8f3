#pragma once

// The training courses' text files under the install folder's data folder:
// akg.dat (opponents and conditions of the three graded dojos), joseki0.dat
// and joseki1.dat (the 16 lessons of each joseki dojo strategy) and tsume.dat
// (48 mate problems). The readers fill what they can and say how far they
// got; the program tells the user nothing, a developer tool does.
//
// Lines: a line's first token runs to the first space, tab, CR or LF (a
// leading blank makes it empty); keywords match exactly. The rest of a
// keyword line is the line behind its first five characters, leading white
// space removed.

#include <string>
#include <string_view>
#include <vector>

inline constexpr int kAkgBlocks = 2;
inline constexpr int kAkgDojoCount = 3;   // 甘口, 辛口, 激辛
inline constexpr int kAkgRankCount = 14;  // ７級 to 七段
inline constexpr int kAkgEntryValues = 8;

struct AkgTable {
  // A block is taken when the machine speed is at least its threshold.
  int threshold[kAkgBlocks] = {};
  // [0] the user's side (0 先手 or 下手, 1 後手 or 上手, 2 none), [1] handicap
  // bits, [2]-[4] the user's main time (s), byoyomi (s) and extensions,
  // [5]-[7] the computer's.
  int entry[kAkgBlocks][kAkgDojoCount][kAkgRankCount][kAkgEntryValues] = {};
};

inline constexpr int kJosekiLessonCount = 16;

// Lesson file names (below training\joseki\) and titles by panel; both lists
// are empty until a lesson file is read, then hold 16 entries.
struct JosekiLessons {
  std::vector<std::string> fileNames;
  std::vector<std::string> titles;
};

inline constexpr int kTsumeGroups = 3;
inline constexpr int kTsumeGroupSize = 16;
inline constexpr int kTsumeProblems = kTsumeGroups * kTsumeGroupSize;

struct TsumeTable {
  int problems[kTsumeGroups][kTsumeGroupSize][3] = {};
};

// How far a reader got: complete, or stopped at a line (0: the end of the
// file) where something else was expected.
struct TrainingReadResult {
  bool complete = false;
  int count = 0;  // blocks, lessons or problems read
  int line = 0;
  std::string expected;
};

TrainingReadResult ReadAkgTable(std::string_view text, AkgTable& table);
TrainingReadResult ReadJosekiLessons(std::string_view text, JosekiLessons& lessons);
TrainingReadResult ReadTsumeTable(std::string_view text, TsumeTable& table);

// The whole file at a native path; false when it cannot be read.
bool ReadWholeFile(const std::string& nativePath, std::string& bytes);
