/*
 * Builds WAV clips in memory and writes one per file slot, so that tests can predict the exact
 * bytes a player sends out. Samples is the single source of the tone: WaveFile wraps its bytes in
 * RIFF chunks, and tests compare against the same bytes. WriteClips must run before a path from
 * ClipPath can be opened.
 */
#include "tests/app/sound_fixture.h"

#include <filesystem>

#include "app/sound_slots.h"

namespace sound_fixture {

namespace {

void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}
void Put16(std::string& out, uint32_t v) {
  for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> Samples(int slot) {
  // The count is even, 24 to 32 samples: slot 7 gives 28 samples (56 bytes), starting 249, -250,
  // 251.
  const int count = 24 + 2 * (slot % 5);
  std::vector<uint8_t> bytes;
  for (int i = 0; i < count; ++i) {
    const auto value = static_cast<uint16_t>(static_cast<int16_t>((i % 2 == 0 ? 1 : -1) * (200 + slot * 7 + i)));
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
  }
  return bytes;
}

std::string WaveFile(int slot, bool listChunk) {
  const std::vector<uint8_t> samples = Samples(slot);
  std::string body = "WAVE";
  body += "fmt ";
  Put32(body, 16);
  Put16(body, 1);  // PCM
  Put16(body, 1);  // mono
  Put32(body, kRate);
  Put32(body, kRate * 2);
  Put16(body, 2);
  Put16(body, 16);
  if (listChunk) {
    body += "LIST";
    // The size 5 leaves out the pad byte, as RIFF requires.
    Put32(body, 5);
    body += "INFOx";
    body.push_back('\0');  // the pad byte of the odd chunk
  }
  body += "data";
  Put32(body, static_cast<uint32_t>(samples.size()));
  body.append(samples.begin(), samples.end());
  std::string file = "RIFF";
  // The RIFF size covers "WAVE" and the chunks, not these first 8 bytes.
  Put32(file, static_cast<uint32_t>(body.size()));
  return file + body;
}

void WriteClips(const TempFolder& folder) {
  std::filesystem::create_directories(folder.Native("wave"));
  for (const int slot : sound_slots::FileSlots()) folder.Write("wave/" + sound_slots::FileName(slot), WaveFile(slot));
}

std::string ClipPath(const TempFolder& folder, int slot) {
  return folder.Native("wave/" + sound_slots::FileName(slot));
}

}  // namespace sound_fixture
