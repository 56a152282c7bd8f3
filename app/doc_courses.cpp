// The game modes' starts and results: the normal game's commentary, the
// blindfold dojo and the graded dojos.
#include <algorithm>
#include <cstdio>

#include "app/akg_dojo.h"
#include "app/blind_dojo.h"
#include "app/course_store.h"
#include "app/kansou.h"
#include "app/mode_word.h"
#include "app/process_random.h"
#include "app/sound_port.h"
#include "app/update_hint.h"
#include "app/user_moves.h"
#include "app/vls_doc.h"
#include "platform/sj_literal.h"

using namespace mode_word;

namespace {

constexpr const char* kComputerName = "翠嶺将棋"_sj;
constexpr int kAkgComputerLevel = 5;
constexpr int kBlindComputerLevel = 4;
// The full word, used for levels 0 to 5; MekakushiDojo takes CAN_CHEAT and CAN_MATTA out of it for
// the levels above.
constexpr uint32_t kBlindWord = LEGAL_INPUT | CAN_INPUT | CAN_CHEAT | CAN_MATTA | KIND_MEKAKUSHI | MODE_TAIKYOKU;
constexpr uint32_t kAkgWord = LEGAL_INPUT | CAN_INPUT | MODE_TAIKYOKU;
constexpr int kGreetingGroup = 1;

// Level 5 gives "f5_" and level 4 gives "f4_".
std::string BookPrefix(int level) { return "f" + std::to_string(level) + "_"; }

// Side 0 is tested first, so it counts as the user when both sides are human, and side 1 is
// returned when neither is.
int UserSideOf(const GameState& g) { return g.IsHuman(0) ? 0 : 1; }

}  // namespace

std::string CVLSDoc::UserName() const {
  return settings_.currentUser.empty() ? std::string("あなた"_sj) : settings_.currentUser;
}

// An equal name returns before MarkModified, so starting another game under the same names does
// not by itself mark the record as changed.
void CVLSDoc::SetPlayerName(int side, const std::string& name) {
  SjString& field = session_->kifu.names[side];
  if (name == field.Text()) return;
  field = name.c_str();
  MarkModified();
}

void CVLSDoc::SetGameClock(int side, int mainSeconds, int byoyomi, int extensions) {
  ClockSetting clock;
  clock.Init(mainSeconds, byoyomi, extensions);
  settings_.gameState.SetClock(side, clock);
}

// Shared last step of the game starts: mode word, full redraw and blind mask are in place before
// the view starts the game. On failure the previous mode word comes back and the result is false;
// names, clocks and levels set by the caller stay as they are.
bool CVLSDoc::BeginGame(uint32_t word, const std::string& bookPrefix, int blindMask) {
  const uint32_t before = settings_.modeWord;
  SetMode(word);
  Update(update_hint::kEverything);
  view_.SetBlindMask(blindMask);
  if (view_.StartGame(bookPrefix)) return true;
  SetMode(before);
  return false;
}

// A certificate takes precedence over a message, so news that carries both shows only the
// certificate. The store is saved in every case, because a result without news may still have
// changed the course records.
void CVLSDoc::Announce(const CourseNews& news) {
  if (news.certificate >= 0) {
    services_.store->EarnCertificate(news.certificate);
    dialogs_.RunCertificate(news.certificate);
  } else if (!news.message.empty()) {
    Message(news.message.c_str(), MessageIcon::kNone);
  }
  services_.store->SaveAll();
}

// Phrase 0 means there is nothing to say. Both sound flags, 0 and 6, must be on, and a null sound
// service keeps the greeting silent.
void CVLSDoc::PlayGreeting(int phrase) {
  if (phrase == 0 || services_.sound == nullptr) return;
  if (settings_.soundFlags[0] != 0 && settings_.soundFlags[6] != 0) {
    services_.sound->PlayPhrase(kGreetingGroup, phrase);
  }
}

// Comments on a finished game, whatever its outcome, provided that commentary is switched on and
// the first mode value is 1. The computer's level comes from the side opposite the user.
void CVLSDoc::NormalGameResult(int) {
  const GameState& g = settings_.gameState;
  if (settings_.kansou == 0 || g[GameState::kModeValues] != 1) return;
  const int userSide = UserSideOf(g);
  Kifu& kifu = session_->kifu;
  // The observer is off while MakeKansou works on the session. Its earlier state is put back
  // afterwards, and it is refreshed only if it was on, so a record without an observer stays that
  // way.
  const bool listed = kifu.ObserverOn();
  kifu.EnableObserver(false);
  SjString text;
  MakeKansou(*session_, userSide, g.Level(1 - userSide), text);
  kifu.EnableObserver(listed);
  if (listed) kifu.RefreshObserver(0);
  FollowSessionModified();
  if (!text.IsEmpty()) view_.ShowKansou(text.Text());
}

