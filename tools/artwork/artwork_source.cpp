/*
 * Parses a line-based text description into an ArtworkSource. ReadArtworkSource skips blank and
 * '#' lines and hands the others to ReadLine, which branches on the first word and stores the
 * result in the one shared source. Some branches compare a line with what is already stored, so
 * the order of size and certificate lines matters. Whether the description is complete is checked
 * after the last line; a failed read leaves in the source what earlier lines put there.
 */
#include "tools/artwork/artwork_source.h"

#include <fstream>
#include <sstream>

namespace {

// Takes one six-character word per target, in the order of the list. Targets before a failing word
// have already been written.
bool Colours(std::istringstream& in, std::initializer_list<uint32_t*> targets) {
  for (uint32_t* target : targets) {
    std::string hex;
    if (!(in >> hex) || hex.size() != 6) return false;
    try {
      *target = static_cast<uint32_t>(std::stoul(hex, nullptr, 16));
    } catch (...) {
      return false;
    }
  }
  return true;
}

bool ReadLine(const std::string& line, ArtworkSource& source) {
  std::istringstream in(line);
  std::string keyword;
  in >> keyword;
  if (keyword == "design") {
    DesignColours d;
    // push_back returns nothing, so the comma expression supplies the true. The design is stored
    // only once all eight colours have been read.
    return in >> d.name &&
           Colours(in, {&d.backdrop, &d.board, &d.grain, &d.grid, &d.stand, &d.standEdge, &d.panel, &d.plate}) &&
           (source.designs.push_back(d), true);
  }
  if (keyword == "pieces") {
    PieceSetStyle p;
    std::string characters;
    if (!(in >> p.name) || !Colours(in, {&p.wood, &p.edge}) || !(in >> characters)) return false;
    if (characters != "one" && characters != "two") return false;
    p.twoCharacters = characters == "two";
    source.pieceSets.push_back(p);
    return true;
  }
  if (keyword == "sizes") {
    for (int size; in >> size;) {
      // Sizes must rise strictly, also across several "sizes" lines, since each is compared with
      // the last one stored: 32 48 48 fails at the second 48.
      if (size < 16 || size > 128 || (!source.pieceSizes.empty() && size <= source.pieceSizes.back())) return false;
      source.pieceSizes.push_back(size);
    }
    return !source.pieceSizes.empty() && source.pieceSizes.front() == 32;
  }
  if (keyword == "menu") return in >> source.menuWidth >> source.menuHeight && source.menuWidth > 0;
  if (keyword == "joseki") {
    JosekiStyle& j = source.joseki;
    // A later joseki line overwrites the earlier colours.
    return Colours(in, {&j.state[0], &j.state[1], &j.state[2], &j.mastered}) && (source.hasJoseki = true);
  }
  if (keyword == "certificate") {
    CertificateStyle c;
    int number = -1;
    // The number must equal the count stored so far, so the lines come as 0, 1, 2 and a
    // certificate's index is its number.
    return in >> number && number == static_cast<int>(source.certificates.size()) &&
           Colours(in, {&c.paper, &c.frame, &c.seal}) && (source.certificates.push_back(c), true);
  }
  if (keyword == "item") {
    std::string label;
    return in >> label && (source.menuItems.push_back(label), true);
  }
  return false;
}

}  // namespace

bool ReadArtworkSource(const std::string& path, ArtworkSource& source, std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = path + ": cannot be read";
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    // The blank test comes first, so line[0] is read only from a line that has characters.
    if (line.find_first_not_of(" \t\r") == std::string::npos || line[0] == '#') continue;
    if (!ReadLine(line, source)) {
      error = path + ":" + std::to_string(number) + ": cannot read \"" + line + "\"";
      return false;
    }
  }
  if (source.designs.empty() || source.pieceSets.empty() || source.pieceSizes.empty() ||
      source.menuItems.size() != 11 || !source.hasJoseki || source.certificates.size() != 3) {
    error = path +
            ": needs a design, a piece set, the sizes starting with 32, eleven menu items, the joseki "
            "boards and three certificates";
    return false;
  }
  return true;
}
