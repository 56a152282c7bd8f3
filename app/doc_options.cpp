// The options sheet: copies of the settings in, and back on OK.
#include <algorithm>

#include "app/update_hint.h"
#include "app/vls_doc.h"
#include "platform/physical_memory.h"

namespace {

int LargestHeapSize() {
  const int physical = PhysicalMemoryMb();
  return physical < 40 ? 8 : physical - 32;
}

OptionsSheetValues CopyIn(const AppSettings& s) {
  OptionsSheetValues v;
  std::copy(std::begin(s.soundFlags), std::end(s.soundFlags), v.soundFlags);
  v.byoYomiType = s.byoYomiType;
  v.designNo = s.designNo;
  v.komaType = s.komaType;
  v.fontPoint = s.fontPoint;
  v.sakiyomi = s.sakiyomi;
  v.kansou = s.kansou;
  v.jishogiType = s.jishogiType;
  v.machineSpeed = s.machineSpeed;
  v.ktsumeHeapSize = s.ktsumeHeapSize;
  v.largestHeapSize = LargestHeapSize();
  v.hintLevel = s.hintLevel;
  v.kifuSpeed = s.kifuSpeed / 200;
  v.showRange = s.showRange;
  v.tellOute = s.tellOute;
  v.animationSpeed = s.animationSpeed / 100;
  v.animEdit = s.animEdit;
  v.animGame = s.animGame;
  v.animPlay = s.animPlay;
  return v;
}

// The copy-back on OK; returns the hint bits of what the view must redo.
int CopyOut(const OptionsSheetValues& v, AppSettings& s) {
  for (int i = 0; i < kSoundFlagCount; ++i) s.soundFlags[i] = v.soundFlags[i] ? 1 : 0;
  s.byoYomiType = v.byoYomiType;
  s.sakiyomi = v.sakiyomi;
  s.kansou = v.kansou;
  s.jishogiType = v.jishogiType;
  s.ktsumeHeapSize = v.ktsumeHeapSize;
  s.hintLevel = v.hintLevel;
  s.showRange = v.showRange;
  s.tellOute = v.tellOute;
  s.animGame = v.animGame;
  s.animPlay = v.animPlay;
  s.animEdit = v.animEdit;
  s.kifuSpeed = v.kifuSpeed * 200 == 0 ? 50 : v.kifuSpeed * 200;
  s.animationSpeed = v.animationSpeed * 100;
  int hint = 0;
  if (v.designNo != s.designNo || v.komaType != s.komaType) hint |= update_hint::kDesign;
  if (v.fontPoint != s.fontPoint) hint |= update_hint::kFonts;
  s.designNo = v.designNo;
  s.komaType = v.komaType;
  s.fontPoint = v.fontPoint;
  return hint;
}

}  // namespace

void CVLSDoc::DoOptions() {
  OptionsSheetValues values = CopyIn(settings_);
  const int result = dialogs_.RunOptionsSheet(values);
  settings_.machineSpeed = values.machineSpeed;  // the sheet can measure it
  if (result != IDOK) return;
  if (const int hint = CopyOut(values, settings_)) Update(hint);
}