void CVLSDoc::MekakushiDojo() {
  BlindLevel& levels = settings_.blindLevel;
  // The dialog edits a copy, so cancelling leaves the stored levels alone; after OK only the
  // chosen level is taken over.
  BlindLevel values = levels;
  if (dialogs_.RunBlindDojo(values) != IDOK) return;
  const int level = std::clamp(values.chosen, 0, kBlindLevels - 1);
  levels.chosen = level;
  // The choice is already stored here: a user who backs out of saving gets no game but finds the
  // same level chosen next time.
  if (!PromptSaveRecord()) return;
  GameState& g = settings_.gameState;
  // This value is the peek flag of the blindfold game. It must start at 0, since OnCheat and
  // OnMatta set it to 1 and MekakushiDojoResult reads it.
  g[GameState::kModeValues] = 0;
  g[GameState::kEngineGameType] = 0;
  session_->NewGame(0);
  // Only the highest level is played on a clock, with 600 main seconds, 30 of byoyomi and 10
  // extensions for both sides; the others pass zeros.
  const bool timed = level == kBlindLevels - 1;
  for (int side : {0, 1}) SetGameClock(side, timed ? 600 : 0, timed ? 30 : 0, timed ? 10 : 0);
  g[GameState::kPlayerKind] = GameState::kHuman;
  g[GameState::kLevel] = 0;
  g[GameState::kPlayerKind + 1] = GameState::kComputer;
  g[GameState::kLevel + 1] = kBlindComputerLevel;
  SetPlayerName(0, UserName());
  SetPlayerName(1, kComputerName);
  const bool helped = level < 6;
  g[GameState::kFoulAllowance] = helped ? 10 : 0;
  const uint32_t word = helped ? kBlindWord : kBlindWord & ~(CAN_CHEAT | CAN_MATTA);
  BeginGame(word, BookPrefix(kBlindComputerLevel), BlindMaskOf(level));
}

// Judges the game by the chosen level, the outcome and the peek flag, then opens the dojo again,
// so the user leaves the cycle by cancelling the dialog.
void CVLSDoc::MekakushiDojoResult(int outcome) {
  BlindLevel& levels = settings_.blindLevel;
  const bool peeked = settings_.gameState[GameState::kModeValues] != 0;
  Announce(ApplyBlindDojoResult(levels, levels.chosen, outcome, peeked, settings_.certificateDates));
  MekakushiDojo();
}

void CVLSDoc::AkgDojo(int dojo) {
  AkgDojoRecord& a = settings_.akgDojo;
  const std::string name = AkgDojoName(dojo);
  for (;;) {
    // A negative rank means that the user has not entered this dojo. The choice 0 to 4 becomes
    // rank 3 to 7, with 7 preset, and the game count and recent results start from zero.
    if (a.rank[dojo] < 0) {
      int choice = 4;
      if (dialogs_.RunRankChoice(name, choice) != IDOK) return;
      a.rank[dojo] = std::clamp(choice, 0, 4) + 3;
      a.games[dojo] = 0;
      a.recent[dojo] = 0;
    }
    // The table row depends on the machine's speed, the dojo and the rank. Value 0 is the user's
    // side, 1 the handicap, 2 to 4 the user's clock and 5 to 7 the computer's.
    const int block = AkgTableBlock(a.table, settings_.machineSpeed);
    const int(&entry)[kAkgEntryValues] = a.table.entry[block][dojo][a.rank[dojo]];
    const AkgDojoTexts texts = ComposeAkgDojoTexts(a.rank[dojo], a.recent[dojo], entry);
    const int answer = dialogs_.RunAkgDojo(name, texts);
    if (answer == IDYES) {
      // After a reset the loop composes the page afresh, and asks for a rank first if the record
      // no longer has one.
      ResetAkgDojo(a, dojo);
      continue;
    }
    if (answer != IDOK) return;
    PlayGreeting(texts.phrase);
    StartAkgDojoGame(dojo, entry);
    return;
  }
}

