#pragma once

// One kind of data file that data_check knows: which file names it takes
// and how the program's own reader judges the bytes.

#include <string>
#include <string_view>

struct DataCheckResult {
  bool ok = false;
  std::string summary;  // after "ok FILE ", e.g. "lessons 16"
  std::string reason;   // after "bad FILE: ", e.g. "line 3: expected ..."
};

struct DataFileKind {
  // The file name without its folder, ASCII letters in lower case.
  bool (*takes)(std::string_view lowerName);
  DataCheckResult (*check)(const std::string& bytes);
};

// Every kind, one line each in data_file_kinds.cpp; the first that takes a
// name reads the file.
const DataFileKind* FindDataFileKind(std::string_view lowerName);

// The reason for a reader that stopped at a line (0: the end of the file).
std::string StoppedReason(int line, const std::string& expected);
