#pragma once

#include <gtest/gtest.h>

#include <string>

#include "record/kyokumen.h"
#include "record/sashite.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"

// Positions and moves of the board tests, written as SFEN and USI text; a
// text that does not parse fails the test that wrote it.
namespace board_test {

inline Kyokumen FromSfen(const char* sfen) {
  Kyokumen k;
  std::string error;
  EXPECT_TRUE(devkit::ParseSfen(sfen, k, &error)) << sfen << ": " << error;
  return k;
}

inline Sashite Usi(const Kyokumen& k, const char* usi) {
  Sashite s;
  EXPECT_TRUE(devkit::ParseUsiMove(k, usi, s)) << usi;
  return s;
}

}  // namespace board_test
