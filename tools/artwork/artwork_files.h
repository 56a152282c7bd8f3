#pragma once

#include <string>
#include <vector>

#include "tools/artwork/artwork_source.h"

// One file of the install tree: its path below the install folder ('/'
// separated) and its bytes.
struct ArtworkFile {
  std::string path;
  std::string bytes;
};

// data/configP2.dat and every picture it names, the tool bar's picture and
// the program's icon, with the training courses' pictures (the joseki
// dojo's boards, the certificates and their icons).
std::vector<ArtworkFile> MakeArtworkFiles(const ArtworkSource& source);
// The design file's text (CP932).
std::string DesignFileText(const ArtworkSource& source);
