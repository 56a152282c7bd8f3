/*
 * Finds the format code for a path's extension in a small table and tells which codes are known
 * and which can be written.
 */
#include "record/kifu_format.h"

#include <cstring>
#include <string>

namespace {

// Extensions stand here in lower case and with three characters, since the lookup lowers the
// path's letters and turns away other lengths.
constexpr struct {
  const char* extension;
  int format;
} kExtensions[] = {
    {"bkf", kKifuFormatBkf}, {"kif", kKifuFormatBkf}, {"ki2", kKifuFormatKi2}, {"csa", kKifuFormatCsa},
    {"qvf", kKifuFormatQvf}, {"vls", kKifuFormatVls}, {"ckf", kKifuFormatCkf}, {"pkf", kKifuFormatPkf},
};

}  // namespace

int KifuFormatOfPath(const char* path) {
  const char* dot = std::strrchr(path, '.');
  // "game.KIF" goes on and gives kKifuFormatBkf; "game.kifu" ends here, with four characters after
  // the dot.
  if (dot == nullptr || std::strlen(dot + 1) != 3) return kKifuFormatByExtension;
  std::string extension(dot + 1);
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  for (const auto& e : kExtensions) {
    if (extension == e.extension) return e.format;
  }
  return kKifuFormatByExtension;
}

// Relies on the codes running without a gap from kKifuFormatBkf to kKifuFormatPkf.
bool IsKnownKifuFormat(int format) { return format >= kKifuFormatBkf && format <= kKifuFormatPkf; }

bool IsWritableKifuFormat(int format) {
  return IsKnownKifuFormat(format) && format != kKifuFormatVls && format != kKifuFormatPkf;
}
