/*
 * Lets the user set up a normal game: the players, the level, time limits, the starting position
 * and the computer's strategy, in a simple or a detailed layout. The constructor builds the
 * controls, connects them to the Apply...Rule methods and only then calls Load, which fills them
 * from values_. Those methods enable each control according to the others and to detailed_.
 * accept() reads everything into a copy, checks it, and writes values_ back only when all checks
 * pass. List choices are stored as indices, so the order of the entries is part of the data.
 */
#include "view/normal_game_dlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <initializer_list>

#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"

using namespace normal_game;

namespace {

template <class W>
W* Named(W* widget, int id) {
  widget->setObjectName(QString::number(id));
  return widget;
}

QComboBox* Combo(int id, std::initializer_list<const char*> items) {
  auto* combo = Named(new QComboBox, id);
  for (const char* item : items) combo->addItem(ToQt(item));
  return combo;
}

QLabel* Label(const char* text, int id = -1) {
  auto* label = new QLabel(ToQt(text));
  if (id >= 0) Named(label, id);
  return label;
}

// Index 1 is the computer; AnyComputer tests for it.
QComboBox* PlayerCombo(int id) { return Combo(id, {"人"_sj, "コンピュータ"_sj}); }

// The stored value is the index, not the seconds: there is no 50-second entry, so 60 seconds is
// index 5.
QComboBox* ByoyomiCombo(int id) {
  return Combo(id, {"なし"_sj, "１０秒"_sj, "２０秒"_sj, "３０秒"_sj, "４０秒"_sj, "６０秒"_sj});
}

QComboBox* ExtensionCombo(int id) {
  return Combo(id, {"なし"_sj, "１回"_sj, "２回"_sj, "３回"_sj, "４回"_sj, "５回"_sj, "６回"_sj, "７回"_sj, "８回"_sj,
                    "９回"_sj, "１０回"_sj});
}

// An index past the end clears the selection instead of picking an entry, as 7 does in a list of
// six. A negative index is passed on and clears it too. accept() then reads back -1.
void Select(QComboBox* combo, int index) { combo->setCurrentIndex(index < combo->count() ? index : -1); }

QString TimeMessage(int side) {
  const char* rules =
      "持時間と秒読みのどちらかは必ず０より大きくしてください。\nまた、考慮時間を設定する場合は秒読みも設定してください。"_sj;
  return ToQt(side == 0 ? "先手・下手の時間設定が正しくありません。"_sj
                        : "後手・上手の時間設定が正しくありません。"_sj) +
         "\n" + ToQt(rules);
}

}  // namespace

