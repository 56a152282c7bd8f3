/*
 * Gives a widget a picture that is drawn once into an off-screen image and copied to the window on
 * each paint. The first paint creates the image and calls the subclass's RenderImage; later paints
 * reuse it, and Rerender draws it anew.
 */
#include "view/dib_static.h"

#include <QPainter>

CDibStatic::CDibStatic(QWidget* parent, DisplayMode display) : QWidget(parent), display_(display) {
  ViewPalette discarded;
  BuildPalette(discarded, table_);
}

bool CDibStatic::DetectDisplay() {
  bitsPerPixel_ = display_.bitsPerPixel;
  return display_.Usable();
}

void CDibStatic::CreateDib(int width, int height) {
  if (width < 1 || height < 1) return;
  if (bitsPerPixel_ == 0) DetectDisplay();
  if (display_.hasPalette) BuildPalette(palette_, table_);
  std::vector<uint8_t> section(static_cast<std::size_t>(CDib::Stride(bitsPerPixel_, width)) * height);
  auto image = std::make_unique<CDib>(bitsPerPixel_);
  image->Create(width, height, section.data());
  // With a count of 0 no entry is free, so the shared table stays unchanged and the image adopts
  // it.
  if (display_.hasPalette) image->MergePalette(table_, 0, 0, 0);
  image_ = std::move(image);
  // Moving the vector keeps its buffer at the same address, so the image's pointer into it remains
  // valid.
  section_ = std::move(section);
  width_ = width;
  height_ = height;
}

void CDibStatic::Rerender() {
  // Before the first paint there is nothing to redraw; that paint will call RenderImage itself.
  if (!image_) return;
  RenderImage(*image_);
  update();
}

void CDibStatic::OnPaint(QPainter& painter) {
  if (!image_) {
    // CreateDib ignores sizes below 1, which would leave image_ null for the next line.
    CreateDib(std::max(width(), 1), std::max(height(), 1));
    RenderImage(*image_);
  }
  image_->Draw(painter, 0, 0);
}

void CDibStatic::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  OnPaint(painter);
}
