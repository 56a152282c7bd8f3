#include "app/sound_slots.h"

#include <cstdio>

namespace sound_slots {

namespace {

enum Kind { kKoma, kByoyomi, kReading, kPhrase };

struct Place {
  Kind kind;
  int major;  // the set or the group
  int minor;  // the clip's index
};

Place PlaceOf(int slot) {
  if (slot < Byoyomi(0, 0)) return {kKoma, 0, slot};
  // Slot 78 lies 76 past the first byoyomi slot: 76 / 64 is set 1 and 76 % 64 is clip 12, hence
  // b01012.wav.
  if (slot < Reading(0, 0)) return {kByoyomi, (slot - Byoyomi(0, 0)) / kByoyomiClips, (slot - 2) % kByoyomiClips};
  if (slot < Phrase(0, 0)) return {kReading, (slot - Reading(0, 0)) / kReadingClips, (slot - 130) % kReadingClips};
  return {kPhrase, (slot - Phrase(0, 0)) / kPhrasesPerGroup, (slot - 362) % kPhrasesPerGroup};
}

}  // namespace

bool HasFile(int slot) {
  if (slot < 0 || slot >= kSlotCount) return false;
  const Place place = PlaceOf(slot);
  return place.kind != kPhrase || place.minor < PhraseCount(place.major);
}

std::string FileName(int slot) {
  const Place place = PlaceOf(slot);
  // Indexed by Kind, so the letters must stay in the order of the enum.
  static constexpr char kLetters[] = {'k', 'b', 's', 'g'};
  char name[16];
  if (place.kind == kKoma) {
    std::snprintf(name, sizeof name, "k%03d.wav", place.minor);
  } else {
    std::snprintf(name, sizeof name, "%c%02d%03d.wav", kLetters[place.kind], place.major, place.minor);
  }
  return name;
}

const std::array<int, kFileCount>& FileSlots() {
  static const std::array<int, kFileCount> slots = [] {
    std::array<int, kFileCount> list{};
    int at = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
      // The list is filled exactly when kFileCount equals the number of slots HasFile accepts: 2 +
      // 128 + 232 + 15 + 23 + 49 = 449.
      if (HasFile(slot)) list[static_cast<std::size_t>(at++)] = slot;
    }
    return list;
  }();
  return slots;
}

std::array<int, 3> Candidates(int slot) {
  const Place place = PlaceOf(slot);
  switch (place.kind) {
    case kByoyomi: return {slot, Byoyomi(0, place.minor), Byoyomi(1, place.minor)};
    case kReading: return {slot, Reading(0, place.minor), Reading(1, place.minor)};
    case kPhrase: return {slot, Phrase(0, place.minor), Phrase(1, place.minor)};
    default: return {slot, slot, slot};
  }
}

}  // namespace sound_slots
