#pragma once

#include <cstdint>

#include "record/kyokumen.h"

// A deliberately plain legal-move counter written from the movement rules
// alone, to check the board's generator and legality filter against.
namespace brute_force {

uint64_t Perft(const Kyokumen& k, int depth);

}  // namespace brute_force
