#pragma once

#include <functional>
#include <memory>

class CVLSApp;
class QtDialogPort;
class SoundPlayer;

// Gives the dialog port what the options sheet, the course dialogs and the
// record dialogs run over, once the program has started.
void BindProgramDialogs(QtDialogPort& port, CVLSApp& app);

// The certificate's fanfare, wave\tada.wav, played through the program's
// player at the time it sounds; nothing plays while there is none.
std::function<void()> CertificateFanfare(const std::unique_ptr<SoundPlayer>& player);
