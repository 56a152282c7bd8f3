/*
 * Gives storage to the one line table that its includers share.
 */
#include "engine/stages/search_line.h"

LineRecord SearchLine[kLinePlies];
