#pragma once

class CVLSApp;
class QtDialogPort;

// Gives the dialog port what the options sheet, the course dialogs and the
// record dialogs run over, once the program has started.
void BindProgramDialogs(QtDialogPort& port, CVLSApp& app);
