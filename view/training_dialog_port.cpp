/*
 * Each function runs one training dialog: it copies the caller's values into the dialog's fields,
 * calls DoModal and returns its result. Where the caller's values can change, they are written
 * back only on IDOK, so any other result leaves them as they were. Some dialogs also receive
 * pointers into the settings, which bypass that copying; the context's settings must therefore
 * stay alive while the dialog runs.
 */
#include "view/training_dialog_port.h"

#include "app/akg_dojo.h"
#include "app/app_settings.h"
#include "view/akg_dojo_dlg.h"
#include "view/blind_dojo_dlg.h"
#include "view/certificate_dlg.h"
#include "view/certificate_list_dlg.h"
#include "view/joseki_dojo_dlg.h"
#include "view/joseki_summary_dlg.h"
#include "view/rank_choice_dlg.h"
#include "view/senkei_select_dlg.h"

namespace {

// A name that matches no dojo gives 0, the same as the first dojo, so callers cannot tell the two
// apart.
int DojoOfName(const std::string& name) {
  for (int dojo = 0; dojo < kAkgDojoCount; ++dojo) {
    if (AkgDojoName(dojo) == name) return dojo;
  }
  return 0;
}

}  // namespace

int RunCertificateDialog(const TrainingDialogContext& context, int certificate) {
  CCertificateDlg dialog(context.parent, context.installFolder);
  dialog.index = certificate;
  // certificate indexes the stored dates unchecked, so it must be within their range.
  dialog.dateCode = context.settings->certificateDates[certificate];
  dialog.fanfare = context.fanfare;
  return dialog.DoModal();
}

int RunCertificateListDialog(const TrainingDialogContext& context, const AppSettings& settings) {
  CCertificateListDlg dialog(context.parent, context.installFolder);
  dialog.settings = &settings;
  dialog.fanfare = context.fanfare;
  return dialog.DoModal();
}

int RunBlindDojoDialog(const TrainingDialogContext& context, BlindLevel& values) {
  CBlindDojoDlg dialog(context.parent);
  // The number of opened levels only goes in; the chosen level is the one value that comes back.
  dialog.levelCount = values.opened;
  dialog.currentLevel = values.chosen;
  const int result = dialog.DoModal();
  if (result == IDOK) values.chosen = dialog.chosenLevel;
  return result;
}

int RunRankChoiceDialog(const TrainingDialogContext& context, const std::string& dojoName, int& choice) {
  CRankChoiceDlg dialog(context.parent);
  dialog.dojoName = dojoName;
  dialog.chosenRank = choice;
  const int result = dialog.DoModal();
  if (result == IDOK) choice = dialog.chosenRank;
  return result;
}

int RunAkgDojoDialog(const TrainingDialogContext& context, const std::string& dojoName, const AkgDojoTexts& texts) {
  CAkgDojoDlg dialog(context.parent);
  dialog.dojo = DojoOfName(dojoName);
  dialog.rankLine = texts.rank;
  dialog.recentResults = texts.recent;
  dialog.comment = texts.comment;
  dialog.conditions = texts.conditions;
  // The dialog gets the address of the stored record, not a copy, so a change made through it
  // would reach the settings whatever the result.
  dialog.record = &context.settings->akgDojo;
  return dialog.DoModal();
}

int RunSenkeiSelectDialog(const TrainingDialogContext& context, int& strategy, int& timeMode) {
  CSenkeiSelectDlg dialog(context.parent);
  dialog.strategy = strategy;
  dialog.timeMode = timeMode;
  const int result = dialog.DoModal();
  if (result == IDOK) {
    strategy = dialog.strategy;
    timeMode = dialog.timeMode;
  }
  return result;
}

int RunJosekiDojoDialog(const TrainingDialogContext& context, JosekiDojoValues& values) {
  CJosekiDojoDlg dialog(context.parent, context.installFolder);
  dialog.caption = values.caption;
  dialog.record = &context.settings->josekiDojo;
  dialog.side = values.side;
  dialog.replayAtStart = values.replay;
  dialog.levelChoice = values.levelChoice;
  const int result = dialog.DoModal();
  if (result == IDOK) {
    values.side = dialog.side;
    values.replay = dialog.replayAtStart;
    values.levelChoice = dialog.levelChoice;
    // lesson and level are pure results: neither is preset above, and both keep their old values
    // unless the dialog ends with IDOK.
    values.lesson = dialog.panel;
    values.level = dialog.chosenLevel;
  }
  return result;
}

int RunJosekiSummaryDialog(const TrainingDialogContext& context, const JosekiSummaryValues& values) {
  CJosekiSummaryDlg dialog(context.parent);
  dialog.caption = values.caption;
  dialog.text = values.text;
  dialog.pointSize = values.fontPoint;
  dialog.lastPage = values.lastPage;
  // The placement is also passed by address, so the dialog works on the settings' own entry, while
  // the summary values are only read.
  dialog.placement = &context.settings->summaryPlacement;
  return dialog.DoModal();
}