CNormalGameDlg::CNormalGameDlg(NormalGameValues& values, QWidget* parent) : QDialog(parent), values_(values) {
  setWindowTitle(ToQt("通常対局"_sj));
  showMessage = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
  players_[0] = PlayerCombo(1001);
  players_[1] = PlayerCombo(1002);
  level_ = Combo(1003, {"よちよち"_sj, "ビギナー"_sj, "初級"_sj, "中級"_sj, "上級"_sj, "マスター"_sj});
  auto* top = new QGridLayout;
  const char* captions[] = {"先手/下手(&S)："_sj, "後手/上手(&G)："_sj, "ＣＯＭレベル(&L)："_sj};
  QComboBox* choices[] = {players_[0], players_[1], level_};
  for (int row = 0; row < 3; ++row) {
    QLabel* label = Label(captions[row]);
    label->setBuddy(choices[row]);
    top->addWidget(label, row, 0);
    top->addWidget(choices[row], row, 1);
  }

  // The three groups share this one widget, so the simple layout can hide them in a single call.
  details_ = new QWidget;
  auto* detail = new QVBoxLayout(details_);
  detail->setContentsMargins(0, 0, 0, 0);
  detail->addWidget(BuildTimeGroup());
  auto* lower = new QHBoxLayout;
  lower->addWidget(BuildStartGroup());
  lower->addWidget(BuildComputerGroup());
  detail->addLayout(lower);

  // Created without a text; ApplyLayoutRule sets it according to the layout.
  layoutButton_ = Named(new QPushButton, 1071);
  auto* ok = Named(new QPushButton(ToQt("対局開始"_sj)), 1);
  auto* cancel = Named(new QPushButton(ToQt("ｷｬﾝｾﾙ"_sj)), 2);
  ok->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(layoutButton_);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addWidget(details_);
  main->addLayout(buttons);

  for (QComboBox* player : players_) {
    connect(player, &QComboBox::currentIndexChanged, this, [this] { ApplyPlayerRule(); });
  }
  for (const TimeRow& row : times_) {
    for (QRadioButton* radio : {row.unlimited, row.timed}) {
      // The lambda keeps a reference to an element of times_, a member, and not to the loop
      // variable, so it stays valid as long as the dialog.
      connect(radio, &QRadioButton::toggled, this, [this, &row] { ApplyTimeRule(row); });
    }
  }
  for (QRadioButton* radio : {initial_, current_}) {
    connect(radio, &QRadioButton::toggled, this, [this] { ApplyStartRule(); });
  }
  connect(handicap_, &QComboBox::currentIndexChanged, this, [this] { ApplyStartRule(); });
  connect(layoutButton_, &QPushButton::clicked, this, [this] { ToggleLayout(); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Must be measured before Load, which may hide details_; the simple layout would otherwise get a
  // smaller width.
  const int width = sizeHint().width();  // the detailed layout's, kept in both
  Load();
  FitHeight(width);
}

void CNormalGameDlg::FitHeight(int width) {
  // Showing or hiding details_ leaves the layout to be recalculated later; activating it now makes
  // minimumSize() count the present state.
  layout()->activate();
  setFixedSize(width, layout()->minimumSize().height());
}

QWidget* CNormalGameDlg::BuildTimeGroup() {
  auto* group = Named(new QGroupBox(ToQt("時間(&T)："_sj)), 1072);
  groups_[0] = group;
  // The rows have to be built before the grid is filled, as it takes the widgets from times_. The
  // constructor connects to the same widgets afterwards.
  BuildTimeRow(times_[0], 1006, 1024);
  BuildTimeRow(times_[1], 1009, 1028);
  auto* grid = new QGridLayout(group);
  const char* sideLabels[] = {"先手/下手："_sj, "後手/上手："_sj};
  for (int side : {0, 1}) {
    const TimeRow& row = times_[side];
    int column = 0;
    grid->addWidget(Label(sideLabels[side]), side, column++);
    grid->addWidget(row.unlimited, side, column++);
    grid->addWidget(row.timed, side, column++);
    grid->addWidget(row.labels[0], side, column++);
    grid->addWidget(row.minutes, side, column++);
    grid->addWidget(row.labels[1], side, column++);
    grid->addWidget(row.labels[2], side, column++);
    grid->addWidget(row.byoyomi, side, column++);
    grid->addWidget(row.labels[3], side, column++);
    grid->addWidget(row.extensions, side, column++);
  }
  return group;
}

// The sente row's controls are 1006-1012 and its labels 1024-1027; the gote
// row's radios 1009 and 1011, its fields 1013-1015, its labels 1028-1031.
void CNormalGameDlg::BuildTimeRow(TimeRow& row, int firstId, int labelId) {
  // The ids of the two rows do not run in parallel, so the first id serves to tell the rows apart
  // and the others are chosen one by one.
  const bool sente = firstId == 1006;
  row.unlimited = Named(new QRadioButton(ToQt("無制限"_sj)), firstId);
  row.timed = Named(new QRadioButton(ToQt("時間設定"_sj)), sente ? 1007 : 1011);
  row.minutes = Named(new QLineEdit, sente ? 1008 : 1013);
  // Admits digits only, so no minus sign can be typed. An empty field is still possible and is
  // caught by ReadMinutes.
  row.minutes->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), row.minutes));
  row.minutes->setMaximumWidth(60);
  row.byoyomi = ByoyomiCombo(sente ? 1010 : 1014);
  row.extensions = ExtensionCombo(sente ? 1012 : 1015);
  const char* texts[] = {"持時間："_sj, "分"_sj, "秒読："_sj, "考慮時間："_sj};
  for (int i = 0; i < 4; ++i) row.labels[i] = Label(texts[i], labelId + i);
  // Radio buttons with the same parent exclude one another, and both rows end up in one group box.
  // Without a button group for each row, choosing a setting for one side would clear the other
  // side's.
  auto* exclusive = new QButtonGroup(this);
  exclusive->addButton(row.unlimited);
  exclusive->addButton(row.timed);
}

