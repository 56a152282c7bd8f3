/*
 * Times a fixed load of engine work to tell how fast the machine is. BenchmarkSpeed sets up the
 * position, takes a buffer and runs BenchmarkWalk, which generates moves, makes and unmakes them,
 * and has Scatter write to the buffer in between. The count of moves is dropped there and the
 * elapsed time is the answer. The whole recursion shares one position, so each MakeMove needs its
 * UnmakeMove before the next move is tried.
 */
#include "engine/interface/speed_benchmark.h"

#include <array>
#include <cstring>
#include <memory>
#include <new>

#include "engine/interface/board_conversion.h"
#include "engine/position/evasions.h"
#include "engine/position/make_move.h"
#include "engine/position/move_generation.h"
#include "platform/clock.h"
#include "record/kyokumen.h"

namespace {

// Application piece bytes: type 1 pawn ... 8 king, 0x10 gote.
constexpr int kGote = 0x10;
enum AppType { kFu = 1, kKy, kKe, kGi, kKi, kKa, kHi, kOu };

struct Placed {
  int file, rank, piece;
};

constexpr Placed kBenchmarkPieces[] = {
    {9, 1, kKy | kGote}, {8, 1, kOu | kGote}, {7, 1, kGi | kGote}, {1, 1, kKy | kGote}, {6, 2, kKi | kGote},
    {5, 2, kKi | kGote}, {2, 2, kHi | kGote}, {9, 3, kFu | kGote}, {8, 3, kKa | kGote}, {7, 3, kKe | kGote},
    {6, 3, kFu | kGote}, {5, 3, kGi | kGote}, {3, 3, kFu | kGote}, {2, 3, kFu | kGote}, {1, 3, kFu | kGote},
    {5, 4, kFu | kGote}, {5, 6, kKe | kGote}, {9, 6, kFu},         {4, 6, kFu},         {8, 7, kFu},
    {7, 7, kFu},         {6, 7, kFu},         {3, 7, kFu},         {2, 7, kFu},         {1, 7, kFu},
    {8, 8, kOu},         {7, 8, kKa},         {4, 8, kHi},         {9, 9, kKy},         {8, 9, kKe},
    {7, 9, kGi},         {6, 9, kKi},         {3, 9, kGi},         {2, 9, kKe},         {1, 9, kKy},
};

struct InHand {
  int side, type, count;
};
constexpr InHand kBenchmarkHands[] = {{1, kFu, 1}, {0, kKi, 1}, {0, kFu, 3}};

constexpr int kPasses = 9;
constexpr int kWritesPerPass = 100;
constexpr size_t kPassStride = 200000;
constexpr size_t kWriteStride = 9915;

// The memory traffic of one move: bytes of the position scattered over the
// buffer.
void Scatter(const EnginePosition& pos, std::span<uint8_t> buffer, int pass) {
  // The buffer must not be empty, as its size is the divisor. Pass 8 with k 99 gives 1600000 +
  // 981585 = 2581585, which wraps to 581585 in the large buffer.
  const uint8_t byte = reinterpret_cast<const uint8_t*>(&pos)[pass];
  for (size_t k = 0; k < kWritesPerPass; ++k) buffer[(pass * kPassStride + k * kWriteStride) % buffer.size()] = byte;
}

// Unsigned subtraction stays right when the millisecond clock wraps past zero between the two
// readings.
int Elapsed(uint32_t start) { return static_cast<int>((TimeGetTime() - start) / 10u); }

}  // namespace

void SetupBenchmarkPosition(EnginePosition& pos) {
  uint8_t board[kEngineBanSize];
  std::memset(board, 0xFF, sizeof board);
  for (int y = 1; y <= 9; ++y) {
    for (int x = 1; x <= 9; ++x) board[y * 16 + x] = 0;
  }
  // Hand counts sit beside the board, in column 11 for side 0 and 12 for side 1, so sente's three
  // pawns go to 1 * 16 + 11 = 27. The cells are cleared of 0xFF first because kBenchmarkHands
  // names only some kinds.
  for (int type = kFu; type <= kHi; ++type) board[type * 16 + 11] = board[type * 16 + 12] = 0;
  for (const Placed& p : kBenchmarkPieces) board[p.rank * 16 + p.file] = static_cast<uint8_t>(p.piece);
  for (const InHand& h : kBenchmarkHands) board[h.type * 16 + 11 + h.side] = static_cast<uint8_t>(h.count);
  [[maybe_unused]] const int ok = SetupEnginePosition(pos, board, 0);
}

int64_t BenchmarkWalk(EnginePosition& pos, int depth, int maxDepth, int cap, std::span<uint8_t> buffer,
                      uint32_t start) {
  // The clock is read only on entry, so past the cap the loops already running still finish their
  // moves, with subtrees that return 0.
  if (depth >= maxDepth || Elapsed(start) > cap) return 0;
  std::array<EngineMove, 600> area;
  int count = 0;
  EngineMove* head = KingInCheck(pos, pos.teban) ? GenEvasions(pos, count, area) : GenAllMoves(pos, count, area);
  int64_t walked = 0;
  for (EngineMove* m = head; m; m = m->next) {
    // These nine rounds add load but no count: a move is made ten times here and adds 1 to the
    // result.
    for (int pass = 0; pass < kPasses; ++pass) {
      Scatter(pos, buffer, pass);
      MakeMove(pos, *m, false);
      UnmakeMove(pos, *m, false);
    }
    MakeMove(pos, *m, false);
    walked += 1 + BenchmarkWalk(pos, depth + 1, maxDepth, cap, buffer, start);
    UnmakeMove(pos, *m, false);
  }
  return walked;
}

int BenchmarkSpeed() {
  EnginePosition pos;
  SetupBenchmarkPosition(pos);
  const std::unique_ptr<uint8_t[]> large(new (std::nothrow) uint8_t[kBenchmarkBufferSize]);
  std::array<uint8_t, kBenchmarkFallbackSize> small{};
  const std::span<uint8_t> buffer =
      large ? std::span<uint8_t>(large.get(), kBenchmarkBufferSize) : std::span<uint8_t>(small);
  const uint32_t start = TimeGetTime();
  BenchmarkWalk(pos, 0, kBenchmarkDepth, kBenchmarkCap, buffer, start);
  return Elapsed(start);
}
