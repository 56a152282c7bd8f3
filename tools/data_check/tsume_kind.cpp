/*
 * Judges the table of mate problems, tsume.dat, with ReadTsumeTable and returns the problem count
 * or the place where the reader stopped.
 */
#include "app/training_data.h"
#include "tools/data_check/training_kinds.h"

const DataFileKind kTsumeDatKind = {
    [](std::string_view name) { return name == "tsume.dat"; },
    [](const std::string& bytes) {
      TsumeTable table;
      const TrainingReadResult read = ReadTsumeTable(bytes, table);
      if (!read.complete) return DataCheckResult{false, {}, StoppedReason(read.line, read.expected)};
      return DataCheckResult{true, "problems " + std::to_string(read.count), {}};
    },
};
