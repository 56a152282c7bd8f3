#pragma once

#include <cstdlib>
#include <string>

#include "record/bkf_reader.h"
#include "record/bkf_writer.h"
#include "record/kifu.h"
#include "tests/record/memory_streams.h"

// What every record the readers accept must survive: the BKF writer's text
// reads back completely, and writing that again gives the same bytes.
inline void ExpectRoundTrip(const Kifu& kifu) {
  MemoryOutStream first;
  WriteBkf(first, kifu);
  Kifu again;
  MemoryInStream in(first.Bytes());
  if (ReadBkf(again, in, false).status != kKifuReadComplete) std::abort();
  MemoryOutStream second;
  WriteBkf(second, again);
  if (second.Bytes() != first.Bytes()) std::abort();
}
