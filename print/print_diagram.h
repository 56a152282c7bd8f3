#pragma once

// A board diagram of a printed record: its label, the file and rank
// numerals, the board with its pieces and both hands, 24 lines high and wide
// (cells of two lines).

class Kyokumen;
class QPainter;
struct PrintTools;

// Draws diagram number with its top-left corner at (x, y).
void PrintDiagram(QPainter& painter, const PrintTools& tools, int number, const Kyokumen& board, int x, int y);
