// The joseki dojo: strategy choice, panel board, lesson replay, summary
// page, lesson game and its result.
#include <algorithm>

#include "app/course_store.h"
#include "app/joseki_dojo.h"
#include "app/mode_word.h"
#include "app/training_data.h"
#include "app/update_hint.h"
#include "app/user_moves.h"
#include "app/vls_doc.h"
#include "platform/native_path.h"
#include "platform/sj_literal.h"

using namespace mode_word;

namespace {

constexpr uint32_t kLessonWord = LEGAL_INPUT | CAN_INPUT | KIND_JOSEKI | MODE_TAIKYOKU;

// Reads back the five mode values in the order in which JosekiDojoStart wrote them: strategy, time
// mode, side, lesson, level. The later stages learn from them which lesson is being played, so
// both orders must stay the same.
JosekiGame GameOf(const GameState& g) {
  const int* v = &g.v[GameState::kModeValues];
  return {v[0], v[1], v[2], v[3], v[4]};
}

}  // namespace

// Goes round between the strategy choice and the panel board: result 1 from JosekiDojoStart means
// that the board was dismissed and the strategy is asked again. Cancelling the strategy choice
// leaves the dojo.
void CVLSDoc::JosekiDojo() {
  JosekiDojoRecord& j = settings_.josekiDojo;
  for (;;) {
    int strategy = j.strategy, timeMode = j.timeMode;
    if (dialogs_.RunSenkeiSelect(strategy, timeMode) != IDOK) return;
    j.strategy = std::clamp(strategy, 0, kJosekiStrategies - 1);
    j.timeMode = std::clamp(timeMode, 0, kJosekiTimeModes - 1);
    services_.store->LoadJosekiLessons();
    if (JosekiDojoStart() != 1) return;
  }
}

// Returns 1, with the lessons freed, when the user dismisses the panel board. Returns 0 otherwise,
// whether a lesson began, the save question was not settled or the lesson could not be loaded.
int CVLSDoc::JosekiDojoStart() {
  JosekiDojoRecord& j = settings_.josekiDojo;
  static constexpr const char* kStrategies[] = {"相居飛車"_sj, "振飛車"_sj};
  JosekiDojoValues values;
  values.caption = std::string("定跡道場："_sj) + kStrategies[j.strategy];
  values.side = j.lastSide[j.strategy][j.timeMode];
  values.replay = j.replayAtStart != 0;
  values.levelChoice = j.levelChoice != 0;
  const int result = dialogs_.RunJosekiDojo(values);
  const int side = std::clamp(values.side, 0, 1);
  // The side is remembered for each pair of strategy and time mode. This and the two options are
  // stored even when the dialog is cancelled.
  j.lastSide[j.strategy][j.timeMode] = side;
  j.replayAtStart = values.replay ? 1 : 0;
  j.levelChoice = values.levelChoice ? 1 : 0;
  if (result != IDOK) {
    services_.store->FreeJosekiLessons();
    return 1;
  }
  const JosekiGame game{j.strategy, j.timeMode, side, std::clamp(values.lesson, 0, kJosekiPanels - 1),
                        std::clamp(values.level, 0, 2)};
  if (!PromptSaveRecord()) return 0;
  GameState& g = settings_.gameState;
  const int modeValues[] = {game.strategy, game.timeMode, game.side, game.lesson, game.level};
  std::copy(std::begin(modeValues), std::end(modeValues), &g.v[GameState::kModeValues]);
  g[GameState::kEngineGameType] = 0;

  const std::vector<std::string>& files = j.lessons.fileNames;
  // A panel may have no file behind it. The test on listed then skips the load, since the path
  // would name only the folder.
  const bool listed = game.lesson < static_cast<int>(files.size());
  const std::string path = services_.installFolder + "training\\joseki\\" + (listed ? files[game.lesson] : "");
  if (!listed || !session_->Load(path.c_str()).Ok()) {
    // A failed load still leaves a proper record, an empty even game, behind the message.
    session_->NewGame(0);
    Message(
        "定跡道場ファイルを読み込めません。training\\joseki フォルダ以下が壊れているか、メモリが足りない可能性があります。"_sj,
        MessageIcon::kNone);
    return 0;
  }
  session_->kifu.SetAllSeconds(0);
  ResetToUntitled();

  const int user = game.side;
  const int computerLevel = JosekiComputerLevel(game);
  const bool timed = game.timeMode != 0;
  // In timed lessons the user gets 30, 20 or 10 seconds of byoyomi at levels 0, 1 and 2, the
  // computer always 10. No side has main time.
  SetGameClock(user, 0, timed ? 30 - 10 * game.level : 0, 0);
  SetGameClock(1 - user, 0, timed ? 10 : 0, 0);
  SetPlayerName(user, UserName());
  SetPlayerName(1 - user, JosekiComputerName(game));
  g[GameState::kPlayerKind + user] = GameState::kHuman;
  g[GameState::kPlayerKind + 1 - user] = GameState::kComputer;
  g[GameState::kLevel + user] = 0;
  g[GameState::kLevel + 1 - user] = computerLevel;
  g[GameState::kFoulAllowance] = 0;
  view_.SetBlindMask(0);
  view_.TurnBoardFor(user);
  // With the replay the lesson runs from the start under BUSY_REPLAY, which JosekiDojoStep later
  // clears. Without it the session goes straight to the last move of the main line, and the
  // summary page follows at once.
  if (j.replayAtStart != 0) {
    MoveSessionTo(session_->kifu.GoTo(session_->current, 0));
    SetMode(kLessonWord | BUSY_REPLAY);
    Update(update_hint::kEverything);
    settings_.replayState = 0;
    view_.StartCommentedReplay();
  } else {
    MoveSessionTo(session_->kifu.GoTo(session_->current, session_->kifu.MainLineTesuu()));
    SetMode(kLessonWord);
    Update(update_hint::kEverything);
    JosekiDojoStep(false);
  }
  return 0;
}

