/*
 * Drives the open record and the program's mode on behalf of the window. The session holds the
 * record tree, the node of the current move and the position after it; stepping back and adding a
 * move both go through MoveSessionTo, so node and position change together. The mode lives in the
 * mode word of the settings block, which the edit commands test before they switch it. Commands
 * enter at OnCommand, which takes a snapshot with CommandState, checks whether the command is
 * enabled and only then calls its handler. Redraws are requested as hint bits.
 */
#include "app/vls_doc.h"

#include "app/command_id.h"
#include "app/mode_word.h"
#include "app/private_message.h"
#include "app/update_hint.h"
#include "platform/sj_literal.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"

using namespace mode_word;

CVLSDoc::CVLSDoc(AppSettings& settings, ViewPort& view, DialogPort& dialogs, int& lastRecordFormat)
    : session_(std::make_unique<KifuSession>()), settings_(settings), view_(view), dialogs_(dialogs),
      lastRecordFormat_(lastRecordFormat), title_("無題"_sj) {}

CVLSDoc::~CVLSDoc() = default;

void CVLSDoc::Message(const char* text, MessageIcon icon) {
  dialogs_.MessageBox({text, "", MessageButtons::kOk, icon, 0});
}

int CVLSDoc::Ask(const char* text, MessageButtons buttons, MessageIcon icon) {
  return dialogs_.MessageBox({text, "", buttons, icon, 0});
}

// Replaces the whole word, busy bits included, and has the mode text redrawn; assigning modeWord
// directly would leave the old text on screen.
void CVLSDoc::SetMode(uint32_t word) {
  settings_.modeWord = word;
  Update(update_hint::kModeText);
}

void CVLSDoc::ResetMode() { SetMode(MODE_KANSHO); }

int CVLSDoc::GetInputKind() const {
  const int side = session_->kyokumen.teban;
  return InputKind(settings_.modeWord, !settings_.gameState.IsHuman(side));
}

std::optional<TakenBackMove> CVLSDoc::StepBack() {
  KifuSession& s = *session_;
  SashiteNode* move = s.current;
  // An entry that is not a move, or has no position before it, cannot be taken back.
  if (move->sashite.kind != kSashiteMove || move->from == nullptr) return std::nullopt;
  // Move and time are copied out before DeleteBranch below removes the node.
  const TakenBackMove taken{move->sashite, move->seconds};
  const int ply = move->to->tesuu;
  KyokumenNode* position = move->from;
  const int index = position->IndexOfNext(move);
  // The session leaves the node first, or current would point into the branch being deleted. From
  // ply 5 it goes to ply 4, where only the branch at index is then deleted, so alternatives to the
  // move stay.
  MoveSessionTo(s.kifu.GoTo(s.current, ply - 1));
  s.kifu.DeleteBranch(ply - 1, index);
  MarkModified();
  return taken;
}

SashiteNode* CVLSDoc::AddMove(const Sashite& move, int seconds, const EngineInfo* info) {
  KifuSession& s = *session_;
  SashiteNode* node = s.kifu.AddSashite(CurrentPly(), move, seconds, info, -1, nullptr);
  // A refused move leaves the session and the modified mark untouched.
  if (node == nullptr) return nullptr;
  MarkModified();
  // A terminal entry joins the record, but the session stays on the last move, so CurrentPly does
  // not advance and a later StepBack takes back that move.
  if (move.kind == kSashiteMove) {
    MoveSessionTo(node);
    s.kifu.NotifySelect(node->to->tesuu);  // the move list follows the game
  }
  return node;
}

void CVLSDoc::MoveSessionTo(SashiteNode* move) {
  session_->current = move;
  session_->kyokumen = move->to->kyokumen;
}

int CVLSDoc::CurrentPly() const { return session_->current->to->tesuu; }

bool CVLSDoc::OnNewDocument() {
  const uint32_t w = settings_.modeWord;
  // Relies on the numeric order of the modes: those above MODE_KIFUEDIT refuse, and so does either
  // busy bit.
  if (Mode(w) > MODE_KIFUEDIT || (w & (BUSY_COMP | BUSY_ANALYZE))) return false;
  Update(update_hint::kEverything);
  // Until the view is ready no menu is requested, yet the result is still true; false means only
  // that the mode word refused.
  if (view_.Ready()) view_.Post(private_message::WM_SHOW_START_MENU, 0);
  return true;
}

void CVLSDoc::OnStartMenu() {
  if (!OnNewDocument()) Message("現在のモードでは、メニューを開けません"_sj);
}

void CVLSDoc::OnBanmenEdit() { BanmenEdit(); }

void CVLSDoc::BanmenEdit() {
  const uint32_t w = settings_.modeWord;
  // In any other mode, or while BUSY_ANALYZE is set, the request is dropped without a message.
  if ((Mode(w) == MODE_KANSHO || Mode(w) == MODE_KIFUEDIT) && !(w & BUSY_ANALYZE)) SetMode(kBanmenEdit);
}

void CVLSDoc::OnKifuEdit() {
  const uint32_t w = settings_.modeWord;
  if ((Mode(w) == MODE_KANSHO || Mode(w) == MODE_BANMEN) && !(w & BUSY_ANALYZE)) SetMode(kKifuEdit);
}

void CVLSDoc::OnEditEnd() {
  const uint32_t m = Mode(settings_.modeWord);
  if (m == MODE_BANMEN || m == MODE_KIFUEDIT) ResetMode();
}

