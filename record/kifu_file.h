#pragma once

#include <string>
#include <utility>

class Kifu;
class Kyokumen;

// Reading and writing record files in the format of their extension (or of
// a format code that the caller gives; record/kifu_format.h).

enum KifuFileStatus : int {
  kKifuFileDone = 0,
  // Read up to an unreadable or illegal entry: the record holds what came
  // before it.
  kKifuFileStopped,
  kKifuFileUnknownFormat,
  // A format the program reads but never writes.
  kKifuFileReadOnly,
  kKifuFileCannotOpen,
  // Not a file of its format, or a merge without the file's start position
  // in the record: the record is unchanged.
  kKifuFileRefused,
  // The file could not be written whole; a file that was there is as it was.
  kKifuFileWriteFailed,
  // The file is not Shift-JIS text (UTF-8, say): the record is unchanged.
  kKifuFileNotShiftJis,
  // The file names a handicap the program has no set for (handicap), without
  // a board diagram: the record is unchanged.
  kKifuFileUnsupportedHandicap,
};

struct KifuFileResult {
  KifuFileResult() = default;
  KifuFileResult(KifuFileStatus status, int format, int line, std::string handicap = {})
      : status(status), format(format), line(line), handicap(std::move(handicap)) {}

  KifuFileStatus status = kKifuFileDone;
  int format = 0;        // the format code used
  int line = 0;          // where a text reader stopped or refused the file
  std::string handicap;  // the name of kKifuFileUnsupportedHandicap
  // True when the record was read (in part, too) or written.
  bool Ok() const { return status == kKifuFileDone || status == kKifuFileStopped; }
};

// Reads the file at path (the system's form) into kifu, replacing the record
// or, with merge, merging into it. .kif and .bkf files that the BKF reader
// refuses are read again by the marked KIF reader.
KifuFileResult ReadKifuFile(Kifu& kifu, const char* path, int format, bool merge);

// Writes the whole record, or with a board only the header fields and that
// board. The file is written beside the path and takes its place only when
// all of it was written; the refused formats fail before any file is made.
KifuFileResult WriteKifuFile(const Kifu& kifu, const Kyokumen* board, const char* path, int format);
