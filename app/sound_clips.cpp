// The sound player's clips: the size cache, the clips' headers and data.
#include <fstream>

#include "app/sound_player.h"
#include "app/sound_size_cache.h"
#include "platform/native_path.h"

namespace {

constexpr char kCacheName[] = "0cache.dat";
constexpr int kPreloadedByoyomiClips = 10;

}  // namespace

// Folder and name are joined as they are, so waveFolder_ has to end with its own separator.
std::string SoundPlayer::NativeFile(const std::string& name) const { return NativePath(waveFolder_ + name); }

// A readable cache saves opening every clip for its header. Otherwise the first clip without a
// size ends the scan before anything is saved, so an incomplete set of sizes never reaches the
// cache.
bool SoundPlayer::ScanClips() {
  if (LoadSoundSizeCache()) {
    PreloadClips();
    return true;
  }
  for (const int slot : sound_slots::FileSlots()) {
    sizes_[static_cast<std::size_t>(slot)] = static_cast<int32_t>(ReadWaveHeader(slot));
    if (sizes_[static_cast<std::size_t>(slot)] == 0) return false;
  }
  SaveSoundSizeCache();
  PreloadClips();
  return true;
}

bool SoundPlayer::LoadSoundSizeCache() {
  std::ifstream in(NativeFile(kCacheName), std::ios::binary);
  if (!in) return false;
  const std::optional<SoundSizeCache> cache = ReadSoundSizeCache(in);
  if (!cache) return false;
  // Members change only after the whole cache was read, so a failed load leaves format_ and sizes_
  // as they were.
  format_ = cache->format;
  const auto& slots = sound_slots::FileSlots();
  // Entry i belongs to the i-th slot of FileSlots(), as in SaveSoundSizeCache; reordering that
  // list would give the sizes of an existing cache to the wrong clips.
  for (std::size_t i = 0; i < slots.size(); ++i) sizes_[static_cast<std::size_t>(slots[i])] = cache->sizes[i];
  return true;
}

void SoundPlayer::SaveSoundSizeCache() const {
  SoundSizeCache cache;
  cache.format = format_;
  const auto& slots = sound_slots::FileSlots();
  for (std::size_t i = 0; i < slots.size(); ++i) cache.sizes[i] = sizes_[static_cast<std::size_t>(slots[i])];
  const std::vector<uint8_t> bytes = EncodeSoundSizeCache(cache);
  std::ofstream out(NativeFile(kCacheName), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Needs sizes_ filled beforehand, since ReadClipData refuses a clip whose size is not known.
void SoundPlayer::PreloadClips() {
  std::vector<int> slots = {sound_slots::Koma(0), sound_slots::Koma(1)};
  for (int set = 0; set < sound_slots::kVoiceSets; ++set) {
    for (int j = 0; j < kPreloadedByoyomiClips; ++j) slots.push_back(sound_slots::Byoyomi(set, j));
  }
  for (const int slot : slots) {
    std::vector<uint8_t>& kept = data_[static_cast<std::size_t>(slot)];
    // A failed read may leave a buffer of full size with partial data, so it is emptied. The
    // failure does not make ScanClips fail.
    if (!ReadClipData(slot, kept)) kept.clear();
  }
}

uint32_t SoundPlayer::ReadWaveHeader(int slot) {
  std::ifstream in(NativeFile(sound_slots::FileName(slot)), std::ios::binary);
  if (!in) return 0;
  // Koma(0) alone sets format_, which is then saved in the cache for the whole set. The leading ::
  // selects the free function instead of this member.
  return ::ReadWaveHeader(in, slot == sound_slots::Koma(0) ? &format_ : nullptr);
}

bool SoundPlayer::ReadClipData(int slot, std::vector<uint8_t>& out) const {
  const int32_t expected = ClipSize(slot);
  if (expected <= 0) return false;
  std::ifstream in(NativeFile(sound_slots::FileName(slot)), std::ios::binary);
  // Comparing the file's header with the known size rejects a clip that was replaced by one of
  // another length after the cache was written.
  if (!in || ::ReadWaveHeader(in, nullptr) != static_cast<uint32_t>(expected)) return false;
  out.resize(static_cast<std::size_t>(expected));
  // Reading continues where the header parser left the stream, so nothing may move it in between.
  in.read(reinterpret_cast<char*>(out.data()), expected);
  return in.gcount() == expected;
}

// Plays a file by name with the format from its own header, apart from the slots and their sizes.
// It returns silently when the player is not ready or the file gives no size.
void SoundPlayer::PlayWaveFile(const std::string& name) {
  if (status_ != kReady) return;
  std::ifstream in(NativeFile(name), std::ios::binary);
  WaveFormat format;
  const uint32_t size = in ? ::ReadWaveHeader(in, &format) : 0;
  if (size == 0) return;
  std::vector<uint8_t> image = WaveImageHeader(format, size);
  // The header's length is taken before the buffer grows, since it marks where the sound data
  // starts.
  const std::size_t header = image.size();
  image.resize(header + size);
  in.read(reinterpret_cast<char*>(image.data() + header), size);
  // A file shorter than its header claims is dropped instead of being played with a silent or
  // noisy tail.
  if (in.gcount() == static_cast<std::streamsize>(size)) Queue(std::move(image));
}
