/*
 * Sizes, places and runs a message box with up to three captioned buttons. The constructor creates
 * all three, hides those without a caption and calls OnInitDialog, which measures the text and
 * lets LayOutMessageDlg work out the rectangles. Placing waits for the first show event, because
 * it needs the size of the window frame. MessageDlg joins the steps: it builds the dialog,
 * registers it so that WM_CANCEL_MODAL can reach it, and returns the result of exec().
 */
#include "view/message_dlg.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "app/private_message.h"
#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "view/modal_registry.h"
#include "view/private_event.h"

namespace {

constexpr int kButtonWidth = 75, kButtonHeight = 23;

// Cuts at each "\n" and drops one "\r" before it, so "a\r\n\nb" gives "a", "" and "b". The result
// has at least one part, even for an empty text. Searching bytes cannot cut a CP932 character in
// two, since its second byte is 0x40 or above.
std::vector<std::string> SplitAtBreaks(std::string text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find('\n', start)) != std::string::npos; start = at + 1) {
    // The test at > start keeps a break at the very beginning from reading text[-1].
    const std::size_t end = at > start && text[at - 1] == '\r' ? at - 1 : at;
    parts.push_back(text.substr(start, end - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

int AnchoredStart(int anchor, int extent) {
  // The cast to 16 bits keeps the sign: 0xFFF6 is -10, a coordinate left of or above the primary
  // screen. An anchor of 0x00010190 with an extent of 200 is a centre at 400, so the window starts
  // at 300.
  const int coordinate = static_cast<int16_t>(anchor & 0xFFFF);
  switch (anchor >> 16) {
    case 1: return coordinate - extent / 2;
    case 2: return coordinate - extent;
    default: return coordinate;
  }
}

}  // namespace

MessageDlgLayout LayOutMessageDlg(QSize textSize, QSize buttonSize, int buttonCount) {
  const int bw = buttonSize.width(), bh = buttonSize.height();
  // Each button brings a 16-pixel gap and one more closes the row. Two 75-pixel buttons need 2 *
  // 91 + 16 = 198, which wins over a text 100 wide (132).
  const int rowWidth = buttonCount * (bw + 16) + 16;
  MessageDlgLayout layout;
  layout.client = QSize(std::max(textSize.width() + 32, rowWidth), textSize.height() + 24 + bh);
  layout.text = QRect(QPoint(16, 8), textSize);
  // The row itself has no gap after its last button, hence the + 16. In the 198-pixel example the
  // buttons start at 16 and 107, and the second ends at 182, 16 from the right edge.
  int left = (layout.client.width() - buttonCount * (bw + 16) + 16) / 2;
  for (int i = 0; i < buttonCount; ++i, left += bw + 16) {
    layout.buttons.emplace_back(left, textSize.height() + 16, bw, bh);
  }
  return layout;
}

std::vector<std::string> MessageLines(const std::string& text) {
  std::string trimmed = text;
  while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r')) trimmed.pop_back();
  return SplitAtBreaks(trimmed);
}

std::vector<std::string> ButtonCaptions(const std::string& list) {
  const std::size_t first = list.find_first_not_of("\r\n");
  std::vector<std::string> captions;
  if (first == std::string::npos) return captions;
  for (std::string& caption : SplitAtBreaks(list.substr(first))) {
    // An empty caption ends the list, so "A\n\nB" gives one button.
    if (caption.empty() || captions.size() == 3) break;
    captions.push_back(std::move(caption));
  }
  return captions;
}

QPoint PlaceByAnchors(int x, int y, QSize frame, const QRect& mainWindow) {
  if (x < 0 || y < 0) {
    // QRect::center() lies one pixel short of the middle for an even size (399 for a width of 800
    // from 0); the added (1, 1) makes up for it.
    return mainWindow.center() - QPoint(frame.width() / 2, frame.height() / 2) + QPoint(1, 1);
  }
  return QPoint(AnchoredStart(x, frame.width()), AnchoredStart(y, frame.height()));
}

CMessageDlg::CMessageDlg(QWidget* parent, std::string caption, std::string text, std::string buttons, int x, int y)
    : QDialog(parent), x_(x), y_(y) {
  setObjectName("167");
  setWindowTitle(ToQt(caption));
  text_ = new QLabel(ToQt(text), this);
  text_->setObjectName("1002");
  text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  const char* resourceTexts[3] = {"OK", "ｷｬﾝｾﾙ"_sj, ""};
  const std::vector<std::string> captions = ButtonCaptions(buttons);
  for (int i = 0; i < 3; ++i) {
    buttons_[i] = new QPushButton(ToQt(resourceTexts[i]), this);
    // Object names run from 1 to 3, while the results passed to done() run from 0 to 2.
    buttons_[i]->setObjectName(QString::number(i + 1));
    buttons_[i]->setAutoDefault(false);
    if (i < static_cast<int>(captions.size())) {
      buttons_[i]->setText(ToQt(captions[i]));
    } else {
      buttons_[i]->hide();
    }
    connect(buttons_[i], &QPushButton::clicked, this, [this, i] { done(i); });
  }
  buttons_[0]->setDefault(true);
  OnInitDialog();
}

void CMessageDlg::OnInitDialog() {
  const QFontMetrics metrics(text_->font());
  int width = 0, height = 0;
  const std::vector<std::string> lines = MessageLines(FromQt(text_->text()));
  for (const std::string& line : lines) {
    width = std::max(width, metrics.horizontalAdvance(ToQt(line)));
    height += metrics.height();
  }
  text_->setText(text_->text().replace("\r\n", "\n"));
  int shown = 0;
  // The resource's button size, wider where a caption needs it in this font.
  QSize button(kButtonWidth, kButtonHeight);
  for (QPushButton* b : buttons_) {
    // isHidden() is true just for the buttons hidden explicitly; isVisible() would be false for
    // them all, as the dialog is not shown yet.
    if (b->isHidden()) continue;
    ++shown;
    button.setWidth(std::max(button.width(), b->sizeHint().width()));
  }
  const MessageDlgLayout layout = LayOutMessageDlg(QSize(width, height), button, shown);
  setFixedSize(layout.client);
  text_->setGeometry(layout.text);
  // Captions fill the buttons from the first on, so the shown ones are exactly the indices below
  // `shown`.
  for (int i = 0; i < shown; ++i) buttons_[i]->setGeometry(layout.buttons[i]);
}

void CMessageDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A later show event, such as after minimizing, must not pull back a dialog the user has moved.
  if (placed_) return;
  placed_ = true;
  const QRect main = parentWidget() != nullptr ? parentWidget()->window()->frameGeometry() : QRect();
  const QPoint frameOffset = geometry().topLeft() - frameGeometry().topLeft();
  move(PlaceByAnchors(x_, y_, frameGeometry().size(), main) + frameOffset);
}

bool CMessageDlg::event(QEvent* event) {
  if (PrivateEvent::MessageOf(event) == private_message::WM_CANCEL_MODAL) {
    done(-1);
    return true;
  }
  return QDialog::event(event);
}

int MessageDlg(QWidget* mainWindow, const std::string& caption, const std::string& text, const std::string& buttons,
               int x, int y) {
  CMessageDlg dialog(mainWindow, caption, text, buttons, x, y);
  // Declared after the dialog, so it is destroyed first and the earlier registration is back
  // before the dialog goes.
  ModalRegistration registration(&dialog);
  return dialog.exec();
}
