// The options sheet: copies of the settings in, and back on OK.
#include "app/options_values.h"
#include "app/update_hint.h"
#include "app/vls_doc.h"

namespace {

// What the views draw from the settings.
struct ShownLook {
  int designNo, komaType, fontPoint;

  explicit ShownLook(const AppSettings& s) : designNo(s.designNo), komaType(s.komaType), fontPoint(s.fontPoint) {}

  int HintFor(const AppSettings& s) const {
    int hint = 0;
    if (designNo != s.designNo || komaType != s.komaType) hint |= update_hint::kDesign;
    if (fontPoint != s.fontPoint) hint |= update_hint::kFonts;
    return hint;
  }
};

}  // namespace

// The sheet's user page can switch users, which loads another user's
// settings whatever the result; the views are told what now differs from
// what they show.
void CVLSDoc::DoOptions() {
  const ShownLook shown(settings_);
  OptionsSheetValues values = OptionsFromSettings(settings_);
  const int result = dialogs_.RunOptionsSheet(values);
  settings_.machineSpeed = values.machineSpeed;  // the sheet can measure it
  if (result == IDOK) OptionsIntoSettings(values, settings_);
  if (const int hint = shown.HintFor(settings_)) Update(hint);
}
