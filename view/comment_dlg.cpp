/*
 * Implements two side windows that each hold one text edit filling the client area. The first
 * shows its text as given and hands it back; the second keeps the unwrapped text and breaks it
 * into lines itself, again after each change of text, font or size. Text is converted between the
 * program's byte strings and Qt's at the edit, so callers never handle a QString.
 */
#include "view/comment_dlg.h"

#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScrollBar>

#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "view/word_wrap.h"

namespace {

// The scroll bar is always shown, so the width left for text does not depend on how long the text
// is.
QPlainTextEdit* MakeEdit(QWidget* parent, const char* id, bool readOnly) {
  auto* edit = new QPlainTextEdit(parent);
  edit->setObjectName(id);
  edit->setReadOnly(readOnly);
  edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return edit;
}

QFont SizedFont(QFont font, int points, int weight) {
  font.setPointSize(points);
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

}  // namespace

CCommentDlg::CCommentDlg(QWidget* owner) : CSideWindow(owner, "162") {
  setWindowTitle(ToQt("ｺﾒﾝﾄ"_sj));
  edit_ = MakeEdit(this, "1102", true);
}

void CCommentDlg::SetText(const std::string& text) { edit_->setPlainText(ToQt(text)); }

// The edit returns line ends as a bare \n, which become \r\n here. Going byte by byte is sound in
// CP932, where the second byte of a character is 0x40 or higher and so is never \n.
std::string CCommentDlg::GetText() const {
  std::string text = FromQt(edit_->toPlainText());
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crlf;
}

void CCommentDlg::SetReadOnly(bool readOnly) { edit_->setReadOnly(readOnly); }

void CCommentDlg::SetTextFont(int points) {
  // Starts from the window's own font, so repeated calls change the size and weight but not the
  // face.
  edit_->setFont(SizedFont(font(), points, 400));
  points_ = points;
}

void CCommentDlg::resizeEvent(QResizeEvent* event) {
  CSideWindow::resizeEvent(event);
  edit_->setGeometry(0, 0, event->size().width(), event->size().height());
}

CKansouDlg::CKansouDlg(QWidget* owner) : CSideWindow(owner, "174") {
  setWindowTitle(ToQt("感想"_sj));
  setWindowFlag(Qt::WindowMinimizeButtonHint);
  edit_ = MakeEdit(this, "1075", true);
  // The text arrives already broken into lines; wrapping by the edit as well could break them a
  // second time.
  edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit_->setStyleSheet("QPlainTextEdit { background: white; color: rgb(128, 0, 0); }");
  resize(320, 200);  // the window's creation size; the layout never places it
}

void CKansouDlg::SetKansouText(const std::string& text) {
  // The unwrapped text is kept because wrapping the edit's contents again would retain the breaks
  // of the previous width.
  text_ = text;
  Rewrap();
}

void CKansouDlg::SetTextFont(int points) {
  // The font must be set before Rewrap, which measures with the edit's font.
  edit_->setFont(SizedFont(font(), points, 700));
  Rewrap();
}

std::string CKansouDlg::WrappedText() const {
  const QFontMetrics metrics(edit_->font());
  // The edit's client width from its own geometry: a hidden window's
  // viewport is only laid out when it is shown, after the text was set.
  const int limit = edit_->contentsRect().width() - edit_->verticalScrollBar()->sizeHint().width() - 16;
  // Widths are in pixels of the edit's font. With contents 320 wide and a scroll bar of 17, the
  // limit is 320 - 17 - 16 = 287.
  return WrapText(text_, limit, [&metrics](std::string_view part) { return metrics.horizontalAdvance(ToQt(part)); });
}

void CKansouDlg::Rewrap() {
  QString wrapped = ToQt(WrappedText());
  edit_->setPlainText(wrapped.replace("\r\n", "\n"));
}

void CKansouDlg::resizeEvent(QResizeEvent* event) {
  CSideWindow::resizeEvent(event);
  edit_->setGeometry(0, 0, event->size().width(), event->size().height());
  // Comes after setGeometry, as the wrap limit is taken from the edit's new size.
  Rewrap();
}
