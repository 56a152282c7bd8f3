// The view's one window timer and its uses: the game clock, record
// autoplay, the commented replay, a training position's prelude and the
// time-out of the registered modal dialog; and the timed message dialog.
#include "app/app_settings.h"
#include "app/game_clock.h"
#include "app/mode_word.h"
#include "app/timer_manager.h"
#include "app/vls_doc.h"
#include "platform/sj_literal.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"
#include "view/game_sound.h"
#include "view/joseki_summary_dlg.h"
#include "view/message_dlg.h"
#include "view/modal_registry.h"
#include "view/move_being_applied.h"
#include "view/vls_view.h"
#include "view/window_timer.h"

using namespace mode_word;

// Has to be called before SetTimerMode or OnTimer, which use timers_ and now_ without a check. The
// manager keeps a reference to the window timer, so that timer must live as long as the manager
// does.
void CVLSView::UseClock(std::function<uint32_t()> now, std::unique_ptr<WindowTimer> timer) {
  now_ = std::move(now);
  windowTimer_ = std::move(timer);
  timers_ = std::make_unique<TimerManager>(
      *windowTimer_, [this] { return now_(); }, settings_.gameState[GameState::kReplayDirection]);
}

int CVLSView::SetTimerMode(int code) { return timers_->SetTimerMode(code); }

void CVLSView::OnTimer(int id) {
  // The ticks that arrive in a modal loop of an earlier tick are ignored.
  if (inTimer_) return;
  inTimer_ = true;
  // Checked on each tick that passes the guard, whatever its kind, before the tick's own work.
  if (modal_registry::TimedOut(now_())) CancelModal();
  switch (id) {
    case kTimerClock: OnClockTick(); break;
    case kTimerAutoplay: OnAutoplayTick(); break;
    case kTimerCommentedReplay: OnCommentedReplayTick(); break;
    case kTimerPrelude: OnPreludeTick(); break;
    default: break;
  }
  inTimer_ = false;
}

void CVLSView::OnClockTick() {
  if (!timers_->ClockSecondDue()) return;
  GameState& g = settings_.gameState;
  const int t = document_->Session().kyokumen.teban;
  // This is a copy: the second is counted on it, and it has to be written back with SetClock
  // before the clocks are drawn.
  ClockSetting clock = g.Clock(t);
  // With the byoyomi voice switched off a null pointer is passed, and the clock counts silently.
  ClockVoices* voices = SoundFlag(kByoyomiVoice) ? sound_ : nullptr;
  const ClockTick tick = CountClockSecond(clock, !g.IsHuman(t), t, voices);
  g.SetClock(t, clock);
  DrawClocks(t);
  BlitClocks(t);
  if (tick != ClockTick::kTimeUp) return;
  OnTimeUp();
  // Drawn again because OnTimeUp may have given the second back. The player was fixed in t
  // beforehand, so the same clock is drawn even if the turn has changed.
  DrawClocks(t);
  BlitClocks(t);
}

int CVLSView::OnTimeUp() {
  SetTimerMode(2);
  GameState& g = settings_.gameState;
  const int t = document_->Session().kyokumen.teban;
  MoveBeingApplied applying(moveBeingApplied_);
  // A move already being applied wins over the clock: the player gets the last second back and
  // does not lose.
  if (!applying.Taken()) {
    ClockSetting clock = g.Clock(t);
    GiveBackClockSecond(clock);
    g.SetClock(t, clock);
    return 0;
  }
  // A drop being committed ends with the promotion question that CancelModal
  // closes; any other drag goes back now.
  HideKeyCursor();
  if (drag_.State() != board_input::DragState::kCommitting) drag_.Cancel();
  CancelModal();
  return ApplyMove(TerminalEntry(t, kSashiteKireMake), nullptr);
}

bool CVLSView::ReadingDuringReplay() const { return SoundFlag(kReadInReplay); }

// Reads the move that is about to be played, so the callers do this before they step. At the end
// of the record, or before an entry that is not an ordinary move, it stays silent.
void CVLSView::ReadNextMoveAloud() {
  const KifuSession& s = document_->Session();
  SashiteNode* next = s.current->to->SelectedNext();
  if (next == nullptr || next->sashite.kind != kSashiteMove) return;
  sound_->ReadMoveAloud(next->Text().Text(), s.kyokumen.teaiwari);
}

