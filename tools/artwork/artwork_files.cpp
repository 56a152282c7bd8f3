/*
 * Builds the install tree's artwork in memory as a list of paths and bytes; nothing is written to
 * disk here. MakeArtworkFiles puts the design text first, then paints the pictures for each piece
 * size, the menu, the icons and the training pictures, and turns each into a 24-bit BMP. The text
 * and the board pictures take their measurements from the same GeometryFor calls, which keeps them
 * in agreement. File names carry the piece size and the index in the source's lists, so reordering
 * those lists renames the pictures.
 */
#include "tools/artwork/artwork_files.h"

#include <QImage>
#include <cstdio>

#include "platform/text_encoding.h"
#include "tools/artwork/artwork_painters.h"
#include "tools/artwork/icon_painters.h"
#include "tools/artwork/layout_geometry.h"
#include "tools/artwork/training_painters.h"
#include "view/bmp_file.h"
#include "view/dib.h"

namespace {

// The conversion to RGB32 comes first because the loop reads each scan line as QRgb values. The
// mask drops the alpha byte, so 0xFF112233 is stored as 0x112233.
std::string Bmp24(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  CDib dib(24);
  dib.Create(rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) dib.SetPixel(x, y, line[x] & 0xFFFFFF);
  }
  return BmpBytes(dib);
}

// Formats may use fewer than four numbers, as printf ignores surplus arguments, but each
// conversion must take an int, like %d or %c. A name longer than 63 characters would be cut off.
std::string Numbered(const char* format, int a, int b, int c = 0, int d = 0) {
  char name[64];
  std::snprintf(name, sizeof name, format, a, b, c, d);
  return name;
}

// The joseki dojo's boards, the certificates and the certificate icons.
void AppendTrainingPictures(std::vector<ArtworkFile>& files, const ArtworkSource& source) {
  // Four two-way choices give 16 boards, js000a.bmp to js111b.bmp. Strategy 1, time mode 0, side
  // 1, mastered gives js101b.bmp.
  for (int strategy = 0; strategy < 2; ++strategy) {
    for (int timeMode = 0; timeMode < 2; ++timeMode) {
      for (int side = 0; side < 2; ++side) {
        for (int mastered = 0; mastered < 2; ++mastered) {
          files.push_back({Numbered("bitmaps/bpp24/js%d%d%d%c.bmp", strategy, timeMode, side, mastered ? 'b' : 'a'),
                           Bmp24(PaintPanelBoards(source.joseki, strategy, timeMode, side, mastered == 1))});
        }
      }
    }
  }
  for (std::size_t i = 0; i < source.certificates.size(); ++i) {
    files.push_back({Numbered("bitmaps/bpp24/ct%02d.bmp", static_cast<int>(i), 0),
                     Bmp24(PaintCertificate(source.certificates[i]))});
  }
  // Both icons are drawn from the first certificate, so the source must hold at least one.
  files.push_back({"bitmaps/icon149.bmp", Bmp24(PaintCertificateIcon(source.certificates[0], false))});
  files.push_back({"bitmaps/icon150.bmp", Bmp24(PaintCertificateIcon(source.certificates[0], true))});
}

// The header line carries the number of rectangles and the menu's size. One data line for each
// rectangle follows, as left, top, right, bottom.
void AppendMenu(std::string& text, const ArtworkSource& source) {
  const auto rects = MenuItemRects(source);
  text += "%menu " + std::to_string(rects.size()) + " " + std::to_string(source.menuWidth) + " " +
          std::to_string(source.menuHeight) + "\n";
  for (const auto& r : rects) {
    text += "%data " + std::to_string(r[0]) + " " + std::to_string(r[1]) + " " + std::to_string(r[2]) + " " +
            std::to_string(r[3]) + "\n";
  }
}

}  // namespace

std::string DesignFileText(const ArtworkSource& source) {
  std::string text = "# The board designs, piece sets and start menu; written by make_artwork\n";
  text += "# from data/artwork/artwork.txt. Each %item: piece size, picture size,\n";
  text += "# least client size, then the board, hands, clocks, names and clock cells.\n";
  text += "%background " + std::to_string(source.designs.size()) + "\n";
  for (const DesignColours& design : source.designs) {
    text += "%data " + std::to_string(source.pieceSizes.size()) + " " + Utf8ToCp932(design.name) + "\n";
    for (std::size_t i = 0; i < source.pieceSizes.size(); ++i) {
      // The geometry depends on the piece size and not on the design, so the same item lines
      // repeat under every design. The first size is flagged, and MakeArtworkFiles must flag it
      // the same way.
      const LayoutGeometry g = GeometryFor(source.pieceSizes[i], i == 0);
      text += "%item";
      for (int v : g.layout.values) text += " " + std::to_string(v);
      text += "\n";
    }
  }
  text += "%koma " + std::to_string(source.pieceSets.size()) + "\n";
  for (const PieceSetStyle& set : source.pieceSets) text += "%data " + Utf8ToCp932(set.name) + "\n";
  AppendMenu(text, source);
  text += "# a second menu block in the same form\n";
  AppendMenu(text, source);
  return text;
}

std::vector<ArtworkFile> MakeArtworkFiles(const ArtworkSource& source) {
  std::vector<ArtworkFile> files;
  files.push_back({"data/configP2.dat", DesignFileText(source)});
  for (std::size_t i = 0; i < source.pieceSizes.size(); ++i) {
    const int a = source.pieceSizes[i];
    const LayoutGeometry g = GeometryFor(a, i == 0);
    for (std::size_t d = 0; d < source.designs.size(); ++d) {
      // Size 48 with design 1 gives bg4801.bmp.
      files.push_back({Numbered("bitmaps/bpp24/bg%02d%02d.bmp", a, static_cast<int>(d)),
                       Bmp24(PaintBackground(g, source.designs[d]))});
    }
    for (std::size_t k = 0; k < source.pieceSets.size(); ++k) {
      files.push_back({Numbered("bitmaps/bpp24/km%02d%02d.bmp", a, static_cast<int>(k)),
                       Bmp24(PaintPieceSet(a, source.pieceSets[k]))});
    }
    // There is one accessory picture for each size, shared by all designs. Its letter edges are
    // blended with the first design's panel colour.
    files.push_back({Numbered("bitmaps/acc%02d.bmp", a, 0), Bmp24(PaintAccessory(g, source.designs[0].panel))});
  }
  for (int lit = 0; lit < 2; ++lit) {
    files.push_back({Numbered("bitmaps/bpp24/mm%02dp2.bmp", lit, 0), Bmp24(PaintMenu(source, lit == 1))});
  }
  files.push_back({"bitmaps/tool128.bmp", Bmp24(PaintToolBar(source.pieceSets[0]))});
  files.push_back({"bitmaps/icon128.bmp", Bmp24(PaintMainIcon(source.pieceSets[0]))});
  AppendTrainingPictures(files, source);
  return files;
}
