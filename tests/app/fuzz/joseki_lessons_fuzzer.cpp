// Arbitrary bytes as joseki%d.dat: no fault, always 16 names and titles, and
// none of them holds a blank.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/training_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  JosekiLessons lessons;
  const TrainingReadResult result =
      ReadJosekiLessons(std::string_view(reinterpret_cast<const char*>(data), size), lessons);
  if (lessons.fileNames.size() != kJosekiLessonCount || lessons.titles.size() != kJosekiLessonCount) std::abort();
  if (result.complete != (result.count == kJosekiLessonCount)) std::abort();
  for (const auto* list : {&lessons.fileNames, &lessons.titles}) {
    for (const std::string& text : *list) {
      if (text.find_first_of(" \t\r\n") != std::string::npos) std::abort();
    }
  }
  return 0;
}
