/*
 * Draws text into the program's own images at any of their depths. Qt renders the text into a
 * temporary mask, whose alpha is then laid over the image pixel by pixel in the wanted colour. The
 * other functions choose the font: either from the rectangle's height and the number of lines, or
 * by shrinking until the text fits a width. Measuring and drawing of fitted text share FittedFont,
 * so their sizes agree.
 */
#include "view/dib_text.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>

#include "platform/qt/font_faces.h"
#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "platform/text_encoding.h"

namespace {

int QtAlignment(int format) {
  // Centring wins when several flags are set, and left and top apply when none is.
  int flags = (format & kTextCenter) ? Qt::AlignHCenter : (format & kTextRight) ? Qt::AlignRight : Qt::AlignLeft;
  flags |= (format & kTextVCenter) ? Qt::AlignVCenter : (format & kTextBottom) ? Qt::AlignBottom : Qt::AlignTop;
  if (format & kTextWordBreak) flags |= Qt::TextWordWrap;
  return flags;
}

// Lays the coverage of a mask (its alpha) over the image in the colour.
void Blend(CDib& image, const QImage& mask, int left, int top, uint32_t rgb) {
  const int red = (rgb >> 16) & 0xFF, green = (rgb >> 8) & 0xFF, blue = rgb & 0xFF;
  // Looked up once, because at 8 bits ValueOf searches the whole colour table.
  const uint32_t solid = image.ValueOf(red, green, blue);
  // Starts at the first mask row that falls on the image: with top = -5 that is row 5. Columns are
  // treated alike, so a rectangle may hang over any edge.
  for (int y = std::max(0, -top); y < mask.height() && top + y < image.Height(); ++y) {
    const auto* line = reinterpret_cast<const uint32_t*>(mask.constScanLine(y));
    for (int x = std::max(0, -left); x < mask.width() && left + x < image.Width(); ++x) {
      const int alpha = static_cast<int>(line[x] >> 24);
      if (alpha == 0) continue;
      // An 8-bit image gets no mixed colours: a pixel at least half covered takes the solid
      // colour, and the others stay as they are.
      if (image.BitsPerPixel() == 8 || alpha == 255) {
        if (alpha >= 128) image.SetPixel(left + x, top + y, solid);
        continue;
      }
      const uint32_t below = image.RgbOf(image.Pixel(left + x, top + y));
      const auto mix = [alpha](int over, int under) {
        // Adding 127 rounds to the nearest value: 200 over 0 at alpha 200 gives 40127 / 255 = 157,
        // where plain division would give 156.
        return static_cast<uint8_t>((over * alpha + under * (255 - alpha) + 127) / 255);
      };
      image.SetPixel(
          left + x, top + y,
          image.ValueOf(mix(red, (below >> 16) & 0xFF), mix(green, (below >> 8) & 0xFF), mix(blue, below & 0xFF)));
    }
  }
}

}  // namespace

void DrawTextInto(CDib& image, const DibRect& rect, std::string_view text, const QFont& font, int format,
                  uint32_t rgb) {
  if (rect.IsEmpty() || text.empty()) return;
  // The mask has the rectangle's size, so text reaching beyond the rectangle is cut off.
  QImage mask(rect.width, rect.height, QImage::Format_ARGB32_Premultiplied);
  mask.fill(Qt::transparent);
  {
    // The inner block ends the painter before the mask's pixels are read.
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    // Any opaque pen would do, as Blend reads just the alpha and takes the colour from rgb.
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, rect.width, rect.height), QtAlignment(format), ToQt(text));
  }
  Blend(image, mask, rect.x, rect.y, rgb);
}

namespace {

// A font whose line, ascent and descent together, is at most `height`
// pixels: the height the program asks a font for is its whole line, while
// Qt's pixel size is the em square, which the IPA fonts' line exceeds.
QFont LineHighFont(std::string_view face, int height, bool bold) {
  QFont font = FontForFace(face, height, bold);
  const int line = QFontMetrics(font).height();
  // Scales by the measured excess: for a height of 20 and a line of 24 the font is asked for again
  // at 20 * 20 / 24 = 16.
  if (line > height) font = FontForFace(face, height * height / line, bold);
  return font;
}

QFont FittedFont(const DibRect& rect, bool bold, std::string_view text, std::string_view face, int lines) {
  // Without a given count the line breaks decide: two lines in a rectangle 40 high get a font for
  // 20 pixels each.
  if (lines <= 0) lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  return LineHighFont(face.empty() ? "ＭＳＰゴシック"_sjv : face, rect.height / lines, bold);
}

}  // namespace

void DrawFittedText(CDib& image, const DibRect& rect, bool bold, std::string_view text, std::string_view face,
                    bool /*defaultCharset*/, int format, int lines, uint32_t rgb) {
  DrawTextInto(image, rect, text, FittedFont(rect, bold, text, face, lines), format, rgb);
}

DibRect MeasureFittedText(const DibRect& rect, bool bold, std::string_view text, std::string_view face, int format,
                          int lines) {
  const QFontMetrics metrics(FittedFont(rect, bold, text, face, lines));
  // Alignment is dropped and word wrapping kept, since wrapping changes the extent while alignment
  // would just shift it. The result starts at the rectangle's own corner.
  const int leftTop = format & kTextWordBreak;
  const QRect extent = metrics.boundingRect(QRect(0, 0, rect.width, rect.height), QtAlignment(leftTop), ToQt(text));
  return {rect.x, rect.y, extent.width(), extent.height()};
}

QFont FitWidthFont(std::string_view text, int width, int height, bool bold) {
  const QString shown = ToQt(text);
  QFont font = LineHighFont("ＭＳゴシック"_sjv, height, bold);
  // Glyph advances are whole pixels, so a text scaled by the width ratio can
  // still be a few pixels too wide: shrink until it fits.
  for (int textWidth = QFontMetrics(font).horizontalAdvance(shown); textWidth > width && height > 1;
       textWidth = QFontMetrics(font).horizontalAdvance(shown)) {
    // At height 20, a text 125 wide for a width of 100 goes to 16. The height falls by at least 1
    // each round, so the loop ends, at the latest at height 1, even if the text is still too wide.
    height = std::min(height - 1, height * width / textWidth);
    font = LineHighFont("ＭＳゴシック"_sjv, std::max(height, 1), bold);
  }
  return font;
}

void DrawTextFitWidth(CDib& image, std::string_view text, int length, const DibRect& rect, bool bold, int format,
                      uint32_t rgb) {
  // The length counts bytes, not characters; a negative one gives an empty text and one too large
  // takes all of it.
  text = text.substr(0, static_cast<std::size_t>(std::clamp<int>(length, 0, static_cast<int>(text.size()))));
  if (text.empty() || rect.width < 0 || rect.height < 0) return;
  DrawTextInto(image, rect, text, FitWidthFont(text, rect.width, rect.height, bold), format, rgb);
}
