/*
 * Draws the board of lessons and turns mouse input into a choice of panel. LoadImage finds the
 * picture for the record and side, and RenderImage cuts the opened panels out of it and draws
 * tiles for the covered ones. A press arms a panel; a release on the same panel stores it and
 * calls onChosen. The record is not watched for changes, so after altering it, or after SetRecord
 * or SetSide, call ReloadImage.
 */
#include "view/joseki_panel_static.h"

#include <QMouseEvent>
#include <cstdio>
#include <vector>

#include "platform/sj_literal.h"
#include "view/dib_text.h"

namespace {

// The palette range handed to MergePalette: 224 entries from 16 on, so 16 to 239.
constexpr int kFirstFreeEntry = 16;
constexpr int kFreeEntries = 224;

// The face and light colours of a covered tile at the image's depth.
uint32_t FaceColour(const CDib& image) {
  switch (image.BitsPerPixel()) {
    case 8: return 7;
    case 16: return 0x6318;
    default: return image.ValueOf(192, 192, 192);
  }
}

uint32_t LightColour(const CDib& image) {
  switch (image.BitsPerPixel()) {
    case 8: return 255;
    case 16: return 0x7FFF;
    default: return image.ValueOf(255, 255, 255);
  }
}

}  // namespace

CJosekiPanelStatic::CJosekiPanelStatic(QWidget* parent, std::string installFolder, DisplayMode display)
    : CDibStatic(parent, display), installFolder_(std::move(installFolder)) {
  setMouseTracking(true);
}

// Without a record, or for a panel outside the board, the state is 0, so the board can be drawn
// before SetRecord: every panel is then a covered tile.
int CJosekiPanelStatic::PanelState(int panel) const {
  if (!record_ || panel < 0 || panel >= kJosekiPanels) return 0;
  return record_->panelState[record_->strategy & 1][record_->timeMode & 1][panel][side_];
}

bool CJosekiPanelStatic::AllMastered() const {
  for (int panel = 0; panel < kJosekiPanels; ++panel) {
    if (PanelState(panel) != 3) return false;
  }
  return true;
}

bool CJosekiPanelStatic::LoadImage() {
  // Dropped first so that a failed load cannot leave the picture of another side or mode behind.
  picture_.reset();
  if (!record_) return false;
  // A palette display takes only the 8-bit picture; the others try 24 bits first and fall back to
  // 8.
  const std::vector<int> depths = HasPalette() ? std::vector<int>{8} : std::vector<int>{24, 8};
  for (int depth : depths) {
    char name[64];
    // Strategy 1, time mode 0 and side 1, not all mastered, give js101a.bmp in bpp24. The name is
    // appended to installFolder_ as it is, so the folder must end in its own separator.
    std::snprintf(name, sizeof name, "bitmaps\\bpp%02d\\js%d%d%d%c.bmp", depth, record_->strategy & 1,
                  record_->timeMode & 1, side_, AllMastered() ? 'b' : 'a');
    auto picture = std::make_unique<CDib>(BitsPerPixel());
    if (!picture->Load(installFolder_ + name)) continue;
    if (HasPalette()) picture->MergePalette(MutablePaletteTable(), kFirstFreeEntry, kFreeEntries, 0);
    picture_ = std::move(picture);
    return true;
  }
  return false;
}

bool CJosekiPanelStatic::ReloadImage() {
  const bool loaded = LoadImage();
  // With no image yet there is nothing to redraw; the result still tells whether the picture was
  // loaded.
  if (Image()) {
    CreateDib(Image()->Width(), Image()->Height());
    Redraw();
  }
  return loaded;
}

// The 'a' picture holds a whole board for each state 1 to 3, side by side; the 'b' picture holds
// one board. On a 320 by 360 board, panel 6 in state 2 starts at x = 2 * 80 + 320 = 480, y = 90.
// State 0 has no part in the picture and must not be passed for 'a'.
CJosekiPanelStatic::Source CJosekiPanelStatic::PanelSource(int panel, int state, bool allMastered, int boardWidth,
                                                           int boardHeight) {
  const int x = panel % kColumns * (boardWidth / kColumns), y = panel / kColumns * (boardHeight / kColumns);
  return {allMastered ? x : x + (state - 1) * boardWidth, y};
}

