/*
 * Defines the process-wide stop flag, which starts out cleared.
 */
#include "engine/search/stop_request.h"

std::atomic<bool> StopRequested{false};
