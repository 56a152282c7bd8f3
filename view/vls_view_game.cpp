// The game on the user-interface thread: its start, each turn, the
// computer's answers, every applied move with its end tests, and its end.
#include <algorithm>

#include "app/app_settings.h"
#include "app/computer_call.h"
#include "app/game_end.h"
#include "app/mode_word.h"
#include "app/move_verdict.h"
#include "app/phrase_format.h"
#include "app/private_message.h"
#include "app/process_random.h"
#include "app/vls_doc.h"
#include "platform/sj_literal.h"
#include "record/koma.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"
#include "view/game_sound.h"
#include "view/move_being_applied.h"
#include "view/vls_view.h"

using namespace mode_word;

namespace {

// In the 10 ms units this is 10 seconds. OnComputerTurn gives it to the engine in blindfold games
// that have no main time, in place of the think time of the level.
constexpr int kBlindThinkTime = 1000;  // 10 ms units
constexpr int kSelfCheckMessageMs = 2000;

// The bits are compared as a whole, so a board whose only bit is kTsumeShogi does not count as a
// handicap. GameOver uses this to choose the wording of the end message.
bool IsHandicapGame(int bits) { return bits != 0 && bits != teaiwari::kTsumeShogi; }

int CurrentPly(const KifuSession& s) { return s.current->to->tesuu; }

}  // namespace

// The view keeps plain pointers and does not delete them, so both objects must outlive their use
// here. Either may be null: a game then does not start without the engine, and plays silently
// without the sound.
void CVLSView::AttachGame(ComputerCall* computer, GameSound* sound) {
  computer_ = computer;
  sound_ = sound;
}

// The squares stay 0 and only the piece carries the side, which EndWith reads back with
// koma::Side.
Sashite CVLSView::TerminalEntry(int side, int kind) {
  return Sashite(0, 0, 0, 0, side * koma::kGote + koma::kOu, 0, 0, kind);
}

// True implies that sound_ is not null, so callers use the pointer without a test of their own.
// With kUseSound as the entry it asks for the main switch alone.
bool CVLSView::SoundFlag(int entry) const {
  return sound_ != nullptr && sound_->Present() && settings_.soundFlags[kUseSound] != 0 &&
         settings_.soundFlags[entry] != 0;
}

bool CVLSView::GreetingsOn() const { return SoundFlag(kGreetings); }

int CVLSView::HumanSide() const {
  const GameState& g = settings_.gameState;
  if (g.IsHuman(0) == g.IsHuman(1)) return -1;
  return g.IsHuman(0) ? 0 : 1;
}

// Each refusal comes before the mode changes, so a false return leaves the view out of game mode.
// The first turn is not started here but by WaitForVoice, which lets the greeting finish before a
// clock runs or the engine thinks.
bool CVLSView::StartGame(const std::string& bookPrefix) {
  const Kyokumen& board = document_->Session().kyokumen;
  if (board.CheckHaichi() == 0 || (board.teaiwari & teaiwari::kTsumeShogi) != 0) {
    host_.Message("局面が不正です"_sj);
    return false;
  }
  if (computer_ == nullptr || computer_->GameInit(installFolder_.c_str(), bookPrefix.c_str(), board.teaiwari,
                                                  settings_.gameState[GameState::kEngineGameType], 0, 0) == 0) {
    return false;
  }
  if (const int human = HumanSide(); human >= 0) renderer_.FlipBoard(human == 0 ? 0 : 1);
  // Only the mode bits are replaced. The kind bits stay, because the think time, the blindfold
  // rules and the final report depend on them.
  document_->SetMode((settings_.modeWord & ~kModeMask) | MODE_TAIKYOKU);
  if (GreetingsOn()) sound_->PlayPhrase(settings_.byoYomiType, 0);
  SyncPosition();
  ShowTeban();
  DrawClocks(2);
  ShowPlayerNames();
  BlitToScreen();
  WaitForVoice();
  return true;
}

// Without a sound object the wait counts as not busy. The turn is posted as a message instead of
// being called from the wait, and OnComputerTurn then updates the mode word through
// ModeWordAfterVoice.
void CVLSView::WaitForVoice() {
  settings_.modeWord |= BUSY_VOICE;
  GameSound* sound = sound_;
  voiceWait_.Start([sound] { return sound != nullptr && sound->Busy(); },
                   [this] { PostPrivateMessage(this, private_message::WM_COMPUTER_TURN); });
}

