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

// The joseki dojo's panel boards: a tint per opened state (1 to 3) and the
// colour of the mastered picture.
struct JosekiStyle {
  uint32_t state[3] = {};
  uint32_t mastered = 0;
};

// A certificate picture: paper, frame and seal.
struct CertificateStyle {
  uint32_t paper = 0, frame = 0, seal = 0;
};

struct ArtworkSource {
  std::vector<DesignColours> designs;
  std::vector<PieceSetStyle> pieceSets;
  std::vector<int> pieceSizes;
  int menuWidth = 0, menuHeight = 0;
  std::vector<std::string> menuItems;  // UTF-8
  JosekiStyle joseki;
  bool hasJoseki = false;
  std::vector<CertificateStyle> certificates;  // pictures 0, 1, 2 in order
};

// Reads the description; false with a message naming the line on a fault.
bool ReadArtworkSource(const std::string& path, ArtworkSource& source, std::string& error);
