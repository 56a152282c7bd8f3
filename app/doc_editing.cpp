// The commands of board edit and record edit.
#include "app/mode_word.h"
#include "app/update_hint.h"
#include "app/vls_doc.h"
#include "platform/sj_literal.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"

using namespace mode_word;

namespace {

// The move kinds of the special-entry dialog's choices.
constexpr int kSpecialKinds[] = {
    kSashiteChudan,         kSashiteToryo,        kSashiteTsumi, kSashiteKireMake,   kSashiteHansokuMake,
    kSashiteMake,           kSashiteHansokuKachi, kSashiteKachi, kSashiteSennichite, kSashiteSennichiteSente,
    kSashiteSennichiteGote, kSashiteJishogi,
};

bool InBoardEdit(uint32_t word) { return Mode(word) == MODE_BANMEN; }
bool InRecordEdit(uint32_t word) { return Mode(word) == MODE_KIFUEDIT; }

}  // namespace

// Clears the changed flag in both places, the session and the document. A caller that goes on to
// alter the record must therefore set it after this call.
void CVLSDoc::ResetToUntitled() {
  session_->path.Empty();
  session_->modified = false;
  modified_ = false;
  SetTitle("無題"_sj);
}

// Makes the board on show the start position of an empty record. A record without moves passes
// unasked. Returning false means that the user kept the record, and the caller must then leave the
// board alone.
bool CVLSDoc::ClearRecordKeepBoard() {
  KifuSession& s = *session_;
  if (s.kifu.StartKyokumen()->NextCount() == 0) return true;
  // A changed record is offered for saving, where No goes on without it; an unchanged one needs
  // only a confirmation.
  if (s.modified) {
    const int answer =
        Ask("盤面を変更すると棋譜が消去されます。\n消去する前に保存しますか。"_sj, MessageButtons::kYesNoCancel);
    if (answer == IDCANCEL) return false;
    // A save that was cancelled or failed keeps the record, as Cancel does.
    if (answer == IDYES && !OnFileSave()) return false;
  } else if (Ask("盤面を変更すると棋譜が消去されます。\nよろしいですか。"_sj, MessageButtons::kOkCancel) == IDCANCEL) {
    return false;
  }
  // The copy comes before the deletion, because MoveSessionTo replaces the session's board with
  // the one of the new start position.
  Kyokumen board = s.kyokumen;
  s.kifu.DeleteAllSashite();
  s.kifu.ClearHeader();
  board.RecountKomabako();
  s.kifu.SetStartKyokumen(board);
  MoveSessionTo(s.kifu.Root());
  ResetToUntitled();
  return true;
}

// Puts one edit on the board as a new start position. The edit is tried on a copy, so one that
// EditDrop refuses does not reach the record.
bool CVLSDoc::EditBoard(const Sashite& edit) {
  if (!ClearRecordKeepBoard()) return false;
  KifuSession& s = *session_;
  Kyokumen board = s.kyokumen;
  if (!board.EditDrop(edit)) return false;
  board.RecountKomabako();
  // Set only now, since ClearRecordKeepBoard may just have reset the flag; FollowSessionModified
  // then brings the document in line.
  s.modified = true;
  s.kifu.SetStartKyokumen(board);
  MoveSessionTo(s.kifu.Root());
  FollowSessionModified();
  return true;
}

// Adds the move after the current ply and steps onto it, so that moves entered one after another
// form a line. A refused move leaves the position and the changed flag as they were.
bool CVLSDoc::AddEditedMove(const Sashite& move) {
  const int ply = CurrentPly();
  if (session_->kifu.AddSashite(ply, move, 0, nullptr, -1, nullptr) == nullptr) return false;
  MarkModified();
  GoToPly(ply + 1, false);
  return true;
}

// Common path of the board commands below: check the mode, clear the moves, change a copy, store
// it and redraw. The change is a plain function pointer, so its lambda cannot capture anything and
// gets its one value through the second parameter.
void CVLSDoc::ApplyBoardChange(void (*change)(Kyokumen&, int), int side) {
  if (!InBoardEdit(settings_.modeWord) || !ClearRecordKeepBoard()) return;
  KifuSession& s = *session_;
  Kyokumen board = s.kyokumen;
  change(board, side);
  board.RecountKomabako();
  // A change without effect, such as setting up the position that is already there, does not mark
  // the record as changed.
  if (board.Differs(s.kifu.StartKyokumen()->kyokumen)) {
    s.kifu.SetStartKyokumen(board);
    s.modified = true;
  }
  MoveSessionTo(s.kifu.Root());
  FollowSessionModified();
  Update(update_hint::kEverything);
}

// The handicap bits travel in the parameter that other commands use for a side.
void CVLSDoc::SetupHandicap(int bits) {
  ApplyBoardChange([](Kyokumen& b, int handicap) { b.Init(handicap); }, bits);
}

// Both steps run inside one change, so only the finished board, with its pieces in the hand of
// side 1, is compared and stored.
void CVLSDoc::OnSetupTsume() {
  ApplyBoardChange(
      [](Kyokumen& b, int) {
        b.Init(0x400);
        b.AllToMochigoma(1);
      },
      0);
}

void CVLSDoc::OnBoardToHand(int side) {
  ApplyBoardChange([](Kyokumen& b, int s) { b.AllToMochigoma(s); }, side);
}

