#pragma once

// The files of the install tree that the program reads, in the system's
// form relative to the install folder ("data\\akg.dat"), with what each
// holds. The lesson records, the records to view and the board's pictures
// are not listed: the lesson lists, the record index files and the board
// design name them.
#include <string>
#include <vector>

enum class InstallFileKind {
  kTrainingTable,    // data\akg.dat, data\joseki%d.dat, data\tsume.dat: the training readers
  kLessonSummaries,  // data\josekimemo.dat
  kEvaluationTable,  // data\z2_0.sdb
  kBook,             // joseki\*.jdb
  kRecord,           // training\akg\*.bkf, and the records the lists and indexes name
  kRecordIndex,      // kifu\kansho.dir: folders of records below the kifu folder
  kMateIndex,        // kifu\edotsume.dir: the same for the mate problems
  kMateProblem,      // a record of edotsume.dir: a mate problem with its solution
  kClip,             // wave\*.wav of the sound player's slots
  kClipSizeCache,    // wave\0cache.dat
  kFanfare,          // wave\tada.wav
  kHelpPage,         // help\pico2\index.html
  kBoardDesign,      // data\configP2.dat
  kPicture,          // bitmaps\*.bmp that the board design names
};

struct InstallFile {
  std::string path;
  InstallFileKind kind;
};

std::vector<InstallFile> InstallFiles();

// The lesson lists, data\joseki0.dat and data\joseki1.dat, and the folder of
// the records they name.
inline constexpr int kJosekiStrategies = 2;
std::string JosekiLessonListPath(int strategy);
inline constexpr char kJosekiLessonFolder[] = "training\\joseki\\";

inline constexpr char kBoardDesignPath[] = "data\\configP2.dat";

// The folder that the record index files' names are relative to.
inline constexpr char kRecordIndexFolder[] = "kifu\\";
