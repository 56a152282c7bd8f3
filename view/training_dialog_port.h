#pragma once

#include <functional>
#include <string>

#include "app/dialog_port.h"

class QWidget;

// What the training dialogs are run over: the main window, the settings
// block with the records they show, the install folder of their pictures.
struct TrainingDialogContext {
  QWidget* parent = nullptr;
  AppSettings* settings = nullptr;
  std::string installFolder;
  std::function<void()> fanfare;  // the certificate's sound
};

// The dialog port's training entries as the course dialogs.
int RunCertificateDialog(const TrainingDialogContext& context, int certificate);
int RunCertificateListDialog(const TrainingDialogContext& context, const AppSettings& settings);
int RunBlindDojoDialog(const TrainingDialogContext& context, BlindLevel& values);
int RunRankChoiceDialog(const TrainingDialogContext& context, const std::string& dojoName, int& choice);
int RunAkgDojoDialog(const TrainingDialogContext& context, const std::string& dojoName, const AkgDojoTexts& texts);
int RunSenkeiSelectDialog(const TrainingDialogContext& context, int& strategy, int& timeMode);
int RunJosekiDojoDialog(const TrainingDialogContext& context, JosekiDojoValues& values);
int RunJosekiSummaryDialog(const TrainingDialogContext& context, const JosekiSummaryValues& values);
