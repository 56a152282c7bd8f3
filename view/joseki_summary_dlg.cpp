/*
 * Shows one page of text that it wraps itself, and carries the window's place from page to page
 * through the caller's rectangle. OnInitDialog sets the font, then the size, then wraps, because
 * the line breaks depend on both. Later resizes wrap again from the unchanged `text`, so lines
 * join up again when the window widens.
 */
#include "view/joseki_summary_dlg.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>

#include "platform/qt/font_faces.h"
#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "view/word_wrap.h"

namespace {

constexpr int kMargin = 6;
constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 26;
constexpr int kTextTop = kMargin * 2 + kButtonHeight;
constexpr int kDefaultWidth = 480;
constexpr int kDefaultHeight = 320;

}  // namespace

CJosekiSummaryDlg::CJosekiSummaryDlg(QWidget* parent) : CModalDialog(parent) {
  setObjectName("176");
  next_ = AddButton(this, IDOK, "次へ(&N)"_sjv);
  next_->setDefault(true);
  skip_ = AddButton(this, 1114, "スキップ(&S)"_sjv);
  cancel_ = AddButton(this, IDCANCEL, "キャンセル(&C)"_sjv);
  for (int i = 0; QPushButton * button : {next_, skip_, cancel_}) {
    // The buttons start at x = 6, 122 and 238.
    button->setGeometry(kMargin + i++ * (kButtonWidth + kMargin), kMargin, kButtonWidth, kButtonHeight);
  }
  edit_ = new QPlainTextEdit(this);
  SetControlId(edit_, 1097);
  edit_->setReadOnly(true);
  // The text arrives already broken into lines; wrapping by the control as well could break them a
  // second time.
  edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette colours = edit_->palette();
  colours.setColor(QPalette::Base, Qt::white);
  colours.setColor(QPalette::Text, QColor(128, 0, 0));
  edit_->setPalette(colours);
  connect(next_, &QPushButton::clicked, this, [this] { done(IDOK); });
  connect(skip_, &QPushButton::clicked, this, [this] { done(IDYES); });
  connect(cancel_, &QPushButton::clicked, this, &CJosekiSummaryDlg::reject);
  resize(kDefaultWidth, kDefaultHeight);
}

// Wide enough for the last button and 24 pixels of text: 348 by 62. It reads the edit's position,
// so LayOut must have run.
QSize CJosekiSummaryDlg::LeastSize() const { return {cancel_->geometry().right() + 1, edit_->geometry().top() + 24}; }

void CJosekiSummaryDlg::OnInitDialog() {
  setWindowTitle(ToQt(caption));
  QFont font(FontFamilyForFace("ＭＳＰゴシック"_sjv));
  font.setPointSize(std::max(pointSize, 1));
  font.setWeight(QFont::Normal);
  edit_->setFont(font);
  skip_->setVisible(!lastPage);
  next_->setText(ToQt(lastPage ? "対局開始(&G)"_sjv : "次へ(&N)"_sjv));
  LayOut();
  if (placement && placement->right - placement->left > 0) {
    move(placement->left, placement->top);
    resize(placement->right - placement->left, placement->bottom - placement->top);
  } else if (placement) {
    // A point of (500, 400) puts the default 480 by 320 window at (260, 240).
    move(placement->left - width() / 2, placement->top - height() / 2);
  }
  const QSize least = LeastSize();
  resize(std::max(width(), least.width()), std::max(height(), least.height()));
  // A window not yet shown gets its resize event only on showing, so the layout and wrapping are
  // done by hand here.
  LayOut();
  WrapText();
}

void CJosekiSummaryDlg::LayOut() { edit_->setGeometry(0, kTextTop, width(), std::max(height() - kTextTop, 0)); }

std::string CJosekiSummaryDlg::WrappedText() const {
  const QFontMetrics metrics(edit_->font());
  // The edit's client width, known before it is first shown.
  const int limit = edit_->width() - 2 * edit_->frameWidth() - 16;
  // The :: is needed because the member WrapText hides the free function of that name.
  return ::WrapText(text, limit, [&metrics](std::string_view part) { return metrics.horizontalAdvance(ToQt(part)); });
}

void CJosekiSummaryDlg::WrapText() {
  QString wrapped = ToQt(WrappedText());
  edit_->setPlainText(wrapped.replace("\r\n", "\n"));
}

void CJosekiSummaryDlg::resizeEvent(QResizeEvent* event) {
  CModalDialog::resizeEvent(event);
  // An empty size leaves no width to wrap to, so the last layout stays.
  if (event->size().width() <= 0 || event->size().height() <= 0) return;
  LayOut();
  WrapText();
}

void CJosekiSummaryDlg::done(int result) {
  if (placement) {
    // Right and bottom lie one past the last pixel, which QRect's own right() and bottom() do not
    // give.
    const QRect frame = frameGeometry();
    *placement = {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
  }
  CModalDialog::done(result);
}
