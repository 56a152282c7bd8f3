/*
 * Registers the check for files named exactly akg.dat, which parses the bytes and reports either
 * where reading stopped or a summary.
 */
#include "app/training_data.h"
#include "tools/data_check/training_kinds.h"

const DataFileKind kAkgDatKind = {
    [](std::string_view name) { return name == "akg.dat"; },
    [](const std::string& bytes) {
      AkgTable table;
      const TrainingReadResult read = ReadAkgTable(bytes, table);
      // The thresholds are reported only after a complete read.
      if (!read.complete) return DataCheckResult{false, {}, StoppedReason(read.line, read.expected)};
      return DataCheckResult{true,
                             "blocks " + std::to_string(read.count) + " thresholds " +
                                 std::to_string(table.threshold[0]) + " " + std::to_string(table.threshold[1]),
                             {}};
    },
};
