/*
 * Defines the line's records, one per ply, ply 0 included.
 */
#include "engine/search/search_line.h"

LineRecord SearchLine[kLinePlies];
