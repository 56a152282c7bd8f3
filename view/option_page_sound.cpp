/*
 * Edits the sound flags and the choice of voice. The Flag values index the table of boxes, the
 * flags_ array and the settings' soundFlags alike, so one loop each creates, fills and stores
 * them. UpdateEnabling greys out boxes that depend on others, after Fill and after each click.
 * Greying out leaves a box's check mark alone, so Store still writes it.
 */
#include "view/option_page_sound.h"

#include <QGridLayout>
#include <QLabel>

#include "platform/sj_literal.h"
#include "view/option_controls.h"

namespace {

// The order is that of the stored flags, so a new entry must not shift the others. kFlagCount has
// to match the length of flags_.
enum Flag { kUse, kReadAloud, kWaitVoice, kReplayVoice, kByoyomi, kClick, kGreetings, kFlagCount };

struct FlagBox {
  int id;
  const char* text;
};
// In the order of the sound flags.
constexpr FlagBox kFlagBoxes[kFlagCount] = {
    {1051, "音声を使用"_sj},
    {1052, "読み上げ"_sj},
    {1055, "読み上げ終了を待つ"_sj},
    {1062, "棋譜再生時読み上げ"_sj},
    {1054, "秒読み"_sj},
    {1040, "駒音"_sj},
    {1053, "挨拶"_sj},
};

}  // namespace

COptionPageSound::COptionPageSound(bool soundAvailable, QWidget* parent)
    : COptionPage(parent), soundAvailable_(soundAvailable) {
  for (int i = 0; i < kFlagCount; ++i) {
    flags_[i] = MakeCheck(kFlagBoxes[i].id, kFlagBoxes[i].text, this);
    // clicked comes from the user's action and not from setChecked, so filling the boxes does not
    // run the rule for each one.
    connect(flags_[i], &QCheckBox::clicked, this, [this] { UpdateEnabling(); });
  }
  voice_ = MakeCombo(1047, {"読上甲"_sj, "読上乙"_sj}, this);

  auto* grid = new QGridLayout(this);
  grid->addWidget(flags_[kUse], 0, 0, 1, 2);
  grid->addWidget(flags_[kReadAloud], 1, 0);
  grid->addWidget(flags_[kWaitVoice], 1, 1);
  grid->addWidget(flags_[kReplayVoice], 2, 0);
  grid->addWidget(flags_[kByoyomi], 3, 0);
  grid->addWidget(flags_[kClick], 4, 0);
  grid->addWidget(flags_[kGreetings], 5, 0);
  grid->addWidget(MakeLabel("棋譜・秒読み・挨拶の音声："_sj, this), 6, 0);
  grid->addWidget(voice_, 6, 1);
  grid->setRowStretch(7, 1);
  grid->setColumnStretch(2, 1);
}

void COptionPageSound::Fill(const OptionsSheetValues& values) {
  for (int i = 0; i < kFlagCount; ++i) SetChecked(flags_[i], values.soundFlags[i]);
  voice_->setCurrentIndex(values.byoYomiType);
  UpdateEnabling();
}

void COptionPageSound::Store(OptionsSheetValues& values) const {
  for (int i = 0; i < kFlagCount; ++i) values.soundFlags[i] = CheckedValue(flags_[i]);
  values.byoYomiType = ComboValue(voice_, values.byoYomiType);
}

void COptionPageSound::UpdateEnabling() {
  if (!soundAvailable_) {
    for (QCheckBox* box : flags_) box->setEnabled(false);
    voice_->setEnabled(false);
    return;
  }
  const bool use = flags_[kUse]->isChecked();
  for (int i = kReadAloud; i < kFlagCount; ++i) flags_[i]->setEnabled(use);
  // Has to follow the loop, which enables this box along with the rest. With sound on and reading
  // aloud off, the loop turns it on and this line turns it off again.
  flags_[kWaitVoice]->setEnabled(use && flags_[kReadAloud]->isChecked());
  voice_->setEnabled(flags_[kByoyomi]->isChecked());
}
