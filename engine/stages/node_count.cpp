/*
 * Defines the program's single node counter, which starts at zero.
 */
#include "engine/stages/node_count.h"

int NodeCount = 0;
