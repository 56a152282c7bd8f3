/*
 * Finds a font family for a face name by reducing the name and each table entry to one spelling
 * and comparing the two, then builds a QFont of that family. The first match wins, and a name
 * without a match gets a fallback.
 */
#include "platform/qt/font_faces.h"

#include <algorithm>
#include <string>

#include "platform/sj_literal.h"

namespace {

struct FaceAlias {
  std::string_view face;  // CP932, compared without spaces and case for ASCII
  const char* family;
};

constexpr FaceAlias kAliases[] = {
    {"ＭＳゴシック"_sjv, "IPAGothic"},
    {"MSGothic", "IPAGothic"},
    {"ＭＳＰゴシック"_sjv, "IPAPGothic"},
    {"MSPGothic", "IPAPGothic"},
    {"ＭＳＵＩゴシック"_sjv, "IPAPGothic"},
    {"MSUIGothic", "IPAPGothic"},
    {"ＭＳ明朝"_sjv, "IPAMincho"},
    {"MSMincho", "IPAMincho"},
    {"ＭＳＰ明朝"_sjv, "IPAPMincho"},
    {"MSPMincho", "IPAPMincho"},
    {"IPAGothic", "IPAGothic"},
    {"IPAPGothic", "IPAPGothic"},
    {"IPAMincho", "IPAMincho"},
    {"IPAPMincho", "IPAPMincho"},
};

// The face without ASCII and full-width spaces, ASCII letters in lower case.
std::string Normalised(std::string_view face) {
  const std::string_view kWideSpace = "　"_sjv;
  std::string out;
  for (std::size_t i = 0; i < face.size(); ++i) {
    const auto byte = static_cast<unsigned char>(face[i]);
    if (face.substr(i, 2) == kWideSpace) {
      ++i;
    } else if ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC)) {
      // A double-byte character is copied whole, because its trail byte may equal an ASCII letter
      // and lower-casing it would make another character.
      out += face.substr(i, 2);
      ++i;
    } else if (byte != ' ') {
      out.push_back(static_cast<char>(std::tolower(byte)));
    }
  }
  return out;
}

}  // namespace

const char* FontFamilyForFace(std::string_view cp932Face) {
  const std::string wanted = Normalised(cp932Face);
  // The table's faces are normalised here too, so an entry may be written with capitals, as
  // "MSGothic" is.
  const auto found = std::find_if(std::begin(kAliases), std::end(kAliases),
                                  [&](const FaceAlias& alias) { return Normalised(alias.face) == wanted; });
  return found == std::end(kAliases) ? "IPAPGothic" : found->family;
}

QFont FontForFace(std::string_view cp932Face, int pixelHeight, bool bold) {
  QFont font(QString::fromLatin1(FontFamilyForFace(cp932Face)));
  // Qt accepts only pixel sizes above zero, so 0 and negative heights become 1.
  font.setPixelSize(std::max(pixelHeight, 1));
  font.setWeight(bold ? QFont::Black : QFont::Normal);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}
