#pragma once

#include <string>
#include <utility>

// What a record reader tells its caller.
enum KifuReadStatus : int {
  // The file is not of the reader's format (or, when merging, its start
  // position is not in the record): the record is unchanged.
  kKifuReadRefused = -1,
  kKifuReadComplete = 0,
  // An unreadable or illegal entry ended the reading; the record holds
  // everything read before it.
  kKifuReadStopped = 1,
  // The file names a handicap the program has no set for and gives no board
  // diagram to read the position from: the record is unchanged.
  kKifuReadUnsupportedHandicap = 2,
};

struct KifuReadResult {
  KifuReadResult() = default;
  KifuReadResult(KifuReadStatus status, int line, std::string handicap = {})
      : status(status), line(line), handicap(std::move(handicap)) {}

  KifuReadStatus status = kKifuReadComplete;
  // The line of the file that refused the file or stopped the reading.
  int line = 0;
  // The handicap name of kKifuReadUnsupportedHandicap, as the file has it.
  std::string handicap;
};
