#pragma once

#include <deque>
#include <map>
#include <ostream>
#include <string>

#include "app/dialog_port.h"
#include "app/view_port.h"

// Scripted answers for the next questions and dialogs, taken in order per
// kind: "question yes|no|cancel|ok", "message 0|1|2|-1", "file PATH|cancel",
// and a dialog by its class name with key=value pairs ("CKifuSelectDlg
// path=FILE check=1 result=1").
class ScriptedAnswers {
 public:
  using Values = std::map<std::string, std::string>;
  // One answer line (without the word "answer"); false when it is not one.
  bool Add(const std::string& line);
  // The next answer of the kind; empty values when none was queued.
  Values Take(const std::string& kind);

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
  void StartCommentedReplay() override;

  std::string comment;  // CP932: what the comment window holds

 private:
  std::ostream& out_;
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
  int RunCertificateList(const AppSettings&) override { return Result("CCertificateListDlg", answers_.Take("CCertificateListDlg")); }

 private:
  std::optional<std::string> File(const char* kind, const FileDialogRequest& request);
  int Result(const char* dialog, const ScriptedAnswers::Values& values);

  std::ostream& out_;
  ScriptedAnswers& answers_;
};
