#include "engine/search/time_allocation.h"

int NodeCount = 0;
