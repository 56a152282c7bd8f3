/*
 * Reads a tab-separated clip table and accepts it only if it names each file of the sound slots
 * exactly once. The reader starts with the set of expected names, strikes one out per parsed line,
 * and reports a name still left at the end as missing. The voice choice is separate and rests on
 * the file name alone.
 */
#include "tools/voices/wording_table.h"

#include <fstream>
#include <set>

#include "app/sound_slots.h"

namespace {

// Being a set, it holds a file shared by several slots once, so the table needs one line per file,
// not per slot.
std::set<std::string> ClipFiles() {
  std::set<std::string> files;
  for (int slot : sound_slots::FileSlots()) files.insert(sound_slots::FileName(slot));
  return files;
}

// Only the first two tabs split; later ones stay in the note. An empty field rejects the line.
std::optional<ClipWording> ParseLine(const std::string& line) {
  const std::size_t first = line.find('\t');
  if (first == std::string::npos) return std::nullopt;
  const std::size_t second = line.find('\t', first + 1);
  if (second == std::string::npos) return std::nullopt;
  ClipWording clip{line.substr(0, first), line.substr(first + 1, second - first - 1), line.substr(second + 1)};
  if (clip.file.empty() || clip.reading.empty() || clip.note.empty()) return std::nullopt;
  return clip;
}

}  // namespace

std::optional<std::vector<ClipWording>> ReadWordingTable(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  std::set<std::string> expected = ClipFiles();
  std::vector<ClipWording> table;
  std::string line;
  // Skipped blank and '#' lines are counted too, so the number in an error matches the file.
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::optional<ClipWording> clip = ParseLine(line);
    const std::string where = path + ":" + std::to_string(number) + ": ";
    if (!clip) {
      error = where + "not FILE<tab>READING<tab>NOTE";
      return std::nullopt;
    }
    // Erasing returns 0 both for an unknown name and for one already struck out.
    if (expected.erase(clip->file) == 0) {
      error = where + clip->file + " is no clip file or is named twice";
      return std::nullopt;
    }
    table.push_back(std::move(*clip));
  }
  if (!expected.empty()) {
    error = path + ": no line for " + *expected.begin();
    return std::nullopt;
  }
  return table;
}

bool SecondVoice(const std::string& file) {
  // "b01...", "s01...", "g03...": the two digits after the letter.
  if (file.size() < 3) return false;
  // "s13.wav" gives 13, odd, so true; "g02.wav" gives 2, so false.
  const int number = (file[1] - '0') * 10 + (file[2] - '0');
  return number % 2 == 1;
}
