#pragma once

#include <QDialog>
#include <QTabWidget>
#include <vector>

#include "app/dialog_port.h"
#include "view/option_page.h"
#include "view/option_sheet_host.h"

class COptionPageComputer;

// The page shown last, shared by every options sheet of the run; 0 at start.
int& LastOptionPage();

// The options sheet "各種設定": the sound, design, computer, other and user
// pages over copies of the settings. The user page acts on the store at
// once; when it makes another user current the other pages show that
// user's settings, so that OK stores what this user sees.
class CSetOptionDlg : public QDialog {
 public:
  enum Page { kSound, kDesign, kComputer, kOther, kUser, kPageCount };

  CSetOptionDlg(OptionsSheetValues& values, const OptionSheetContext& context, QWidget* parent = nullptr);

  // Runs the sheet modally: IDOK with every copy updated, or IDCANCEL with
  // only the machine speed (a new measurement is always kept).
  int DoModal();

  QTabWidget* Tabs() const { return tabs_; }
  COptionPage* PageAt(int index) const { return pages_[index]; }

  void accept() override;
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void AddPage(COptionPage* page, const char* caption);
  void FillPages();
  void RefillFromCurrentUser();
  // Centres the sheet over the main window.
  void OnInitDialog();

  OptionsSheetValues& values_;
  const AppSettings& settings_;
  QTabWidget* tabs_;
  std::vector<COptionPage*> pages_;
  COptionPageComputer* computer_;
};