void CVLSView::OnAutoplayTick() {
  if (timers_->AutoplayTick() == TimerManager::AutoplayStep::kWait) return;
  const int direction = timers_->AutoplayDirection();
  // Moves are read aloud only when playing forwards.
  const bool reading = direction > 0 && ReadingDuringReplay();
  if (reading && sound_->Busy()) {
    // While the voice is still speaking the step is put off, not skipped, so each move is read to
    // its end.
    timers_->RetryAutoplay();
    return;
  }
  if (!document_->GoToPly(direction, true)) {
    SetTimerMode(5);
    return;
  }
  // Here the reading follows the step, so the text comes from the current entry and not from the
  // next one.
  if (reading) {
    const KifuSession& s = document_->Session();
    sound_->ReadMoveAloud(s.current->Text().Text(), s.kyokumen.teaiwari);
  }
  timers_->AutoplayStepped(settings_.kifuSpeed);
}

void CVLSView::OnCommentedReplayTick() {
  const bool reading = ReadingDuringReplay();
  // Nothing has been stepped yet, so a later tick simply tries again.
  if (reading && sound_->Busy()) return;
  const bool joseki = Kind(settings_.modeWord) == KIND_JOSEKI;
  const SashiteNode* current = document_->Session().current;
  // The comment belongs to the position now shown, so it appears before the next step. IDYES sets
  // replayState to 1, which keeps later comments from opening; IDCANCEL ends the replay; after any
  // other answer it goes on.
  if (!current->comment.IsEmpty() && settings_.replayState == 0) {
    CJosekiSummaryDlg dialog(host_.MainWindow());
    dialog.caption = joseki ? "定跡解説"_sj : "棋譜鑑賞"_sj;
    dialog.text = current->comment.Text();
    dialog.pointSize = settings_.fontPoint;
    dialog.placement = &settings_.summaryPlacement;
    const int answer = dialog.DoModal();
    BlitToScreen();
    if (answer == IDYES) settings_.replayState = 1;
    if (answer == IDCANCEL) {
      SetTimerMode(7);
      EndCommentedReplay(true);
      return;
    }
  }
  if (reading) ReadNextMoveAloud();
  if (!document_->GoToPly(1, true)) {
    SetTimerMode(7);
    EndCommentedReplay(false);
  }
}

// skip is true when the user cancelled and false when the record ran out; only the joseki lesson
// uses it.
void CVLSView::EndCommentedReplay(bool skip) {
  if (Kind(settings_.modeWord) == KIND_JOSEKI) {
    document_->JosekiDojoStep(skip);
  } else if (Mode(settings_.modeWord) == MODE_KANSHO) {
    document_->ResetMode();
  }
}

void CVLSView::OnPreludeTick() {
  const bool reading = ReadingDuringReplay();
  if (reading && sound_->Busy()) return;
  if (reading) ReadNextMoveAloud();
  // As long as a step succeeds the prelude goes on; the first failed step stops it and hands over
  // to play.
  if (document_->GoToPly(1, true)) return;
  SetTimerMode(9);
  document_->AkgDojoBeginPlay();
}

int CVLSView::ShowMessageDlg(const std::string& caption, const std::string& text, const std::string& buttons,
                             int timeoutMs, int x, int y) {
  // Only one dialog may be registered at a time, so a message that arrives while another is open
  // is dropped with -1.
  if (modal_registry::Any()) return -1;
  CMessageDlg dialog(host_.MainWindow(), caption, text, buttons, x, y);
  RegisterModal(&dialog, timeoutMs);
  const int result = dialog.exec();
  if (timeoutMs > 0) SetTimerMode(13);
  modal_registry::Unregister(&dialog);
  return result;
}

// The start time is stored with the duration, so OnTimer can tell when the dialog is due to close.
// Without a positive duration the timer is left alone.
void CVLSView::RegisterModal(QObject* dialog, int durationMs) {
  modal_registry::Register(dialog, now_(), durationMs);
  if (durationMs > 0) SetTimerMode(12);
}

void CVLSView::UnregisterModal(QObject* dialog) {
  if (modal_registry::Unregister(dialog)) SetTimerMode(13);
}

// The timer mode changes only if there really was a dialog to cancel, so calling this without one
// is harmless.
void CVLSView::CancelModal() {
  if (modal_registry::Cancel()) SetTimerMode(13);
}

void CVLSView::TimedMessage(const std::string& caption, const std::string& text, const std::string& button,
                            int milliseconds) {
  ShowMessageDlg(caption, text, button, milliseconds, -1, -1);
}
