/*
 * Runs each record dialog as a modal window built for one call. Values are copied into the
 * dialog's fields, the dialog runs, and the edited fields go back to the caller only on IDOK, so a
 * cancelled dialog changes nothing. The branch choice differs: it has no values to copy back and
 * returns its answer directly.
 */
#include "view/record_dialog_port.h"

#include "app/app_settings.h"
#include "view/branch_select_dlg.h"
#include "view/kifu_analysis_dlg.h"
#include "view/kifu_info_dlg.h"
#include "view/kifu_select_dlg.h"
#include "view/special_sashite_dlg.h"
#include "view/used_time_dlg.h"

using namespace analysis_value;

int RunKifuInfoDialog(const RecordDialogContext& context, KifuInfoValues& values) {
  CKifuInfoDlg dialog(context.parent);
  dialog.date = values.date;
  dialog.title = values.title;
  dialog.event = values.event;
  dialog.sente = values.sente;
  dialog.gote = values.gote;
  const int result = dialog.DoModal();
  // The braces fill the structure by position, so this list must keep the order of its members.
  if (result == IDOK) values = {dialog.date, dialog.title, dialog.event, dialog.sente, dialog.gote};
  return result;
}

int RunUsedTimeDialog(const RecordDialogContext& context, UsedTimeValues& values) {
  CUsedTimeDlg dialog(context.parent);
  dialog.seconds = values.seconds;
  dialog.allMoves = values.allMoves;
  const int result = dialog.DoModal();
  if (result == IDOK) values = {dialog.seconds, dialog.allMoves};
  return result;
}

int RunSpecialSashiteDialog(const RecordDialogContext& context, int& choice) {
  CSpecialSashiteDlg dialog(context.parent);
  dialog.choice = choice;
  const int result = dialog.DoModal();
  if (result == IDOK) choice = dialog.choice;
  return result;
}

int RunKifuAnalysisDialog(const RecordDialogContext& context, AnalysisSetting& values, int length) {
  // Points into the caller's own setting, so the writes after IDOK change it directly.
  int* v = values.data;
  CKifuAnalysisDlg dialog(context.parent);
  // The record's length is input only; it is not written back.
  dialog.moves = length;
  // Any nonzero flag counts as set, but it is stored again as 1: a 2 going in comes back as 1
  // after IDOK.
  dialog.mateInComments = v[kCommentFlag] != 0;
  dialog.mateMoves = v[kInsertFlag] != 0;
  dialog.seconds = v[kSecondsPerMove];
  dialog.rangeChoice = v[kRangeChoice];
  dialog.firstPly = v[kFirstPly];
  dialog.lastPly = v[kLastPly];
  const int result = dialog.DoModal();
  // Writes back just the six entries read above; the rest of the array keeps its contents.
  if (result == IDOK) {
    v[kCommentFlag] = dialog.mateInComments ? 1 : 0;
    v[kInsertFlag] = dialog.mateMoves ? 1 : 0;
    v[kSecondsPerMove] = dialog.seconds;
    v[kRangeChoice] = dialog.rangeChoice;
    v[kFirstPly] = dialog.firstPly;
    v[kLastPly] = dialog.lastPly;
  }
  return result;
}

int RunKifuSelectDialog(const RecordDialogContext& context, KifuSelectValues& values) {
  CKifuSelectDlg dialog(context.parent);
  // Folder, index name and check label only set the dialog up; check and path are the two values
  // that return.
  dialog.installFolder = context.installFolder;
  dialog.indexName = values.index;
  dialog.checkLabel = values.checkLabel;
  dialog.check = values.check;
  dialog.path = values.path;
  const int result = dialog.DoModal();
  if (result == IDOK) {
    values.check = dialog.check;
    values.path = dialog.path;
  }
  return result;
}

int RunBranchSelectDialog(const RecordDialogContext& context, const std::vector<std::string>& texts) {
  CBranchSelectDlg dialog(context.parent);
  // Lends the caller's list by address. That holds because the dialog is gone before this function
  // returns.
  dialog.texts = &texts;
  // While no place function is bound, the dialog keeps its own default; calling an empty
  // std::function would throw.
  if (context.branchPlace) dialog.place = context.branchPlace();
  // This is an index or -1, so callers must not compare it with IDOK: index 1 is an ordinary
  // choice.
  return dialog.DoModal();
}
