#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "app/wave_file.h"
#include "platform/audio_sink.h"

// A device that keeps what it was given and, while held, plays until stopped.
class RecordingSink final : public AudioSink {
 public:
  using Bytes = std::vector<uint8_t>;

  bool HasDevice() override { return device; }
  void Play(const uint8_t* image, std::size_t length) override {
    std::unique_lock<std::mutex> lock(mutex_);
    stopRequested_ = false;  // a stop ends only a sound being played
    played_.emplace_back(image + kWaveHeaderBytes, image + length);
    WaveFormat format = DecodeWaveFormat(image + 20);
    format.extraSize = 0;  // the image's format chunk has 16 bytes, without it
    formats_.push_back(format);
    changed_.notify_all();
    changed_.wait(lock, [this] { return !hold_ || stopRequested_; });
  }
  void Stop() override {
    std::lock_guard<std::mutex> lock(mutex_);
    stopRequested_ = true;
    changed_.notify_all();
  }
  void Hold(bool hold) {
    std::lock_guard<std::mutex> lock(mutex_);
    hold_ = hold;
    changed_.notify_all();
  }
  // The sample data of the images played so far, after at least `count` of them.
  std::vector<Bytes> Played(std::size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(5), [&] { return played_.size() >= count; });
    return played_;
  }
  // The format in each played image's header.
  std::vector<WaveFormat> Formats() {
    std::lock_guard<std::mutex> lock(mutex_);
    return formats_;
  }

  bool device = true;

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Bytes> played_;
  std::vector<WaveFormat> formats_;
  bool hold_ = false;
  bool stopRequested_ = false;
};