int CJosekiPanelStatic::PanelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height() || PanelWidth() <= 0 || PanelHeight() <= 0) return -1;
  // Pixels left over by the division go to the last column or row: at width 322, x = 321 gives 321
  // / 80 = 4, cut to 3.
  const int column = std::min(x / PanelWidth(), kColumns - 1), row = std::min(y / PanelHeight(), kColumns - 1);
  return row * kColumns + column;
}

void CJosekiPanelStatic::RenderImage(CDib& image) {
  const int w = image.Width() / kColumns, h = image.Height() / kColumns;
  // With no picture, opened panels stay black.
  if (!picture_) image.FillRect(0, 0, image.Width(), image.Height(), image.ValueOf(0, 0, 0));
  const bool mastered = AllMastered();
  for (int panel = 0; panel < kJosekiPanels; ++panel) {
    const int state = PanelState(panel);
    const bool hot = armed_ && panel == hotRow_ * kColumns + hotColumn_;
    if (state == 0) {
      DrawTile(image, panel, hot);
      continue;
    }
    const int x = panel % kColumns * w, y = panel / kColumns * h;
    if (picture_) {
      const Source source = PanelSource(panel, state, mastered, image.Width(), image.Height());
      image.Copy(x, y, w, h, *picture_, source.x, source.y);
    }
    if (hot) DrawFrame(image, x, y, w, h, true);
  }
}

void CJosekiPanelStatic::DrawTile(CDib& image, int panel, bool sunken) {
  const int w = image.Width() / kColumns, h = image.Height() / kColumns;
  const int x = panel % kColumns * w, y = panel / kColumns * h;
  image.FillRect(x, y, w, h, FaceColour(image));
  DrawFrame(image, x, y, w, h, sunken);
  char number[8];
  std::snprintf(number, sizeof number, "%d", panel + 1);
  // The number is one line in the middle third of the tile: 30 pixels high on a tile of 90.
  DrawFittedText(image, {x, y + h / 3, w, h / 3}, false, number, "ＭＳＰゴシック"_sjv, true, kTextCenter | kTextVCenter,
                 1, 0x000000);
}

void CJosekiPanelStatic::DrawFrame(CDib& image, int x, int y, int width, int height, bool sunken) {
  const uint32_t light = LightColour(image), dark = image.ValueOf(0, 0, 0);
  const uint32_t topLeft = sunken ? dark : light, bottomRight = sunken ? light : dark;
  image.FillRect(x, y, width, 1, topLeft);
  image.FillRect(x, y, 1, height, topLeft);
  // Drawn after the top and left edges, so the bottom and right colour takes the two corners they
  // share.
  image.FillRect(x, y + height - 1, width, 1, bottomRight);
  image.FillRect(x + width - 1, y, 1, height, bottomRight);
}

void CJosekiPanelStatic::PressPanel(int x, int y) {
  const int panel = PanelAt(x, y);
  if (panel < 0) return;
  hotColumn_ = panel % kColumns;
  hotRow_ = panel / kColumns;
  armed_ = true;
  Redraw();
}

bool CJosekiPanelStatic::ReleasePanel(int x, int y) {
  if (!armed_) return false;
  // Disarmed and redrawn before the hit test, so the sunken look goes away wherever the button is
  // released.
  armed_ = false;
  Redraw();
  const int panel = PanelAt(x, y);
  if (panel < 0 || panel != hotRow_ * kColumns + hotColumn_) return false;
  chosenPanel_ = panel;
  return true;
}

void CJosekiPanelStatic::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) PressPanel(event->position().x(), event->position().y());
}

void CJosekiPanelStatic::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // ReleasePanel runs first, so ChosenPanel() is already up to date inside onChosen.
  if (ReleasePanel(event->position().x(), event->position().y()) && onChosen) onChosen();
}

void CJosekiPanelStatic::mouseMoveEvent(QMouseEvent* event) {
  if (onHover) onHover(PanelAt(event->position().x(), event->position().y()));
}

void CJosekiPanelStatic::leaveEvent(QEvent*) {
  if (onHover) onHover(-1);
}
