#pragma once

#include <array>
#include <cstdint>

#include "engine/position/piece_code.h"

// How each kind moves. Vectors are written in the mover's own frame (forward
// +1) and turned into board steps by side: forward is toward rank 1 for the
// first player and toward rank 9 for the second; files are never mirrored.

struct StepVector {
  int8_t file;
  int8_t forward;
  bool slides;
};

struct KindSteps {
  int8_t count;
  StepVector vectors[8];
};

// By kind (code & 0x1F); kinds without an entry have no moves.
constexpr auto StepTable = [] {
  std::array<KindSteps, 32> t{};
  // clang-format off
  constexpr KindSteps kGold = {6, {{0, 1, false}, {1, 1, false}, {1, 0, false}, {0, -1, false}, {-1, 0, false}, {-1, 1, false}}};
  t[HI] = {4, {{-1, 0, true}, {0, 1, true}, {1, 0, true}, {0, -1, true}}};
  t[KA] = {4, {{-1, 1, true}, {1, 1, true}, {1, -1, true}, {-1, -1, true}}};
  t[KI] = t[NG] = t[NK] = t[NY] = t[TO] = kGold;
  t[GI] = {5, {{0, 1, false}, {1, 1, false}, {1, -1, false}, {-1, -1, false}, {-1, 1, false}}};
  t[KE] = {2, {{1, 2, false}, {-1, 2, false}}};
  t[KY] = {1, {{0, 1, true}}};
  t[FU] = {1, {{0, 1, false}}};
  t[OU] = {8, {{0, 1, false}, {1, 1, false}, {1, 0, false}, {1, -1, false}, {0, -1, false}, {-1, -1, false}, {-1, 0, false}, {-1, 1, false}}};
  t[RY] = {8, {{-1, 0, true}, {0, 1, true}, {1, 0, true}, {0, -1, true}, {-1, 1, false}, {1, 1, false}, {1, -1, false}, {-1, -1, false}}};
  t[UM] = {8, {{-1, 0, false}, {0, 1, false}, {1, 0, false}, {0, -1, false}, {-1, 1, true}, {1, 1, true}, {1, -1, true}, {-1, -1, true}}};
  // clang-format on
  return t;
}();

// The eight line directions d0-d7 as (file, forward) in the mover's frame:
// d0 (-1,0), d1 (0,-1), d2 (+1,0), d3 (0,+1), d4 (-1,-1), d5 (+1,-1), d6 (+1,+1),
// d7 (-1,+1). Opposite directions differ in bit 1.
constexpr int DirectionIndex(int file, int forward) {
  constexpr int8_t kByLookup[9] = {7, 0, 4, 3, -1, 1, 6, 2, 5};
  return kByLookup[3 * file - forward + 4];
}

// Board step of each direction for the first player (rank +1 toward rank 9).
constexpr int8_t kDirectionBoardStep[8][2] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}};

// Movement type by kind and direction: 0 cannot move that way, 1 one step, 2 slides.
constexpr auto MoveTypeTable = [] {
  std::array<std::array<int8_t, 8>, 32> t{};
  constexpr std::array<int8_t, 8> kGold = {1, 1, 1, 1, 0, 0, 1, 1};
  t[HI] = {2, 2, 2, 2, 0, 0, 0, 0};
  t[KA] = {0, 0, 0, 0, 2, 2, 2, 2};
  t[KI] = t[NG] = t[NK] = t[NY] = t[TO] = kGold;
  t[GI] = {0, 0, 0, 1, 1, 1, 1, 1};
  t[KY] = {0, 0, 0, 2, 0, 0, 0, 0};
  t[FU] = {0, 0, 0, 1, 0, 0, 0, 0};
  t[OU] = {1, 1, 1, 1, 1, 1, 1, 1};
  t[RY] = {2, 2, 2, 2, 1, 1, 1, 1};
  t[UM] = {1, 1, 1, 1, 2, 2, 2, 2};
  return t;
}();

constexpr int ForwardToBoard(int side, int forward) { return side == 0 ? -forward : forward; }

// A vector turned into a board step for one side.
struct BoardStep {
  int8_t dx;
  int8_t dy;
  bool slides;
};

struct KindBoardSteps {
  int8_t count;
  BoardStep steps[8];
};

// StepTable turned into board steps, by side and kind.
constexpr auto kBoardSteps = [] {
  std::array<std::array<KindBoardSteps, 32>, 2> t{};
  for (int side = 0; side < 2; ++side) {
    for (int kind = 0; kind < 32; ++kind) {
      const KindSteps& k = StepTable[kind];
      t[side][kind].count = k.count;
      for (int i = 0; i < k.count; ++i) {
        const StepVector& v = k.vectors[i];
        t[side][kind].steps[i] = {v.file, static_cast<int8_t>(ForwardToBoard(side, v.forward)), v.slides};
      }
    }
  }
  return t;
}();

constexpr const KindBoardSteps& BoardStepsOf(uint8_t code) { return kBoardSteps[SideOf(code)][KindOf(code)]; }

// Movement type by side, kind and board unit step, indexed by BoardStepIndex.
constexpr int BoardStepIndex(int dx, int dy) { return (dx + 1) * 3 + (dy + 1); }

constexpr auto kBoardMoveType = [] {
  std::array<std::array<std::array<int8_t, 9>, 32>, 2> t{};
  for (int side = 0; side < 2; ++side) {
    for (int kind = 0; kind < 32; ++kind) {
      for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
          if (dx == 0 && dy == 0) continue;
          const int d = DirectionIndex(dx, ForwardToBoard(side, dy));
          t[side][kind][BoardStepIndex(dx, dy)] = MoveTypeTable[kind][d];
        }
      }
    }
  }
  return t;
}();

// How the piece of `code` moves along the board unit step (dx, dy).
constexpr int MoveTypeToward(uint8_t code, int dx, int dy) {
  return kBoardMoveType[SideOf(code)][KindOf(code)][BoardStepIndex(dx, dy)];
}
