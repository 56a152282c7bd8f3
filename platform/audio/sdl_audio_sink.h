#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "platform/audio_sink.h"

// The sound output through SDL's audio: an image is queued whole on a
// device of its format and waited for; the device stays open for the next
// image of the same format. The driver is SDL's choice, or the one
// SDL_AUDIODRIVER names (the tests use "dummy" and "disk").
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
  // The open device for the format, opening it anew when the format differs.
  uint32_t DeviceFor(int freq, uint16_t format, uint8_t channels, uint16_t samples);

  bool initialised_ = false;
  std::mutex deviceMutex_;
  uint32_t device_ = 0;  // 0 none open
  int freq_ = 0;
  uint16_t format_ = 0;
  uint8_t channels_ = 0;
  uint16_t bufferSamples_ = 0;
  std::atomic<bool> stopRequested_{false};
};
