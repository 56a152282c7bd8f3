#pragma once
#include <QPointer>
#include <QWidget>

#include <functional>

#include "app/dialog_port.h"
#include "view/record_dialog_port.h"
#include "view/training_dialog_port.h"

// The document's dialogs as windows: message boxes, the program's message
// dialog, the file dialogs, the options sheet, the course dialogs and the
// record dialogs.
class QtDialogPort : public DialogPort {
 public:
  void SetMainWindow(QWidget* window) { mainWindow_ = window; }
  int MessageBox(const MessageBoxRequest& request) override;
  int MessageDlg(const std::string& caption, const std::string& text, const std::string& buttons) override;
  std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
  int RunKifuSelect(KifuSelectValues& values) override { return RunKifuSelectDialog(Record(), values); }
  int RunBranchSelect(const std::vector<std::string>& texts, int) override {
    return RunBranchSelectDialog(Record(), texts);
  }
  int RunSpecialSashite(int& choice) override { return RunSpecialSashiteDialog(Record(), choice); }
  int RunUsedTime(UsedTimeValues& values) override { return RunUsedTimeDialog(Record(), values); }
  int RunKifuInfo(KifuInfoValues& values) override { return RunKifuInfoDialog(Record(), values); }
  int RunOptionsSheet(OptionsSheetValues& values) override { return optionsSheet_ ? optionsSheet_(values) : IDCANCEL; }
  int RunCertificateList(const AppSettings& settings) override;
  int RunCertificate(int certificate) override;
  int RunBlindDojo(BlindLevel& values) override;
  int RunRankChoice(const std::string& dojoName, int& choice) override;
  int RunAkgDojo(const std::string& dojoName, const AkgDojoTexts& texts) override;
  int RunSenkeiSelect(int& strategy, int& timeMode) override;
  int RunJosekiDojo(JosekiDojoValues& values) override;
  int RunJosekiSummary(const JosekiSummaryValues& values) override;
  int RunKifuAnalysis(AnalysisSetting& values, int length) override {
    return RunKifuAnalysisDialog(Record(), values, length);
  }
  int RunNormalGame(NormalGameValues& values) override;

  // The course dialogs and the options sheet, once the program is up.
  void SetTrainingContext(TrainingDialogContext context) { training_ = std::move(context); }
  void SetOptionsSheet(std::function<int(OptionsSheetValues&)> sheet) { optionsSheet_ = std::move(sheet); }
  void SetRecordContext(RecordDialogContext context) { record_ = std::move(context); }

 private:
  QPointer<QWidget> mainWindow_;
  TrainingDialogContext training_;
  RecordDialogContext record_;
  // The record dialogs run over the main window until the program binds them.
  RecordDialogContext Record() const;
  std::function<int(OptionsSheetValues&)> optionsSheet_;
};

// A filter of the system's form ("name|pattern;pattern|...||") in the file
// dialog's form ("name (pattern pattern);;...").
QString FileDialogFilter(const std::string& systemFilter);
