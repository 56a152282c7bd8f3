/*
 * Puts five option pages into a tab widget and moves one set of values between them and the
 * caller. Fill copies values_ into the pages, Check lets a page refuse, and Store writes back into
 * values_, which is a reference to the caller's object. The tab last shown outlives the sheet in a
 * function static.
 */
#include "view/set_option_dlg.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/options_values.h"
#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "view/option_page_computer.h"
#include "view/option_page_design.h"
#include "view/option_page_other.h"
#include "view/option_page_sound.h"
#include "view/option_page_user.h"

int& LastOptionPage() {
  static int page = 0;
  return page;
}

CSetOptionDlg::CSetOptionDlg(OptionsSheetValues& values, const OptionSheetContext& context, QWidget* parent)
    : QDialog(parent), values_(values), settings_(context.settings), tabs_(new QTabWidget(this)) {
  setObjectName("CSetOptionDlg");
  setWindowTitle(ToQt("各種設定"_sj));
  computer_ = new COptionPageComputer(context.host);
  // The order of these calls has to match enum Page, because pages_ and the tabs are both indexed
  // by it.
  AddPage(new COptionPageSound(context.soundAvailable), "音声"_sj);
  AddPage(new COptionPageDesign(context.design, context.host), "デザイン"_sj);
  AddPage(computer_, "コンピュータ"_sj);
  AddPage(new COptionPageOther, "その他"_sj);
  AddPage(new COptionPageUser(context, [this] { RefillFromCurrentUser(); }), "ユーザーの情報"_sj);
  FillPages();
  tabs_->setCurrentIndex(LastOptionPage());
  // Connected after the tabs exist: adding the first tab already emits currentChanged, which would
  // overwrite the remembered page with 0.
  connect(tabs_, &QTabWidget::currentChanged, this, [](int index) { LastOptionPage() = index; });

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText("OK");
  buttons->button(QDialogButtonBox::Ok)->setObjectName(ControlName(IDOK));
  buttons->button(QDialogButtonBox::Cancel)->setText(ToQt("キャンセル"_sj));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(ControlName(IDCANCEL));
  connect(buttons, &QDialogButtonBox::accepted, this, &CSetOptionDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CSetOptionDlg::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(buttons);
}

void CSetOptionDlg::AddPage(COptionPage* page, const char* caption) {
  pages_.push_back(page);
  tabs_->addTab(page, ToQt(caption));
}

void CSetOptionDlg::FillPages() {
  for (COptionPage* page : pages_) page->Fill(values_);
}

void CSetOptionDlg::RefillFromCurrentUser() {
  // The speed and the memory are the machine's, not the user's.
  OptionsSheetValues fresh = OptionsFromSettings(settings_);
  // Read from the page, since a speed measured while the sheet is open is not yet in values_.
  fresh.machineSpeed = computer_->MachineSpeed();
  fresh.largestHeapSize = values_.largestHeapSize;
  values_ = fresh;
  FillPages();
}

int CSetOptionDlg::DoModal() { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }

// The shown page is checked first, then the others in order; a page that
// refuses is brought to the front.
void CSetOptionDlg::accept() {
  // With tab 2 in front the order is 2, 0, 1, 3, 4.
  std::vector<int> order{tabs_->currentIndex()};
  for (int i = 0; i < kPageCount; ++i) {
    if (i != tabs_->currentIndex()) order.push_back(i);
  }
  for (int i : order) {
    tabs_->setCurrentIndex(i);
    if (!pages_[i]->Check()) return;
  }
  // Goes back to the user's tab, which LastOptionPage then remembers. Storing starts after the
  // last check, so a refusal leaves values_ untouched.
  tabs_->setCurrentIndex(order.front());
  for (COptionPage* page : pages_) page->Store(values_);
  QDialog::accept();
}

void CSetOptionDlg::reject() {
  values_.machineSpeed = computer_->MachineSpeed();
  QDialog::reject();
}

void CSetOptionDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, such as on restoring a minimised window,
  // and must not move the sheet again.
  if (!event->spontaneous()) OnInitDialog();
}

void CSetOptionDlg::OnInitDialog() {
  const QWidget* frame = parentWidget() ? parentWidget()->window() : nullptr;
  if (frame) move(frame->geometry().center() - rect().center());
}
