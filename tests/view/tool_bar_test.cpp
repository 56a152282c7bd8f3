// The tool bar's buttons and the program's icon, drawn by make_artwork.
#include <gtest/gtest.h>

#include <QAction>
#include <QToolBar>
#include <algorithm>
#include <set>

#include "app/app_settings.h"
#include "app/board_design.h"
#include "platform/profile_store.h"
#include "tools/document/cancelling_dialogs.h"
#include "view/dib.h"
#include "view/main_frame.h"
#include "view/tool_bar_picture.h"
#include "view_test_support.h"

namespace {

// Separators are actions of the tool bar too, so they are dropped here; the buttons keep the bar's
// order. The frame must own a tool bar with the object name "128".
std::vector<QAction*> Buttons(CMainFrame& frame) {
  std::vector<QAction*> buttons;
  for (QAction* action : frame.findChild<QToolBar*>("128")->actions()) {
    if (!action->isSeparator()) buttons.push_back(action);
  }
  return buttons;
}

// Holds what a frame is built with. Each test keeps its frame in a local variable, so the frame is
// destroyed before these members are.
class ToolBarTest : public testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so no frame is built over a design that
  // did not load.
  void SetUp() override { ASSERT_TRUE(design.Load(ArtworkFolder() + "data\\configP2.dat")); }
  std::unique_ptr<CMainFrame> Frame(const std::string& installFolder) {
    return std::make_unique<CMainFrame>(design, installFolder, settings, store, dialogs, FrameHooks{});
  }

  BoardDesign design;
  AppSettings settings;
  MemoryProfileStore store;
  CancellingDialogs dialogs;
};

// A cell per button, each its own picture on the key, which shows through
// its corners.
TEST_F(ToolBarTest, PictureHasACellOfItsOwnForEachButton) {
  CDib picture(24);
  ASSERT_EQ(picture.Load(ArtworkFolder() + kToolBarPicture), 1);
  // Zero entries in the command table have no cell in the picture, so they are left out of the
  // expected width.
  const int cells = static_cast<int>(
      std::count_if(std::begin(kToolBarCommands), std::end(kToolBarCommands), [](int id) { return id != 0; }));
  // Fatal, because the loops below read cells by these measures and must stay inside the picture.
  ASSERT_EQ(picture.Width(), cells * kToolBarCellSize);
  ASSERT_EQ(picture.Height(), kToolBarCellSize);
  // Whole cells are compared: inserting a cell whose pixels are all equal to an earlier one's
  // reports false.
  std::set<std::vector<uint32_t>> seen;
  for (int cell = 0; cell < cells; ++cell) {
    std::vector<uint32_t> pixels;
    int drawn = 0;
    for (int y = 0; y < kToolBarCellSize; ++y) {
      for (int x = 0; x < kToolBarCellSize; ++x) {
        pixels.push_back(picture.Pixel(cell * kToolBarCellSize + x, y));
        drawn += pixels.back() != kPictureColourKey ? 1 : 0;
      }
    }
    EXPECT_GT(drawn, 20) << cell;
    // The first pixel pushed is the cell's top left corner.
    EXPECT_EQ(pixels.front(), kPictureColourKey) << cell;
    EXPECT_TRUE(seen.insert(pixels).second) << cell;
  }
}

TEST_F(ToolBarTest, ButtonsShowTheirPicturesAndTheWindowItsIcon) {
  const auto frame = Frame(ArtworkFolder());
  for (QAction* button : Buttons(*frame)) {
    ASSERT_FALSE(button->icon().isNull()) << button->text().toStdString();
    EXPECT_FALSE(button->isIconVisibleInMenu());  // the menus keep their texts alone
  }
  EXPECT_EQ(frame->findChild<QToolBar*>("128")->toolButtonStyle(), Qt::ToolButtonIconOnly);
  // QIcon may hand out a pixmap smaller than asked for, so the size is asserted before single
  // pixels are read.
  const QImage icon = frame->windowIcon().pixmap(kMainIconSize).toImage();
  ASSERT_EQ(icon.width(), kMainIconSize);
  EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);  // the key is transparent
  EXPECT_EQ(qAlpha(icon.pixel(kMainIconSize / 2, kMainIconSize / 2)), 255);
}

TEST_F(ToolBarTest, WithoutThePictureTheButtonsShowTheirTexts) {
  // The test does not create this folder, so there is no picture to load from it and the buttons
  // have to fall back to text.
  const auto frame = Frame(SystemFolder(std::filesystem::path(testing::TempDir()) / "no_install_tree"));
  for (QAction* button : Buttons(*frame)) {
    EXPECT_TRUE(button->icon().isNull());
    EXPECT_FALSE(button->text().isEmpty());
  }
}

}  // namespace
