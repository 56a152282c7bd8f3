/*
 * Builds the list of install files the program reads, each path paired with the kind of content it
 * holds. Fixed names come first, then helpers append the families whose names follow a pattern.
 * Nothing is opened or checked for existence; the result is only names, relative to the install
 * folder.
 */
#include "app/install_files.h"

#include <cstdio>

#include "app/sound_slots.h"

namespace {

// The computer's books: levels 0-5, the even game (000) and the handicaps (001).
void AddEngineBooks(std::vector<InstallFile>& files) {
  // Twelve files, from f0_000.jdb to f5_001.jdb.
  for (int level = 0; level < 6; ++level) {
    for (const char* start : {"000", "001"}) {
      files.push_back({"joseki\\f" + std::to_string(level) + "_" + start + ".jdb", InstallFileKind::kBook});
    }
  }
}

// The joseki dojo's books "j%d%x%d000.jdb": strategy, lesson, level 0-2.
void AddLessonBooks(std::vector<InstallFile>& files) {
  for (int strategy = 0; strategy < kJosekiStrategies; ++strategy) {
    for (int lesson = 0; lesson < 16; ++lesson) {
      for (int level = 0; level < 3; ++level) {
        char name[32];
        // The lesson takes one hex digit, so the loop's 16 lessons just fit: strategy 1, lesson
        // 10, level 2 gives j1a2000.jdb. The dojo's JosekiBookPrefix must produce the same
        // beginning.
        std::snprintf(name, sizeof name, "joseki\\j%d%x%d000.jdb", strategy, lesson, level);
        files.push_back({name, InstallFileKind::kBook});
      }
    }
  }
}

// The graded dojos' training positions "%03x%02d.bkf": eight even-game
// positions and five for each handicap that the user gives.
void AddTrainingPositions(std::vector<InstallFile>& files) {
  const struct {
    int handicap;
    int count;
  } kSets[] = {{0x000, 8}, {0x100, 5}, {0x200, 5}, {0x201, 5}, {0x300, 5}};
  for (const auto& set : kSets) {
    for (int n = 0; n < set.count; ++n) {
      char name[40];
      // The handicap is padded to three hex digits and the number to two: 0x201 with n 3 gives
      // 20103.bkf, the first even-game position 00000.bkf.
      std::snprintf(name, sizeof name, "training\\akg\\%03x%02d.bkf", set.handicap, n);
      files.push_back({name, InstallFileKind::kRecord});
    }
  }
}

void AddClips(std::vector<InstallFile>& files) {
  // Clip names come from the sound slots, so a new file slot there appears here by itself.
  for (int slot : sound_slots::FileSlots()) {
    files.push_back({"wave\\" + sound_slots::FileName(slot), InstallFileKind::kClip});
  }
  files.push_back({"wave\\0cache.dat", InstallFileKind::kClipSizeCache});
  files.push_back({"wave\\tada.wav", InstallFileKind::kFanfare});
}

}  // namespace

std::string JosekiLessonListPath(int strategy) { return "data\\joseki" + std::to_string(strategy) + ".dat"; }

// Returns a fresh list on each call. kMateProblem and kPicture do not occur in it, as those files
// are named by other files.
std::vector<InstallFile> InstallFiles() {
  std::vector<InstallFile> files = {
      {"data\\akg.dat", InstallFileKind::kTrainingTable},
      {JosekiLessonListPath(0), InstallFileKind::kTrainingTable},
      {JosekiLessonListPath(1), InstallFileKind::kTrainingTable},
      {"data\\josekimemo.dat", InstallFileKind::kLessonSummaries},
      {"data\\tsume.dat", InstallFileKind::kTrainingTable},
      {"data\\z2_0.sdb", InstallFileKind::kEvaluationTable},
      {"kifu\\kansho.dir", InstallFileKind::kRecordIndex},
      {"kifu\\edotsume.dir", InstallFileKind::kMateIndex},
      {"help\\pico2\\index.html", InstallFileKind::kHelpPage},
      {kBoardDesignPath, InstallFileKind::kBoardDesign},
  };
  AddEngineBooks(files);
  AddLessonBooks(files);
  AddTrainingPositions(files);
  AddClips(files);
  return files;
}
