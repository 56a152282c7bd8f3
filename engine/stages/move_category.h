#pragma once

#include <cstdint>

// The categories of the staged search, one per stage generator. A move's
// category tells the node it leads to which stages to try first.
enum class MoveCategory : int8_t {
  PASS = 0,
  PBEST = 1,
  TAKEBACK = 2,
  EVADE = 3,
  KILLER = 4,
  OFFENSE = 5,
  AKI = 6,
  SDEFENSE = 7,
  REFUTE = 8,
  SPECIAL = 9,
  CAPTURE = 10,  // quiescence only
};

constexpr const char* MoveCategoryName(MoveCategory c) {
  constexpr const char* kNames[] = {"PASS", "PBEST",    "TAKEBACK", "EVADE",   "KILLER", "OFFENSE",
                                    "AKI",  "SDEFENSE", "REFUTE",   "SPECIAL", "CAPTURE"};
  const int i = static_cast<int>(c);
  return i >= 0 && i <= 10 ? kNames[i] : "?";
}
