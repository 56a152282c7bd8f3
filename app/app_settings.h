#pragma once

// The application's settings block: the current user's options, the user
// list, the certificates, one record per game mode or training course, and
// the running application's state word and game state. One block lives for
// the whole run; UserStore (app/user_store.h) loads and saves it. Strings
// are CP932 bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/training_data.h"

inline constexpr int kCertificateCount = 45;
inline constexpr int kSoundFlagCount = 7;

struct KanshoRecord {
  int autoplay = 0;
  std::string filename;
  int clearkifuTsume = 0;
  std::string filenameTsume;
};

inline constexpr int kNormalGameValues = 16;
struct NormalGameRecord {
  int data[kNormalGameValues] = {};
};

// Tournament results: kept as stored, no command of this program plays one.
struct TaikaiRecord {
  int dialog[3] = {};
  int score[6][4][6] = {};
  int8_t tdata[3][8] = {};
  uint8_t twintab[3][12] = {};
  int mdata[3][2] = {};
  int8_t mplayer[4][3][8] = {};    // [stage][bracket]
  uint8_t mwintab[4][3][64] = {};  // [stage][bracket]
};

// Seven-game match results: kept as stored.
struct NanabanRecord {
  int opp = 0;
  int8_t score[7][8] = {};
  int8_t tscore[7][5] = {};
};

struct AkgDojoRecord {
  int rank[kAkgDojoCount] = {};  // 0 ７級 to 13 七段, -1 not yet entered
  int games[kAkgDojoCount] = {};
  int recent[kAkgDojoCount] = {};  // the last three results, 4 bits each, newest lowest: 1 win, 2 loss
  // Per dojo and rank: wins, losses, other ends, fewest moves, shortest thinking time (s).
  int rows[kAkgDojoCount][kAkgRankCount][5] = {};
  AkgTable table;
};

struct BlindLevel {
  int opened = 0;
  int chosen = 0;
};

inline constexpr int kJosekiStrategies = 2;  // 0 相居飛車, 1 振飛車
inline constexpr int kJosekiTimeModes = 2;   // 0 no limit, 1 time limit
inline constexpr int kJosekiPanels = 16;
inline constexpr int kJosekiSides = 2;
inline constexpr int kJosekiLevelSlots = 4;
inline constexpr int kJosekiResultValues = 5;

struct JosekiDojoRecord {
  int strategy = 0;
  int timeMode = 0;
  int replayAtStart = 0;
  int levelChoice = 0;
  int lastSide[kJosekiStrategies][kJosekiTimeModes] = {};
  // 0 not yet opened, 1 and 2 the levels cleared, 3 mastered.
  int panelState[kJosekiStrategies][kJosekiTimeModes][kJosekiPanels][kJosekiSides] = {};
  // Wins, losses, other ends, fewest moves of a win, shortest thinking time of a win (s).
  int results[kJosekiStrategies][kJosekiTimeModes][kJosekiPanels][kJosekiSides][kJosekiLevelSlots]
             [kJosekiResultValues] = {};
  JosekiLessons lessons;
};

struct PlacementRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Certification office results: kept as stored.
struct NinteiRecord {
  int data[4] = {};
  int score[11][6] = {};
};

struct TsumeDojoRecord {
  int level = 0;
  uint8_t result[kTsumeProblems] = {};
  TsumeTable table;
};

// Street-shogi dojo: kept as stored.
struct DaidougiRecord {
  int data[2] = {};  // the money and the second number
  uint8_t result[32] = {};
};

inline constexpr int kAnalysisValues = 6;
namespace analysis_value {
// The stored values of the record analysis, in their order.
enum : int { kRangeChoice, kFirstPly, kLastPly, kSecondsPerMove, kCommentFlag, kInsertFlag };
}  // namespace analysis_value
struct AnalysisSetting {
  int data[kAnalysisValues] = {};
};

struct AppSettings {
  int komaType = 0;
  int designNo = 0;
  int hintLevel = 0;
  int kifuSpeed = 0;
  int machineSpeed = 0;
  int ktsumeHeapSize = 0;
  int animationSpeed = 0;
  int fontPoint = 0;
  int byoYomiType = 0;
  int jishogiType = 0;
  int showRange = 0;
  int autoMenu = 0;
  // Use sound, read moves aloud, wait for the voice, read during replay,
  // byoyomi voice, piece click, greetings.
  int soundFlags[kSoundFlagCount] = {};
  int tellOute = 0;
  int animGame = 0;
  int animPlay = 0;
  int animEdit = 0;
  int sakiyomi = 0;
  int kansou = 0;
  int onePointTsume = 0;
  int warningSound0 = 0;
  int warningSound1 = 0;
  std::string currentUser;
  std::vector<std::string> users;
  std::string kifuFolder;
  int certificateDates[kCertificateCount] = {};  // date codes, 0 = not earned
  KanshoRecord kansho;
  NormalGameRecord normalGame;
  TaikaiRecord taikai;
  NanabanRecord nanaban;
  AkgDojoRecord akgDojo;
  BlindLevel blindLevel;
  JosekiDojoRecord josekiDojo;
  PlacementRect summaryPlacement;
  int replayState = 0;
  NinteiRecord nintei;
  TsumeDojoRecord tsumeDojo;
  DaidougiRecord daidougi;
  AnalysisSetting analysis;
  uint32_t modeWord = 0;
  GameState gameState;
};
