#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/normal_game_values.h"

struct AkgDojoTexts;
struct AnalysisSetting;
struct AppSettings;
struct BlindLevel;

// Button results of the message boxes and dialogs.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

enum class MessageButtons { kOk, kOkCancel, kYesNo, kYesNoCancel };
enum class MessageIcon { kNone, kExclamation, kInformation, kQuestion, kStop };

struct MessageBoxRequest {
  std::string text;     // CP932
  std::string caption;  // empty: the program's title
  MessageButtons buttons = MessageButtons::kOk;
  MessageIcon icon = MessageIcon::kNone;
  int defaultButton = 0;  // 0: the first
};

struct FileDialogRequest {
  std::string filter;  // "name|pattern|...||" as the menus give it
  std::string folder;  // initial folder, the system's form
  std::string name;    // initial file name
  std::string defaultExtension;
};

// The record choice from an index file.
struct KifuSelectValues {
  std::string index;       // "kansho.dir" or "edotsume.dir"
  std::string checkLabel;  // the check box's text
  bool check = false;
  std::string path;  // preset: the last record chosen; on OK the chosen one
};

struct KifuInfoValues {
  std::string date, title, event, sente, gote;
};

struct UsedTimeValues {
  int seconds = 0;
  bool allMoves = false;
};

// The options sheet's pages over copies of the settings; the user page
// works on the user store itself. The stored speeds are kept when their
// track bar is left where it was put.
struct OptionsSheetValues {
  int soundFlags[7] = {};
  int byoYomiType = 0;
  int designNo = 0, komaType = 0, fontPoint = 0;
  int sakiyomi = 0, kansou = 0, jishogiType = 0, machineSpeed = 0, ktsumeHeapSize = 0;
  int largestHeapSize = 0;  // MB
  int hintLevel = 0;
  int kifuSpeed = 0;        // track-bar position: milliseconds / 200
  int storedKifuSpeed = 0;  // milliseconds
  int showRange = 0, tellOute = 0;
  int animationSpeed = 0;        // track-bar position: milliseconds / 100
  int storedAnimationSpeed = 0;  // milliseconds
  int animEdit = 0, animGame = 0, animPlay = 0;
};

// The joseki dojo's panel board: in the caption, side and flags; out the
// lesson, level and side chosen.
struct JosekiDojoValues {
  std::string caption;
  int side = 0;
  bool replay = false;
  bool levelChoice = false;
  int lesson = 0;
  int level = 0;
};

struct JosekiSummaryValues {
  std::string caption;
  std::string text;
  int fontPoint = 0;
  bool lastPage = true;
};

// What the document asks of its dialogs. Each Run... shows the dialog over
// the values, changes them as the user did and returns IDOK or IDCANCEL.
class DialogPort {
 public:
  virtual ~DialogPort() = default;

  virtual int MessageBox(const MessageBoxRequest& request) = 0;
  // The program's message dialog: 0, 1 or 2 the button pressed, -1 closed
  // from outside. Buttons are captions joined by line breaks.
  virtual int MessageDlg(const std::string& caption, const std::string& text, const std::string& buttons) = 0;
  virtual std::optional<std::string> OpenFile(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> SaveFile(const FileDialogRequest& request) = 0;

  virtual int RunKifuSelect(KifuSelectValues& values) = 0;
  // The chosen index among the texts, or -1.
  virtual int RunBranchSelect(const std::vector<std::string>& texts, int selected) = 0;
  // Choice 0-11 of the special entries.
  virtual int RunSpecialSashite(int& choice) = 0;
  virtual int RunUsedTime(UsedTimeValues& values) = 0;
  virtual int RunKifuInfo(KifuInfoValues& values) = 0;
  virtual int RunOptionsSheet(OptionsSheetValues& values) = 0;
  virtual int RunCertificateList(const AppSettings& settings) = 0;

  // The normal game's settings; on OK the values to start with.
  virtual int RunNormalGame(NormalGameValues& values) = 0;

  // The training courses.
  virtual int RunCertificate(int certificate) = 0;
  // The blindfold dojo's levels: on OK values.chosen is the level to play.
  virtual int RunBlindDojo(BlindLevel& values) = 0;
  // The first visit of a graded dojo: the rank choice 0-4 (４級 to 初段).
  virtual int RunRankChoice(const std::string& dojoName, int& choice) = 0;
  // The challenge dialog: IDOK 開始, IDYES 再入門, IDCANCEL.
  virtual int RunAkgDojo(const std::string& dojoName, const AkgDojoTexts& texts) = 0;
  virtual int RunSenkeiSelect(int& strategy, int& timeMode) = 0;
  virtual int RunJosekiDojo(JosekiDojoValues& values) = 0;
  virtual int RunJosekiSummary(const JosekiSummaryValues& values) = 0;
  // The record analysis over its stored settings, for a record of `length` moves.
  virtual int RunKifuAnalysis(AnalysisSetting& values, int length) = 0;
};
