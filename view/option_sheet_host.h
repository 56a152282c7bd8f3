#pragma once

// What the options sheet needs of the program around it: its message
// boxes, the new-user dialog and the speed measurement's dialog, the user
// store that the user page works on at once, and the board design whose
// names fill the design page.

#include <optional>
#include <string>
#include <vector>

#include "app/app_settings.h"
#include "app/board_design.h"
#include "app/dialog_port.h"
#include "app/user_store.h"

class OptionSheetHost {
 public:
  virtual ~OptionSheetHost() = default;

  // IDOK, IDYES, ... as the dialog port answers.
  virtual int MessageBox(const MessageBoxRequest& request) = 0;
  // The new-user dialog under the title, starting from the name; the name
  // it accepted (not empty and not in the list), or nothing when cancelled.
  virtual std::optional<std::string> AskUserName(const std::string& title, const std::string& name,
                                                 const std::vector<std::string>& users) = 0;
  // The speed measurement's dialog: the speed, or nothing when refused.
  virtual std::optional<int> MeasureMachineSpeed() = 0;
};

struct OptionSheetContext {
  OptionSheetHost& host;
  UserStore& store;
  AppSettings& settings;  // the block the store loads the current user into
  const BoardDesign& design;
  bool soundAvailable = false;  // a sound player with its voice clips
};
