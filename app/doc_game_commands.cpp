// The commands of a running game (peek, hint, takeback, resignation,
// entering-king declaration, suspension) and the mate query of the edit
// modes.
#include "app/engine_bridge.h"
#include "app/mate_line_text.h"
#include "app/mode_word.h"
#include "app/phrase_format.h"
#include "app/private_message.h"
#include "app/sound_port.h"
#include "app/update_hint.h"
#include "app/vls_doc.h"
#include "platform/sj_literal.h"
#include "record/koma.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"

using namespace mode_word;

namespace {

// The text in OnCheat names the same five seconds; change both together.
constexpr int kPeekMilliseconds = 5000;

// The terminal entry that the side makes: its king as the piece.
Sashite TerminalEntry(int side, int kind) { return Sashite(0, 0, 0, 0, side * koma::kGote + koma::kOu, 0, 0, kind); }

// Looks at all 81 squares, with files and ranks counted from 1, for the king's code of that side.
// Mate problems may lack one of the kings.
bool HasKing(const Kyokumen& board, int side) {
  for (int file = 1; file <= 9; ++file) {
    for (int rank = 1; rank <= 9; ++rank) {
      if (board.At(file, rank) == side * koma::kGote + koma::kOu) return true;
    }
  }
  return false;
}

std::string Format(const char* format, std::initializer_list<PhraseArg> args) {
  SjString out;
  AppendPhrase(out, format, args);
  return out.Text();
}

}  // namespace

// Shows the hidden pieces for a moment. The flag is set before anything is shown, so the peek
// counts in MekakushiDojoResult however short it was.
void CVLSDoc::OnCheat() {
  settings_.gameState[GameState::kModeValues] = 1;
  const int mask = view_.BlindMask();
  view_.SetBlindMask(0);
  Update(update_hint::kBoard);
  view_.TimedMessage("カンニング"_sj, "5秒後に自動的に再開します"_sj, "再開(&R)"_sj, kPeekMilliseconds);
  // The mask that was in force returns once the message has closed, by its button or after its
  // time.
  view_.SetBlindMask(mask);
  Update(update_hint::kBoard);
}

// Starts the engine's hint and holds the user in a dialog while it thinks. Answer 0 is the stop
// button; with other answers nothing is undone here.
void CVLSDoc::OnHint() {
  const uint32_t before = settings_.modeWord;
  SetMode(before | BUSY_COMP | BUSY_HINT);
  view_.SetStatusPane(2, "思考中..."_sj);
  const int thinkTime = settings_.hintLevel == 0 ? 500 : settings_.hintLevel == 1 ? 1500 : 3000;
  services_.engine->Hint(session_.get(), thinkTime, CurrentPly());
  if (dialogs_.MessageDlg("ヒント要求"_sj, "思考中…"_sj, "中断(&S)"_sj) != 0) return;
  // The word is built from the one before the request, which drops both busy bits. HINT_DISCARD is
  // set before the engine is stopped, so it is already in place if a hint still arrives.
  SetMode(before | HINT_DISCARD);
  view_.SetStatusPane(2, "");
  services_.engine->Stop();
}

// Takes the game back to the user's previous decision. With the computer to move only the user's
// move goes back; with the user to move the computer's reply goes too. At ply 2 with the user to
// move, two steps lead to ply 0.
void CVLSDoc::OnMatta() {
  GameState& g = settings_.gameState;
  const bool computerToMove = !g.IsHuman(session_->kyokumen.teban);
  if (computerToMove) {
    // If the engine does not stop, the takeback is dropped before anything has changed.
    if (services_.engine->Stop() == 0) return;
  } else {
    services_.engine->SakiyomiStop();
  }
  // In the blindfold game a takeback counts like a peek.
  if (Kind(settings_.modeWord) == KIND_MEKAKUSHI) g[GameState::kModeValues] = 1;
  if (services_.sound != nullptr) services_.sound->StopAll();
  view_.StopGameClock();
  StepBack();
  if (!computerToMove) StepBack();
  // The times of the moves taken back must leave the clocks too, so these are rebuilt from the
  // shortened record.
  ReplayClocks();
  Update(update_hint::kBoardAndClocks);
  view_.Post(private_message::WM_COMPUTER_TURN, 0);
}

