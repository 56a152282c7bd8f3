/*
 * Fills one table with the results of a dojo and sorts it when a column header is clicked. The
 * kind set before opening selects the record, and each column is stored with a comparison type.
 * Sorting works on the displayed text: cells are read back from the widget, compared by the
 * column's type, and rows are moved one at a time. Cell formats and comparison types therefore
 * have to be changed together.
 */
#include "view/score_table_dlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"

namespace {

constexpr const char* kAkgWords[3] = {"甘口"_sj, "辛口"_sj, "激辛"_sj};
constexpr const char* kRankNames[kAkgRankCount] = {"７級"_sj, "６級"_sj, "５級"_sj, "４級"_sj, "３級"_sj,
                                                   "２級"_sj, "１級"_sj, "初段"_sj, "二段"_sj, "三段"_sj,
                                                   "四段"_sj, "五段"_sj, "六段"_sj, "七段"_sj};
// Indexed by time mode, then level: the first row serves the course without a time limit, the
// second the one with it.
constexpr const char* kLevelNames[2][3] = {{"初級"_sj, "中級"_sj, "上級"_sj}, {"30秒"_sj, "20秒"_sj, "10秒"_sj}};
constexpr int kBaseWidth = 600;
constexpr int kBaseHeight = 420;

// Text beyond 511 bytes is cut off by snprintf, not overrun.
std::string Format(const char* format, auto... values) {
  char text[512];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// No games gives "0.000" instead of dividing by zero.
std::string Rate(int wins, int games) { return Format("%5.3f", games > 0 ? static_cast<double>(wins) / games : 0.0); }

// "---" for a best value not yet set: 0 until the first win.
std::string BestValue(const char* format, int value) { return value > 0 ? Format(format, value) : "---"; }

// Skips leading blanks and stops at the first character that is not a digit, so " 87" gives 87 and
// "---" gives 0. The copy supplies the terminating zero that a string_view lacks.
long LeadingInteger(std::string_view text) { return std::strtol(std::string(text).c_str(), nullptr, 10); }

}  // namespace

// Returns -1, 0 or 1 for a before, equal to or after b in ascending order.
int CompareScoreCells(ScoreCompare kind, std::string_view a, std::string_view b) {
  switch (kind) {
    case ScoreCompare::kInteger: {
      const long d = LeadingInteger(a) - LeadingInteger(b);
      return d < 0 ? -1 : d > 0;
    }
    case ScoreCompare::kText: {
      const int c = std::string(a).compare(std::string(b));
      return c < 0 ? -1 : c > 0;
    }
    case ScoreCompare::kPositiveInteger: {
      // Zero or less means no value yet and counts as 65535. "---" therefore sorts after a real
      // best of 87 in ascending order, where a plain integer comparison would put it first.
      const auto value = [](std::string_view t) {
        const long v = LeadingInteger(t);
        return v <= 0 ? 65535L : v;
      };
      const long d = value(a) - value(b);
      return d < 0 ? -1 : d > 0;
    }
    case ScoreCompare::kReal: {
      // Only the leading number is read: "0.667(  2/  3)" compares as 0.667, and "-----" as 0.
      const double d = std::strtod(std::string(a).c_str(), nullptr) - std::strtod(std::string(b).c_str(), nullptr);
      // The tolerance is far below the three decimals shown, so it absorbs rounding without
      // merging different rates.
      return std::fabs(d) <= 0.000001 ? 0 : d < 0 ? -1 : 1;
    }
  }
  return 0;
}

CScoreTableDlg::CScoreTableDlg(QWidget* parent) : CModalDialog(parent) {
  setObjectName("147");
  setWindowTitle(ToQt("成績表"_sjv));
  resize(kBaseWidth, kBaseHeight);
  auto* top = new QVBoxLayout(this);
  list_ = new QTreeWidget(this);
  SetControlId(list_, 1062);
  list_->setRootIsDecorated(false);
  // The widget's own sorting would compare cells as text; OnColumnclickList sorts by the column's
  // type instead.
  list_->setSortingEnabled(false);
  // Sorting is driven by the header's sectionClicked signal, which needs clickable sections.
  list_->header()->setSectionsClickable(true);
  top->addWidget(list_, 1);
  totals_ = new QLabel(this);
  SetControlId(totals_, 1065);
  top->addWidget(totals_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QPushButton* close = AddButton(this, IDCANCEL, "閉じる(&C)"_sjv);
  close->setDefault(true);
  buttons->addWidget(close);
  top->addLayout(buttons);
  connect(close, &QPushButton::clicked, this, &CScoreTableDlg::reject);
  connect(list_->header(), &QHeaderView::sectionClicked, this, &CScoreTableDlg::OnColumnclickList);
}

void CScoreTableDlg::OnInitDialog() {
  list_->clear();
  // Kinds 1 to 3 share one record and kind 4 has its own. A missing record or another kind leaves
  // the list empty.
  if (kind >= 1 && kind <= 3 && akgRecord) InitAkg();
  if (kind == 4 && josekiRecord) InitJoseki();
  // The widths are the least; a cell the font makes wider widens its column.
  for (int column = 0; column < list_->columnCount(); ++column) {
    const int width = list_->columnWidth(column);
    list_->resizeColumnToContents(column);
    list_->setColumnWidth(column, std::max(width, list_->columnWidth(column)));
  }
}

void CScoreTableDlg::AddColumns(const std::vector<Column>& columns) {
  // Kept for sorting: CompareRows looks up the comparison type here by column index.
  columns_ = columns;
  QStringList headers;
  for (const Column& c : columns) headers << ToQt(c.header);
  list_->setColumnCount(static_cast<int>(columns.size()));
  list_->setHeaderLabels(headers);
  for (std::size_t i = 0; i < columns.size(); ++i) list_->setColumnWidth(static_cast<int>(i), columns[i].width);
  list_->headerItem()->setTextAlignment(0, Qt::AlignRight);
}

void CScoreTableDlg::AddRow(const std::vector<std::string>& cells) {
  // Constructing the item with the list as parent appends it and gives the list ownership.
  auto* item = new QTreeWidgetItem(list_);
  for (std::size_t i = 0; i < cells.size(); ++i) item->setText(static_cast<int>(i), ToQt(cells[i]));
  item->setTextAlignment(0, Qt::AlignRight);
}

void CScoreTableDlg::InitAkg() {
  // Kinds 1, 2 and 3 become indexes 0, 1 and 2 into the words and the record's rows.
  const int dojo = kind - 1;
  setWindowTitle(ToQt(std::string(kAkgWords[dojo]) + "道場通算成績"_sj));
  // Narrowed by a third, a sixth from each side.
  const QRect frame = geometry();
  // At a width of 600 the left edge moves by 100 and the width becomes 400, so the centre stays in
  // place.
  setGeometry(frame.x() + frame.width() / 6, frame.y(), frame.width() - frame.width() / 3, frame.height());
  AddColumns({{"#", 20, ScoreCompare::kInteger},
              {"段級位"_sj, 64, ScoreCompare::kText},
              {"対局"_sj, 48, ScoreCompare::kInteger},
              {"勝"_sj, 32, ScoreCompare::kInteger},
              {"負"_sj, 32, ScoreCompare::kInteger},
              {"勝率"_sj, 48, ScoreCompare::kReal}});
  int wins = 0, losses = 0;
  for (int rank = 0; rank < kAkgRankCount; ++rank) {
    const int* row = akgRecord->rows[dojo][rank];
    const int games = row[0] + row[1];
    // A rank without games shows "-----" instead of a rate. Sorting reads that as 0, so it ties
    // with a rank that has only losses.
    AddRow({std::to_string(rank + 1), kRankNames[rank], std::to_string(games), std::to_string(row[0]),
            std::to_string(row[1]), games > 0 ? Rate(row[0], games) : "-----"});
    wins += row[0];
    losses += row[1];
  }
  // The overall rate comes from the summed wins and losses; averaging the ranks' rates would weigh
  // them equally whatever their number of games.
  totals_->setText(ToQt(Format("%s道場：%7d戦中 %7d勝 %7d敗  勝率 %5.3f"_sj, kAkgWords[dojo], wins + losses, wins,
                               losses, wins + losses > 0 ? static_cast<double>(wins) / (wins + losses) : 0.0)));
}

void CScoreTableDlg::InitJoseki() {
  const JosekiDojoRecord& r = *josekiRecord;
  // The masks keep each index at 0 or 1, whatever the record holds. The side shown is the one last
  // stored for this strategy and time mode.
  const int strategy = r.strategy & 1, timeMode = r.timeMode & 1, side = r.lastSide[strategy][timeMode] & 1;
  setWindowTitle(ToQt(Format("矢倉道場成績【%s:%s:%s】"_sj, strategy ? "振飛車"_sj : "相居飛車"_sj,
                             timeMode ? "時間制限"_sj : "時間無制限"_sj, side ? "後手"_sj : "先手"_sj)));
  // The last column, the shortest time, only in the course without a time limit.
  static constexpr Column kColumns[] = {{"#", 20, ScoreCompare::kInteger},
                                        {"定跡"_sj, 280, ScoreCompare::kText},
                                        {"勝率"_sj, 84, ScoreCompare::kReal},
                                        {"最短手数"_sj, 64, ScoreCompare::kPositiveInteger},
                                        {"最短時間:秒"_sj, 80, ScoreCompare::kPositiveInteger}};
  // With a time limit the end is moved back by one, which leaves four columns.
  AddColumns(std::vector<Column>(std::begin(kColumns), std::end(kColumns) - (timeMode == 0 ? 0 : 1)));
  int wins = 0, losses = 0;
  for (int lesson = 0; lesson < kJosekiPanels; ++lesson) {
    // A lesson without a title still gets its three rows, with an empty name before the colon.
    const std::string title =
        lesson < static_cast<int>(r.lessons.titles.size()) ? r.lessons.titles[lesson] : std::string();
    for (int level = 0; level < 3; ++level) {
      const int* v = r.results[strategy][timeMode][lesson][side][level];
      const int games = v[0] + v[1];
      // Numbers run on across lessons, three to each: lesson 2 at level 1 is row 8. The rate
      // stands first in its cell because sorting reads only the leading number; two wins in three
      // games show as "0.667(  2/  3)".
      std::vector<std::string> cells = {std::to_string(lesson * 3 + level + 1),
                                        title + ":" + kLevelNames[timeMode][level],
                                        Rate(v[0], games) + Format("(%3d/%3d)", v[0], games), BestValue("%3d", v[3])};
      // Must use the same condition as the column list above, so that a row has exactly as many
      // cells as there are columns.
      if (timeMode == 0) cells.push_back(BestValue("%d", v[4]));
      AddRow(cells);
      wins += v[0];
      losses += v[1];
    }
  }
  totals_->setText(ToQt(Format("道場成績：%7d戦中 %7d勝 %7d敗  勝率 %5.3f"_sj, wins + losses, wins, losses,
                               wins + losses > 0 ? static_cast<double>(wins) / (wins + losses) : 0.0)));
}

// The row must exist: topLevelItem returns null for an index out of range, and it is dereferenced
// here.
std::string CScoreTableDlg::Cell(int row, int column) const { return FromQt(list_->topLevelItem(row)->text(column)); }

// Reads the rows in their present display order, so a sort changes the result.
std::vector<std::vector<std::string>> CScoreTableDlg::Rows() const {
  std::vector<std::vector<std::string>> rows;
  for (int row = 0; row < list_->topLevelItemCount(); ++row) {
    rows.emplace_back();
    for (int column = 0; column < list_->columnCount(); ++column) rows.back().push_back(Cell(row, column));
  }
  return rows;
}

int CScoreTableDlg::CompareRows(int column, int a, int b) const {
  return CompareScoreCells(columns_[column].compare, Cell(a, column), Cell(b, column));
}

// Takes the row out and inserts a rebuilt one, so the rows from the target up to the old place
// move down by one. Only the texts are carried over; any other item property has to be set again
// here, as the alignment is.
void CScoreTableDlg::MoveRow(int from, int to) {
  std::vector<QString> texts;
  for (int column = 0; column < list_->columnCount(); ++column)
    texts.push_back(list_->topLevelItem(from)->text(column));
  // Taking the item passes ownership to the caller, so it has to be deleted here.
  delete list_->takeTopLevelItem(from);
  auto* item = new QTreeWidgetItem;
  for (std::size_t i = 0; i < texts.size(); ++i) item->setText(static_cast<int>(i), texts[i]);
  item->setTextAlignment(0, Qt::AlignRight);
  list_->insertTopLevelItem(to, item);
}

// Finds out how the column is ordered now, then sorts the other way. The order is read from the
// rows themselves, so no sort state is kept between clicks.
void CScoreTableDlg::OnColumnclickList(int column) {
  const int rows = list_->topLevelItemCount();
  if (rows < 2 || column < 0 || column >= static_cast<int>(columns_.size())) return;
  enum Order { kAllEqual, kAscending, kDescending, kUnsorted } order = kAllEqual;
  // Compares neighbours and stops at the first contradiction. For 3, 3, 5, 4 the equal pair is
  // skipped, 3 and 5 suggest ascending, and 5 and 4 make it unsorted.
  for (int row = 0; row + 1 < rows && order != kUnsorted; ++row) {
    const int c = CompareRows(column, row, row + 1);
    if (c == 0) continue;
    const Order pair = c < 0 ? kAscending : kDescending;
    // Equal pairs at the top leave the order open: the first difference sets it.
    order = order == kAllEqual ? pair : order == pair ? order : kUnsorted;
  }
  // With equal cells throughout there is nothing to reorder.
  if (order == kAllEqual) return;
  // Only a column already descending is sorted ascending; ascending and unsorted columns both
  // become descending.
  const bool descending = order != kDescending;
  // Keeps the list from repainting after each single move.
  list_->setUpdatesEnabled(false);
  // Selection sort: 1, 3, 2 becomes 3, 1, 2 and then 3, 2, 1. Rows above the position are already
  // final.
  for (int position = 0; position < rows; ++position) {
    int best = position;
    for (int row = position + 1; row < rows; ++row) {
      const int c = CompareRows(column, row, best);
      // The strict comparison keeps the first of several equal rows, and MoveRow shifts rows
      // instead of swapping them, so rows with equal cells keep their relative order.
      if (descending ? c > 0 : c < 0) best = row;
    }
    if (best != position) MoveRow(best, position);
  }
  list_->setUpdatesEnabled(true);
}
