/*
 * Builds a CVLSView over the real artwork, then the CVLSDoc that works on it, and gives the
 * document back to the view before sizing it.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "app/app_settings.h"
#include "app/board_design.h"
#include "app/vls_doc.h"
#include "tests/view/counting_dialogs.h"
#include "tests/view/view_fixture.h"
#include "tests/view/view_test_support.h"
#include "view/vls_view.h"

// A board view shown at 800 x 600 with its document, ready for input.
class ShownBoardTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(design.Load(ArtworkFolder() + "data\\configP2.dat"));
    settings.fontPoint = 9;
    view = std::make_unique<CVLSView>(design, ArtworkFolder(), settings, host, &host.window);
    document = std::make_unique<CVLSDoc>(settings, *view, dialogs, format);
    view->SetDocument(document.get());
    view->resize(800, 600);
    QApplication::processEvents();
    ASSERT_TRUE(view->Ready());
  }
  void TearDown() override {
    // The view has a plain pointer to the document, so it goes first. Left to the reverse order of
    // the members, the document would be destroyed before it.
    view.reset();
    document.reset();
  }

  BoardDesign design;
  AppSettings settings;
  TestViewHost host;
  CountingDialogs dialogs;
  int format = 1;
  std::unique_ptr<CVLSView> view;
  std::unique_ptr<CVLSDoc> document;
};
