#pragma once

#include <string>

#include "app/app_settings.h"
#include "view/modal_dialog.h"

class QPlainTextEdit;
class QPushButton;

// One explanation page before a joseki lesson game, word-wrapped to its
// width: IDOK the next page (or the game, on the last page), IDYES skips the
// remaining pages, IDCANCEL. It keeps its place in the caller's rectangle:
// a rectangle of no width gives only the point it is centred on, and every
// ending stores the page's rectangle back.
class CJosekiSummaryDlg : public CModalDialog {
 public:
  explicit CJosekiSummaryDlg(QWidget* parent = nullptr);

  void OnInitDialog() override;
  void done(int result) override;
  // The text as wrapped for the present width (CP932, CR LF line breaks).
  std::string WrappedText() const;

  int pointSize = 9;
  std::string text;     // CP932
  std::string caption;  // CP932
  bool lastPage = false;
  PlacementRect* placement = nullptr;  // the caller's

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayOut();
  void WrapText();
  QSize LeastSize() const;

  QPlainTextEdit* edit_;
  QPushButton* next_;
  QPushButton* skip_;
  QPushButton* cancel_;
};