// Leads from the lesson to the game against the computer, by way of the summary page unless skip
// is set.
void CVLSDoc::JosekiDojoStep(bool skip) {
  SetMode(settings_.modeWord & ~BUSY_REPLAY);
  const JosekiGame game = GameOf(settings_.gameState);
  bool cancelled = false;
  if (!skip) {
    std::string memo;
    // An unreadable memo file counts as a cancel, while a lesson that merely has no summary goes
    // on to the game without the page.
    if (!ReadWholeFile(NativePath(services_.installFolder + "data\\josekimemo.dat"), memo)) {
      cancelled = true;
    } else if (std::optional<std::string> summary = JosekiSummary(memo, game.strategy, game.lesson)) {
      const JosekiSummaryValues page{"定跡概要"_sj, *summary, settings_.fontPoint, true};
      cancelled = dialogs_.RunJosekiSummary(page) == IDCANCEL;
    }
  }
  if (!cancelled) {
    if (!view_.StartGame(JosekiBookPrefix(game))) ResetMode();
    return;
  }
  // After a cancel the panel board opens again; dismissing that leads on to the strategy choice.
  ResetMode();
  if (JosekiDojoStart() == 1) {
    services_.store->FreeJosekiLessons();
    JosekiDojo();
  }
}

void CVLSDoc::JosekiDojoResult(int outcome) {
  // Read before the panel board opens again, because the next lesson overwrites the mode values.
  const JosekiGame game = GameOf(settings_.gameState);
  const PlayedGame played = SummarizeUserMoves(session_->kifu, game.side);
  Announce(ApplyJosekiDojoResult(settings_.josekiDojo, game, outcome, played, settings_.certificateDates));
  // Announce has saved the result by now, so the board opens with the updated record.
  if (JosekiDojoStart() == 1) {
    services_.store->FreeJosekiLessons();
    JosekiDojo();
  }
}
