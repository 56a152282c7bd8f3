/*
 * Gives a fake dialog port whose calls return at once with the result of a dismissed dialog and
 * leave the caller's reference parameters untouched. What counts as cancelled depends on the call:
 * IDCANCEL where a dialog ends with a button, -1 where a number is chosen, and an empty optional
 * for a file name. A derived class gets these results for the calls it does not override.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/dialog_port.h"

// A dialog port that answers every question and dialog as if it were
// cancelled; fakes override only what they answer otherwise.
class CancellingDialogs : public DialogPort {
 public:
  int MessageBox(const MessageBoxRequest&) override { return IDCANCEL; }
  int MessageDlg(const std::string&, const std::string&, const std::string&) override { return -1; }
  std::optional<std::string> OpenFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> SaveFile(const FileDialogRequest&) override { return std::nullopt; }
  int RunKifuSelect(KifuSelectValues&) override { return IDCANCEL; }
  // The result is an index and not a button id: IDCANCEL is 2 and could be taken for an entry of
  // the list.
  int RunBranchSelect(const std::vector<std::string>&, int) override { return -1; }
  int RunSpecialSashite(int&) override { return IDCANCEL; }
  int RunUsedTime(UsedTimeValues&) override { return IDCANCEL; }
  int RunKifuInfo(KifuInfoValues&) override { return IDCANCEL; }
  int RunOptionsSheet(OptionsSheetValues&) override { return IDCANCEL; }
  int RunCertificateList(const AppSettings&) override { return IDCANCEL; }
  int RunCertificate(int) override { return IDCANCEL; }
  int RunBlindDojo(BlindLevel&) override { return IDCANCEL; }
  int RunRankChoice(const std::string&, int&) override { return IDCANCEL; }
  int RunAkgDojo(const std::string&, const AkgDojoTexts&) override { return IDCANCEL; }
  int RunSenkeiSelect(int&, int&) override { return IDCANCEL; }
  int RunJosekiDojo(JosekiDojoValues&) override { return IDCANCEL; }
  int RunJosekiSummary(const JosekiSummaryValues&) override { return IDCANCEL; }
  int RunKifuAnalysis(AnalysisSetting&, int) override { return IDCANCEL; }
  int RunNormalGame(NormalGameValues&) override { return IDCANCEL; }
};
