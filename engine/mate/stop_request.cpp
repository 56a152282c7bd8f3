/*
 * Gives the shared stop flag its single definition, clear at startup.
 */
#include "engine/mate/stop_request.h"

std::atomic<bool> StopRequested{false};
