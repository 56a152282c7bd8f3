/*
 * Builds engine positions and bare moves for tests, and compares positions. SFEN text is parsed
 * into a Kyokumen, which is written out as an engine board and handed to SetupEnginePosition; a
 * failure on the way is recorded as a gtest failure, yet a value is still returned. Comparison is
 * either on raw bytes or on canonical copies.
 */
#include "tests/engine/engine_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/interface/board_conversion.h"
#include "tools/devkit/sfen.h"

namespace engine_test {

Kyokumen KyokumenFromSfen(const std::string& sfen) {
  Kyokumen k;
  std::string error;
  EXPECT_TRUE(devkit::ParseSfen(sfen, k, &error)) << sfen << ": " << error;
  return k;
}

EnginePosition PositionFromSfen(const std::string& sfen) {
  SCOPED_TRACE(sfen);
  return PositionOf(KyokumenFromSfen(sfen));
}

EnginePosition PositionOf(const Kyokumen& k) {
  uint8_t board[kEngineBanSize];
  k.ToEngineBan(board);
  EnginePosition pos;
  EXPECT_EQ(SetupEnginePosition(pos, board, k.teban), 0);
  return pos;
}

EngineMove BoardMove(int fromX, int fromY, int toX, int toY, uint8_t code, uint8_t captured) {
  EngineMove m{};
  m.from_x = static_cast<int8_t>(fromX);
  m.from_y = static_cast<int8_t>(fromY);
  m.to_x = static_cast<int8_t>(toX);
  m.to_y = static_cast<int8_t>(toY);
  m.my_koma = code;
  m.his_koma = captured;
  return m;
}

EngineMove PassMove() {
  EngineMove m{};
  m.from_x = m.to_x = kPassX;
  return m;
}

EnginePosition Canonical(const EnginePosition& pos) {
  EnginePosition c = pos;
  const auto byKeyThenNumber = [](int8_t a, int8_t b) {
    // Ties go to the lower number, since std::sort may leave equal elements in any order.
    return AttackerOrderKey[a] != AttackerOrderKey[b] ? AttackerOrderKey[a] < AttackerOrderKey[b] : a < b;
  };
  for (auto& file : c.attacks) {
    for (AttackRecord& r : file) {
      for (int side = 0; side < 2; ++side) {
        int8_t* slots = r.slots[side];
        std::sort(slots, slots + r.direct[side], byKeyThenNumber);
        // Sorted apart from the direct part so that the boundary stays: with direct 2 and total 5,
        // slots 0-1 and then 2-4.
        std::sort(slots + r.direct[side], slots + r.total[side], byKeyThenNumber);
      }
    }
  }
  for (TokinList& list : c.tokins) std::sort(list.pieces, list.pieces + list.count);
  return c;
}

// Slots past a list's count are compared too.
bool SameBytes(const EnginePosition& a, const EnginePosition& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SamePosition(const EnginePosition& a, const EnginePosition& b) { return SameBytes(Canonical(a), Canonical(b)); }

EnginePosition Rebuilt(const EnginePosition& pos) {
  EnginePosition r = pos;
  InitAttacks(r);
  return r;
}

}  // namespace engine_test
