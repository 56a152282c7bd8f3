// The normal game: its dialog and its start from the stored settings.
#include <algorithm>
#include <string>

#include "app/command_id.h"
#include "app/mode_word.h"
#include "app/normal_game_values.h"
#include "app/vls_doc.h"
#include "platform/sj_literal.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"

using namespace mode_word;
using namespace normal_game;

namespace {

constexpr uint32_t kNormalGameWord =
    LEGAL_INPUT | CAN_INPUT | CAN_HINT | CAN_MATTA | CAN_SUSPEND | KIND_TSUUJOU | MODE_TAIKYOKU;

// A level outside 0-5 gets the last name, so -1 and 9 both read as level 5.
const char* ComputerName(int level) {
  static constexpr const char* kNames[] = {
      "翠嶺将棋(よちよち)"_sj, "翠嶺将棋(ビギナー)"_sj, "翠嶺将棋(初級)"_sj,
      "翠嶺将棋(中級)"_sj,     "翠嶺将棋(上級)"_sj,     "翠嶺将棋(マスター)"_sj,
  };
  return kNames[level >= 0 && level < std::ssize(kNames) ? level : std::ssize(kNames) - 1];
}

// Takes a dialog's index into a table and pulls it to the nearest end when out of range: with four
// entries, 9 picks entry 3 and -1 picks entry 0.
template <size_t N>
int Choice(const int (&table)[N], int index) {
  return table[std::clamp<int>(index, 0, N - 1)];
}

}  // namespace

bool CVLSDoc::OnUpdateGameStart() const { return OnUpdateCommand(kCmdNormalGame)->enabled; }

void CVLSDoc::NormalGame() {
  // The dialog works on a copy, so cancelling leaves the stored values alone.
  NormalGameValues values = settings_.normalGame;
  if (dialogs_.RunNormalGame(values) != IDOK) return;
  settings_.normalGame = values;
  NormalGameStart();
}

void CVLSDoc::ContinueRecordFromCurrent() {
  KifuSession& s = *session_;
  // Steps back over entries that are not moves, so that play goes on from a real move or from the
  // root.
  while (s.current->sashite.kind != kSashiteMove && s.current->from != nullptr) {
    MoveSessionTo(s.kifu.GoTo(s.current, CurrentPly() - 1));
  }
  const int ply = CurrentPly();
  // Branch 0 is deleted repeatedly, as the rest move up. The loop also stops when DeleteBranch
  // refuses, which keeps it from running for ever.
  bool deleted = false;
  while (s.current->to->NextCount() > 0 && s.kifu.DeleteBranch(ply, 0)) deleted = true;
  if (deleted) MarkModified();
}

void CVLSDoc::EraseMovesKeepBoard() {
  KifuSession& s = *session_;
  // The board is copied before the moves are deleted, since it becomes the new start position.
  Kyokumen board = s.kyokumen;
  s.kifu.DeleteAllSashite();
  board.RecountKomabako();
  s.kifu.SetStartKyokumen(board);
  MoveSessionTo(s.kifu.Root());
  MarkModified();
}

void CVLSDoc::NormalGameStart() {
  // Asked before anything changes, so a refusal leaves record and game state as they were.
  if (!PromptSaveRecord()) return;
  const int* v = settings_.normalGame.data;
  GameState& g = settings_.gameState;
  const bool detailed = v[kDetailed] != 0;
  const bool fromCurrent = detailed && v[kStartPosition] == 1;
  const bool continued = fromCurrent && v[kEraseRecord] == 0;
  g[GameState::kEngineGameType] = detailed ? v[kStrategy] : 0;
  for (int side : {0, 1}) {
    // Four values per side: a flag, the minutes, an index into the byoyomi table and a count. 15
    // minutes become 900 seconds.
    const int* t = v + (side == 0 ? kSenteTimed : kGoteTimed);
    if (detailed && t[0] != 0) {
      SetGameClock(side, t[1] * 60, Choice(kByoyomiSeconds, t[2]), t[3]);
    } else {
      SetGameClock(side, 0, 0, 0);
    }
  }
  if (fromCurrent) {
    if (continued) ContinueRecordFromCurrent();
    else EraseMovesKeepBoard();
    // Overrides the strategy stored above, which applies only to games from a fresh start.
    g[GameState::kEngineGameType] = 0;
  } else {
    session_->NewGame(detailed ? Choice(kHandicapBits, v[kHandicap]) : teaiwari::kHirate);
  }
  FollowSessionModified();

  const int level = v[kLevel];
  const bool computer[2] = {v[kSentePlayer] != 0, v[kGotePlayer] != 0};
  const bool bothHuman = !computer[0] && !computer[1];
  for (int side : {0, 1}) {
    g[GameState::kPlayerKind + side] = computer[side] ? GameState::kComputer : GameState::kHuman;
    g[GameState::kLevel + side] = computer[side] ? level : 0;
    // Two humans continuing a record keep its names; in a new game between them the second gets
    // the user name with "2" added.
    if (computer[side]) {
      SetPlayerName(side, ComputerName(level));
    } else if (!(bothHuman && continued)) {
      SetPlayerName(side, UserName() + (side == 1 && bothHuman ? "2" : ""));
    }
  }
  if (bothHuman) EditKifuInfo();

  Kyokumen hirate;
  hirate.Init(teaiwari::kHirate);
  const bool standardStart = !session_->kifu.StartKyokumen()->kyokumen.Differs(hirate);
  // Set to 1 only for one human against one computer from the even start. The record's start
  // position is compared, not the current one, so a continued game can qualify too.
  g[GameState::kModeValues] = computer[0] != computer[1] && level >= 0 && standardStart ? 1 : 0;
  g[GameState::kFoulAllowance] = 0;
  const uint32_t word = computer[0] && computer[1] ? kNormalGameWord | COMP_VS_COMP : kNormalGameWord;
  // Level 3 gives "f3_", the beginning of the book names f3_000.jdb and f3_001.jdb.
  BeginGame(word, "f" + std::to_string(level) + "_", 0);
}
