/*
 * Lets the user choose a lesson on the board and hands it back in panel and chosenLevel. The
 * caller fills the public fields first; OnInitDialog copies them to the controls and the board,
 * and StartPanel reads the controls back before closing with IDOK. The dialog and the board look
 * at the same record, so a change of side or a reset updates the data first and has the board
 * reload afterwards. The record's strategy and timeMode, cut to 0 or 1, select the table of panel
 * states in use.
 */
#include "view/joseki_dojo_dlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "view/joseki_panel_static.h"
#include "view/level_select_dlg.h"
#include "view/score_table_dlg.h"

namespace {

// Indexed by time mode, then by panel state 0 to 3: what is to be played next, or 制覇 when nothing
// is left. Time mode 1 with state 1 shows 20秒.
constexpr const char* kNextLevels[2][4] = {{"初級"_sj, "中級"_sj, "上級"_sj, "制覇"_sj},
                                           {"30秒"_sj, "20秒"_sj, "10秒"_sj, "制覇"_sj}};
constexpr const char* kNoLesson = "選択されていません"_sj;

}  // namespace

CJosekiDojoDlg::CJosekiDojoDlg(QWidget* parent, std::string installFolder, DisplayMode display) : CModalDialog(parent) {
  setObjectName("173");
  auto* top = new QHBoxLayout(this);
  auto* controls = new QVBoxLayout;
  auto* info = new QGridLayout;
  info->addWidget(new QLabel(ToQt("定跡："_sjv), this), 0, 0);
  title_ = new QLabel(ToQt(kNoLesson), this);
  SetControlId(title_, 1007);
  title_->setWordWrap(true);
  title_->setMinimumWidth(150);
  info->addWidget(title_, 0, 1);
  info->addWidget(new QLabel(ToQt("レベル："_sjv), this), 1, 0);
  nextLevel_ = new QLabel(this);
  SetControlId(nextLevel_, 1103);
  info->addWidget(nextLevel_, 1, 1);
  info->addWidget(new QLabel(ToQt("達成率："_sjv), this), 2, 0);
  progress_ = new QLabel(this);
  SetControlId(progress_, 1008);
  info->addWidget(progress_, 2, 1);
  controls->addLayout(info);

  auto* sideRow = new QHBoxLayout;
  sideRow->addWidget(new QLabel(ToQt("手番："_sjv), this));
  auto* sideGroup = new QButtonGroup(this);
  const char* sideNames[2] = {"先手"_sj, "後手"_sj};
  for (int i = 0; i < 2; ++i) {
    sides_[i] = new QRadioButton(ToQt(sideNames[i]), this);
    SetControlId(sides_[i], 1067 + i);
    sideGroup->addButton(sides_[i], i);
    sideRow->addWidget(sides_[i]);
  }
  controls->addLayout(sideRow);
  replay_ = new QCheckBox(ToQt("開始時に棋譜再生"_sjv), this);
  SetControlId(replay_, 1100);
  controls->addWidget(replay_);
  levelChoice_ = new QCheckBox(ToQt("選択レベルで対戦"_sjv), this);
  SetControlId(levelChoice_, 1036);
  controls->addWidget(levelChoice_);
  controls->addStretch();
  QPushButton* reset = AddButton(this, 4, "やり直し"_sjv);
  QPushButton* scores = AddButton(this, 3, "成績(&S)"_sjv);
  QPushButton* quit = AddButton(this, IDCANCEL, "終了(Q)"_sjv);
  for (QPushButton* b : {reset, scores, quit}) controls->addWidget(b);
  top->addLayout(controls);

  board_ = new CJosekiPanelStatic(this, std::move(installFolder), display);
  SetControlId(board_, 1010);
  board_->setFixedSize(kBoardWidth, kBoardHeight);
  top->addWidget(board_, 0, Qt::AlignTop | Qt::AlignRight);
  top->setContentsMargins(8, 0, 0, 8);
  controls->setContentsMargins(0, 8, 0, 0);
  // Without tracking, moves arrive only while a button is held, and mouseMoveEvent would miss
  // plain hovering.
  setMouseTracking(true);

  board_->onChosen = [this] { StartPanel(); };
  board_->onHover = [this](int p) { OnHover(p); };
  connect(reset, &QPushButton::clicked, this, &CJosekiDojoDlg::OnReset);
  connect(scores, &QPushButton::clicked, this, &CJosekiDojoDlg::OnScores);
  connect(quit, &QPushButton::clicked, this, &CJosekiDojoDlg::reject);
  // idClicked comes only from the user's clicks, so the setChecked in OnInitDialog does not run
  // OnSideChanged.
  connect(sideGroup, &QButtonGroup::idClicked, this, &CJosekiDojoDlg::OnSideChanged);
}

// A reference into the record itself: OnReset writes through it. It does not test for a null
// record, so callers must do that first.
int (&CJosekiDojoDlg::States())[kJosekiPanels][kJosekiSides] {
  return record->panelState[record->strategy & 1][record->timeMode & 1];
}

