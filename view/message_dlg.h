#pragma once
#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

// Where the message dialog's parts go, from the size of its text and of one
// button: the text at (16, 8), the buttons in one centred row below it.
struct MessageDlgLayout {
  QSize client;
  QRect text;
  std::vector<QRect> buttons;
};
MessageDlgLayout LayOutMessageDlg(QSize textSize, QSize buttonSize, int buttonCount);

// The lines of a message text (CP932): split at line breaks, the trailing
// breaks removed; an empty line between two breaks is a line of its own.
std::vector<std::string> MessageLines(const std::string& text);
// The button captions of a list joined by line breaks, leading breaks
// skipped, at most three.
std::vector<std::string> ButtonCaptions(const std::string& list);

// The top-left of a window of `frame` size placed by the anchors: x or y
// below 0 centres it on `mainWindow`; otherwise the low 16 bits are a screen
// coordinate and the high 16 bits put there the window's left (top) edge (0),
// its centre (1) or its right (bottom) edge (2).
QPoint PlaceByAnchors(int x, int y, QSize frame, const QRect& mainWindow);

// The program's own message box: results 0, 1, 2 for the buttons (1 also
// for Esc and the close box), -1 when cancelled from outside.
class CMessageDlg : public QDialog {
 public:
  CMessageDlg(QWidget* parent, std::string caption, std::string text, std::string buttons, int x, int y);
  void reject() override { done(1); }

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void OnInitDialog();
  QLabel* text_;
  QPushButton* buttons_[3];
  int x_, y_;
  bool placed_ = false;
};

// Runs the message dialog modally over the main window.
int MessageDlg(QWidget* mainWindow, const std::string& caption, const std::string& text,
               const std::string& buttons, int x = -1, int y = -1);
