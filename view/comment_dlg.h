#pragma once
#include <string>

#include "view/side_window.h"

class QPlainTextEdit;

// The comment of the current move beside the board, editable in record
// editing.
class CCommentDlg : public CSideWindow {
 public:
  explicit CCommentDlg(QWidget* owner);
  void SetText(const std::string& text);  // CP932
  std::string GetText() const;
  void SetReadOnly(bool readOnly);
  void SetTextFont(int points);
  int FontPoints() const { return points_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPlainTextEdit* edit_;
  int points_ = 9;
};

// The computer's review of a finished game, wrapped to the window's width.
class CKansouDlg : public CSideWindow {
 public:
  explicit CKansouDlg(QWidget* owner);
  void SetKansouText(const std::string& text);  // CP932
  void SetTextFont(int points);
  // The text as wrapped for the current width (CP932).
  std::string WrappedText() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Rewrap();
  QPlainTextEdit* edit_;
  std::string text_;
};
