/*
 * Defines the process-wide node counter that the driver's iteration reports carry.
 */
#include "engine/search/node_count.h"

int NodeCount = 0;
