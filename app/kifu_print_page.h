#pragma once

// One page of a printed record played from its layout items: what stands
// where, in lines below the page's header, column by column. The drawing
// turns this into ink.

#include <string>
#include <vector>

#include "app/kifu_print_layout.h"

class KyokumenNode;

struct PrintPageEntry {
  enum class Kind { kDiagram, kHeading, kMove };
  Kind kind;
  int column = 0;  // 0 left, 1 right
  int line = 0;    // the first line below the header is 0
  // A move of an even ply stands in the right half of its column's line.
  bool rightHalf = false;
  int number = 0;                          // diagram: its number; move: the ply
  const KyokumenNode* position = nullptr;  // diagram: the position shown
  std::string text;                        // heading: "【図N】より…"; move: its notation, with a reference
};

std::vector<PrintPageEntry> PlayPrintPage(const PrintPage& page);

// "【図N】".
std::string DiagramLabel(int number);
// "N手：".
std::string PlyLabel(int ply);
