/*
 * Edits the hint level, the board helpers, the replay pause and the animation settings. Fill sets
 * the controls and remembers where the two sliders came to rest; Store compares against those
 * positions to tell whether a slider was moved. Each slider movement goes through UpdateLabels,
 * which rewrites the texts beside both bars. Check is not overridden, as no control here can hold
 * an invalid entry.
 */
#include "view/option_page_other.h"

#include <QGridLayout>
#include <algorithm>
#include <cstdio>

#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "view/option_controls.h"

namespace {

// Indexed by the animation slider's position, fastest first.
constexpr const char* kAnimationWords[] = {"激速"_sj,   "高速"_sj, "やや速"_sj, "中速"_sj,
                                           "やや遅"_sj, "低速"_sj, "激遅"_sj};
constexpr int kLastKifuPosition = 10;
// Must stay the last index of kAnimationWords, since UpdateLabels reads the array at the slider's
// position without a check of its own.
constexpr int kLastAnimationPosition = 6;

QSlider* MakeTrackBar(int id, int last, QWidget* parent) {
  auto* bar = new QSlider(Qt::Horizontal, parent);
  bar->setObjectName(ControlName(id));
  bar->setRange(0, last);
  // Qt's default page step is 10, which would cross the whole replay bar in one Page Up.
  bar->setPageStep(1);
  bar->setTickPosition(QSlider::TicksBelow);
  return bar;
}

// The pause between moves of a replay at a position, in tenths of seconds.
QString ReplayPause(int position) {
  char text[32];
  // Each position adds two tenths of a second. Position 7 gives 14 tenths, split by / and % into
  // "1.4"; position 10 gives "2.0".
  std::snprintf(text, sizeof text, "%2d.%1d 秒/ｺﾏ"_sj, 2 * position / 10, 2 * position % 10);
  return ToQt(text);
}

}  // namespace

COptionPageOther::COptionPageOther(QWidget* parent) : COptionPage(parent) {
  hintLevel_ = MakeCombo(1083, {"短慮"_sj, "普通"_sj, "熟慮"_sj}, this);
  showRange_ = MakeCheck(1122, "駒を動かせる場所を表示"_sj, this);
  tellOute_ = MakeCheck(1084, "王手を告げる"_sj, this);
  kifuSpeed_ = MakeTrackBar(1059, kLastKifuPosition, this);
  kifuSpeedLabel_ = MakeLabel("", this, 1069);
  animationSpeed_ = MakeTrackBar(1034, kLastAnimationPosition, this);
  animationSpeedLabel_ = MakeLabel("", this, 1070);
  animGame_ = MakeCheck(1040, "対局中"_sj, this);
  animPlay_ = MakeCheck(1041, "再生中"_sj, this);
  animEdit_ = MakeCheck(1042, "棋譜編集中"_sj, this);
  // Wide enough for every text, so that the bars keep their length.
  kifuSpeedLabel_->setMinimumWidth(fontMetrics().horizontalAdvance(ReplayPause(kLastKifuPosition)));
  int wordWidth = 0;
  // Takes the widest word in the page's font, since the longest text need not belong to the last
  // position.
  for (const char* word : kAnimationWords) wordWidth = std::max(wordWidth, fontMetrics().horizontalAdvance(ToQt(word)));
  animationSpeedLabel_->setMinimumWidth(wordWidth);
  for (QSlider* bar : {kifuSpeed_, animationSpeed_}) {
    connect(bar, &QSlider::valueChanged, this, [this] { UpdateLabels(); });
  }

  auto* grid = new QGridLayout(this);
  grid->addWidget(MakeLabel("ヒントのレベル："_sj, this), 0, 0);
  grid->addWidget(hintLevel_, 0, 1, 1, 3);
  grid->addWidget(showRange_, 1, 0, 1, 5);
  grid->addWidget(tellOute_, 2, 0, 1, 5);
  grid->addWidget(MakeLabel("棋譜再生速度："_sj, this), 3, 0);
  grid->addWidget(MakeLabel("速"_sj, this), 3, 1);
  grid->addWidget(kifuSpeed_, 3, 2);
  grid->addWidget(MakeLabel("遅"_sj, this), 3, 3);
  grid->addWidget(kifuSpeedLabel_, 3, 4);
  grid->addWidget(MakeLabel("アニメーション："_sj, this), 4, 0);
  grid->addWidget(MakeLabel("速"_sj, this, 1035), 4, 1);
  grid->addWidget(animationSpeed_, 4, 2);
  grid->addWidget(MakeLabel("遅"_sj, this, 1036), 4, 3);
  grid->addWidget(animationSpeedLabel_, 4, 4);
  auto* flags = new QHBoxLayout;
  flags->addWidget(animGame_);
  flags->addWidget(animPlay_);
  flags->addWidget(animEdit_);
  flags->addStretch(1);
  grid->addLayout(flags, 5, 1, 1, 4);
  grid->setRowStretch(6, 1);
  grid->setColumnStretch(2, 1);
}

void COptionPageOther::Fill(const OptionsSheetValues& values) {
  hintLevel_->setCurrentIndex(values.hintLevel);
  SetChecked(showRange_, values.showRange);
  SetChecked(tellOute_, values.tellOute);
  kifuSpeed_->setValue(values.kifuSpeed);
  animationSpeed_->setValue(values.animationSpeed);
  // Read back from the slider rather than from values, because setValue clamps to the range. A
  // stored 15 rests at 10, and 10 is what Store must compare with.
  filledKifuSpeed_ = kifuSpeed_->value();
  filledAnimationSpeed_ = animationSpeed_->value();
  SetChecked(animGame_, values.animGame);
  SetChecked(animPlay_, values.animPlay);
  SetChecked(animEdit_, values.animEdit);
  // The sliders signal only a change. A stored 0 on a fresh slider changes nothing, so the labels
  // would stay empty without this call.
  UpdateLabels();
}

void COptionPageOther::Store(OptionsSheetValues& values) const {
  values.hintLevel = ComboValue(hintLevel_, values.hintLevel);
  values.showRange = CheckedValue(showRange_);
  values.tellOute = CheckedValue(tellOute_);
  // A bar the user left alone keeps the position it was given, also one
  // beyond its end.
  if (kifuSpeed_->value() != filledKifuSpeed_) values.kifuSpeed = kifuSpeed_->value();
  // With a stored 9 the slider rests at 6 and 9 is kept while it stays there. Moving it to 4
  // stores 4; moving it away and back to 6 counts as untouched.
  if (animationSpeed_->value() != filledAnimationSpeed_) values.animationSpeed = animationSpeed_->value();
  values.animGame = CheckedValue(animGame_);
  values.animPlay = CheckedValue(animPlay_);
  values.animEdit = CheckedValue(animEdit_);
}

void COptionPageOther::UpdateLabels() {
  kifuSpeedLabel_->setText(ReplayPause(kifuSpeed_->value()));
  animationSpeedLabel_->setText(ToQt(kAnimationWords[animationSpeed_->value()]));
}