void CVLSDoc::OnResign() {
  services_.engine->SakiyomiStop();
  view_.ApplyMove(TerminalEntry(session_->kyokumen.teban, kSashiteToryo));
}

void CVLSDoc::OnJishogiQuery() {
  const bool normalGame = Kind(settings_.modeWord) == KIND_TSUUJOU;
  // The 24-point method applies only in the normal game, with setting 0; other games use 27 points
  // whatever the setting.
  const int method = normalGame && settings_.jishogiType == 0 ? 24 : 27;
  const Kyokumen& board = session_->kyokumen;
  int points = 0;
  const int result = board.NyugyokuPoints(method, &points);
  std::string text;
  if (result == kNyugyokuNone) {
    // Negative points mean that the declaring side does not meet the conditions, so there is no
    // number to show.
    text = points < 0 ? Format("判定方法：%d点法\n宣言側：条件不成立\n持将棋は成立しません"_sj, {method})
                      : Format("判定方法：%d点法\n宣言側：%d 点\n持将棋は成立しません"_sj, {method, points});
  } else if (result == kNyugyokuShort) {
    text = Format(
        "判定方法：%d点法\n宣言側：%d 点\n勝利条件に満たないのでキャンセルします。\n(アマチュアルールでは上手・後手の勝ちです)"_sj,
        {method, points});
  }
  if (!text.empty()) {
    dialogs_.MessageBox({text, "持将棋問い合わせ"_sj, MessageButtons::kOk, MessageIcon::kNone, 0});
    return;
  }
  const int side = board.teban;
  // The entry is seen from the declaring side, which is the side to move. If side 1 declares and
  // result kNyugyokuGoteWins comes back, it is kSashiteKachi; with kNyugyokuSenteWins it is
  // kSashiteMake. Without a winner it stays kSashiteJishogi.
  int kind = kSashiteJishogi;
  if (result == kNyugyokuSenteWins) kind = side == 0 ? kSashiteKachi : kSashiteMake;
  if (result == kNyugyokuGoteWins) kind = side == 1 ? kSashiteKachi : kSashiteMake;
  services_.engine->SakiyomiStop();
  view_.ApplyMove(TerminalEntry(side, kind));
}

// In the edit modes this only ends a running mate search. In a game it stops the engine first and
// gives up if that fails, so the clock is not halted while the engine still thinks.
void CVLSDoc::OnSuspend() {
  const uint32_t w = settings_.modeWord;
  if (Mode(w) == MODE_BANMEN || Mode(w) == MODE_KIFUEDIT) {
    if (w & BUSY_COMP) services_.engine->TsumeStop();
    return;
  }
  if ((w & BUSY_COMP) && services_.engine->Stop() == 0) return;
  view_.StopGameClock();
  // A game between two computers is not kept for resuming: it turns into a record to view, without
  // the SUSPENDED bit.
  if (w & COMP_VS_COMP) {
    SetMode(MODE_KANSHO);
    view_.SetStatusPane(2, "");
    view_.SetStatusPane(3, "");
    return;
  }
  // Only the mode field is emptied. The kind and permission bits stay in the word, so OnResume can
  // put the same game together again.
  SetMode((w & ~kModeMask) | SUSPENDED);
}

void CVLSDoc::OnResume() {
  // The user may have looked at earlier moves meanwhile; play goes on from the end of the main
  // line.
  MoveSessionTo(session_->kifu.GoTo(session_->current, session_->kifu.MainLineTesuu()));
  SetMode((settings_.modeWord & ~(SUSPENDED | kModeMask)) | MODE_TAIKYOKU);
  Update(update_hint::kEverything);
  // Suspending stopped the computer's search: its turn begins again.
  if (settings_.gameState.IsHuman(session_->kyokumen.teban)) {
    view_.StartGameClock();
  } else {
    view_.Post(private_message::WM_COMPUTER_TURN, 0);
  }
}

