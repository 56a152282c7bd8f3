/*
 * Asks how a mate search over the moves of a record is to run. The public fields serve as input
 * and output: OnInitDialog copies them into the controls, and accept checks the entries and writes
 * the fields back just before closing with IDOK. A refused entry keeps the dialog open with the
 * fields unchanged.
 */
#include "view/kifu_analysis_dlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/record_dialog_rules.h"
#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "view/option_controls.h"

namespace {

constexpr int kMinSeconds = 1;
constexpr int kMaxSeconds = 65535;
constexpr int kNumberWidth = 72;

QRadioButton* Radio(int id, std::string_view text, QWidget* parent) {
  auto* radio = new QRadioButton(ToQt(text), parent);
  SetControlId(radio, id);
  return radio;
}

}  // namespace

CKifuAnalysisDlg::CKifuAnalysisDlg(QWidget* parent) : CModalDialog(parent) {
  setWindowTitle(ToQt("棋譜解析"_sjv));
  setObjectName("135");
  auto* top = new QVBoxLayout(this);
  top->addWidget(new QLabel(ToQt("指定範囲内の双方の玉の詰みを検索します"_sjv), this));
  mateInComments_ = MakeCheck(1012, "詰みの有無をコメントに取り込む"_sj, this);
  mateMoves_ = MakeCheck(1013, "詰み手順を棋譜に取り込む"_sj, this);
  top->addWidget(mateInComments_);
  top->addWidget(mateMoves_);

  auto* time = new QHBoxLayout;
  seconds_ = new IntegerEdit(1011, this);
  seconds_->SetRange(kMinSeconds, kMaxSeconds);
  time->addWidget(new QLabel(ToQt("1手あたり思考時間："_sjv), this));
  time->addWidget(seconds_);
  time->addWidget(new QLabel(ToQt("秒"_sjv), this));
  time->addStretch();
  top->addLayout(time);

  auto* range = new QGridLayout;
  all_ = Radio(1007, "全て(&A)"_sjv, this);
  // This button has no text of its own; the number fields in its row serve as its label.
  range_ = Radio(1008, "", this);
  auto* group = new QButtonGroup(this);
  group->addButton(all_);
  group->addButton(range_);
  firstPly_ = new IntegerEdit(1009, this);
  lastPly_ = new IntegerEdit(1010, this);
  for (IntegerEdit* edit : {seconds_, firstPly_, lastPly_}) edit->setMaximumWidth(kNumberWidth);
  range->addWidget(new QLabel(ToQt("範囲："_sjv), this), 0, 0);
  range->addWidget(all_, 0, 1);
  range->addWidget(range_, 1, 1);
  range->addWidget(firstPly_, 1, 2);
  range->addWidget(new QLabel(ToQt("手目から"_sjv), this), 1, 3);
  range->addWidget(lastPly_, 1, 4);
  range->addWidget(new QLabel(ToQt("手目まで"_sjv), this), 1, 5);
  // The empty last column takes the spare width, which keeps the fields together at the left.
  range->setColumnStretch(6, 1);
  top->addLayout(range);

  AddClosingButtons(this, top, "解析開始"_sjv);
  connect(all_, &QRadioButton::toggled, this, &CKifuAnalysisDlg::ApplyRangeRule);
  connect(range_, &QRadioButton::toggled, this, &CKifuAnalysisDlg::ApplyRangeRule);
}

void CKifuAnalysisDlg::OnInitDialog() {
  mateInComments_->setChecked(mateInComments);
  mateMoves_->setChecked(mateMoves);
  seconds_->SetValue(seconds);
  // A rangeChoice other than 0 or 1 checks neither button, and accept then passes on -1 as the
  // choice.
  all_->setChecked(rangeChoice == 0);
  range_->setChecked(rangeChoice == 1);
  firstPly_->SetValue(firstPly);
  lastPly_->SetValue(lastPly);
  // Needed when neither button gets checked: no toggled signal comes then, and the ply fields
  // would stay enabled.
  ApplyRangeRule();
  CentreOverFrame(this);
}

void CKifuAnalysisDlg::ApplyRangeRule() {
  firstPly_->setEnabled(range_->isChecked());
  lastPly_->setEnabled(range_->isChecked());
}

// Check gets Ask as its way to show a message. On failure `value` is left as it was.
bool CKifuAnalysisDlg::ReadNumber(IntegerEdit* edit, int& value) {
  if (!edit->Check([this](const MessageBoxRequest& request) { Ask(request); })) return false;
  value = edit->Value();
  return true;
}

void CKifuAnalysisDlg::accept() {
  int secondsRead = 0, first = 0, last = 0;
  // The numbers go to locals first, and the first one refused ends the attempt without checking
  // the rest.
  if (!ReadNumber(seconds_, secondsRead) || !ReadNumber(firstPly_, first) || !ReadNumber(lastPly_, last)) return;
  const int choice = all_->isChecked() ? 0 : range_->isChecked() ? 1 : -1;
  // An empty optional means that the range is accepted; otherwise it holds the message to show.
  if (std::optional<std::string> refusal = AnalysisRangeRefusal(choice, first, last, moves)) {
    Ask({*refusal, "", MessageButtons::kOk, MessageIcon::kExclamation});
    return;
  }
  // From here on nothing can be refused, so the fields change all together or not at all.
  mateInComments = mateInComments_->isChecked();
  mateMoves = mateMoves_->isChecked();
  seconds = secondsRead;
  rangeChoice = choice;
  firstPly = first;
  lastPly = last;
  done(IDOK);
}
