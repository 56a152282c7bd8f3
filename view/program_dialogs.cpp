#include "view/program_dialogs.h"

#include "app/sound_player.h"
#include "view/main_frame.h"
#include "view/qt_dialog_port.h"
#include "view/qt_option_sheet_host.h"
#include "view/vls_app.h"

void BindProgramDialogs(QtDialogPort& port, CVLSApp& app) {
  port.SetMainWindow(app.Frame());
  port.SetTrainingContext({app.Frame(), &app.Settings(), app.InstallFolder(), CertificateFanfare(app.Sound())});
  port.SetOptionsSheet([&port, &app](OptionsSheetValues& values) {
    return RunOptionsSheet(values, ProgramOptionSheet{app.Frame(), port, *app.Users(), app.Settings(), app.Design(),
                                                      app.SoundAvailable(), *app.Computer(), app.InstallFolder()});
  });
}

std::function<void()> CertificateFanfare(const std::unique_ptr<SoundPlayer>& player) {
  return [&player] {
    if (player) player->PlayWaveFile("tada.wav");
  };
}