bool CVLSDoc::LoadAkgTrainingPosition(const int (&entry)[kAkgEntryValues]) {
  const int n = entry[1] == 0 ? 8 : 5;
  // The random value is scaled to 0 to n - 1. The min catches the top value: kProcessRandMax
  // itself would give n, one past the last file.
  const int index = std::min(ProcessRand() * n / kProcessRandMax, n - 1);
  char file[32];
  // Handicap 0x100 with index 3 gives "10003.bkf": three hex digits, then two decimal ones.
  std::snprintf(file, sizeof file, "training\\akg\\%03x%02d.bkf", entry[1] & 0xFFF, index);
  const std::string path = services_.installFolder + file;
  if (session_->Load(path.c_str()).Ok()) {
    session_->kifu.SetAllSeconds(0);
    // Without a path, OnFileSave asks for a name, so the training file is not written over.
    ResetToUntitled();
    return true;
  }
  Message(
      "道場用データファイルを読み込めません。training\\akg フォルダ以下が壊れているか、メモリが足りない可能性があります。"_sj);
  return false;
}

bool CVLSDoc::StartAkgDojoGame(int dojo, const int (&entry)[kAkgEntryValues]) {
  const AkgDojoRecord& a = settings_.akgDojo;
  if (!PromptSaveRecord()) return false;
  GameState& g = settings_.gameState;
  g[GameState::kEngineGameType] = 0;
  const int handicap = entry[1];
  const bool userGives =
      entry[0] == 1 && (handicap == 0x100 || handicap == 0x200 || handicap == 0x201 || handicap == 0x300);
  // A training position needs 0x11 in the low byte of the recent results, a rank from kAkgFirstDan
  // up, and either an even game or one of the four handicaps with the user as side 1. If the file
  // cannot be loaded, the game starts from the plain handicap position instead.
  const bool training = (a.recent[dojo] & 0xFF) == 0x11 && a.rank[dojo] >= kAkgFirstDan && (handicap == 0 || userGives);
  if (!training || !LoadAkgTrainingPosition(entry)) session_->NewGame(handicap);

  // The value 2 leaves the side to chance; 0 and 1 fix it.
  const int user = entry[0] == 2 ? ProcessRand() & 1 : entry[0];
  SetGameClock(user, entry[2], entry[3], entry[4]);
  SetGameClock(1 - user, entry[5], entry[6], entry[7]);
  SetPlayerName(user, UserName());
  SetPlayerName(1 - user, kComputerName);
  g[GameState::kPlayerKind + user] = GameState::kHuman;
  g[GameState::kLevel + user] = 0;
  g[GameState::kPlayerKind + 1 - user] = GameState::kComputer;
  g[GameState::kLevel + 1 - user] = kAkgComputerLevel;
  g[GameState::kFoulAllowance] = 0;
  // The dojo kinds lie 0x10 apart, so dojo 2 adds 0x20 to KIND_AMAKUCHI.
  const uint32_t word = kAkgWord | (KIND_AMAKUCHI + 0x10 * static_cast<uint32_t>(dojo));
  // A record without moves goes straight into play. A training position brings moves along, which
  // are shown first under BUSY_PRELUDE; AkgDojoBeginPlay then does the actual start.
  if (session_->kifu.StartKyokumen()->NextCount() == 0) {
    return BeginGame(word, BookPrefix(kAkgComputerLevel), 0);
  }
  Update(update_hint::kEverything);
  view_.SetBlindMask(0);
  view_.TurnBoardFor(user);
  SetMode(word | BUSY_PRELUDE);
  view_.StartPrelude();
  return true;
}

// Clears BUSY_PRELUDE and keeps the other bits, so the dojo's kind survives the prelude. The book
// prefix comes from the level that StartAkgDojoGame stored for the computer's side.
void CVLSDoc::AkgDojoBeginPlay() {
  const uint32_t word = settings_.modeWord & ~BUSY_PRELUDE;
  SetMode(word);
  const GameState& g = settings_.gameState;
  const int computer = g.IsHuman(0) ? 1 : 0;
  if (!view_.StartGame(BookPrefix(g.Level(computer)))) SetMode(word);
}

void CVLSDoc::AkgDojoResult(int dojo, int outcome) {
  const PlayedGame played = SummarizeUserMoves(session_->kifu, UserSideOf(settings_.gameState));
  const CourseNews news = ApplyAkgDojoResult(settings_.akgDojo, dojo, outcome, played.plies, played.userSeconds,
                                             settings_.certificateDates);
  // The phrase starts before Announce, which may hold the user in a dialog. The dojo page opens
  // last and so shows the updated rank and results.
  PlayGreeting(news.phrase);
  Announce(news);
  AkgDojo(dojo);
}
