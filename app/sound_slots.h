#pragma once

#include <array>
#include <string>

// The clip slots of the sound player and the files under the wave folder
// that fill them: piece clicks k0-k1, byoyomi clips b(set, 0-63), reading
// clips s(set, 0-115) of the two voice sets, and phrase clips g(group, j)
// of nine groups, of which group 0 has phrases 0-14, group 1 0-22 and the
// others 0-6.
namespace sound_slots {

constexpr int kSlotCount = 569;
constexpr int kFileCount = 449;  // slots that have a file, the size cache's entries
constexpr int kVoiceSets = 2;
constexpr int kByoyomiClips = 64;
constexpr int kReadingClips = 116;
constexpr int kPhraseGroups = 9;
constexpr int kPhrasesPerGroup = 23;

constexpr int Koma(int i) { return i; }
constexpr int Byoyomi(int set, int j) { return 2 + kByoyomiClips * set + j; }
constexpr int Reading(int set, int j) { return 130 + kReadingClips * set + j; }
constexpr int Phrase(int group, int j) { return 362 + kPhrasesPerGroup * group + j; }

// Phrases 0 .. PhraseCount(group) - 1 of a group have a file.
constexpr int PhraseCount(int group) { return group == 0 ? 15 : group == 1 ? 23 : 7; }
bool HasFile(int slot);
// The file name of a slot's clip ("b01012.wav"), without its folder.
std::string FileName(int slot);
// The slots that have a file, in slot order: the size cache's order.
const std::array<int, kFileCount>& FileSlots();
// The slots that stand in for a slot whose clip is missing, in the order
// tried, the slot itself first: the same byoyomi or reading clip of set 0
// and then of set 1, the same phrase of group 0 and then of group 1.
std::array<int, 3> Candidates(int slot);

}  // namespace sound_slots
