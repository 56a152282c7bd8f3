#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/app_settings.h"
#include "view/modal_dialog.h"

class QLabel;
class QTreeWidget;

// How a score table column sorts: the compare of two cell texts (CP932),
// negative, zero or positive.
enum class ScoreCompare { kInteger, kText, kPositiveInteger, kReal };
int CompareScoreCells(ScoreCompare kind, std::string_view a, std::string_view b);

// A user's results in a list with a totals line: per rank for a graded
// dojo (kinds 1 甘口, 2 辛口, 3 激辛, over the AkgDojoRecord) or per lesson
// and level for the joseki dojo (kind 4, over the JosekiDojoRecord). A click
// on a column header sorts by that column. It changes nothing.
class CScoreTableDlg : public CModalDialog {
 public:
  explicit CScoreTableDlg(QWidget* parent = nullptr);

  void OnInitDialog() override;
  void OnColumnclickList(int column);

  int kind = 1;
  const AkgDojoRecord* akgRecord = nullptr;        // kinds 1 to 3
  const JosekiDojoRecord* josekiRecord = nullptr;  // kind 4

  // The cell texts of the rows as they stand (CP932).
  std::vector<std::vector<std::string>> Rows() const;

 private:
  struct Column {
    const char* header;
    int width;
    ScoreCompare compare;
  };
  void InitAkg();
  void InitJoseki();
  void AddColumns(const std::vector<Column>& columns);
  void AddRow(const std::vector<std::string>& cells);
  std::string Cell(int row, int column) const;
  int CompareRows(int column, int a, int b) const;
  void MoveRow(int from, int to);

  QTreeWidget* list_;
  QLabel* totals_;
  std::vector<Column> columns_;
};
