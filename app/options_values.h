#pragma once

// The settings as the options sheet's pages show them, and back.

#include "app/app_settings.h"
#include "app/dialog_port.h"

// The largest heap for the mate search the computer page accepts, in MB.
int LargestHeapSize();

// The pages' copies of the current user's settings.
OptionsSheetValues OptionsFromSettings(const AppSettings& s);

// The copy-back on OK, all but the machine speed (kept whatever the result).
// A track bar left at the position it was given keeps the stored value.
void OptionsIntoSettings(const OptionsSheetValues& v, AppSettings& s);
