#pragma once

#include <functional>

#include "updater/window/update_dialog.h"

// Shows the dialog, runs the job on its own thread while the window's event
// loop runs, and closes the window when the job ends; the job's code. The
// job gets the dialog's front end.
int RunInWindow(UpdateDialog& dialog, const std::function<int(UpdateFront&)>& job);
