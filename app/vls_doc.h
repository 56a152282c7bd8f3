#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_settings.h"
#include "app/course_news.h"
#include "app/dialog_port.h"
#include "app/game_services.h"
#include "app/menu_commands.h"
#include "app/view_port.h"
#include "record/kifu_session.h"
#include "record/sashite.h"

class KyokumenNode;
class SashiteNode;
struct EngineInfo;

// A move that StepBack took out of the record.
struct TakenBackMove {
  Sashite move;
  int seconds = 0;
};

// The program's one document: the game session, the state word with the
// game state (the last members of the settings block), and every menu
// command of the record, editing and file menus. It reaches its view and
// its dialogs only through their ports.
class CVLSDoc {
 public:
  // lastRecordFormat is the application's: the format last loaded or saved,
  // which orders the file dialogs' filters.
  CVLSDoc(AppSettings& settings, ViewPort& view, DialogPort& dialogs, int& lastRecordFormat);
  ~CVLSDoc();
  CVLSDoc(const CVLSDoc&) = delete;
  CVLSDoc& operator=(const CVLSDoc&) = delete;

  KifuSession& Session() { return *session_; }
  const KifuSession& Session() const { return *session_; }
  AppSettings& Settings() { return settings_; }
  uint32_t ModeWord() const { return settings_.modeWord; }
  bool Modified() const { return modified_; }
  // The view changed the record (an analysis comment or graft).
  void MarkRecordModified() { MarkModified(); }
  const std::string& Title() const { return title_; }
  void SetNavigationLock(bool locked) { navigationLock_ = locked; }
  bool NavigationLocked() const { return navigationLock_; }

  // Modes and moves.
  void SetMode(uint32_t word);
  void ResetMode();
  int GetInputKind() const;
  // Takes back the current move with everything after it; nothing for a
  // terminal entry or at the start.
  std::optional<TakenBackMove> StepBack();
  SashiteNode* AddMove(const Sashite& move, int seconds, const EngineInfo* info);
  bool OnNewDocument();
  void OnStartMenu();
  void OnBanmenEdit();
  void BanmenEdit();
  void OnKifuEdit();
  void OnEditEnd();
  void OnOptions() { DoOptions(); }
  // The options sheet over copies of the settings; on OK they are copied
  // back and the view redraws what changed.
  void DoOptions();
  void OnCertificateList() { dialogs_.RunCertificateList(settings_); }

  // Commands as the menus send them: the update handler first, as the
  // framework runs it; false when the command is disabled or unknown here.
  std::optional<CommandUpdate> OnUpdateCommand(int id) const;
  bool OnCommand(int id);
  CommandContext CommandState() const;

  // Viewing, navigation and branches.
  bool GoToPly(int target, bool relative);
  void MarkLastMove();
  void SwitchBranch(int direction);
  void SwitchMergeSource(int direction);
  int ChooseBranch(KyokumenNode* position, int direction);
  int ChooseMergeSource(KyokumenNode* position, int direction);
  int RunBranchDialog(const std::vector<std::string>& texts, int selected);
  void OnKansho();

  // Board and record editing.
  bool ClearRecordKeepBoard();
  // Board edit: one step of the position editor (a piece moved between
  // squares and hands, or a move from a square to itself that cycles its
  // promotion and owner); the record is cleared first when the user agrees.
  // False when the record was kept or the editor refused.
  bool EditBoard(const Sashite& edit);
  // Record edit: the user's move added at the current ply and shown as the
  // next one. False when the record does not take it there.
  bool AddEditedMove(const Sashite& move);
  void SetupHandicap(int bits);
  void OnSetupTsume();
  void OnBoardToHand(int side);
  void OnHandToOtherSide(int side);
  void OnFlipSides();
  void OnChangeTeban();
  void CommitComment();
  void OnKifuClear();
  void OnKifuDeleteAfter();
  void OnInsertSpecialMove();
  void OnChangeTimeUsed();
  void OnKifuInfo();
  void EditKifuInfo();

  // In-game commands and the mate query.
  void OnCheat();
  void OnHint();
  void OnMatta();
  void OnResign();
  void OnJishogiQuery();
  void OnSuspend();
  void OnResume();
  void OnTsumiQuerySente() { TsumiQuery(0); }
  void OnTsumiQueryGote() { TsumiQuery(1); }
  void OnTsumiQueryDefender();
  void TsumiQuery(int side);
  // The mate search's session while a query or an analysis step runs.
  KifuSession* TemporarySession() { return temporarySession_.get(); }

  // Record analysis: a mate search at every ply of a range, one step per
  // WM_ANALYSIS_STEP; the view calls AnalyzeResult after each search.
  void OnAnalyze() { Analyze(); }
  void Analyze();
  void AnalyzeStep();
  void AnalyzeResult();

