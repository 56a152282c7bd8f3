#pragma once

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "app/app_settings.h"
#include "app/board_design.h"
#include "app/vls_doc.h"
#include "tests/view/quiet_view_host.h"
#include "tests/view/view_test_support.h"
#include "view/vls_view.h"

// A main window that keeps the messages and status panes the view shows.
class TestViewHost : public QuietViewHost {
 public:
  void SetStatusPane(int pane, const std::string& text) override { panes[pane] = text; }
  void Message(const char* text) override { messages.emplace_back(text); }
  std::vector<std::string> messages;
  std::string panes[4];
};

// The board view, ready, with its document over the dialogs given.
struct ViewWithDocument {
  explicit ViewWithDocument(DialogPort& dialogs) {
    design.Load(ArtworkFolder() + "data\\configP2.dat");
    settings.fontPoint = 9;
    view = std::make_unique<CVLSView>(design, ArtworkFolder(), settings, host, &host.window);
    document = std::make_unique<CVLSDoc>(settings, *view, dialogs, format);
    view->SetDocument(document.get());
    QApplication::processEvents();
  }
  ~ViewWithDocument() {
    view.reset();
    document.reset();
  }

  BoardDesign design;
  AppSettings settings;
  TestViewHost host;
  int format = 1;
  std::unique_ptr<CVLSView> view;
  std::unique_ptr<CVLSDoc> document;
};