// Starts the turn of whichever side is to move, human or computer. It prepares that side's clock,
// sets the engine to work if needed, and starts the timer last.
void CVLSView::OnComputerTurn() {
  settings_.modeWord = ModeWordAfterVoice(settings_.modeWord);
  // A game ended or suspended while its voice was awaited has no next turn.
  if (Mode(settings_.modeWord) != MODE_TAIKYOKU || computer_ == nullptr) return;
  KifuSession& s = document_->Session();
  GameState& g = settings_.gameState;
  const int t = s.kyokumen.teban;
  // The clock is a copy and counts only once SetClock writes it back. Clearing last makes it hold
  // this move's time alone, which ApplyMove later records. A side that used an extension on its
  // previous move returns to byoyomi, which starts again from 0.
  ClockSetting clock = g.Clock(t);
  clock.last = 0;
  if (clock.mode == ClockSetting::kExtension) clock.mode = ClockSetting::kByoyomi;
  if (clock.mode == ClockSetting::kByoyomi) clock.remain = 0;
  g.SetClock(t, clock);
  if (g.PlayerKind(t) == GameState::kComputer) {
    // A discard flag left from an earlier hint must go, or OnComputerMove would drop the answer to
    // this search.
    settings_.modeWord = (settings_.modeWord | BUSY_COMP) & ~HINT_DISCARD;
    SetStatusPane(2, "思考中..."_sj);
    // A level outside 0 to 5, negative ones included, is played as 5.
    const int level = g.Level(t) >= 0 && g.Level(t) <= 5 ? g.Level(t) : 5;
    int remaining = 0, byoyomi = 0, extensions = 0;
    // Seconds become 10 ms units, and byoyomi gives up 80 units (0.8 s) as a margin. A byou of 30
    // gives 30 * 100 - 80 = 2920, and a byou of 0 gives -80, which is raised to 0.
    if (clock.mode >= ClockSetting::kMainTime) {
      remaining = clock.remain * 100;
      byoyomi = std::max(0, clock.byou * 100 - 80);
      extensions = std::max(0, clock.kouryoLeft);
    } else {
      byoyomi = Kind(settings_.modeWord) == KIND_MEKAKUSHI ? kBlindThinkTime : game_end::ThinkTime(level);
    }
    computer_->Chuban(&engineSink_, &s, remaining, byoyomi, extensions, CurrentPly(s), level);
  } else if (g.PlayerKind(t) == GameState::kHuman) {
    settings_.modeWord &= ~BUSY_COMP;
    // While the human thinks, the engine may already work on the same position, but only if the
    // other side is not human and the setting allows it.
    if (!g.IsHuman(1 - t) && settings_.sakiyomi != 0) computer_->Sakiyomi(&engineSink_, &s);
  } else {
    return;
  }
  DrawClocks(t);
  BlitClocks(t);
  SetTimerMode(0);
}

// The engine's answer is taken without a piece. For a real move the board fills in the rest; for a
// resignation or another special entry the king of the side to move stands in, as in
// TerminalEntry.
Sashite CVLSView::ComputerSashite() const {
  const Sashite& r = computer_->Answer().result;
  Sashite move(r.fromFile, r.fromRank, r.toFile, r.toRank, 0, 0, r.promote, r.kind);
  const Kyokumen& board = document_->Session().kyokumen;
  if (move.kind == kSashiteMove) {
    board.CompleteSashite(move);
  } else {
    move.koma = static_cast<int8_t>(board.teban * koma::kGote + koma::kOu);
  }
  return move;
}