void CVLSDoc::OnHandToOtherSide(int side) {
  ApplyBoardChange([](Kyokumen& b, int s) { b.MoveMochigoma(s); }, side);
}

void CVLSDoc::OnFlipSides() {
  ApplyBoardChange([](Kyokumen& b, int) { b.Reverse(); }, 0);
}

void CVLSDoc::OnChangeTeban() {
  ApplyBoardChange([](Kyokumen& b, int) { b.teban ^= 1; }, 0);
}

// Takes the text over from the comment window, and only if it differs. OnSaveDocument calls this
// first, so that a comment still being typed gets into the file.
void CVLSDoc::CommitComment() {
  if (!InRecordEdit(settings_.modeWord)) return;
  const std::string text = view_.CommentText();
  if (!SjString::Differs(text.c_str(), session_->current->comment.Text())) return;
  if (session_->kifu.SetComment(CurrentPly(), text.c_str())) MarkModified();
}

// Removes the moves but keeps the original start position, whereas ClearRecordKeepBoard makes the
// board on show the new start.
void CVLSDoc::OnKifuClear() {
  if (!InRecordEdit(settings_.modeWord)) return;
  if (Ask("棋譜を全消去します。本当によろしいですか？"_sj, MessageButtons::kYesNo) != IDYES) return;
  session_->kifu.DeleteAllSashite();
  MoveSessionTo(session_->kifu.Root());
  MarkModified();
  Update(update_hint::kBoardAndClocks);
}

// Deletes the current move together with what follows it: at ply 5 the session steps back to ply 4
// and the branch from there goes. At ply 0 there is no move to step back over, so all moves are
// deleted.
void CVLSDoc::OnKifuDeleteAfter() {
  if (!InRecordEdit(settings_.modeWord)) return;
  const int n = CurrentPly();
  if (n == 0) {
    session_->kifu.DeleteAllSashite();
    MoveSessionTo(session_->kifu.Root());
    MarkModified();
    Update(update_hint::kBoardAndClocks);
    return;
  }
  KifuSession& s = *session_;
  // The session has to leave the move before it is deleted, or its current node would belong to
  // the removed branch.
  MoveSessionTo(s.kifu.GoTo(s.current, n - 1));
  s.kifu.DeleteBranch(n - 1, s.current->to->NextSelected());
  MarkModified();
  Update(update_hint::kPosition);
}

void CVLSDoc::OnInsertSpecialMove() {
  if (!InRecordEdit(settings_.modeWord)) return;
  // A special entry cannot follow another one; it needs an ordinary move or the start position
  // before it.
  if (CurrentPly() > 0 && session_->current->sashite.kind != kSashiteMove) return;
  int choice = lastSpecialChoice_;
  // The choice is an index into kSpecialKinds, so it is checked against both ends before use. It
  // is remembered for the next time only once it has passed.
  if (dialogs_.RunSpecialSashite(choice) != IDOK || choice < 0 || choice >= std::ssize(kSpecialKinds)) return;
  lastSpecialChoice_ = choice;
  const int side = session_->kyokumen.teban;
  // The piece value is 8 for side 0 and 24 for side 1, taken from the side to move.
  const Sashite entry(0, 0, 0, 0, side * 16 + 8, 0, 0, kSpecialKinds[choice]);
  session_->kifu.AddSashite(CurrentPly(), entry, 0, nullptr, -1, nullptr);
  MarkModified();
}

// The start position has no move and hence no time to change. The clocks are replayed from the
// record afterwards, because one changed time alters the total of its side.
void CVLSDoc::OnChangeTimeUsed() {
  if (!InRecordEdit(settings_.modeWord) || CurrentPly() == 0) return;
  UsedTimeValues values{session_->current->seconds, false};
  if (dialogs_.RunUsedTime(values) != IDOK) return;
  const bool changed = values.allMoves ? session_->kifu.SetAllSeconds(values.seconds)
                                       : session_->kifu.SetSeconds(session_->current, values.seconds);
  if (changed) {
    MarkModified();
  }
  ReplayClocks();
  Update(update_hint::kClocks);
}

// The mode check sits here and not in EditKifuInfo, which opens the dialog in whatever mode it is
// called.
void CVLSDoc::OnKifuInfo() {
  const uint32_t m = Mode(settings_.modeWord);
  if (m == MODE_BANMEN || m == MODE_KIFUEDIT) EditKifuInfo();
}

void CVLSDoc::EditKifuInfo() {
  Kifu& k = session_->kifu;
  KifuInfoValues v{k.date.Text(), k.title.Text(), k.event.Text(), k.names[0].Text(), k.names[1].Text()};
  if (dialogs_.RunKifuInfo(v) != IDOK) return;
  struct Field {
    const std::string& value;
    SjString& target;
  };
  // Each pair ties a dialog value to the record's own string by reference, so assigning to the
  // target writes into the record.
  const Field fields[] = {
      {v.date, k.date}, {v.title, k.title}, {v.event, k.event}, {v.sente, k.names[0]}, {v.gote, k.names[1]}};
  for (const Field& f : fields) {
    // Skipping equal fields keeps the record unmodified when the user presses OK without an edit.
    if (!SjString::Differs(f.value.c_str(), f.target.Text())) continue;
    f.target.Assign(f.value.c_str());
    MarkModified();
  }
  Update(update_hint::kNames);
}
