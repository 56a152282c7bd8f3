/*
 * Shows the program's dialog requests as Qt windows and turns their outcome back into the
 * IDOK-style codes and system-form paths the callers work with. Message boxes and file dialogs are
 * built here; course and record dialogs are passed on with a stored context. The contexts are set
 * after construction, so the course dialogs answer IDCANCEL while theirs has no settings, and the
 * record dialogs fall back to the main window as parent.
 */
#include "view/qt_dialog_port.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "platform/native_path.h"
#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "platform/text_encoding.h"
#include "view/message_dlg.h"
#include "view/normal_game_dlg.h"

namespace {

QMessageBox::Icon IconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kExclamation: return QMessageBox::Warning;
    case MessageIcon::kInformation: return QMessageBox::Information;
    case MessageIcon::kQuestion: return QMessageBox::Question;
    case MessageIcon::kStop: return QMessageBox::Critical;
    default: return QMessageBox::NoIcon;
  }
}

struct ButtonResult {
  QMessageBox::StandardButton button;
  int result;
};

// The order of the list matters: the request names its default button by position in it. In a
// yes-no-cancel box, 0 is Yes and 2 is Cancel.
std::vector<ButtonResult> ButtonsOf(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::kOkCancel: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MessageButtons::kYesNo: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MessageButtons::kYesNoCancel:
      return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    default: return {{QMessageBox::Ok, IDOK}};
  }
}

// Qt returns an empty string for a cancelled file dialog; that becomes no value, so callers never
// get an empty path.
std::optional<std::string> ChosenPath(const QString& chosen) {
  if (chosen.isEmpty()) return std::nullopt;
  return SystemPath(chosen.toStdString());
}

// Joins folder and suggested name into the single start path Qt takes. The slash is added only
// where it is missing: folder "/kifu" and name "a.kif" give "/kifu/a.kif". An empty folder leaves
// the bare name.
QString StartPath(const FileDialogRequest& request) {
  std::string folder = request.folder.empty() ? std::string() : NativePath(request.folder);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return QString::fromStdString(folder + Cp932ToUtf8(request.name));
}

}  // namespace

// Walks the parts two at a time, a name and its patterns. "Kifu (*.kif)|*.kif;*.ki2|All|*.*||"
// becomes "Kifu (*.kif *.ki2);;All (*.*)".
QString FileDialogFilter(const std::string& systemFilter) {
  QStringList parts = ToQt(systemFilter).split('|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    // The closing "||" leaves empty parts at the end of the split; the first empty name ends the
    // list.
    if (parts[i].isEmpty()) break;
    const QString patterns = parts[i + 1].split(';', Qt::SkipEmptyParts).join(' ');
    // A name that already shows its patterns in brackets is cut at the bracket, or they would
    // appear twice.
    filters << (parts[i].contains('(') ? parts[i].left(parts[i].indexOf('(')).trimmed() : parts[i]) + " (" + patterns +
                   ")";
  }
  return filters.join(";;");
}

int QtDialogPort::MessageBox(const MessageBoxRequest& request) {
  QMessageBox box(IconOf(request.icon), ToQt(request.caption.empty() ? "翠嶺将棋４ピコ②"_sj : request.caption),
                  ToQt(request.text), QMessageBox::NoButton, mainWindow_);
  const std::vector<ButtonResult> buttons = ButtonsOf(request.buttons);
  for (const ButtonResult& button : buttons) box.addButton(button.button);
  // Clamped to the last button: a default of 2 in a two-button box selects index 1 instead of
  // reading past the list.
  const std::size_t defaultIndex = std::min<std::size_t>(request.defaultButton, buttons.size() - 1);
  box.setDefaultButton(buttons[defaultIndex].button);
  box.exec();
  const auto clicked = box.standardButton(box.clickedButton());
  for (const ButtonResult& button : buttons) {
    if (button.button == clicked) return button.result;
  }
  // Reached when the clicked button matches none in the list. A box with one button can only mean
  // OK; the others count as cancelled, even a yes-no box, which has no Cancel button.
  return buttons.size() == 1 ? IDOK : IDCANCEL;
}

int QtDialogPort::MessageDlg(const std::string& caption, const std::string& text, const std::string& buttons) {
  // The leading colons choose the free function; the bare name would find this member instead.
  return ::MessageDlg(mainWindow_, caption, text, buttons);
}

std::optional<std::string> QtDialogPort::OpenFile(const FileDialogRequest& request) {
  return ChosenPath(
      QFileDialog::getOpenFileName(mainWindow_, QString(), StartPath(request), FileDialogFilter(request.filter)));
}

std::optional<std::string> QtDialogPort::SaveFile(const FileDialogRequest& request) {
  // Built as an object, since the static save function offers no way to set a default suffix.
  QFileDialog dialog(mainWindow_, QString(), StartPath(request), FileDialogFilter(request.filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Qt appends this only to a file name typed without a suffix.
  dialog.setDefaultSuffix(ToQt(request.defaultExtension));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return ChosenPath(dialog.selectedFiles().front());
}

// The course dialogs need the program's settings; before the program is up
// there is nothing to show them over.
int QtDialogPort::RunCertificateList(const AppSettings& settings) {
  // The guard tests the bound context, not the settings passed in. The seven course dialogs below
  // do the same, and leave their values untouched when they answer IDCANCEL this way.
  return training_.settings ? RunCertificateListDialog(training_, settings) : IDCANCEL;
}

int QtDialogPort::RunCertificate(int certificate) {
  return training_.settings ? RunCertificateDialog(training_, certificate) : IDCANCEL;
}

int QtDialogPort::RunBlindDojo(BlindLevel& values) {
  return training_.settings ? RunBlindDojoDialog(training_, values) : IDCANCEL;
}

int QtDialogPort::RunRankChoice(const std::string& dojoName, int& choice) {
  return training_.settings ? RunRankChoiceDialog(training_, dojoName, choice) : IDCANCEL;
}

int QtDialogPort::RunAkgDojo(const std::string& dojoName, const AkgDojoTexts& texts) {
  return training_.settings ? RunAkgDojoDialog(training_, dojoName, texts) : IDCANCEL;
}

int QtDialogPort::RunSenkeiSelect(int& strategy, int& timeMode) {
  return training_.settings ? RunSenkeiSelectDialog(training_, strategy, timeMode) : IDCANCEL;
}

int QtDialogPort::RunJosekiDojo(JosekiDojoValues& values) {
  return training_.settings ? RunJosekiDojoDialog(training_, values) : IDCANCEL;
}

int QtDialogPort::RunJosekiSummary(const JosekiSummaryValues& values) {
  return training_.settings ? RunJosekiSummaryDialog(training_, values) : IDCANCEL;
}

RecordDialogContext QtDialogPort::Record() const {
  // Works on a copy, so the fallback parent is looked up at each call and never stored in the
  // bound context.
  RecordDialogContext context = record_;
  if (context.parent == nullptr) context.parent = mainWindow_;
  return context;
}

int QtDialogPort::RunNormalGame(NormalGameValues& values) {
  CNormalGameDlg dialog(values, mainWindow_);
  // Anything but acceptance, including closing the window, becomes IDCANCEL.
  return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}
