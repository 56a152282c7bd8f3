#pragma once

#include <cstdint>

#include "engine/position/engine_move.h"
#include "engine/position/position_key.h"

// What the node search has learnt about positions during the current think:
// the best move with the stage it came from, a mate refutation, a threat
// reply marker, and the extra depth that tesuji seeding attaches to the end
// of a known sequence. A chained table over a fixed pool: nothing is removed
// during a think, and once the pool is full new facts are not kept.

struct HashEntry {
  uint32_t keyLo;
  uint32_t keyHi;
  HashEntry* next;  // the bucket's chain
  PackedMove move;  // best move, kNoMove a pass, 0 none; for a mate refutation the mating move
  int32_t value;    // 0 nothing, kHashMated, or kHashReplyMated + the code of the reply that loses
  int8_t ply;
  int8_t tag;         // from-file of the move into the position: 0 a drop, -2 a pass
  uint8_t extension;  // extra depth for searches through this position
  uint8_t category;   // stage category of `move`; kHashSeedOnly for a tesuji seed
};

constexpr int32_t kHashMated = 0x7FFF;       // the position is lost to the mate in `move`
constexpr int32_t kHashReplyMated = 0x8000;  // + reply code: that reply loses to a mate
constexpr uint8_t kHashMateCategory = 5;
constexpr uint8_t kHashSeedOnly = 255;  // an entry that carries only an extension

constexpr int kHashBuckets = 180001;
constexpr int kHashPoolSize = 500000;

inline bool HoldsResult(const HashEntry& e) { return e.category != kHashSeedOnly; }

// The code of a reply: (from-file x 10 + from-rank) x 256 + to-file x 10 +
// to-rank, for a drop the dropped kind in place of the from-square; 0xFFFF
// alone for a pass.
int32_t ReplyCode(const EngineMove& reply);

void HashClear();
HashEntry* HashFind(const PositionKey& key, int ply, int tag);
// Stores a fact, or adds it to the position's entry: a non-zero value or
// extension replaces the entry's, a result (any category but kHashSeedOnly)
// replaces its move and category, and a seed changes nothing else. Null when
// the pool is full and the position has no entry.
HashEntry* HashStore(const PositionKey& key, int ply, int tag, int32_t value, int extension, PackedMove move,
                     int category);

int HashEntriesUsed();
int HashStoreCalls();
