#include "engine/search/search_line.h"

EngineMove LineMoves[kLinePlies];
int8_t ThreatRelevance[kLinePlies];
