#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The readable description of the artwork (data/artwork/artwork.txt).
struct DesignColours {
  std::string name;  // UTF-8
  uint32_t backdrop, board, grain, grid, stand, standEdge, panel, plate;
};

struct PieceSetStyle {
  std::string name;  // UTF-8
  uint32_t wood, edge;
  bool twoCharacters;
};

struct ArtworkSource {
  std::vector<DesignColours> designs;
  std::vector<PieceSetStyle> pieceSets;
  std::vector<int> pieceSizes;
  int menuWidth = 0, menuHeight = 0;
  std::vector<std::string> menuItems;  // UTF-8
};

// Reads the description; false with a message naming the line on a fault.
bool ReadArtworkSource(const std::string& path, ArtworkSource& source, std::string& error);
