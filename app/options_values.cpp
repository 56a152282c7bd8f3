/*
 * Copies the settings into the sheet's values and back, turning two speeds in milliseconds into
 * track-bar positions by integer division. Because the division drops the remainder, the sheet
 * also carries the stored speeds, and the copy-back compares positions to decide between the old
 * value and a new one.
 */
#include "app/options_values.h"

#include <algorithm>

#include "platform/physical_memory.h"

namespace {

constexpr int kKifuSpeedStep = 200;       // ms per track-bar position
constexpr int kAnimationSpeedStep = 100;  // ms per track-bar position
constexpr int kShortestKifuSpeed = 50;    // ms, for position 0

// Position 3 gives 600 ms; position 0 would give no delay at all, so it becomes 50.
int KifuSpeedAt(int position) {
  const int ms = position * kKifuSpeedStep;
  return ms == 0 ? kShortestKifuSpeed : ms;
}

}  // namespace

int LargestHeapSize() {
  // The two branches meet at 40 MB, where both give 8, so the limit never falls below 8; 256 MB
  // gives 224.
  const int physical = PhysicalMemoryMb();
  return physical < 40 ? 8 : physical - 32;
}

OptionsSheetValues OptionsFromSettings(const AppSettings& s) {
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
  // Worked out from the machine on each call; it is a limit for the page, so the copy-back leaves
  // it out.
  v.largestHeapSize = LargestHeapSize();
  v.hintLevel = s.hintLevel;
  v.kifuSpeed = s.kifuSpeed / kKifuSpeedStep;
  v.storedKifuSpeed = s.kifuSpeed;
  v.showRange = s.showRange;
  v.tellOute = s.tellOute;
  v.animationSpeed = s.animationSpeed / kAnimationSpeedStep;
  v.storedAnimationSpeed = s.animationSpeed;
  v.animEdit = s.animEdit;
  v.animGame = s.animGame;
  v.animPlay = s.animPlay;
  return v;
}

void OptionsIntoSettings(const OptionsSheetValues& v, AppSettings& s) {
  for (int i = 0; i < kSoundFlagCount; ++i) s.soundFlags[i] = v.soundFlags[i] ? 1 : 0;
  s.byoYomiType = v.byoYomiType;
  s.designNo = v.designNo;
  s.komaType = v.komaType;
  s.fontPoint = v.fontPoint;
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
  // A stored 500 shows as position 2: left there it stays 500, moved to 3 it becomes 600. Moving
  // away and back to 2 also keeps 500.
  s.kifuSpeed = v.kifuSpeed == v.storedKifuSpeed / kKifuSpeedStep ? v.storedKifuSpeed : KifuSpeedAt(v.kifuSpeed);
  // There is no substitute for position 0 here: moving a stored 300 down to 0 stores 0 ms.
  s.animationSpeed = v.animationSpeed == v.storedAnimationSpeed / kAnimationSpeedStep
                         ? v.storedAnimationSpeed
                         : v.animationSpeed * kAnimationSpeedStep;
}
