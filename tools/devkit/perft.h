#pragma once

#include <cstdint>
#include <vector>

#include "record/kyokumen.h"

namespace devkit {

// Leaf counts of the legal move tree under the application rules, one per
// depth 1..depth.
std::vector<uint64_t> PerftCounts(const Kyokumen& k, int depth);

}  // namespace devkit