QWidget* CNormalGameDlg::BuildStartGroup() {
  auto* group = Named(new QGroupBox(ToQt("開始局面(&K)"_sj)), 1073);
  groups_[1] = group;
  initial_ = Named(new QRadioButton(ToQt("初期局面"_sj)), 1016);
  current_ = Named(new QRadioButton(ToQt("現在の局面"_sj)), 1017);
  // Index 0 is the even game, the one entry with which ApplyStrategyRule allows a strategy.
  handicap_ = Combo(1022, {"平手"_sj, "香落ち"_sj, "角落ち"_sj, "飛車落ち"_sj, "飛香落ち"_sj, "二枚落ち"_sj,
                           "四枚落ち"_sj, "六枚落ち"_sj, "八枚落ち"_sj});
  erase_ = Named(new QCheckBox(ToQt("棋譜消去"_sj)), 1023);
  auto* grid = new QGridLayout(group);
  grid->addWidget(initial_, 0, 0);
  grid->addWidget(handicap_, 0, 1);
  grid->addWidget(current_, 1, 0);
  grid->addWidget(erase_, 1, 1);
  return group;
}

QWidget* CNormalGameDlg::BuildComputerGroup() {
  auto* group = Named(new QGroupBox(ToQt("コンピュータ(&C)"_sj)), 1074);
  groups_[2] = group;
  strategy_ = Combo(1020, {"おまかせ"_sj, "居飛車"_sj, "振飛車"_sj});
  strategyLabel_ = Label("戦形："_sj, 1032);
  auto* box = new QHBoxLayout(group);
  box->addWidget(strategyLabel_);
  box->addWidget(strategy_);
  return group;
}

// Setting the controls already fires the connected rules, some of them before detailed_ has been
// read. A control that already has its value fires nothing. The explicit calls at the end
// therefore settle the final state in both cases.
void CNormalGameDlg::Load() {
  const int* v = values_.data;
  Select(players_[0], v[kSentePlayer]);
  Select(players_[1], v[kGotePlayer]);
  Select(level_, v[kLevel]);
  for (int side : {0, 1}) {
    // Each side has four consecutive values: the timed flag, the minutes, the byoyomi index and
    // the extension index. A flag other than 0 or 1 checks neither radio button.
    const int* t = v + (side == 0 ? kSenteTimed : kGoteTimed);
    TimeRow& row = times_[side];
    row.unlimited->setChecked(t[0] == 0);
    row.timed->setChecked(t[0] == 1);
    row.minutes->setText(QString::number(t[1]));
    Select(row.byoyomi, t[2]);
    Select(row.extensions, t[3]);
  }
  erase_->setChecked(v[kEraseRecord] != 0);
  detailed_ = v[kDetailed] != 0;
  initial_->setChecked(v[kStartPosition] == 0);
  current_->setChecked(v[kStartPosition] == 1);
  Select(handicap_, v[kHandicap]);
  Select(strategy_, v[kStrategy]);
  ApplyPlayerRule();
  ApplyLayoutRule();
}

void CNormalGameDlg::ToggleLayout() {
  detailed_ = !detailed_;
  ApplyLayoutRule();
  // Comes after the layout rule, since the height depends on whether details_ is shown. Passing
  // the present width keeps it unchanged.
  FitHeight(width());
}

bool CNormalGameDlg::AnyComputer() const {
  return players_[0]->currentIndex() == 1 || players_[1]->currentIndex() == 1;
}

void CNormalGameDlg::ApplyPlayerRule() {
  // The level matters only with a computer player. Changing a player can also switch the strategy,
  // hence the second rule.
  level_->setEnabled(AnyComputer());
  ApplyStrategyRule();
}

void CNormalGameDlg::ApplyLayoutRule() {
  layoutButton_->setText(ToQt(detailed_ ? "簡易設定(&E)"_sj : "詳細設定(&D)"_sj));
  for (QWidget* w :
       {static_cast<QWidget*>(times_[0].unlimited), static_cast<QWidget*>(times_[0].timed),
        static_cast<QWidget*>(times_[1].unlimited), static_cast<QWidget*>(times_[1].timed),
        static_cast<QWidget*>(initial_), static_cast<QWidget*>(current_), groups_[0], groups_[1], groups_[2]}) {
    w->setEnabled(detailed_);
  }
  details_->setVisible(detailed_);
  // The loop above has enabled the radio buttons and groups; the detailed layout then narrows this
  // down by the choices made. The simple layout disables the dependent fields directly and leaves
  // their contents alone, so switching back shows the same settings.
  if (detailed_) {
    ApplyTimeRule(times_[0]);
    ApplyTimeRule(times_[1]);
    ApplyStartRule();
  } else {
    for (const TimeRow& row : times_) {
      for (QWidget* w : {static_cast<QWidget*>(row.minutes), static_cast<QWidget*>(row.byoyomi),
                         static_cast<QWidget*>(row.extensions)}) {
        w->setEnabled(false);
      }
    }
    handicap_->setEnabled(false);
    erase_->setEnabled(false);
    strategy_->setEnabled(false);
  }
}