// One answer can serve several purposes, so the tests run in order: a computer-against-computer
// game that has left play mode, a hint to show, a hint to discard, and only then a move to apply.
int CVLSView::OnComputerMove() {
  uint32_t& word = settings_.modeWord;
  if ((word & COMP_VS_COMP) && Mode(word) != MODE_TAIKYOKU) {
    SetStatusPane(2, "");
    SetStatusPane(3, "");
    return 0;
  }
  if (computer_ == nullptr) return 0;
  const Sashite move = ComputerSashite();
  const EngineInfo info = computer_->Answer().info;
  const int t = document_->Session().kyokumen.teban;
  const int level = settings_.gameState.Level(t);
  // The pane is written even with an empty word, which clears the previous evaluation, while the
  // watcher hears only words that are not empty.
  if (Kind(word) == KIND_TSUUJOU && level > 0) {
    const char* evaluation = game_end::EvaluationWordFor(Kind(word), level, info.value);
    SetStatusPane(3, evaluation);
    if (watch_.evaluation && *evaluation != '\0') watch_.evaluation(evaluation);
  }
  constexpr uint32_t kHintBits = BUSY_COMP | BUSY_HINT | HINT_DISCARD;
  if (word & BUSY_HINT) {
    ShowHint(move);
    word &= ~kHintBits;
    SetStatusPane(2, "");
    return 0;
  }
  if (word & HINT_DISCARD) {
    word &= ~kHintBits;
    SetStatusPane(2, "");
    return 0;
  }
  SetTimerMode(2);
  // ApplyMove can open message dialogs, and another answer may arrive while one is open. The guard
  // keeps that answer from being applied inside the first.
  MoveBeingApplied applying(moveBeingApplied_);
  if (!applying.Taken()) return -1;
  word &= ~BUSY_COMP;
  SetStatusPane(2, "");
  ApplyMove(move, &info);
  return 0;
}

void CVLSView::ShowHint(const Sashite& move) {
  const KifuSession& s = document_->Session();
  std::string text = "コンピュータの推薦手："_sj;
  if (move.kind == kSashiteMove) {
    SjString notation;
    // The last move's target square is passed along because shogi notation writes a move to the
    // same square in a special way.
    s.kyokumen.FormatSashite(move, s.current->sashite.toFile, s.current->sashite.toRank, notation);
    text += notation.Text();
  } else {
    text += move.kind == kSashiteToryo   ? "あきらめましょう"_sj
            : move.kind == kSashiteKachi ? "勝っていますよ"_sj
                                         : "？"_sj;
  }
  CancelModal();
  host_.PlainMessage(text.c_str());
}

// An illegal move returns before the timer is touched, so the mover's clock keeps running. After
// that the clock is stopped, and the mover and the seconds are read before AddMove passes the turn
// to the other side. JudgeMove works on the position after the move, so a forbidden move is
// entered first and then taken back.
int CVLSView::ApplyMove(const Sashite& move, const EngineInfo* info) {
  KifuSession& s = document_->Session();
  if (move.kind == kSashiteMove && s.kyokumen.CheckSashite(move, true) == kIllegal) return 0;
  SetTimerMode(2);
  GameState& g = settings_.gameState;
  const int mover = s.kyokumen.teban;
  const int seconds = g.Clock(mover).last;
  if (move.kind != kSashiteMove) return ApplySpecialEntry(move, seconds);
  AnimateSashite(move);
  SashiteNode* node = document_->AddMove(move, seconds, info);
  if (node == nullptr) return 0;
  SyncPosition();
  ShowTeban();
  DrawClocks(2);
  RedrawMarks(false);
  SetSquareMark(move.toFile, move.toRank, 1);
  BlitToScreen();
  if (watch_.moveApplied) watch_.moveApplied(*node, g.IsHuman(mover));
  const int next = s.kyokumen.teban;
  const bool blind = Kind(settings_.modeWord) == KIND_MEKAKUSHI;
  MoveContext context;
  context.moverHuman = g.IsHuman(mover);
  context.nextHuman = g.IsHuman(next);
  // -1 tells the judgement that this is not a blindfold game.
  context.blindLevel = blind ? settings_.blindLevel.chosen : -1;
  context.foulAllowance = g[GameState::kFoulAllowance];
  context.tellOute = settings_.tellOute != 0;
  const MoveJudgement judgement = JudgeMove(s, move, context);
  // Handled before PlayMoveSounds, so a move that leaves the king in check is neither clicked nor
  // read aloud. The message closes by itself after 2 seconds.
  if (judgement.verdict == MoveVerdict::kTakeBackSelfCheck) {
    ShowMessageDlg("王手がかかっています"_sj, "王手は受けてください。\nまた、王手がかかるように動かないでください。"_sj,
                   "ＯＫ"_sj, kSelfCheckMessageMs, -1, -1);
    TakeBackMove();
    return 0;
  }
  const bool waitForVoice = PlayMoveSounds(move, *node);
  // The terminal entries name the side to move next: it loses when its king is taken or mated, but
  // wins by the opponent's foul after a pawn-drop mate.
  switch (judgement.verdict) {
    case MoveVerdict::kKingCaptured: return EndWith(TerminalEntry(next, kSashiteMake), seconds);
    case MoveVerdict::kSennichite: return EndWith(Sashite(0, 0, 0, 0, 0, 0, 0, judgement.repetitionKind), 0);
    case MoveVerdict::kPawnDropMate: return EndWith(TerminalEntry(next, kSashiteHansokuKachi), 0);
    case MoveVerdict::kPawnDropWarning:
      ShowMessage("警告"_sj, "打歩詰めですので指せません。"_sj, "ＯＫ"_sj);
      TakeBackMove();
      return 0;
    case MoveVerdict::kPawnDropFoul: {
      // The allowance is lowered before it is shown, so 3 becomes "2 left", and it stays lowered
      // although the move comes out again.
      const int left = --g[GameState::kFoulAllowance];
      SjString text;
      AppendPhrase(text, "打歩詰めの反則です。\n残り許容反則回数：%d回"_sj, {left});
      ShowMessage("反則"_sj, text.Text(), "ＯＫ"_sj);
      TakeBackMove();
      return 0;
    }
    case MoveVerdict::kMate: return EndWith(TerminalEntry(next, kSashiteTsumi), 0);
    case MoveVerdict::kGoesOnWithCheck: host_.PlainMessage("王手です"_sj); break;
    default: break;
  }
  if (waitForVoice) {
    WaitForVoice();
  } else {
    OnComputerTurn();
  }
  return 1;
}

