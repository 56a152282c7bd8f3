/*
 * Connects the dialog port to the running program by handing it contexts and callbacks. Plain
 * values such as the frame and the folder are taken once at binding, while the callbacks ask the
 * program again each time they run.
 */
#include "view/program_dialogs.h"

#include "app/sound_player.h"
#include "view/main_frame.h"
#include "view/qt_dialog_port.h"
#include "view/qt_option_sheet_host.h"
#include "view/vls_app.h"
#include "view/vls_view.h"

namespace {

// The board's top-left corner on the screen: the branch choice opens over
// the board.
QPoint BoardPlace(CVLSView& view) {
  const DibRect board = view.Renderer().BoardRect();
  return view.mapToGlobal(QPoint(board.x, board.y));
}

}  // namespace

void BindProgramDialogs(QtDialogPort& port, CVLSApp& app) {
  port.SetMainWindow(app.Frame());
  port.SetTrainingContext({app.Frame(), &app.Settings(), app.InstallFolder(), CertificateFanfare(app.Sound())});
  // The place is worked out when the function is called, so it follows a main window that was
  // moved after binding.
  port.SetRecordContext({app.Frame(), app.InstallFolder(), [&app] { return BoardPlace(app.Frame()->View()); }});
  // Port and application are captured by reference and must both outlive the stored function.
  port.SetOptionsSheet([&port, &app](OptionsSheetValues& values) {
    return RunOptionsSheet(values, ProgramOptionSheet{app.Frame(), port, *app.Users(), app.Settings(), app.Design(),
                                                      app.SoundAvailable(), *app.Computer(), app.InstallFolder()});
  });
}

std::function<void()> CertificateFanfare(const std::unique_ptr<SoundPlayer>& player) {
  // Captures the owning pointer by reference, not the player, so a player created or replaced
  // later is the one that sounds.
  return [&player] {
    if (player) player->PlayWaveFile("tada.wav");
  };
}
