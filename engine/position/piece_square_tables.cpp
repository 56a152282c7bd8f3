/*
 * Serves the positional tables that the search reads and tunes, one set per side. LoadSdb first
 * copies whatever the cache holds for the wanted strategy and phase into the work tables, then
 * opens the file only for the sides still missing. A block read from the file is turned into its
 * side's frame, kept in the cache and copied out. Tuning changes only the work tables, so the next
 * LoadSdb brings back the values as read.
 */
#include "engine/position/piece_square_tables.h"

#include <cstring>
#include <fstream>
#include <string>

#include "platform/native_path.h"

int32_t PieceSquareTables[2][kPieceTableGroups][9][9];

namespace {

constexpr int kBlockBytes = kPieceTableValues * 4;

struct SdbCacheKey {
  int32_t phase;
  int32_t strategy;
};
constexpr SdbCacheKey kEmptyKey = {-1, -1};

// A block as read, already turned into the side's frame.
struct SdbCacheEntry {
  SdbCacheKey key;
  int32_t block[kPieceTableValues];
};

SdbCacheEntry SdbCache[2][2] = {{{kEmptyKey, {}}, {kEmptyKey, {}}}, {{kEmptyKey, {}}, {kEmptyKey, {}}}};
// Shared by both sides: saving one side overwrites what was saved for the other, so a restore must
// name the side saved last.
int32_t PstSaveBuffer[kPieceTableValues];
std::string SdbPath;

int32_t* WorkTables(int side) { return &PieceSquareTables[side][0][0][0]; }

// The file's diagram F (row rank - 1, column 9 - file) turned into the work
// frame W[x - 1][y - 1]: the first player reads W[a][b] = F[b][8 - a], the
// second player the diagram turned by 180 degrees, W[a][b] = F[8 - b][a].
void TurnIntoFrame(int side, int32_t block[kPieceTableValues]) {
  // The table is rewritten in place, so its cells are read from a copy; otherwise later cells
  // would pick up values already turned.
  int32_t diagram[81];
  for (int g = 0; g < kPieceTableGroups; ++g) {
    int32_t* table = block + g * 81;
    std::memcpy(diagram, table, sizeof diagram);
    for (int a = 0; a < 9; ++a) {
      for (int b = 0; b < 9; ++b) {
        // For square (1, 1), a = b = 0: side 0 reads diagram[8], rank 1 and file 1, while side 1
        // reads diagram[72], rank 9 and file 9.
        table[a * 9 + b] = side == 0 ? diagram[b * 9 + (8 - a)] : diagram[(8 - b) * 9 + a];
      }
    }
  }
}

bool ReadBlock(std::istream& file, int phase, int strategy, int32_t block[kPieceTableValues]) {
  // Strategy 2 in phase 1 is block 7, so it starts at 3 + 7 x 2916 = 20415.
  const std::streamoff offset = 3 + (static_cast<std::streamoff>(strategy) * 3 + phase) * kBlockBytes;
  if (offset < 3) return false;
  // A seek fails on a stream whose fail bit is still set, so flags from earlier reads are dropped
  // first.
  file.clear();
  if (!file.seekg(offset)) return false;
  unsigned char bytes[kBlockBytes];
  file.read(reinterpret_cast<char*>(bytes), kBlockBytes);
  if (file.gcount() != kBlockBytes) return false;
  for (int i = 0; i < kPieceTableValues; ++i) {
    const unsigned char* b = bytes + 4 * i;
    // Built byte by byte, so the host's byte order does not matter: FE FF FF FF gives -2. The top
    // byte is shifted as unsigned to stay clear of int's sign bit.
    block[i] = static_cast<int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24);
  }
  return true;
}

}  // namespace

void SetSdbPath(std::string_view installFolder) { SdbPath = std::string(installFolder) + "data\\z2_0.sdb"; }

void SetSdbFile(std::string_view systemPath) { SdbPath = std::string(systemPath); }

int SdbCacheLookup(int phase, const int strategies[2]) {
  int toRead = 0;
  for (int side = 0; side < 2; ++side) {
    const SdbCacheEntry* hit = nullptr;
    for (const SdbCacheEntry& entry : SdbCache[side]) {
      if (!hit && entry.key.phase == phase && entry.key.strategy == strategies[side]) hit = &entry;
    }
    if (hit) {
      std::memcpy(WorkTables(side), hit->block, sizeof hit->block);
    } else {
      toRead |= 1 << side;
    }
  }
  return toRead;
}

int SdbCacheSlot(int side, int phase, int strategy) {
  const SdbCacheEntry* slots = SdbCache[side];
  int slot = 1;
  if (slots[0].key.strategy == -1) {
    slot = 0;
  } else if (slots[1].key.strategy == -1) {
    // With both slots taken, slot 0 at phase 0 gives way to phase 1, but slot 0 at phase 1 stays
    // and slot 1 is refilled.
    slot = 1;
  } else if (slots[0].key.phase < phase) {
    slot = 0;
  }
  // The key is written before the block is there, so the caller must fill the block or empty the
  // key again.
  SdbCache[side][slot].key = {phase, strategy};
  return slot;
}

void ClearSdbCache() {
  for (auto& side : SdbCache) {
    // Resetting the keys is enough, because a lookup compares the key before it touches a block.
    for (SdbCacheEntry& entry : side) entry.key = kEmptyKey;
  }
}

int ReadSdbBlocks(std::istream& file, int phase, const int strategies[2], int sides) {
  char magic[3];
  file.read(magic, 3);
  if (file.gcount() != 3 || std::memcmp(magic, "SDB", 3) != 0) return 1;
  for (int side = 0; side < 2; ++side) {
    if (!(sides & (1 << side))) continue;
    SdbCacheEntry& entry = SdbCache[side][SdbCacheSlot(side, phase, strategies[side])];
    if (!ReadBlock(file, phase, strategies[side], entry.block)) {
      // A key left on a block that was never read would hand undefined
      // tables to every later search with the same strategy and phase.
      entry.key = kEmptyKey;
      return 1;
    }
    TurnIntoFrame(side, entry.block);
    std::memcpy(WorkTables(side), entry.block, sizeof entry.block);
  }
  return 0;
}

int LoadSdb(int phase, const int strategies[2]) {
  const int toRead = SdbCacheLookup(phase, strategies);
  // Sides found in the cache already have their work tables filled here, so a failed open leaves
  // those usable.
  if (toRead == 0) return 0;
  std::ifstream file(NativePath(SdbPath), std::ios::binary);
  if (!file) return 1;
  return ReadSdbBlocks(file, phase, strategies, toRead);
}

void SavePstBlock(int side) { std::memcpy(PstSaveBuffer, WorkTables(side), sizeof PstSaveBuffer); }

void RestorePstBlock(int side) { std::memcpy(WorkTables(side), PstSaveBuffer, sizeof PstSaveBuffer); }