// ApplyMove has already stopped the clock, so a refused entry must restart it where the rule says
// so. Nothing enters the record in that case.
int CVLSView::ApplySpecialEntry(const Sashite& entry, int seconds) {
  const SpecialEntryRule rule = RuleForSpecialEntry(entry.kind);
  if (!rule.ends) {
    host_.PlainMessage(rule.refusal);
    if (rule.resumesClock) SetTimerMode(1);
    return 0;
  }
  return EndWith(entry, seconds);
}

// The game ends even if the record takes no node; only the watcher's call is skipped then.
int CVLSView::EndWith(const Sashite& entry, int seconds) {
  SashiteNode* node = document_->AddMove(entry, seconds, nullptr);
  if (node != nullptr && watch_.moveApplied) {
    watch_.moveApplied(*node, settings_.gameState.IsHuman(koma::Side(entry.koma)));
  }
  return GameOver(entry.kind);
}

// Only a move read aloud can delay the next turn; the click alone does not.
bool CVLSView::PlayMoveSounds(const Sashite& move, SashiteNode& node) {
  if (!SoundFlag(kUseSound)) return false;
  if (SoundFlag(kPieceClick)) sound_->PlayKomaOto(move.captured != 0 ? 1 : 0);
  if (!SoundFlag(kReadMoves)) return false;
  sound_->ReadMoveAloud(node.Text().Text(), document_->Session().kyokumen.teaiwari);
  return SoundFlag(kWaitForVoice);
}

void CVLSView::TakeBackMove() {
  document_->StepBack();
  SyncPosition();
  ShowTeban();
  BlitToScreen();
  // Code 1 lets the clock run on, and OnComputerTurn is not called, so the time already spent on
  // this move still counts.
  SetTimerMode(1);
}

