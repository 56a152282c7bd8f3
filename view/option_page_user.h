#pragma once

#include <QComboBox>
#include <functional>

#include "view/option_page.h"
#include "view/option_sheet_host.h"

// The users: switched, added, renamed and deleted on the store at once,
// whatever becomes of the sheet; the list mirrors the store's. The page has
// no copies of its own.
class COptionPageUser : public COptionPage {
 public:
  // `userChanged` runs when another user became current.
  COptionPageUser(const OptionSheetContext& context, std::function<void()> userChanged, QWidget* parent = nullptr);

  void Fill(const OptionsSheetValues&) override {}
  void Store(OptionsSheetValues&) const override {}

 private:
  // The store's list, the current user selected (else the first).
  void ShowUsers();
  void OnSelect(int index);
  void OnAdd();
  void OnRename();
  void OnDelete();
  // Shows the list again; runs userChanged_ when the current user is no
  // longer `before`.
  void AfterStoreChange(const std::string& before);
  // The message box for a refusal.
  void Refuse(const char* text);

  OptionSheetHost& host_;
  UserStore& store_;
  const AppSettings& settings_;
  std::function<void()> userChanged_;
  QComboBox* names_;
};
