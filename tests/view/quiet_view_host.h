#pragma once

#include <QWidget>
#include <string>

#include "view/vls_view.h"

// A main window that takes every request of the view and shows nothing.
class QuietViewHost : public ViewHost {
 public:
  QWidget* MainWindow() override { return &window; }
  void SetStatusPane(int, const std::string&) override {}
  void Message(const char*) override {}
  void RedockToolBar() override {}
  void BeforeFirstDraw() override {}
  int RunStartMenu(int&) override { return IDCANCEL; }
  void ResignComputerNext() override {}
  void AddRecentFile(const std::string&) override {}
  void ShowDocumentTitle(const std::string&) override {}
  QWidget window;
};
