/*
 * Shows and edits the computer settings: two helpers, the measured speed, the memory size and the
 * impasse rule. Fill loads the controls and sets the memory limits from the values it is given,
 * Check tests both number edits, and Store then copies everything back. Measure changes only the
 * speed edit, so a new speed reaches the settings through Store.
 */
#include "view/option_page_computer.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QPushButton>
#include <cstdio>

#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"

namespace {

// Fill's range text spells this 8 out itself, so the two must change together.
constexpr int kSmallestHeap = 8;  // MB

}  // namespace

COptionPageComputer::COptionPageComputer(OptionSheetHost& host, QWidget* parent) : COptionPage(parent), host_(host) {
  sakiyomi_ = MakeCheck(1140, "先読み機能"_sj, this);
  kansou_ = MakeCheck(1077, "感想機能"_sj, this);
  machineSpeed_ = new IntegerEdit(1162, this);
  // Read-only stops typing but not setText, which is how Fill and Measure still change the number.
  machineSpeed_->setReadOnly(true);
  auto* measure = new QPushButton(ToQt("再測定"_sj), this);
  measure->setObjectName(ControlName(1159));
  connect(measure, &QPushButton::clicked, this, [this] { Measure(); });
  heapSize_ = new IntegerEdit(1037, this);
  heapRange_ = MakeLabel("", this, 1038);
  jishogi24_ = new QRadioButton(ToQt("２４点法"_sj), this);
  jishogi24_->setObjectName(ControlName(1033));
  jishogi27_ = new QRadioButton(ToQt("２７点法"_sj), this);
  jishogi27_->setObjectName(ControlName(1033) + "_1");  // the group's second button
  auto* jishogi = new QButtonGroup(this);
  jishogi->addButton(jishogi24_);
  jishogi->addButton(jishogi27_);

  auto* grid = new QGridLayout(this);
  grid->addWidget(sakiyomi_, 0, 0, 1, 2);
  grid->addWidget(kansou_, 1, 0, 1, 2);
  grid->addWidget(MakeLabel("コンピュータ速度："_sj, this), 2, 0);
  grid->addWidget(machineSpeed_, 2, 1);
  grid->addWidget(measure, 2, 2);
  grid->addWidget(MakeLabel("詰将棋に使うメモリ："_sj, this), 3, 0);
  grid->addWidget(heapSize_, 3, 1);
  grid->addWidget(heapRange_, 3, 2);
  grid->addWidget(MakeLabel("持将棋："_sj, this), 4, 0);
  grid->addWidget(jishogi24_, 4, 1);
  grid->addWidget(jishogi27_, 4, 2);
  grid->setRowStretch(5, 1);
  grid->setColumnStretch(3, 1);
}

void COptionPageComputer::Fill(const OptionsSheetValues& values) {
  SetChecked(sakiyomi_, values.sakiyomi);
  SetChecked(kansou_, values.kansou);
  machineSpeed_->SetValue(values.machineSpeed);
  heapSize_->SetValue(values.ktsumeHeapSize);
  // The upper limit comes with the values, so until Fill has run the edit has no range and Check
  // accepts any int.
  heapSize_->SetRange(kSmallestHeap, values.largestHeapSize);
  char range[64];
  std::snprintf(range, sizeof range, "( 8 ～ %d MB )"_sj, values.largestHeapSize);
  heapRange_->setText(ToQt(range));
  (values.jishogiType == 0 ? jishogi24_ : jishogi27_)->setChecked(true);
}

void COptionPageComputer::Store(OptionsSheetValues& values) const {
  values.sakiyomi = CheckedValue(sakiyomi_);
  values.kansou = CheckedValue(kansou_);
  values.machineSpeed = machineSpeed_->Value();
  values.ktsumeHeapSize = heapSize_->Value();
  // Fill selects the second button for any type but 0, so such a type is stored as 1.
  values.jishogiType = jishogi24_->isChecked() ? 0 : 1;
}

// && stops at the first refusal: the user sees one message, and the focus stays on the edit it is
// about.
bool COptionPageComputer::Check() { return machineSpeed_->Check(host_) && heapSize_->Check(host_); }

// Without a result the edit keeps the speed it showed.
void COptionPageComputer::Measure() {
  if (const std::optional<int> speed = host_.MeasureMachineSpeed()) machineSpeed_->SetValue(*speed);
}
