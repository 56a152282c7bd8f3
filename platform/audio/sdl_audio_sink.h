#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "platform/audio_sink.h"

// The sound output through SDL's audio: each image is opened as a device
// of its own format, queued whole and waited for. The driver is SDL's
// choice, or the one SDL_AUDIODRIVER names (the tests use "dummy" and "disk").
class SdlAudioSink final : public AudioSink {
 public:
  SdlAudioSink();
  ~SdlAudioSink() override;
  SdlAudioSink(const SdlAudioSink&) = delete;
  SdlAudioSink& operator=(const SdlAudioSink&) = delete;

  bool HasDevice() override;
  void Play(const uint8_t* image, std::size_t length) override;
  void Stop() override;

 private:
  bool initialised_ = false;
  std::mutex deviceMutex_;
  uint32_t device_ = 0;  // the device playing, 0 none
  std::atomic<bool> stopRequested_{false};
};
