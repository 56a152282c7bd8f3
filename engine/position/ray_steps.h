#pragma once

// One-square steps on the board as (file change, rank change), rank +1
// toward rank 9: the same numbers for both sides, in the generators' order.
struct RayStep {
  int dx;
  int dy;
};

constexpr RayStep kOrthogonalRays[4] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
constexpr RayStep kDiagonalRays[4] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
// The king's eight steps, clockwise from (0, +1).
constexpr RayStep kKingSteps[8] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
