#pragma once

#include <cstdlib>
#include <cstring>
#include <string>

#include "record/kifu.h"
#include "record/kifu_read_result.h"
#include "tests/record/memory_streams.h"

// The start position and the ordinary moves of the main line, as bytes.
inline std::string MainLineBytes(const Kifu& kifu) {
  const Kyokumen& start = kifu.StartKyokumen()->kyokumen;
  std::string bytes(reinterpret_cast<const char*>(&start), sizeof start);
  for (const KyokumenNode* p = kifu.StartKyokumen(); p->NextCount() > 0 && p->SelectedNext()->sashite.kind == 0;) {
    const SashiteNode* move = p->SelectedNext();
    bytes.append(reinterpret_cast<const char*>(&move->sashite), sizeof move->sashite);
    p = move->to;
  }
  return bytes;
}

// What a single-line format writes of a record it read must read back
// completely as the same start and main line.
template <typename Write, typename Read>
void ExpectMainLineRoundTrip(const Kifu& kifu, Write write, Read read) {
  MemoryOutStream out;
  write(out, kifu);
  Kifu again;
  MemoryInStream in(out.Bytes());
  if (read(again, in).status != kKifuReadComplete) std::abort();
  if (MainLineBytes(again) != MainLineBytes(kifu)) std::abort();
}