void CNormalGameDlg::ApplyTimeRule(const TimeRow& row) {
  // Both conditions are needed, because the radio buttons can also fire while Load fills the
  // simple layout.
  const bool on = row.timed->isChecked() && detailed_;
  for (QWidget* w : {static_cast<QWidget*>(row.minutes), static_cast<QWidget*>(row.byoyomi),
                     static_cast<QWidget*>(row.extensions)}) {
    w->setEnabled(on);
  }
  for (QWidget* label : row.labels) label->setEnabled(on);
}

void CNormalGameDlg::ApplyStartRule() {
  // A handicap belongs to the initial position, and erasing the record to the current one, so at
  // most one of the two is enabled.
  handicap_->setEnabled(detailed_ && initial_->isChecked());
  erase_->setEnabled(detailed_ && current_->isChecked());
  ApplyStrategyRule();
}

void CNormalGameDlg::ApplyStrategyRule() {
  // For example, two human players, a start from the current position or any handicap each switch
  // the strategy off.
  const bool on = detailed_ && AnyComputer() && initial_->isChecked() && handicap_->currentIndex() == 0;
  strategy_->setEnabled(on);
  strategyLabel_->setEnabled(on);
}

// Writes `minutes` only on success. Each failure shows its own message: an empty field or a number
// beyond 64 bits is reported as not an integer, and a readable number outside the limits gets the
// range message.
bool CNormalGameDlg::ReadMinutes(const QLineEdit* edit, int& minutes) {
  bool ok = false;
  // Read as 64 bits so that 10000000000 reaches the range check instead of failing as unreadable.
  // The cast to int follows that check.
  const qlonglong value = edit->text().toLongLong(&ok);
  if (!ok) {
    showMessage(ToQt("整数を入力してください。"_sj));
    return false;
  }
  if (value < kMinMinutes || value > kMaxMinutes) {
    showMessage(ToQt("%1 から %2 までの整数を入力してください。"_sj).arg(kMinMinutes).arg(kMaxMinutes));
    return false;
  }
  minutes = static_cast<int>(value);
  return true;
}

void CNormalGameDlg::accept() {
  // Works on a copy, so that an early return leaves values_ as it was and the dialog open.
  // Starting from values_ also keeps any entry that is not read below.
  NormalGameValues read = values_;
  int* v = read.data;
  v[kSentePlayer] = players_[0]->currentIndex();
  v[kGotePlayer] = players_[1]->currentIndex();
  v[kLevel] = level_->currentIndex();
  for (int side : {0, 1}) {
    int* t = v + (side == 0 ? kSenteTimed : kGoteTimed);
    const TimeRow& row = times_[side];
    // -1 stands for neither button checked, the state Load leaves for an unknown flag.
    t[0] = row.timed->isChecked() ? 1 : row.unlimited->isChecked() ? 0 : -1;
    // The minutes are read for both sides, even for one set to unlimited, so that field must hold
    // a valid number too.
    if (!ReadMinutes(row.minutes, t[1])) {
      row.minutes->setFocus();
      return;
    }
    t[2] = row.byoyomi->currentIndex();
    t[3] = row.extensions->currentIndex();
  }
  v[kEraseRecord] = erase_->isChecked() ? 1 : 0;
  v[kDetailed] = detailed_ ? 1 : 0;
  v[kStartPosition] = current_->isChecked() ? 1 : initial_->isChecked() ? 0 : -1;
  v[kHandicap] = handicap_->currentIndex();
  v[kStrategy] = strategy_->currentIndex();
  for (int side : {0, 1}) {
    const int* t = v + (side == 0 ? kSenteTimed : kGoteTimed);
    const bool noByoyomi = t[2] == 0;
    // Concerns timed sides without byoyomi. 0 minutes is refused, as no time is left at all, and
    // so is 10 minutes with one extension, since extensions need byoyomi. 10 minutes alone passes,
    // and so does 0 minutes with 30 seconds of byoyomi.
    if (t[0] == 1 && noByoyomi && (t[1] == 0 || t[3] != 0)) {
      showMessage(TimeMessage(side));
      return;
    }
  }
  values_ = read;
  QDialog::accept();
}
