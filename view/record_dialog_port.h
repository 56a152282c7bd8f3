#pragma once

#include <QPoint>
#include <functional>
#include <string>
#include <vector>

#include "app/dialog_port.h"

class QWidget;

// What the record dialogs are run over: the main window, the install folder
// whose kifu folder holds the index files, and the screen point over the
// board where the branch choice opens.
struct RecordDialogContext {
  QWidget* parent = nullptr;
  std::string installFolder;
  std::function<QPoint()> branchPlace;
};

// The dialog port's record entries as the record dialogs.
int RunKifuInfoDialog(const RecordDialogContext& context, KifuInfoValues& values);
int RunUsedTimeDialog(const RecordDialogContext& context, UsedTimeValues& values);
int RunSpecialSashiteDialog(const RecordDialogContext& context, int& choice);
int RunKifuAnalysisDialog(const RecordDialogContext& context, AnalysisSetting& values, int length);
int RunKifuSelectDialog(const RecordDialogContext& context, KifuSelectValues& values);
// The chosen index among the texts, or -1.
int RunBranchSelectDialog(const RecordDialogContext& context, const std::vector<std::string>& texts);
