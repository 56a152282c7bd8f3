#pragma once

#include <cstdlib>
#include <string>

#include "record/bkf_reader.h"
#include "record/bkf_writer.h"
#include "record/kif_header.h"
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

// False for the one start position a KIF header cannot hold as it is: with
// exactly one king in the box and other pieces beside it, the header reads
// it back as a mate problem whose box is gote's hand. The CSA, QVF and .vls
// readers leave such a box as the file has it.
inline bool KifHeaderHolds(const Kyokumen& start) {
  Kyokumen asRead = start;
  GiveKomabakoToGote(asRead);
  return asRead.Equals(start);
}

// ExpectRoundTrip for a record read from another format, when its start
// position is one the BKF file can hold.
inline void ExpectBkfRoundTrip(const Kifu& kifu) {
  if (KifHeaderHolds(kifu.StartKyokumen()->kyokumen)) ExpectRoundTrip(kifu);
}