  // Game modes and training courses. Each result handler takes the outcome
  // of the game that the view's game end reports: 1 the human won, 2 lost,
  // 3 neither.
  void AttachGameServices(GameServices services) { services_ = std::move(services); }
  // 通常対局 and every dojo command: enabled in viewing and the edits.
  bool OnUpdateGameStart() const;
  void OnNormalGame() { NormalGame(); }
  void NormalGame();
  // Starts the game from the stored normal-game settings.
  void NormalGameStart();
  void NormalGameResult(int outcome);
  void OnMekakushiDojo() { MekakushiDojo(); }
  void MekakushiDojo();
  void MekakushiDojoResult(int outcome);
  void OnAmakuchiDojo() { AkgDojo(0); }
  void OnKarakuchiDojo() { AkgDojo(1); }
  void OnGekikaraDojo() { AkgDojo(2); }
  void AkgDojo(int dojo);
  void AkgDojoBeginPlay();
  void AkgDojoResult(int dojo, int outcome);
  void OnJosekiDojo() { JosekiDojo(); }
  void JosekiDojo();
  // 1 when the user left the panel board, 0 otherwise.
  int JosekiDojoStart();
  void JosekiDojoStep(bool skip);
  void JosekiDojoResult(int outcome);

  // Files.
  void OnFileOpen();
  bool OnOpenDocument(const std::string& path);
  // A file named by the window (the recent-file list, a dropped file):
  // refused outside viewing and editing; a modified record with moves is
  // offered for saving first, and stays when the file cannot be read.
  bool OpenDocumentFile(const std::string& path);
  void OnOpenMeisakuTsume();
  bool OnFileSave();
  bool OnFileSaveAs();
  bool OnSaveDocument(const std::string& path);
  void OnSavePosition();
  // Before a new game: true when the game may start (the record was saved,
  // or was not to be saved); false when a chosen save did not succeed.
  bool PromptSaveRecord();
  // The view's snapshot: the record forgets its file and becomes untitled.
  void ForgetPath();

 private:
  void Update(int hint) { view_.Update(hint); }
  void SetTitle(std::string title);
  int CurrentPly() const;
  void MoveSessionTo(SashiteNode* move);
  void Message(const char* text, MessageIcon icon = MessageIcon::kExclamation);
  // The save question of a record about to go: false when a chosen save did
  // not succeed.
  bool OfferToSaveRecord();
  int Ask(const char* text, MessageButtons buttons, MessageIcon icon = MessageIcon::kExclamation);
  // The session's board becomes the record's start position after a
  // board-edit change.
  void ApplyBoardChange(void (*change)(Kyokumen&, int), int side);
  void ReplayClocks();
  void ClearClocks();
  void ForgetSuspension();
  // The framework's path name: the title, the recent-file list, not modified.
  void SetPathName(const std::string& path);
  void ResetToUntitled();
  void FollowSessionModified() { modified_ = session_->modified; }
  void MarkModified() {
    session_->modified = true;
    modified_ = true;
  }
  void GoToAndBack(int away, int ply);
  std::string OpenFilter() const;
  std::string SaveFilter() const;
  void RememberFormat(int format, int highest);
  bool LoadFromIndex(const char* index, const char* checkLabel, int& check, std::string& file);
  // The game start: the mode word set, everything redrawn, the blind mask,
  // and the view's game; a refusal restores the mode word.
  bool BeginGame(uint32_t word, const std::string& bookPrefix, int blindMask);
  // The player's name in the record header; the record changes only when it differs.
  void SetPlayerName(int side, const std::string& name);
  std::string UserName() const;
  void SetGameClock(int side, int mainSeconds, int byoyomi, int extensions);
  // The certificate won (earned and shown) or the message; then the store saved.
  void Announce(const CourseNews& news);
  void PlayGreeting(int phrase);
  // The temporary session over the current board with its piece box
  // recounted and the side to move given.
  void MakeTemporarySession(int sideToMove);
  void ImportMateLine(int attacker);
  // Before a game that continues the record: terminal entries at the
  // current move stepped back over, every move after it deleted.
  void ContinueRecordFromCurrent();
  // Every move deleted; the current board becomes the start position.
  void EraseMovesKeepBoard();
  bool StartAkgDojoGame(int dojo, const int (&entry)[kAkgEntryValues]);
  bool LoadAkgTrainingPosition(const int (&entry)[kAkgEntryValues]);

  std::unique_ptr<KifuSession> session_;
  std::unique_ptr<KifuSession> temporarySession_;
  GameServices services_;
  AppSettings& settings_;
  ViewPort& view_;
  DialogPort& dialogs_;
  int& lastRecordFormat_;
  bool navigationLock_ = false;
  bool modified_ = false;
  std::string title_;
  int lastSpecialChoice_ = 1;  // 投了 until the first choice of the run
};
