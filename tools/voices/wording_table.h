#pragma once

#include <optional>
#include <string>
#include <vector>

// The wording table data/voices/wording.txt: one line per clip file under
// wave/, tab-separated "FILE READING NOTE", in UTF-8; '#' starts a comment
// line. READING is the kana the speech synthesiser says, or "-" for a clip
// that is not speech (the piece clicks).
struct ClipWording {
  std::string file;     // "b01012.wav"
  std::string reading;  // UTF-8 kana, or "-"
  std::string note;
};

// The table in the order of its lines; nothing, with the reason, when a line
// is malformed, a file is named twice or is not one of the player's clip
// files, or a clip file has no line.
std::optional<std::vector<ClipWording>> ReadWordingTable(const std::string& path, std::string& error);

// Whether the clip is said by voice 1 rather than voice 0: the byoyomi and
// reading clips of set 1 and the phrases of the odd groups.
bool SecondVoice(const std::string& file);
