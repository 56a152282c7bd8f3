#pragma once

#include <QImage>

#include "tools/artwork/artwork_source.h"

// The joseki dojo's panel boards: 320 x 360, 4 x 4 panels of 80 x 90.
inline constexpr int kPanelBoardWidth = 320;
inline constexpr int kPanelBoardHeight = 360;
// The certificates: the program writes its four texts into plain
// rectangles (left, top, right, bottom) of the paper.
inline constexpr int kCertificateWidth = 260;
inline constexpr int kCertificateHeight = 170;
inline constexpr int kCertificateTextRects[4][4] = {
    {160, 24, 244, 36}, {16, 36, 244, 56}, {16, 64, 244, 136}, {32, 144, 244, 158}};
inline constexpr int kCertificateIconSize = 32;

// The board of a strategy (0 相居飛車, 1 振飛車), time mode (0, 1) and side
// (0 先手, 1 後手): three boards side by side, one per opened state, or,
// `mastered`, the one picture of all 16 panels mastered.
QImage PaintPanelBoards(const JosekiStyle& style, int strategy, int timeMode, int side, bool mastered);
// Certificate picture 0 (mastery), 1 (１級) or 2 (the dan ranks).
QImage PaintCertificate(const CertificateStyle& style);
QImage PaintCertificateIcon(const CertificateStyle& style, bool earned);