void CVLSDoc::OnTsumiQueryDefender() {
  const Kyokumen& board = session_->kyokumen;
  const bool sente = HasKing(board, 0), gote = HasKing(board, 1);
  if (!sente && !gote) {
    Message("玉がいません"_sj, MessageIcon::kNone);
    return;
  }
  // With both kings present the defender is the side not to move: if side 0 is to move, side 1
  // defends. With one king, its owner defends.
  TsumiQuery(sente && gote ? 1 - board.teban : sente ? 0 : 1);
}

// Gives the mate search a record of its own, starting from the board on show with the given side
// to move. The user's record stays untouched until ImportMateLine.
void CVLSDoc::MakeTemporarySession(int sideToMove) {
  Kyokumen board = session_->kyokumen;
  board.RecountKomabako();
  board.teban = sideToMove;
  temporarySession_ = std::make_unique<KifuSession>();
  KifuSession& t = *temporarySession_;
  t.kifu.SetStartKyokumen(board);
  t.current = t.kifu.Root();
  t.kyokumen = t.current->to->kyokumen;
  t.modified = true;
}

// The line goes below the current position when it has the attacker to
// move; otherwise only into a record started from this board with the
// attacker to move, which the user must agree to.
void CVLSDoc::ImportMateLine(int attacker) {
  KifuSession& s = *session_;
  if (s.kyokumen.teban != attacker) {
    if (Ask("手番が逆になるため、棋譜を全て消去します。よろしいですか"_sj, MessageButtons::kYesNo) != IDYES) return;
    // The board is copied before the moves are deleted, then gets the attacker as the side to
    // move, so that the mate line fits onto it.
    Kyokumen board = s.kyokumen;
    board.teban = attacker;
    board.RecountKomabako();
    s.kifu.DeleteAllSashite();
    s.kifu.SetStartKyokumen(board);
    MoveSessionTo(s.kifu.Root());
  }
  if (s.Graft(*temporarySession_->kifu.Root(), false)) MarkModified();
  Update(update_hint::kEverything);
}

// Asks the engine whether the given side can be mated. It sets up the engine, the clocks and a
// temporary session, waits in a dialog, offers the line found, and takes it all down again.
void CVLSDoc::TsumiQuery(int side) {
  const Kyokumen& board = session_->kyokumen;
  if (!HasKing(board, side)) {
    Message("指定側の玉が存在しません"_sj, MessageIcon::kNone);
    return;
  }
  // The attacker moves first, so a king already in check would mean that the defender had left it
  // there.
  if (board.IsOute(side)) {
    Message("指定側の玉にすでに王手がかかっています"_sj, MessageIcon::kNone);
    return;
  }
  const uint32_t before = settings_.modeWord;
  SetMode(before | BUSY_COMP | BUSY_TSUMI);
  EngineBridge& engine = *services_.engine;
  engine.GameInit(services_.installFolder.c_str(), "", 0, 0, 0, 0);
  const int attacker = 1 - side;
  // Both clocks start at zero and count up, showing how long the search has taken.
  for (int s : {0, 1}) {
    ClockSetting clock;
    clock.Init(0, 0, 0);
    clock.mode = ClockSetting::kCountUpAlt;
    settings_.gameState.SetClock(s, clock);
  }
  Update(update_hint::kBoardAndClocks);
  view_.StartGameClock();
  MakeTemporarySession(attacker);
  engine.KTsume(temporarySession_.get(), attacker, 0, settings_.ktsumeHeapSize, 0);
  dialogs_.MessageDlg("詰み問い合わせ"_sj, "思考中…"_sj, "中断(&S)"_sj);
  // The dialog may end with the search still running, so it is stopped before its record is read.
  engine.TsumeStop();
  // A line without moves means there is no mate to offer, so the question is skipped.
  if (temporarySession_->kifu.MainLineTesuu() > 0 &&
      Ask(MateLineText(temporarySession_->kifu).c_str(), MessageButtons::kYesNo, MessageIcon::kQuestion) == IDYES) {
    ImportMateLine(attacker);
  }
  view_.StopGameClock();
  // The engine was given a bare pointer to the temporary session, so it is shut down before that
  // session is freed.
  engine.GameExit();
  temporarySession_.reset();
  SetMode(before);
}
