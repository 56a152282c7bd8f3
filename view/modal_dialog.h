#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <string_view>

#include "app/dialog_port.h"

class QBoxLayout;
class QHBoxLayout;
class QPushButton;

// A control of a dialog carries its resource id as its object name.
void SetControlId(QWidget* control, int id);
QPushButton* AddButton(QWidget* parent, int id, std::string_view cp932Text);
// The closing row at the foot of a dialog: the default button (IDOK) that
// accepts and ｷｬﾝｾﾙ that rejects, at the right; a dialog's own buttons go in
// at the left of the row it returns.
QHBoxLayout* AddClosingButtons(QDialog* dialog, QBoxLayout* top, std::string_view okText);
// Centres a window over the main frame window (the top-level window of its
// parent), or over the screen when it has none.
void CentreOverFrame(QWidget* window);

// A modal dialog of the program: the caller sets its values, DoModal fills
// the controls (OnInitDialog) and runs it. It ends with the program's button
// codes (IDOK, IDCANCEL, IDYES); Escape and the close box give IDCANCEL.
// The questions it asks and the dialogs it opens go through replaceable
// hooks, so that a test can answer them.
class CModalDialog : public QDialog {
 public:
  using Asker = std::function<int(QWidget* parent, const MessageBoxRequest& request)>;
  using Runner = std::function<int(CModalDialog& dialog)>;

  explicit CModalDialog(QWidget* parent = nullptr);

  virtual void OnInitDialog() {}
  int DoModal();
  void reject() override { done(IDCANCEL); }

  void SetAsker(Asker asker) { asker_ = std::move(asker); }
  void SetRunner(Runner runner) { runner_ = std::move(runner); }

 protected:
  int Ask(const MessageBoxRequest& request) { return asker_(this, request); }
  int Run(CModalDialog& dialog);

 private:
  Asker asker_;
  Runner runner_;
};

// A question or notice in a Qt message box; the button's code.
int ShowMessageBox(QWidget* parent, const MessageBoxRequest& request);
