#pragma once

#include <cstddef>
#include <cstdint>

// The system's sound output as the sound thread uses it.
class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // Whether there is an output device to play on.
  virtual bool HasDevice() = 0;
  // Plays an in-memory WAV image; returns when it has played or Stop() ended it.
  virtual void Play(const uint8_t* image, std::size_t length) = 0;
  // Ends the sound being played; called from another thread than Play.
  virtual void Stop() = 0;
};

// A device that plays nothing and returns at once: for building images only.
class SilentAudioSink final : public AudioSink {
 public:
  bool HasDevice() override { return true; }
  void Play(const uint8_t*, std::size_t) override {}
  void Stop() override {}
};
