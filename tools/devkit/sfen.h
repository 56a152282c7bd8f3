#pragma once

#include <string>
#include <string_view>

#include "record/kyokumen.h"
#include "record/position_check.h"

// SFEN, the public text form of a position, for tests and tools.
namespace devkit {

constexpr std::string_view kStartSfen = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1";

// Sets `k` from an SFEN (the move number may be left out). The box and the
// handicap bits are recounted from what is on the board and in the hands.
// On failure `k` is unchanged and `error` says why.
bool ParseSfen(std::string_view sfen, Kyokumen& k, std::string* error = nullptr);
// ParseSfen, then the whole position against the game's rules (PositionFault
// of record/position_check.h).
bool ParseLegalSfen(std::string_view sfen, Kyokumen& k, KingRule kings, std::string* error);
std::string ToSfen(const Kyokumen& k, int moveNumber = 1);

}  // namespace devkit