CommandContext CVLSDoc::CommandState() const {
  const KifuSession& s = *session_;
  CommandContext c;
  c.modeWord = settings_.modeWord;
  c.state = settings_.gameState;
  c.sideToMove = s.kyokumen.teban;
  c.currentPly = CurrentPly();
  c.currentMoveKind = s.current->sashite.kind;
  c.hasNextMove = s.current->to->SelectedNext() != nullptr;
  // The count includes the current move itself, so 1 means it has no alternative; an entry with no
  // position before it gives 0.
  c.currentMoveSiblings = s.current->from != nullptr ? s.current->from->NextCount() : 0;
  c.incomingMoves = s.current->to->prevs.Count();
  c.navigationLocked = navigationLock_;
  return c;
}

std::optional<CommandUpdate> CVLSDoc::OnUpdateCommand(int id) const {
  return UpdateDocumentCommand(id, CommandState());
}

bool CVLSDoc::OnCommand(int id) {
  // The state is worked out afresh, so a command that arrives while disabled does nothing and
  // returns false. An id without an update result goes on to the switch, whose default also
  // returns false.
  std::optional<CommandUpdate> update = OnUpdateCommand(id);
  if (update && !update->enabled) return false;
  switch (id) {
    case kCmdStartMenu: OnStartMenu(); return true;
    case kCmdFileOpen: OnFileOpen(); return true;
    case kCmdFileSave: OnFileSave(); return true;
    case kCmdFileSaveAs: OnFileSaveAs(); return true;
    case kCmdSavePosition: OnSavePosition(); return true;
    case kCmdOpenMeisakuTsume: OnOpenMeisakuTsume(); return true;
    case kCmdKansho: OnKansho(); return true;
    case kCmdOptions: OnOptions(); return true;
    case kCmdCertificateList: OnCertificateList(); return true;
    case kCmdBanmenEdit: OnBanmenEdit(); return true;
    case kCmdKifuEdit: OnKifuEdit(); return true;
    case kCmdEditEnd: OnEditEnd(); return true;
    case kCmdKifuFirst: GoToPly(0, false); return true;
    case kCmdKifuPrev: GoToPly(-1, true); return true;
    case kCmdKifuNext: GoToPly(1, true); return true;
    // 0x100000 is 1,048,576 plies, far past the end of a real record, so this counts on GoToPly
    // stopping at the last position.
    case kCmdKifuLast: GoToPly(0x100000, true); return true;
    case kCmdBranchPrev: SwitchBranch(-1); return true;
    case kCmdBranchNext: SwitchBranch(1); return true;
    case kCmdBranchSelect: SwitchBranch(0); return true;
    case kCmdMergePrev: SwitchMergeSource(-1); return true;
    case kCmdMergeNext: SwitchMergeSource(1); return true;
    case kCmdMergeSelect: SwitchMergeSource(0); return true;
    case kCmdSetupHirate: SetupHandicap(0); return true;
    case kCmdSetupKyouochi: SetupHandicap(0x001); return true;
    case kCmdSetupKakuochi: SetupHandicap(0x100); return true;
    case kCmdSetupHishaochi: SetupHandicap(0x200); return true;
    case kCmdSetupHikyouochi: SetupHandicap(0x201); return true;
    // The masks build on each other: 0x300 joins 0x100 and 0x200, and 0x303, 0x30F and 0x33F each
    // keep the bits of the one before and add more.
    case kCmdSetup2mai: SetupHandicap(0x300); return true;
    case kCmdSetup4mai: SetupHandicap(0x303); return true;
    case kCmdSetup6mai: SetupHandicap(0x30F); return true;
    case kCmdSetup8mai: SetupHandicap(0x33F); return true;
    case kCmdSetupTsume: OnSetupTsume(); return true;
    case kCmdBoardToSenteHand: OnBoardToHand(0); return true;
    case kCmdBoardToGoteHand: OnBoardToHand(1); return true;
    case kCmdSenteHandToGote: OnHandToOtherSide(0); return true;
    case kCmdGoteHandToSente: OnHandToOtherSide(1); return true;
    case kCmdFlipSides: OnFlipSides(); return true;
    case kCmdChangeTeban: OnChangeTeban(); return true;
    case kCmdKifuClear: OnKifuClear(); return true;
    case kCmdKifuDeleteAfter: OnKifuDeleteAfter(); return true;
    case kCmdInsertSpecialMove: OnInsertSpecialMove(); return true;
    case kCmdChangeTimeUsed: OnChangeTimeUsed(); return true;
    case kCmdKifuInfo: OnKifuInfo(); return true;
    case kCmdNormalGame: OnNormalGame(); return true;
    case kCmdMekakushiDojo: OnMekakushiDojo(); return true;
    case kCmdCheat: OnCheat(); return true;
    case kCmdAnalyze: OnAnalyze(); return true;
    case kCmdHint: OnHint(); return true;
    case kCmdMatta: OnMatta(); return true;
    case kCmdResign: OnResign(); return true;
    case kCmdJishogiQuery: OnJishogiQuery(); return true;
    case kCmdSuspend: OnSuspend(); return true;
    case kCmdResume: OnResume(); return true;
    case kCmdTsumiQuerySente: OnTsumiQuerySente(); return true;
    case kCmdTsumiQueryGote: OnTsumiQueryGote(); return true;
    case kCmdTsumiQueryDefender: OnTsumiQueryDefender(); return true;
    case kCmdAmakuchiDojo: OnAmakuchiDojo(); return true;
    case kCmdKarakuchiDojo: OnKarakuchiDojo(); return true;
    case kCmdGekikaraDojo: OnGekikaraDojo(); return true;
    case kCmdJosekiDojo: OnJosekiDojo(); return true;
    default: return false;
  }
}
