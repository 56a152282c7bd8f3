#pragma once

#include <deque>
#include <map>
#include <ostream>
#include <string>

#include "app/course_store.h"
#include "app/dialog_port.h"
#include "app/engine_bridge.h"
#include "app/sound_port.h"
#include "app/user_store.h"
#include "app/view_port.h"

// Scripted answers for the next questions and dialogs, taken in order per
// kind: "question yes|no|cancel|ok", "message 0|1|2|-1", "file PATH|cancel",
// and a dialog by its class name with key=value pairs ("CKifuSelectDlg
// path=FILE check=1 result=1"). A dialog without a queued answer is
// cancelled.
class ScriptedAnswers {
 public:
  using Values = std::map<std::string, std::string>;
  // One answer line (without the word "answer"); false when it is not one.
  bool Add(const std::string& line);
  // The next answer of the kind; empty values when none was queued.
  Values Take(const std::string& kind);
  // The next one-word answer (question, message, file), or the fallback.
  std::string Word(const std::string& kind, const char* fallback);

 private:
  std::map<std::string, std::deque<Values>> queued_;
};

// The view and dialog ports over a text log: every call is printed as it
// happens (UTF-8), every question answered from the script.
class RecordingView : public ViewPort {
 public:
  explicit RecordingView(std::ostream& out) : out_(out) {}
  void Update(int hint) override;
  void Validate() override {}
  void ClearMarks() override {}
  void SetSquareMark(int file, int rank, int type) override;
  void AnimateMove(const Sashite& move) override;
  void AnimateUndo(const Sashite& move) override;
  std::string CommentText() override { return comment; }
  void ShowCommentWindow() override;
  void NormalOrientation() override;
  void SetBlindMask(int mask) override;
  void SetStatusPane(int pane, const std::string& text) override;
  bool Ready() override { return true; }
  void Post(int message, long wParam) override;
  void AddToRecentFiles(const std::string&) override {}
  void ShowTitle(const std::string&) override {}
  void StartCommentedReplay() override;
  void ApplyMove(const Sashite& move) override;
  bool StartGame(const std::string& bookPrefix) override;
  void StartPrelude() override;
  void StartGameClock() override;
  void StopGameClock() override;
  void TurnBoardFor(int side) override;
  int BlindMask() override { return blindMask_; }
  void TimedMessage(const std::string& caption, const std::string& text, const std::string& button,
                    int milliseconds) override;
  void ShowKansou(const std::string& text) override;

  std::string comment;       // CP932: what the comment window holds
  bool refuseGames = false;  // StartGame refuses

 private:
  std::ostream& out_;
  int blindMask_ = 0;
};

class RecordingDialogs : public DialogPort {
 public:
  RecordingDialogs(std::ostream& out, ScriptedAnswers& answers) : out_(out), answers_(answers) {}
  int MessageBox(const MessageBoxRequest& request) override;
  int MessageDlg(const std::string& caption, const std::string& text, const std::string& buttons) override;
  std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
  int RunKifuSelect(KifuSelectValues& values) override;
  int RunBranchSelect(const std::vector<std::string>& texts, int selected) override;
  int RunSpecialSashite(int& choice) override;
  int RunUsedTime(UsedTimeValues& values) override;
  int RunKifuInfo(KifuInfoValues& values) override;
  int RunOptionsSheet(OptionsSheetValues& values) override;
  int RunCertificateList(const AppSettings&) override;
  int RunNormalGame(NormalGameValues& values) override;
  int RunCertificate(int certificate) override;
  int RunBlindDojo(BlindLevel& values) override;
  int RunRankChoice(const std::string& dojoName, int& choice) override;
  int RunAkgDojo(const std::string& dojoName, const AkgDojoTexts& texts) override;
  int RunSenkeiSelect(int& strategy, int& timeMode) override;
  int RunJosekiDojo(JosekiDojoValues& values) override;
  int RunJosekiSummary(const JosekiSummaryValues& values) override;
  int RunKifuAnalysis(AnalysisSetting& values, int length) override;

 private:
  std::optional<std::string> File(const char* kind, const FileDialogRequest& request);

  std::ostream& out_;
  ScriptedAnswers& answers_;
};

// The user store's course operations, printed before they are done.
class RecordingCourseStore : public CourseStore {
 public:
  RecordingCourseStore(std::ostream& out, UserStore& store) : out_(out), store_(store) {}
  void EarnCertificate(int n) override;
  bool SaveAll() override;
  bool LoadJosekiLessons() override;
  void FreeJosekiLessons() override;

 private:
  std::ostream& out_;
  UserStore& store_;
};

class RecordingSound : public SoundPort {
 public:
  explicit RecordingSound(std::ostream& out) : out_(out) {}
  void PlayPhrase(int group, int phrase) override { out_ << "phrase " << group << " " << phrase << "\n"; }
  void StopAll() override { out_ << "sound stop\n"; }

 private:
  std::ostream& out_;
};

// The engine bridge printing every request. Stop answers `stopped`; the
// mate search answers with the queued line, which it grafts into the
// session it searches as the view does with the search's answer.
class RecordingEngine : public EngineBridge {
 public:
  explicit RecordingEngine(std::ostream& out) : out_(out) {}
  int GameInit(const char* installFolder, const char* bookPrefix, int handicap, int gameType, int engineFlag,
               int refuseIfOpen) override;
  int GameExit() override;
  int Stop() override;
  int SakiyomiStop() override;
  int TsumeStop() override;
  int Hint(KifuSession* session, int thinkTime, int tesuu) override;
  int KTsume(KifuSession* session, int side, int flag, int heapMb, int thinkTime) override;

  int stopped = 1;
  std::vector<std::string> mateLine;  // USI moves of the next mate search's answer

 private:
  std::ostream& out_;
};