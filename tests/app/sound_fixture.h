#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/record/temp_folder.h"

// The sound tests' clip set: a short tone for every clip file, 16-bit mono
// at 8 kHz, each slot's samples its own and never 0 (the silence that an
// output device adds between sounds).
namespace sound_fixture {

constexpr int kRate = 8000;

std::vector<uint8_t> Samples(int slot);
// A WAV file of the slot's tone; with a LIST chunk before "data" when asked.
std::string WaveFile(int slot, bool listChunk = false);
// Writes every clip into the folder's wave\ (no size cache).
void WriteClips(const TempFolder& folder);
std::string ClipPath(const TempFolder& folder, int slot);

}  // namespace sound_fixture
