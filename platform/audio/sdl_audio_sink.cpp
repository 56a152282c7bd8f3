#include "platform/audio/sdl_audio_sink.h"

#include <SDL.h>

namespace {

constexpr uint32_t kPollMs = 5;

}  // namespace

SdlAudioSink::SdlAudioSink() { initialised_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; }

SdlAudioSink::~SdlAudioSink() {
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioSink::HasDevice() {
  if (!initialised_) return false;
  if (SDL_GetNumAudioDevices(0) > 0) return true;
  // Drivers that list no devices may still open their default one.
  SDL_AudioSpec wanted{};
  wanted.freq = 22050;
  wanted.format = AUDIO_S16LSB;
  wanted.channels = 1;
  wanted.samples = 1024;
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device == 0) return false;
  SDL_CloseAudioDevice(device);
  return true;
}

void SdlAudioSink::Play(const uint8_t* image, std::size_t length) {
  if (!initialised_) return;
  stopRequested_.store(false);
  SDL_AudioSpec spec{};
  Uint8* samples = nullptr;
  Uint32 sampleBytes = 0;
  SDL_RWops* source = SDL_RWFromConstMem(image, static_cast<int>(length));
  if (source == nullptr || SDL_LoadWAV_RW(source, 1, &spec, &samples, &sampleBytes) == nullptr) return;
  SDL_AudioDeviceID device = 0;
  {
    std::lock_guard<std::mutex> lock(deviceMutex_);
    if (!stopRequested_.load()) device = SDL_OpenAudioDevice(nullptr, 0, &spec, nullptr, 0);
    device_ = device;
  }
  if (device != 0) {
    SDL_QueueAudio(device, samples, sampleBytes);
    SDL_PauseAudioDevice(device, 0);
    while (!stopRequested_.load() && SDL_GetQueuedAudioSize(device) > 0) SDL_Delay(kPollMs);
    // The last buffer has left the queue but not yet the device.
    if (!stopRequested_.load()) SDL_Delay(static_cast<Uint32>(spec.samples) * 1000u / static_cast<Uint32>(spec.freq));
    std::lock_guard<std::mutex> lock(deviceMutex_);
    SDL_CloseAudioDevice(device);
    device_ = 0;
  }
  SDL_FreeWAV(samples);
}

void SdlAudioSink::Stop() {
  stopRequested_.store(true);
  std::lock_guard<std::mutex> lock(deviceMutex_);
  if (device_ != 0) SDL_ClearQueuedAudio(device_);
}
