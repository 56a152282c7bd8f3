#pragma once

// Why the windows cannot open here, in one line with the way to run the
// program anyway, or null when a display (or Qt's offscreen platform) is set.
const char* MissingDisplay();
