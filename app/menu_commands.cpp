/*
 * Decides which menu commands are enabled or checked, and holds their texts. UpdateDocumentCommand
 * asks Enabled for the rule of an id and adds the check marks of the two replay commands. The
 * rules read only the CommandContext passed in, mostly its mode word, and change nothing. MenuText
 * is independent of them and searches the table of texts.
 */
#include "app/menu_commands.h"

#include "app/command_id.h"
#include "app/mode_word.h"
#include "platform/sj_literal.h"

namespace {

using namespace mode_word;

struct MenuItem {
  int id;
  const char* text;
};

// The ampersand marks the mnemonic letter and the tab separates the shortcut shown at the right.
// An id may have a text here without a rule in Enabled, as kCmdPrint does, so a new command that
// needs disabling must be added in both places.
constexpr MenuItem kMenuItems[] = {
    {kCmdStartMenu, "スタートメニュー (&N)\tCtrl+N"_sj},
    {kCmdFileOpen, "棋譜を開く (&O)...\tCtrl+O"_sj},
    {kCmdFileSave, "棋譜を上書き保存 (&S)\tCtrl+S"_sj},
    {kCmdFileSaveAs, "棋譜に名前を付けて保存 (&A)..."_sj},
    {kCmdSavePosition, "局面保存 (&K)"_sj},
    {kCmdOpenMeisakuTsume, "名作詰将棋を開く(&T)..."_sj},
    {kCmdPrint, "棋譜印刷 (&P)...\tCtrl+P"_sj},
    {kCmdPrintPreview, "棋譜印刷ﾌﾟﾚﾋﾞｭｰ (&V)"_sj},
    {kCmdPrintSetup, "ﾌﾟﾘﾝﾀの設定 (&R)..."_sj},
    {kCmdOptions, "各種設定 (&O)"_sj},
    {kCmdRecentFile, "最近使ったﾌｧｲﾙ"_sj},
    {kCmdAppExit, "ｱﾌﾟﾘｹｰｼｮﾝの終了 (&X)"_sj},
    {kCmdNormalGame, "通常対局 (&N)..."_sj},
    {kCmdAmakuchiDojo, "甘口道場 (&A) ..."_sj},
    {kCmdKarakuchiDojo, "辛口道場 (&K) ..."_sj},
    {kCmdGekikaraDojo, "激辛道場 (&G) ..."_sj},
    {kCmdJosekiDojo, "定跡道場 (&J)..."_sj},
    {kCmdMekakushiDojo, "目隠し道場 (&B) ..."_sj},
    {kCmdKansho, "棋譜鑑賞 (&V)..."_sj},
    {kCmdAnalyze, "棋譜解析 (&A)..."_sj},
    {kCmdSuspend, "対局中断 (&S)"_sj},
    {kCmdResume, "対局再開 (&R)"_sj},
    {kCmdResign, "投了 (&G)"_sj},
    {kCmdMatta, "待った (&M)"_sj},
    {kCmdHint, "ヒント (&H)"_sj},
    {kCmdCheat, "カンニング(&C)"_sj},
    {kCmdTsumiQuerySente, "先手玉の問い合わせ (&S)"_sj},
    {kCmdTsumiQueryGote, "後手玉の問い合わせ (&G)"_sj},
    {kCmdTsumiQueryDefender, "受け方玉の問い合わせ (&U)"_sj},
    {kCmdJishogiQuery, "持将棋問い合わせ(&J)"_sj},
    {kCmdBanmenEdit, "盤面編集 (&B)"_sj},
    {kCmdKifuEdit, "棋譜編集 (&K)"_sj},
    {kCmdEditEnd, "編集終了(&Q)"_sj},
    {kCmdKifuFirst, "先頭 (&T)"_sj},
    {kCmdKifuRewind, "巻戻し (&B)"_sj},
    {kCmdKifuPrev, "一手前 (&P)"_sj},
    {kCmdKifuStop, "停止 (&S)"_sj},
    {kCmdKifuNext, "一手次 (&N)"_sj},
    {kCmdKifuForward, "早送り (&F)"_sj},
    {kCmdKifuLast, "最後 (&L)"_sj},
    {kCmdBranchPrev, "前候補 (&P)"_sj},
    {kCmdBranchNext, "次候補 (&N)"_sj},
    {kCmdBranchSelect, "選択 (&S)"_sj},
    {kCmdMergePrev, "前候補"_sj},
    {kCmdMergeNext, "次候補"_sj},
    {kCmdMergeSelect, "選択"_sj},
    {kCmdSetupHirate, "平手 (&0)"_sj},
    {kCmdSetupKyouochi, "香落ち (&Y)"_sj},
    {kCmdSetupKakuochi, "角落ち (&K)"_sj},
    {kCmdSetupHishaochi, "飛車落ち (&H)"_sj},
    {kCmdSetupHikyouochi, "飛香落ち (&I)"_sj},
    {kCmdSetup2mai, "二枚落ち (&2)"_sj},
    {kCmdSetup4mai, "四枚落ち (&4)"_sj},
    {kCmdSetup6mai, "六枚落ち (&6)"_sj},
    {kCmdSetup8mai, "八枚落ち (&8)"_sj},
    {kCmdSetupTsume, "詰将棋 (&T)"_sj},
    {kCmdBoardToSenteHand, "盤→先手持駒 (&S)"_sj},
    {kCmdBoardToGoteHand, "盤→後手持駒 (&G)"_sj},
    {kCmdSenteHandToGote, "先手持駒→後手持駒 (&0)"_sj},
    {kCmdGoteHandToSente, "後手持駒→先手持駒 (&1)"_sj},
    {kCmdChangeTeban, "手番変更 (&T)"_sj},
    {kCmdFlipSides, "先後反転 (&R)"_sj},
    {kCmdInsertSpecialMove, "特殊手挿入 (&S)"_sj},
    {kCmdChangeTimeUsed, "使用時間変更 (&U)"_sj},
    {kCmdKifuDeleteAfter, "現在手以下削除 (&D)"_sj},
    {kCmdKifuClear, "棋譜削除 (&C)"_sj},
    {kCmdKifuInfo, "棋譜情報変更 (&H)"_sj},
    {kCmdToolBar, "ﾂｰﾙ ﾊﾞｰ(&T)"_sj},
    {kCmdStatusBar, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)"_sj},
    {kCmdKifuWindow, "棋譜ウィンドウ (&K)"_sj},
    {kCmdCommentWindow, "コメントウィンドウ (&C)"_sj},
    {kCmdRearrangeWindows, "ウィンドウ再配置 (&R)"_sj},
    {kCmdFlipBoard, "盤面逆向き (&D)"_sj},
    {kCmdCertificateList, "獲得賞状一覧(&G)"_sj},
    {kCmdHtmlHelp, "ＨＴＭＬヘルプ(&H)..."_sj},
    {kCmdPublisherPage, "ハルヴァーンWEBページ(&M)..."_sj},
    {kCmdDeveloperPage, "クオルWEBページ(&R)..."_sj},
    {kCmdMatchServicePage, "KORESA WEBページ (&T)..."_sj},
    {kCmdAppAbout, "翠嶺将棋のﾊﾞｰｼﾞｮﾝ情報 (&A)..."_sj},
};

// Compares modes as numbers, both ends included, so the results depend on the order of the MODE_
// constants. A mode inserted between two of them would fall into the ranges used below.
bool InModes(uint32_t word, uint32_t lowest, uint32_t highest) { return Mode(word) >= lowest && Mode(word) <= highest; }
bool Analysing(uint32_t word) { return (word & BUSY_ANALYZE) != 0; }
// Asks about the side to move, not about the game as a whole: with one human player the answer
// changes after each move.
bool HumanToMove(const CommandContext& c) { return c.state.IsHuman(c.sideToMove); }
bool InGame(uint32_t word) { return Mode(word) == MODE_TAIKYOKU; }

// Viewing or editing, not analysing: the record commands.
bool RecordCommand(uint32_t word) { return IsViewingOrEditing(word) && !Analysing(word); }
// The record commands that move through the record also wait for the lock.
bool Navigation(const CommandContext& c) { return !c.navigationLocked && RecordCommand(c.modeWord); }

// Three independent grounds, and one is enough: an editing mode while BUSY_COMP is set, a game
// that allows suspending and is not busy, or COMP_VS_COMP, which counts in whatever mode and
// however busy the word is.
bool SuspendEnabled(uint32_t word) {
  if ((Mode(word) == MODE_BANMEN || Mode(word) == MODE_KIFUEDIT) && (word & BUSY_COMP)) return true;
  if (InGame(word) && (word & CAN_SUSPEND) && !IsBusy(word)) return true;
  return (word & COMP_VS_COMP) != 0;
}

bool MattaEnabled(uint32_t word) {
  // Lists its own busy bits instead of calling IsBusy. BUSY_COMP is not among them, so that bit
  // alone does not disable taking back a move.
  constexpr uint32_t kBlocking = BUSY_HINT | BUSY_REPLAY | BUSY_PRELUDE | BUSY_VOICE | BUSY_ANALYZE;
  return InGame(word) && (word & CAN_MATTA) && !(word & kBlocking);
}

// An empty result means that there is no rule here, which differs from false: the caller passes it
// on as nullopt instead of disabling the command.
std::optional<bool> Enabled(int id, const CommandContext& c) {
  const uint32_t w = c.modeWord;
  switch (id) {
    case kCmdStartMenu: return IsViewingOrEditing(w) && !(w & (BUSY_COMP | BUSY_ANALYZE));
    case kCmdFileOpen:
    case kCmdOpenMeisakuTsume:
    case kCmdKansho: return RecordCommand(w);
    case kCmdFileSave:
    case kCmdFileSaveAs:
    case kCmdSavePosition: return (IsViewingOrEditing(w) || InGame(w)) && !Analysing(w);
    case kCmdAppExit: return !InGame(w);
    case kCmdNormalGame:
    case kCmdAmakuchiDojo:
    case kCmdKarakuchiDojo:
    case kCmdGekikaraDojo:
    case kCmdJosekiDojo:
    case kCmdMekakushiDojo:
    // No test of BUSY_ANALYZE here, unlike the commands that go through RecordCommand.
    case kCmdAnalyze: return IsViewingOrEditing(w);
    case kCmdSuspend: return SuspendEnabled(w);
    // Needs viewing mode as well as the SUSPENDED bit; the bit alone does not enable resuming.
    case kCmdResume: return Mode(w) == MODE_KANSHO && (w & SUSPENDED);
    case kCmdResign:
    // Both need a human on the move and an idle game, so they go dark during the computer's turn.
    case kCmdJishogiQuery: return InGame(w) && !IsBusy(w) && HumanToMove(c);
    case kCmdMatta: return MattaEnabled(w);
    case kCmdHint: return InGame(w) && (w & CAN_HINT) && !IsBusy(w) && HumanToMove(c);
    // Needs the game kind as well as the CAN_CHEAT bit, but does not ask whose turn it is.
    case kCmdCheat: return InGame(w) && Kind(w) == KIND_MEKAKUSHI && (w & CAN_CHEAT) && !IsBusy(w);
    case kCmdTsumiQuerySente:
    case kCmdTsumiQueryGote:
    case kCmdTsumiQueryDefender:
    case kCmdKifuInfo:
    case kCmdEditEnd: return InModes(w, MODE_BANMEN, MODE_KIFUEDIT);
    // The mode being switched to is left out: board editing is offered from viewing and record
    // editing, and the record editing rule below likewise stops short of its own mode.
    case kCmdBanmenEdit: return (Mode(w) == MODE_KANSHO || Mode(w) == MODE_KIFUEDIT) && !Analysing(w);
    case kCmdKifuEdit: return InModes(w, MODE_KANSHO, MODE_BANMEN) && !Analysing(w);
    case kCmdKifuFirst:
    case kCmdKifuRewind:
    // Ply 0 is the start position, with nothing before it to go back to.
    case kCmdKifuPrev: return Navigation(c) && c.currentPly > 0;
    case kCmdKifuStop: return Navigation(c);
    case kCmdKifuNext:
    case kCmdKifuForward:
    case kCmdKifuLast: return Navigation(c) && c.hasNextMove;
    case kCmdBranchPrev:
    case kCmdBranchNext:
    // The sibling count includes the current move itself, so 1 means there is no alternative and 2
    // is the first count that offers a choice. At ply 0 no move has been made to have siblings.
    case kCmdBranchSelect: return Navigation(c) && c.currentPly > 0 && c.currentMoveSiblings > 1;
    case kCmdMergePrev:
    case kCmdMergeNext:
    // Counts moves arriving at the position, where the branch rule counts moves leaving the one
    // before. A single incoming move is no merge.
    case kCmdMergeSelect: return Navigation(c) && c.incomingMoves >= 2;
    case kCmdSetupHirate:
    case kCmdSetupKyouochi:
    case kCmdSetupKakuochi:
    case kCmdSetupHishaochi:
    case kCmdSetupHikyouochi:
    case kCmdSetup2mai:
    case kCmdSetup4mai:
    case kCmdSetup6mai:
    case kCmdSetup8mai:
    case kCmdSetupTsume:
    case kCmdBoardToSenteHand:
    case kCmdBoardToGoteHand:
    case kCmdSenteHandToGote:
    case kCmdGoteHandToSente:
    case kCmdChangeTeban:
    case kCmdFlipSides: return Mode(w) == MODE_BANMEN;
    // Refused when the current move is itself not an ordinary one. At ply 12 kind 0 enables it and
    // another kind disables it; at ply 0 the kind is ignored, as there is no current move.
    case kCmdInsertSpecialMove: return Mode(w) == MODE_KIFUEDIT && !(c.currentPly > 0 && c.currentMoveKind != 0);
    // The start position has no move whose time could be changed.
    case kCmdChangeTimeUsed: return Mode(w) == MODE_KIFUEDIT && c.currentPly > 0;
    case kCmdKifuDeleteAfter:
    case kCmdKifuClear: return Mode(w) == MODE_KIFUEDIT;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<CommandUpdate> UpdateDocumentCommand(int id, const CommandContext& context) {
  std::optional<bool> enabled = Enabled(id, context);
  if (!enabled) return std::nullopt;
  CommandUpdate update{*enabled, false};
  // The check marks come from the replay direction alone and are set even when the command is
  // disabled. With -1 rewind is checked, with 1 forward; another value checks neither.
  const int direction = context.state[GameState::kReplayDirection];
  if (id == kCmdKifuRewind) update.checked = direction == -1;
  if (id == kCmdKifuForward) update.checked = direction == 1;
  return update;
}

// The pointer refers to the static table, so the caller must not free it. If an id were listed
// twice, the first entry would win.
const char* MenuText(int id) {
  for (const MenuItem& item : kMenuItems) {
    if (item.id == id) return item.text;
  }
  return nullptr;
}
