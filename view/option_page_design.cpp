/*
 * Offers the piece sets and backgrounds by name and edits the font size. The constructor copies
 * the names from the design in their order, so a combo index is the very number that Fill takes
 * from the settings and Store puts back. Sorting or filtering a list would break that match.
 */
#include "view/option_page_design.h"

#include <QGridLayout>

#include "platform/sj_literal.h"

COptionPageDesign::COptionPageDesign(const BoardDesign& design, OptionSheetHost& host, QWidget* parent)
    : COptionPage(parent), host_(host) {
  std::vector<std::string> komaNames, backgroundNames;
  for (const SjString& name : design.komaList.names) komaNames.emplace_back(name.Text());
  for (const DesignBackground& b : design.backgrounds.backgrounds) backgroundNames.emplace_back(b.name.Text());
  koma_ = MakeCombo(1139, komaNames, this);
  background_ = MakeCombo(1058, backgroundNames, this);
  fontPoint_ = new IntegerEdit(1027, this);
  fontPoint_->SetRange(kSmallestFont, kLargestFont);

  auto* grid = new QGridLayout(this);
  grid->addWidget(MakeLabel("駒："_sj, this), 0, 0);
  grid->addWidget(koma_, 0, 1);
  grid->addWidget(MakeLabel("背景："_sj, this), 1, 0);
  grid->addWidget(background_, 1, 1);
  grid->addWidget(MakeLabel("フォントサイズ："_sj, this), 2, 0);
  grid->addWidget(fontPoint_, 2, 1);
  grid->setRowStretch(3, 1);
  grid->setColumnStretch(2, 1);
}

void COptionPageDesign::Fill(const OptionsSheetValues& values) {
  koma_->setCurrentIndex(values.komaType);
  background_->setCurrentIndex(values.designNo);
  fontPoint_->SetValue(values.fontPoint);
}

void COptionPageDesign::Store(OptionsSheetValues& values) const {
  // The old value is passed in as the fallback, so Store needs values that still hold the settings
  // Fill was given; an index with no entry then survives.
  values.komaType = ComboValue(koma_, values.komaType);
  values.designNo = ComboValue(background_, values.designNo);
  values.fontPoint = fontPoint_->Value();
}
