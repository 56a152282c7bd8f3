#pragma once

#include <QColor>
#include <cstdint>

// A colour of the artwork sources, 0xRRGGBB, as Qt's.
inline QColor Colour(uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }
