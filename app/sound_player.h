#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/sound_queue.h"
#include "app/sound_slots.h"
#include "app/voice_rules.h"
#include "app/wave_file.h"
#include "platform/audio_sink.h"
#include "platform/stack_thread.h"
#include "platform/thread_event.h"

// The program's voice: clips under the install folder's wave folder, joined
// per utterance into one WAV image and played oldest first on a thread of
// its own. Requests come from the user-interface thread; `set` is the voice
// set 0 or 1.
class SoundPlayer {
 public:
  enum Status { kClipsMissing = 0, kNoDevice = 1, kReady = 2 };
  static constexpr std::size_t kStackBytes = 1u << 20;

  // One utterance: the slots that went into it (after any stand-in) and its image.
  struct Utterance {
    std::vector<int> slots;
    std::vector<uint8_t> image;
  };

  // `installFolder` in the system's form, ending with a backslash. Plays
  // only when the status is kReady.
  SoundPlayer(const std::string& installFolder, AudioSink& sink);
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  Status status() const { return status_; }
  // Playing, or images waiting.
  bool Busy() const { return playing_.load() || queue_.Count() > 0; }

  void PlayClip(int slot);
  void PlayClips(std::span<const int> slots);
  void StopAll();
  void PlayKomaOto(int flag);
  void PlayPhrase(int group, int phrase);
  void PlaySecondCount(int set, int seconds);
  void PlayByoyomiStart(int set, int byoyomi, int extensionsLeft);
  void PlayCountdown(int set, int elapsed, int byoyomi, int extensionsLeft);
  void PlayPeriodCount(int set, int extensionsLeft, int extensions, int sideWord);
  void ReadMoveAloud(int set, std::string_view text, int handicap);
  // A WAV file of the wave folder in a format of its own (the certificate
  // fanfare), queued like an utterance; a file that is not a whole WAV file
  // plays nothing.
  void PlayWaveFile(const std::string& name);

  // The utterance that PlayClips would queue. A missing clip is replaced
  // by its stand-in; a clip that cannot be read as the sizes say is left out.
  Utterance Prepare(std::span<const int> slots) const;
  // Data size of a slot's clip, 0 for a missing one.
  int32_t ClipSize(int slot) const { return sizes_[static_cast<std::size_t>(slot)]; }
  const WaveFormat& Format() const { return format_; }

 private:
  enum Command { kCommandReady = 0, kCommandEnded = 1, kCommandPlay = 2, kCommandExit = 3 };

  // Start-up: the sizes from the cache or from every clip, then the preload.
  bool ScanClips();
  bool LoadSoundSizeCache();
  // A failed write is no error: the next start scans again.
  void SaveSoundSizeCache() const;
  void PreloadClips();
  // The data size in the clip's header, 0 when it cannot be read; k0 also
  // gives the player's format.
  uint32_t ReadWaveHeader(int slot);
  // The clip's samples, which must be exactly ClipSize(slot) bytes.
  bool ReadClipData(int slot, std::vector<uint8_t>& out) const;
  std::string NativeFile(const std::string& name) const;
  void Speak(const voice_rules::Clips& clips) { PlayClips(clips); }
  // Queues an image and wakes the sound thread when it is idle.
  void Queue(std::vector<uint8_t> image);

  void SoundThread();
  void PlayQueue();

  AudioSink& sink_;
  const std::string waveFolder_;  // system form
  WaveFormat format_;
  std::array<int32_t, sound_slots::kSlotCount> sizes_{};
  std::array<std::vector<uint8_t>, sound_slots::kSlotCount> data_;  // empty: not in memory
  Status status_ = kClipsMissing;
  SoundQueue queue_;
  std::atomic<bool> playing_{false};
  std::atomic<int> command_{kCommandReady};
  ThreadEvent requestEvent_;
  ThreadEvent doneEvent_;
  StackThread thread_;
};
