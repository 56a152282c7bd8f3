#pragma once

#include <QImage>

#include "tools/artwork/artwork_source.h"

// The tool bar's picture: a cell for each button in the bar's order
// (view/tool_bar_picture.h), drawn without smoothing on the colour key.
QImage PaintToolBar(const PieceSetStyle& pieces);
// The program's icon: a piece bearing 将.
QImage PaintMainIcon(const PieceSetStyle& pieces);