// Dialogs, sound and engine are stopped first, so that no reading of the last move overlaps the
// closing phrases. The blind mask is lifted before the redraw to show the final position.
int CVLSView::GameOver(int kind) {
  CancelModal();
  if (sound_ != nullptr) sound_->StopAll();
  if (computer_ != nullptr) computer_->GameExit();
  renderer_.SetBlindMask(0);
  SyncPosition();
  BlitToScreen();
  const KifuSession& s = document_->Session();
  const int t = s.kyokumen.teban;
  const int human = HumanSide();
  const game_end::Result result = game_end::ResultOf(kind, t);
  const int voiceSet = settings_.byoYomiType;
  if (GreetingsOn()) {
    if (kind == kSashiteTsumi) sound_->PlayPhrase(voiceSet, 12);
    if (kind == kSashiteKireMake) sound_->PlayPhrase(voiceSet, 11);
    if (human >= 0) {
      for (const game_end::Phrase& phrase :
           game_end::Greetings(kind, result.winner, human, CurrentPly(s), voiceSet, ProcessRand)) {
        sound_->PlayPhrase(phrase.group, phrase.phrase);
      }
    }
  }
  // Read before SetMode, which replaces the mode word that holds the kind.
  const uint32_t gameKind = Kind(settings_.modeWord);
  document_->SetMode(MODE_KANSHO);
  const std::string message = game_end::EndMessage(kind, t, human, IsHandicapGame(s.kyokumen.teaiwari));
  if (watch_.gameOver) watch_.gameOver(kind, result.winner, message);
  host_.PlainMessage(message.c_str());
  // The outcome is seen from the human: 1 won, 2 lost, 3 no winner. With the human as side 0 and
  // winner 1 it is 2. Games with two humans or none are not reported.
  if (human >= 0) ReportOutcome(gameKind, result.winner < 0 ? 3 : result.winner == human ? 1 : 2);
  return 1;
}

void CVLSView::ReportOutcome(uint32_t kind, int outcome) {
  switch (kind) {
    case KIND_TSUUJOU: document_->NormalGameResult(outcome); break;
    case KIND_AMAKUCHI:
    case KIND_KARAKUCHI:
    // These kinds lie 0x10 apart, so the division turns them into an index: KIND_AMAKUCHI gives 0,
    // and a kind 0x10 above it gives 1.
    case KIND_GEKIKARA: document_->AkgDojoResult(static_cast<int>((kind - KIND_AMAKUCHI) / 0x10), outcome); break;
    case KIND_JOSEKI: document_->JosekiDojoResult(outcome); break;
    case KIND_MEKAKUSHI: document_->MekakushiDojoResult(outcome); break;
    default: break;
  }
}

// Serves both a single mate search and the record analysis, told apart by BUSY_ANALYZE. A positive
// result is the length of the mate in moves; 0 and below are the failures. The single search
// reports failures in a message, while the analysis passes over them silently.
void CVLSView::OnTsumeResult(int result) {
  if (Mode(settings_.modeWord) != MODE_TAIKYOKU) SetTimerMode(2);
  KifuSession* answer = document_->TemporarySession();
  if ((settings_.modeWord & BUSY_ANALYZE) == 0) {
    const char* text = nullptr;
    if (result > 0) {
      if (answer != nullptr && computer_ != nullptr) computer_->KTsumeAnswer(*answer);
      else text = "中断されました"_sj;
    } else {
      text = result == 0    ? "詰みません"_sj
             : result == -1 ? "中断されました"_sj
             : result == -2 ? "すでに詰んでいます"_sj
             : result == -3 ? "解けませんでした"_sj
                            : "メモリが足りません"_sj;
    }
    if (text != nullptr) host_.PlainMessage(text);
    CancelModal();
    return;
  }
  if (result > 0 && answer != nullptr && computer_ != nullptr) {
    computer_->KTsumeAnswer(*answer);
    GameState& g = settings_.gameState;
    // Counts the positions where a mate was found. The slots 4 and 5 places further on switch the
    // comment and the added branch.
    ++g[GameState::kModeValues];
    KifuSession& s = document_->Session();
    bool changed = false;
    if (g[GameState::kModeValues + 4] != 0) {
      SjString comment;
      AppendPhrase(comment, "%d手詰があります"_sj, {result});
      changed = s.kifu.SetComment(CurrentPly(s), comment.Text());
    }
    // Graft stands before the || so that it runs even when the comment has already changed the
    // record.
    if (g[GameState::kModeValues + 5] != 0) changed = s.Graft(*answer->kifu.Root(), false) || changed;
    if (changed) document_->MarkRecordModified();
  }
  document_->AnalyzeResult();
}

void CVLSView::OnAnalysisStep() { document_->AnalyzeStep(); }
