#pragma once

#include "engine/position/engine_position.h"
#include "engine/stages/search_line.h"
#include "engine/stages/threat_helpers.h"

// In mate-threat mode (a non-zero threat word) the generators that know the
// node's line entry keep only the moves that bear on the exchange; otherwise
// every move is kept.
inline bool KeptByThreatMode(const EnginePosition& pos, const LineRecord* line, int piece, int promote, int drop, int x,
                             int y) {
  return ThreatWord == 0 || ThreatRelevantMove(pos, line, piece, promote, drop, x, y, 0) != 0;
}
