/*
 * Judges the lesson lists of the joseki course: it takes the numbered file names, runs
 * ReadJosekiLessons over the bytes and returns the lesson count or the place where the reader
 * stopped.
 */
#include "app/training_data.h"
#include "tools/data_check/training_kinds.h"

// joseki0.dat, joseki1.dat, ...: "joseki", a number, ".dat".
const DataFileKind kJosekiDatKind = {
    [](std::string_view name) {
      constexpr std::string_view kPrefix = "joseki", kSuffix = ".dat";
      if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return false;
      // The prefix has no '.', so it cannot overlap the suffix and the length never drops below 0.
      // "joseki12.dat" leaves "12"; "joseki.dat" leaves nothing and is refused below.
      const std::string_view number = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
      return !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
    },
    [](const std::string& bytes) {
      JosekiLessons lessons;
      const TrainingReadResult read = ReadJosekiLessons(bytes, lessons);
      if (!read.complete) return DataCheckResult{false, {}, StoppedReason(read.line, read.expected)};
      return DataCheckResult{true, "lessons " + std::to_string(read.count), {}};
    },
};
