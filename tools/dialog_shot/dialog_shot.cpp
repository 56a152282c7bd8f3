// dialog_shot [--data DIR] WHAT ARGS OUT.png
// Draws one of the training dialogs offscreen over the install tree (DIR,
// the folder of this program by default) and writes its picture:
//   certificate INDEX YYYY-MM-DD OUT.png   certificate 0-44 earned that day;
//                                          prints its number, title and date
//   panels STRATEGY TIMEMODE SIDE STATES OUT.png
//                                          the joseki dojo's board with the
//                                          sixteen panel states (digits 0-3);
//                                          prints the progress and where each
//                                          opened panel (0-15) comes from
// Bad arguments: a message and status 2; a picture that does not load or a
// file that cannot be written: status 1.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/app_settings.h"
#include "app/date_code.h"
#include "platform/native_path.h"
#include "platform/sj_literal.h"
#include "platform/text_encoding.h"
#include "view/certificate_dlg.h"
#include "view/certificates.h"
#include "view/joseki_dojo_dlg.h"
#include "view/joseki_panel_static.h"

namespace {

int Usage(const char* problem) {
  std::fprintf(stderr,
               "dialog_shot: %s\n"
               "usage: dialog_shot [--data DIR] certificate INDEX YYYY-MM-DD OUT.png\n"
               "       dialog_shot [--data DIR] panels STRATEGY TIMEMODE SIDE STATES OUT.png\n",
               problem);
  // Returning the status lets callers report and leave with one return statement.
  return 2;
}

std::optional<int> Number(const std::string& text, int low, int high) {
  // At most six digits reach stoi, so it can neither overflow nor meet a character it would
  // reject; signs and spaces are refused too.
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return {};
  const int value = std::stoi(text);
  if (value < low || value > high) return {};
  return value;
}

std::optional<CalendarDate> Date(const std::string& text) {
  // The length is tested first, so the fixed positions below all exist. Single digits need a
  // leading zero: "2024-03-05" passes, "2024-3-5" does not.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return {};
  const auto year = Number(text.substr(0, 4), 1, 9999), month = Number(text.substr(5, 2), 1, 12),
             day = Number(text.substr(8, 2), 1, 31);
  if (!year || !month || !day) return {};
  return CalendarDate{*year, *month, *day};
}

std::string Utf8(const std::string& cp932) { return Cp932ToUtf8(cp932); }

// The dialogs' notices go to the terminal, and the run fails.
bool noticeShown = false;
int TellOnTerminal(QWidget*, const MessageBoxRequest& request) {
  std::fprintf(stderr, "dialog_shot: %s\n", Utf8(request.text).c_str());
  noticeShown = true;
  // Answers as if OK had been pressed, so the dialog carries on without waiting for a user.
  return IDOK;
}

int Save(QWidget& dialog, const std::string& out) {
  // A notice means that the dialog could not be set up as asked, so no picture is written.
  if (noticeShown) return 1;
  // grab() renders the widget into a pixmap without it having to be shown on a screen.
  if (!dialog.grab().toImage().save(QString::fromStdString(out), "PNG")) {
    std::fprintf(stderr, "dialog_shot: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}

int ShootCertificate(const std::string& folder, const std::vector<std::string>& args) {
  if (args.size() != 3) return Usage("certificate takes INDEX YYYY-MM-DD OUT.png");
  const auto index = Number(args[0], 0, kCertificateCount - 1);
  // Number returns an empty value both for text that is no number and for one out of range, so one
  // message covers both.
  if (!index) return Usage("the certificate index is 0 to 44");
  const auto date = Date(args[1]);
  if (!date) return Usage("the date is YYYY-MM-DD");
  CCertificateDlg dialog(nullptr, folder);
  // Must come before OnInitDialog, so that a notice raised there goes to the terminal and fails
  // the run.
  dialog.SetAsker(TellOnTerminal);
  // The index and date code are set before OnInitDialog, which prepares the dialog from them.
  dialog.index = *index;
  dialog.dateCode = DateCode(*date);
  dialog.OnInitDialog();
  std::printf("number %s\ntitle %s\ndate %s\n", CertificateNumber(*index, *date).c_str(),
              Utf8(CertificateAt(*index).title).c_str(), CertificateDateText(*date).c_str());
  return Save(dialog, args[2]);
}

int ShootPanels(const std::string& folder, const std::vector<std::string>& args) {
  if (args.size() != 5) return Usage("panels takes STRATEGY TIMEMODE SIDE STATES OUT.png");
  const auto strategy = Number(args[0], 0, 1), timeMode = Number(args[1], 0, 1), side = Number(args[2], 0, 1);
  if (!strategy || !timeMode || !side) return Usage("strategy, time mode and side are 0 or 1");
  const std::string& states = args[3];
  // Checked in full before use, since the loops below index every panel and subtract '0' without
  // further tests.
  if (states.size() != kJosekiPanels || states.find_first_not_of("0123") != std::string::npos) {
    return Usage("STATES is sixteen digits 0 to 3");
  }
  JosekiDojoRecord record;
  record.strategy = *strategy;
  record.timeMode = *timeMode;
  // The record is given the same side as the dialog below, so both agree on which panel states to
  // show.
  record.lastSide[*strategy][*timeMode] = *side;
  int sum = 0;
  for (int p = 0; p < kJosekiPanels; ++p) {
    record.panelState[*strategy][*timeMode][p][*side] = states[p] - '0';
    // The sum of all states is what the progress is worked out from; sixteen panels at 3 give 48.
    sum += states[p] - '0';
  }
  CJosekiDojoDlg dialog(nullptr, folder);
  dialog.SetAsker(TellOnTerminal);
  // The dialog keeps a pointer to the local record. The record is declared first and so outlives
  // the dialog.
  dialog.record = &record;
  dialog.side = *side;
  dialog.caption = "定跡道場"_sj;
  dialog.OnInitDialog();
  std::printf("progress %d %%\n", CJosekiDojoDlg::ProgressPercent(sum));
  // Asked after OnInitDialog, once the board has been given the panel states; PanelSource needs it
  // to place the panels.
  const bool mastered = dialog.Board().AllMastered();
  for (int p = 0; p < kJosekiPanels; ++p) {
    const int state = states[p] - '0';
    // State 0 is a panel not yet opened, so it has no source to print.
    if (state == 0) continue;
    const auto source =
        CJosekiPanelStatic::PanelSource(p, state, mastered, CJosekiDojoDlg::kBoardWidth, CJosekiDojoDlg::kBoardHeight);
    std::printf("panel %d state %d from %d %d\n", p, state, source.x, source.y);
  }
  return Save(dialog, args[4]);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Taken from argv[0], so the default folder depends on how the program was started: a bare name
  // found through PATH resolves against the current folder.
  std::filesystem::path data = std::filesystem::absolute(argv[0]).parent_path();
  // With "--data" alone there is no folder to take, so the word stays in place and is refused
  // below as an unknown dialog.
  if (args.size() >= 2 && args[0] == "--data") {
    data = std::filesystem::absolute(args[1]);
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.empty()) return Usage("nothing to draw");
  const std::string what = args[0];
  args.erase(args.begin());
  // Tested before Qt starts, so a wrong word ends the run without creating an application.
  if (what != "certificate" && what != "panels") return Usage(("unknown dialog " + what).c_str());
  std::string native = data.string();
  // The dialogs get the folder with its closing separator; the test avoids doubling one that is
  // already there.
  if (native.empty() || native.back() != '/') native += '/';
  const std::optional<std::string> folder = SystemPath(native);
  if (!folder) return Usage("the data folder cannot be named in the system's form");

  // Has to be set before QApplication is created, which picks its platform then. The 0 keeps a
  // value that the user has already set.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Qt needs the application object before any widget, so it is created here and lives until the
  // chosen dialog is done.
  QApplication app(argc, argv);
  return what == "certificate" ? ShootCertificate(*folder, args) : ShootPanels(*folder, args);
}
