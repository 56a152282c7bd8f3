/*
 * Reads the monotonic clock and reduces it to the wrapping counter.
 */
#include "platform/clock.h"

uint32_t TimeGetTime() { return WrappedMilliseconds(std::chrono::steady_clock::now().time_since_epoch()); }
