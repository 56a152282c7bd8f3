/*
 * Lets the user choose a blindfold level and shows the rules of the one selected. The caller sets
 * levelCount and currentLevel first; OnInitDialog limits both and fills the combo box, whose rows
 * are the level numbers from 0. A change of selection runs OnSelchangeLevel, which copies that
 * level's texts from the fixed table into the labels. accept stores the row in chosenLevel, which
 * a cancelled dialog leaves as it was.
 */
#include "view/blind_dojo_dlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"

namespace {

// One level's row. The rules stand in the order of kRuleLabels, since the dialog pairs the two by
// index.
struct LevelRules {
  const char* name;
  const char* rules[CBlindDojoDlg::kRules];
};

constexpr LevelRules kLevelRules[CBlindDojoDlg::kLevels] = {
    {"レベル１（１級）"_sj, {"存在・向き"_sj, "普通"_sj, "無制限"_sj, "－"_sj, "あり"_sj}},
    {"レベル２（初段）"_sj, {"存在・向き"_sj, "存在・向き"_sj, "無制限"_sj, "－"_sj, "あり"_sj}},
    {"レベル３（二段）"_sj, {"存在のみ"_sj, "存在のみ"_sj, "無制限"_sj, "－"_sj, "あり"_sj}},
    {"レベル４（三段）"_sj, {"利きのみ（透明）"_sj, "存在・向き"_sj, "無制限"_sj, "－"_sj, "あり"_sj}},
    {"レベル５（四段）"_sj, {"利きのみ（透明）"_sj, "利きのみ（透明）"_sj, "無制限"_sj, "－"_sj, "あり"_sj}},
    {"レベル６（五段）"_sj, {"完全透明"_sj, "完全透明"_sj, "無制限"_sj, "１０回"_sj, "あり"_sj}},
    {"レベル７（六段）"_sj, {"完全透明"_sj, "完全透明"_sj, "無制限"_sj, "０回"_sj, "あり"_sj}},
    {"レベル８（名人）"_sj, {"完全透明"_sj, "完全透明"_sj, "持10分,秒読30秒,考慮10回"_sj, "０回"_sj, "あり"_sj}},
};

constexpr const char* kRuleLabels[CBlindDojoDlg::kRules] = {"自分の駒："_sj, "相手の駒："_sj, "時間："_sj,
                                                            "反則回数："_sj, "待った・カンニング："_sj};

}  // namespace

// Neither lookup checks its arguments: level must be 0 to 7 and rule 0 to 4. Level 5 is thus the
// row named レベル６.
const char* CBlindDojoDlg::LevelName(int level) { return kLevelRules[level].name; }
const char* CBlindDojoDlg::RuleText(int level, int rule) { return kLevelRules[level].rules[rule]; }

CBlindDojoDlg::CBlindDojoDlg(QWidget* parent) : CModalDialog(parent) {
  setObjectName("146");
  setWindowTitle(ToQt("目隠し道場"_sjv));
  auto* top = new QVBoxLayout(this);
  auto* levelRow = new QHBoxLayout;
  levelRow->addWidget(new QLabel(ToQt("レベル："_sjv), this));
  level_ = new QComboBox(this);
  SetControlId(level_, 1066);
  levelRow->addWidget(level_, 1);
  top->addLayout(levelRow);

  auto* group = new QGroupBox(ToQt("ルール"_sjv), this);
  auto* grid = new QGridLayout(group);
  for (int i = 0; i < kRules; ++i) {
    grid->addWidget(new QLabel(ToQt(kRuleLabels[i]), group), i, 0);
    rules_[i] = new QLabel(group);
    // The rule labels get the ids 1061 to 1065 in table order.
    SetControlId(rules_[i], 1061 + i);
    grid->addWidget(rules_[i], i, 1);
  }
  top->addWidget(group);
  auto* note = new QLabel(ToQt("※ 待った・カンニングなしで勝つと、選択可能なレベルが上がります（最大８）。"_sjv), this);
  note->setWordWrap(true);
  top->addWidget(note);

  AddClosingButtons(this, top, "対局開始"_sjv);
  connect(level_, &QComboBox::currentIndexChanged, this, &CBlindDojoDlg::OnSelchangeLevel);
}

void CBlindDojoDlg::OnInitDialog() {
  // Clearing and refilling the box would emit currentIndexChanged for half-built lists, so its
  // signals are held back until the selection is final.
  level_->blockSignals(true);
  level_->clear();
  // At least one level is offered even for a count of 0, which also keeps the upper limit count -
  // 1 below from going negative. With levelCount 3 and currentLevel 5, three rows are added and
  // row 2 is selected.
  const int count = std::clamp(levelCount, 1, kLevels);
  for (int i = 0; i < count; ++i) level_->addItem(ToQt(LevelName(i)));
  level_->setCurrentIndex(std::clamp(currentLevel, 0, count - 1));
  level_->blockSignals(false);
  // Called by hand because the signal was blocked; without it the rule labels would stay empty
  // until the user changed the level.
  OnSelchangeLevel(level_->currentIndex());
}

void CBlindDojoDlg::OnSelchangeLevel(int selection) {
  // A combo box reports -1 when nothing is selected, which must not reach the table.
  if (selection < 0 || selection >= level_->count()) return;
  for (int i = 0; i < kRules; ++i) rules_[i]->setText(ToQt(RuleText(selection, i)));
}

void CBlindDojoDlg::accept() {
  // The row is stored before done() ends the dialog, so the caller can read it as soon as it sees
  // IDOK.
  chosenLevel = level_->currentIndex();
  done(IDOK);
}
