#pragma once

#include <cstdint>
#include <string_view>

#include "view/dib.h"

class QFont;

// How text sits in its rectangle; one horizontal and one vertical choice.
enum TextFormat : int {
  kTextLeft = 0,
  kTextCenter = 1,
  kTextRight = 2,
  kTextTop = 0,
  kTextVCenter = 4,
  kTextBottom = 8,
  kTextWordBreak = 16,
};

// Draws CP932 text into an image, inside the rectangle, in a colour given as
// 0xRRGGBB. Edges are blended with the pixels below at 16 bits and more; an
// 8-bit image takes the table's nearest colour where the text covers half a
// pixel or more.
void DrawTextInto(CDib& image, const DibRect& rect, std::string_view text, const QFont& font, int format, uint32_t rgb);

// Text of `lines` lines (0 or less: one more than the line feeds it holds)
// in a font whose line is as high as the rectangle over the line count; the face by its
// system name, "ＭＳＰゴシック" when none. The character-set flag has no
// effect here: every face holds the Japanese characters.
void DrawFittedText(CDib& image, const DibRect& rect, bool bold, std::string_view text, std::string_view face,
                    bool defaultCharset, int format, int lines, uint32_t rgb = 0);

// The rectangle that DrawFittedText's text would cover, from the
// rectangle's top left; with kTextWordBreak the lines wrap at its width.
DibRect MeasureFittedText(const DibRect& rect, bool bold, std::string_view text, std::string_view face, int format,
                          int lines);

// The font of DrawTextFitWidth: "ＭＳゴシック" with a line as high as
// `height`, or smaller so that the text (CP932) is at most `width` wide.
QFont FitWidthFont(std::string_view text, int width, int height, bool bold);

// The first `length` bytes of the text on one line in "ＭＳゴシック" as high
// as the rectangle, or smaller so that the text fits its width. Nothing for
// an empty text or a rectangle of negative size.
void DrawTextFitWidth(CDib& image, std::string_view text, int length, const DibRect& rect, bool bold, int format,
                      uint32_t rgb = 0);
