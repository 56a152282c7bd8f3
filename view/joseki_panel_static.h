#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/app_settings.h"
#include "view/dib_static.h"

// The joseki dojo's board of 16 panels, one per lesson, numbered left to
// right and top to bottom. An opened panel shows its part of the board
// picture, a covered one a raised tile with its number. The strategy, time
// mode and panel states are read from the record; `side` chooses whose.
class CJosekiPanelStatic : public CDibStatic {
 public:
  static constexpr int kColumns = 4;

  CJosekiPanelStatic(QWidget* parent, std::string installFolder, DisplayMode display = {});

  void SetRecord(const JosekiDojoRecord* record) { record_ = record; }
  void SetSide(int side) { side_ = side & 1; }
  int Side() const { return side_; }

  // Loads the picture of the record's strategy and time mode and the side;
  // false, and no picture, when neither depth folder holds it.
  bool LoadImage();
  // LoadImage, then the board drawn again with the new picture.
  bool ReloadImage();
  bool HasPicture() const { return picture_ != nullptr; }
  // True when all 16 panels of the side are mastered: the 'b' picture.
  bool AllMastered() const;
  int PanelState(int panel) const;
  // The panel under a point of the board, -1 outside it.
  int PanelAt(int x, int y) const;

  void PressPanel(int x, int y);
  // True when the release chose the pressed panel.
  bool ReleasePanel(int x, int y);
  int ChosenPanel() const { return chosenPanel_; }

  // Where an opened panel's pixels come from in the picture.
  struct Source {
    int x, y;
  };
  static Source PanelSource(int panel, int state, bool allMastered, int boardWidth, int boardHeight);

  // Called with the panel chosen by a press and release on it, and with the
  // panel under the mouse as it moves (-1 when it leaves the board).
  std::function<void()> onChosen;
  std::function<void(int panel)> onHover;

 protected:
  void RenderImage(CDib& image) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void DrawTile(CDib& image, int panel, bool sunken);
  void DrawFrame(CDib& image, int x, int y, int width, int height, bool sunken);
  int PanelWidth() const { return width() / kColumns; }
  int PanelHeight() const { return height() / kColumns; }

  std::string installFolder_;
  const JosekiDojoRecord* record_ = nullptr;
  int side_ = 0;
  int hotColumn_ = -1, hotRow_ = -1;
  int chosenPanel_ = -1;
  bool armed_ = false;
  std::unique_ptr<CDib> picture_;
};