void CJosekiDojoDlg::OnInitDialog() {
  setWindowTitle(ToQt(caption));
  // Kept to 0 or 1 because it indexes sides_ and the record's tables.
  side &= 1;
  sides_[side]->setChecked(true);
  replay_->setChecked(replayAtStart);
  levelChoice_->setChecked(levelChoice);
  board_->SetRecord(record);
  board_->SetSide(side);
  adjustSize();
  CentreOverFrame(this);
  // The record and side must be set before this, since the picture's file name is built from them.
  if (record && !board_->ReloadImage()) {
    MessageBoxRequest notice;
    notice.text = "背景画像を読み込めません。bitmaps フォルダ以下か、設定ファイルが壊れている可能性があります。"_sj;
    notice.icon = MessageIcon::kExclamation;
    Ask(notice);
  }
  ShowProgress();
}

// The percentage is rounded down: a state sum of 7 gives 7 * 25 / 12 = 14. Without a record it is
// 0.
void CJosekiDojoDlg::ShowProgress() {
  int sum = 0;
  if (record) {
    for (int p = 0; p < kJosekiPanels; ++p) sum += States()[p][side];
  }
  char text[16];
  std::snprintf(text, sizeof text, "%3d %%", ProgressPercent(sum));
  progress_->setText(QString::fromLatin1(text));
}

void CJosekiDojoDlg::ReadControls() {
  replayAtStart = replay_->isChecked();
  levelChoice = levelChoice_->isChecked();
  side = sides_[1]->isChecked() ? 1 : 0;
}

// A refusal or a cancelled level choice returns with the dialog still open; panel may be set by
// then, so it counts only after IDOK.
void CJosekiDojoDlg::StartPanel() {
  ReadControls();
  panel = board_->ChosenPanel();
  if (!record || panel < 0) return;
  const int state = States()[panel][side];
  const bool timed = (record->timeMode & 1) == 1;
  int level = state;
  // The level is asked for in time mode 1 at any state, otherwise only once the panel is opened.
  // An untimed panel in state 1 offers levels up to 1, a timed one in state 0 offers up to 2 with
  // 0 preselected.
  if (levelChoice && (timed || state != 0)) {
    CLevelSelectDlg choice(this);
    choice.mode = timed ? 1 : 0;
    choice.highestLevel = timed ? 2 : std::min(state, 2);
    choice.chosenLevel = std::min(state, 2);
    if (Run(choice) != IDOK) return;
    level = choice.chosenLevel;
  } else if (levelChoice) {
    level = 0;
  }
  // A mastered panel has state 3 but the highest level is 2, so it is played again at 2.
  chosenLevel = std::clamp(level, 0, 2);
  done(IDOK);
}

void CJosekiDojoDlg::OnHover(int p) {
  if (p < 0) {
    title_->setText(ToQt(kNoLesson));
    nextLevel_->clear();
    // Forgetting the panel makes the texts get filled in again when the mouse returns to the same
    // one.
    hoveredPanel = -1;
    return;
  }
  if (p == hoveredPanel || !record) return;
  hoveredPanel = p;
  const auto& titles = record->lessons.titles;
  // The title list may be shorter than the board; a panel beyond its end gets an empty title.
  title_->setText(p < static_cast<int>(titles.size()) ? ToQt(titles[p]) : QString());
  nextLevel_->setText(ToQt(kNextLevels[record->timeMode & 1][std::clamp(States()[p][side], 0, 3)]));
}

void CJosekiDojoDlg::mouseMoveEvent(QMouseEvent* event) {
  // Over the dialog itself, never over the board: the board reports its own.
  OnHover(-1);
  CModalDialog::mouseMoveEvent(event);
}

// side has to change before ShowProgress, which sums the states of that side, and the board needs
// it before ReloadImage picks the picture.
void CJosekiDojoDlg::OnSideChanged(int newSide) {
  if (!record || newSide == side) return;
  side = newSide & 1;
  record->lastSide[record->strategy & 1][record->timeMode & 1] = side;
  board_->SetSide(side);
  ShowProgress();
  board_->ReloadImage();
}

void CJosekiDojoDlg::OnReset() {
  if (!record) return;
  MessageBoxRequest question;
  question.text = "全てのパネルは伏せられ、スコアはクリアされます。\n本当によろしいですか？"_sj;
  question.buttons = MessageButtons::kYesNo;
  question.icon = MessageIcon::kExclamation;
  if (Ask(question) != IDYES) return;
  // Only the current side in the current strategy and time mode is cleared; the other tables keep
  // their states and results.
  auto& results = record->results[record->strategy & 1][record->timeMode & 1];
  for (int p = 0; p < kJosekiPanels; ++p) {
    States()[p][side] = 0;
    for (auto& slot : results[p][side]) std::fill(std::begin(slot), std::end(slot), 0);
  }
  // A reload rather than a plain redraw: if all panels were mastered, the board now needs the 'a'
  // picture instead of the 'b' one.
  board_->ReloadImage();
  ShowProgress();
}

void CJosekiDojoDlg::OnScores() {
  CScoreTableDlg table(this);
  table.kind = 4;
  table.josekiRecord = record;
  Run(table);
}
