#pragma once

#include "app/app_settings.h"

// The normal game's sixteen settings, as the record stores them and the
// dialog edits them.
using NormalGameValues = NormalGameRecord;

namespace normal_game {

enum Index {
  kSentePlayer = 0,  // 0 human, 1 computer
  kGotePlayer = 1,
  kSenteTimed = 2,  // 0 no limit, 1 timed
  kSenteMinutes = 3,
  kSenteByoyomi = 4,  // choice index of kByoyomiSeconds
  kSenteExtensions = 5,
  kGoteTimed = 6,
  kGoteMinutes = 7,
  kGoteByoyomi = 8,
  kGoteExtensions = 9,
  kEraseRecord = 10,
  kDetailed = 11,
  kStartPosition = 12,  // 0 the initial position, 1 the current one
  kHandicap = 13,       // choice index of kHandicapBits
  kLevel = 14,
  kStrategy = 15,
};

// The dialog control each value is bound to (a radio group by its first
// button, the layout flag by its toggle button).
inline constexpr int kControlIds[kNormalGameValues] = {1001, 1002, 1006, 1008, 1010, 1012, 1009, 1013,
                                                       1014, 1015, 1023, 1071, 1016, 1022, 1003, 1020};

inline constexpr int kByoyomiSeconds[] = {0, 10, 20, 30, 40, 60};
inline constexpr int kHandicapBits[] = {0x000, 0x001, 0x100, 0x200, 0x201, 0x300, 0x303, 0x30F, 0x33F, 0x3FF};

// The main time accepted by the dialog, in minutes.
inline constexpr int kMinMinutes = 0;
inline constexpr int kMaxMinutes = 5999;

}  // namespace normal_game
