#pragma once

// The script's answers for the dialogs that open as windows. An answer line
// "KIND STEP STEP ..." is applied step by step, in the script's order:
//   ID=VALUE     the control whose object name is ID: a check box or radio
//                button 1|0, an edit its text, a combo box or a list the
//                index of the row, a tree the rows from the top level down
//                ("2/0": the first item in the third folder), a slider or
//                track bar its position
//   page=N       the shown page of a property sheet
//   press=ID     presses a button (what it opens is answered in turn)
//   click=ID[:X,Y]  a mouse click on the control, at its centre or at X,Y
//   show=ID|page prints "control ID VALUE": what the control holds now
//   result=ID    the button that ends the dialog (1, OK, when not given);
//                result=none leaves the dialog for the program to close
// A dialog that stays open after its result button (a check refused what it
// holds) takes the kind's next answer, and is cancelled when none is left.
// Message boxes take "question WORD": a button's caption or role (ok,
// cancel, yes, no, accept, reject, ...); file dialogs "file PATH|cancel".
#include <deque>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "tools/document/answer_line.h"

class QDialog;
class QMessageBox;
class QFileDialog;

class DialogAnswers {
 public:
  explicit DialogAnswers(std::ostream& out) : out_(out) {}

  // One answer line (without the word "answer"); false when it is not one.
  bool Add(const std::string& line);
  // The next answer of the kind; nullopt when none is queued.
  std::optional<AnswerSteps> Take(const std::string& kind);

  // Each answers the window that just opened once the event loop runs again.
  void AnswerDialog(QDialog& dialog, const std::string& kind);
  void AnswerMessageBox(QMessageBox& box);
  void AnswerFileDialog(QFileDialog& dialog);

  // Set when an answer named a control, page or button the window lacks.
  bool Failed() const { return failed_; }

 private:
  void Apply(QDialog& dialog, const std::string& kind, const AnswerSteps& steps);
  bool SetControl(QDialog& dialog, const AnswerStep& step);
  void Show(QDialog& dialog, const std::string& id);
  void Fail(const std::string& kind, const std::string& what);

  std::ostream& out_;
  std::map<std::string, std::deque<AnswerSteps>> queued_;
  bool failed_ = false;
};
