/*
 * Builds the version box and makes two plain labels behave as links. The dialog installs itself as
 * the labels' event filter, so their mouse events pass through eventFilter first. That keeps two
 * states: hovered_, which SetHovered shows in bold, and pressed_, the link where a button went
 * down. A release over the same link calls open_ with the link's index, 0 or 1, and -1 means no
 * link in both states.
 */
#include "view/about_dlg.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"

namespace {

// The id becomes the object name, by which a label can be found; fixed captions go without one.
QLabel* Label(const std::string& text, const char* id = nullptr) {
  auto* label = new QLabel(ToQt(text));
  if (id != nullptr) label->setObjectName(id);
  return label;
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent, const std::string& systemLine, const std::string& memoryLine,
                     std::function<void(int)> open)
    : QDialog(parent), open_(std::move(open)) {
  setObjectName("100");
  setWindowTitle(ToQt("翠嶺将棋４ピコ②のﾊﾞｰｼﾞｮﾝ情報"_sj));
  auto* grid = new QGridLayout(this);
  grid->addWidget(Label("翠嶺将棋４ピコ②"_sj), 0, 0, 1, 2);
  grid->addWidget(Label("Version: 1.01"), 1, 0, 1, 2);
  grid->addWidget(Label("システム"_sj), 2, 0, 1, 2);
  grid->addWidget(Label("ＯＳ："_sj), 3, 0);
  grid->addWidget(Label(systemLine, "1168"), 3, 1);
  grid->addWidget(Label("メモリ："_sj), 4, 0);
  grid->addWidget(Label(memoryLine, "1169"), 4, 1);
  links_[0] = Label("ハルヴァーン"_sj, "1110");
  links_[1] = Label("クオル"_sj, "1111");
  for (int i = 0; i < 2; ++i) {
    QFont font = links_[i]->font();
    font.setUnderline(true);
    links_[i]->setFont(font);
    // Without tracking, a label gets MouseMove only while a button is held.
    links_[i]->setMouseTracking(true);
    links_[i]->installEventFilter(this);
    grid->addWidget(links_[i], 5 + i, 0, 1, 2);
  }
  auto* ok = new QPushButton("OK");
  ok->setObjectName("1");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  grid->addWidget(ok, 7, 1);
}

void CAboutDlg::SetHovered(int link) {
  // MouseMove arrives again and again over one link, so an unchanged state returns before the
  // fonts are set anew.
  if (link == hovered_) return;
  for (int i = 0; i < 2; ++i) {
    QFont font = links_[i]->font();
    // With link = -1 the comparison fails for both labels, which clears the bold type.
    font.setBold(i == link);
    links_[i]->setFont(font);
  }
  hovered_ = link;
}

bool CAboutDlg::eventFilter(QObject* watched, QEvent* event) {
  const int link = watched == links_[0] ? 0 : watched == links_[1] ? 1 : -1;
  if (link < 0) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove: SetHovered(link); break;
    case QEvent::Leave: SetHovered(-1); break;
    case QEvent::MouseButtonPress: pressed_ = link; break;
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // Qt sends the release to the label that took the press, even when the pointer has left it,
      // so the position must be checked too. open_ is called without a test, so the constructor
      // needs a callable one.
      if (pressed_ == link && links_[link]->rect().contains(mouse->position().toPoint())) open_(link);
      pressed_ = -1;
      break;
    }
    default: break;
  }
  // The base class's result is passed on, so the labels still get the events handled above.
  return QDialog::eventFilter(watched, event);
}
