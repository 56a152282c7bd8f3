#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "view/dib.h"
#include "view/display_mode.h"
#include "view/palette.h"

// A picture control: its subclass draws the picture once into an image of
// the control's size at the display's depth, and every paint copies it.
class CDibStatic : public QWidget {
 public:
  explicit CDibStatic(QWidget* parent = nullptr, DisplayMode display = {});

  // Takes the display's depth; true when the program can draw on it.
  bool DetectDisplay();
  // Replaces the image by one of the size over a new pixel section; on an
  // 8-bit display the palette is rebuilt from the table and the image takes it.
  void CreateDib(int width, int height);

  const CDib* Image() const { return image_.get(); }
  const ColourTable& PaletteTable() const { return table_; }

 protected:
  // Draws the picture into the image.
  virtual void RenderImage(CDib& image) = 0;
  // Has the picture drawn again into the existing image and repainted.
  void Rerender();
  // First paint: creates the image for the client size and has it drawn.
  void OnPaint(QPainter& painter);
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<CDib> image_;
  ViewPalette palette_;
  std::vector<uint8_t> section_;
  int width_ = 0;
  int height_ = 0;
  DisplayMode display_;
  int bitsPerPixel_ = 0;
  ColourTable table_{};
};
