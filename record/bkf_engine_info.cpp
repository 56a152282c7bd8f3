/*
 * Converts the engine's four numbers to and from the text of one BKF control line.
 */
#include "record/bkf_engine_info.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "record/engine_info.h"
#include "record/out_stream.h"

void WriteBkfEngineInfo(OutStream& out, const EngineInfo& info) {
  if (info == EngineInfo{}) return;
  char line[80];
  std::snprintf(line, sizeof line, "#%% info %d %d %d %d\n", info.value, info.senkei, info.yosoku, info.phase);
  out.Puts(line);
}

bool ParseBkfEngineInfo(const char* text, EngineInfo& info) {
  int32_t values[4];
  const char* p = text;
  for (int32_t& value : values) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would reject
    // a good number.
    errno = 0;
    const long n = std::strtol(p, &end, 10);
    if (end == p || errno != 0 || n < INT32_MIN || n > INT32_MAX) return false;
    value = static_cast<int32_t>(n);
    p = end;
  }
  while (*p == ' ' || *p == '\t') ++p;
  // A fifth number or a leftover line end fails here, before info is touched.
  if (*p != '\0') return false;
  info = {values[0], values[1], values[2], values[3]};
  return true;
}
