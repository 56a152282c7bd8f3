#include "platform/audio/sdl_audio_sink.h"

#include <SDL.h>

namespace {

constexpr Uint32 kPollMs = 5;

// A device buffer of about 25 ms: short enough to stop at once and to end
// an image soon after its last sample.
uint16_t BufferSamples(int freq) {
  uint16_t samples = 256;
  while (samples < 4096 && samples * 40 < freq) samples = static_cast<uint16_t>(samples * 2);
  return samples;
}

}  // namespace

SdlAudioSink::SdlAudioSink() {
  // SDL's audio starts its event loop, which would catch SIGINT and SIGTERM
  // for a quit event nobody reads: the program could then not be stopped.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  initialised_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

SdlAudioSink::~SdlAudioSink() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioSink::HasDevice() {
  if (!initialised_) return false;
  if (SDL_GetNumAudioDevices(0) > 0) return true;
  // Drivers that list no devices may still open their default one.
  std::lock_guard<std::mutex> lock(deviceMutex_);
  return DeviceFor(22050, AUDIO_S16LSB, 1, BufferSamples(22050)) != 0;
}

uint32_t SdlAudioSink::DeviceFor(int freq, uint16_t format, uint8_t channels, uint16_t samples) {
  if (device_ != 0 && freq == freq_ && format == format_ && channels == channels_) return device_;
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_AudioSpec wanted{};
  wanted.freq = freq;
  wanted.format = format;
  wanted.channels = channels;
  wanted.samples = samples;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  freq_ = freq;
  format_ = format;
  channels_ = channels;
  bufferSamples_ = samples;
  return device_;
}

void SdlAudioSink::Play(const uint8_t* image, std::size_t length) {
  if (!initialised_) return;
  stopRequested_.store(false);
  SDL_AudioSpec clip{};
  Uint8* samples = nullptr;
  Uint32 sampleBytes = 0;
  SDL_RWops* source = SDL_RWFromConstMem(image, static_cast<int>(length));
  if (source == nullptr || SDL_LoadWAV_RW(source, 1, &clip, &samples, &sampleBytes) == nullptr) return;
  SDL_AudioDeviceID device = 0;
  {
    std::lock_guard<std::mutex> lock(deviceMutex_);
    if (!stopRequested_.load()) device = DeviceFor(clip.freq, clip.format, clip.channels, BufferSamples(clip.freq));
    if (device != 0) {
      SDL_QueueAudio(device, samples, sampleBytes);
      SDL_PauseAudioDevice(device, 0);
    }
  }
  SDL_FreeWAV(samples);
  if (device == 0) return;
  while (!stopRequested_.load() && SDL_GetQueuedAudioSize(device) > 0) SDL_Delay(kPollMs);
  // The last buffer has left the queue but not yet the device.
  if (!stopRequested_.load()) SDL_Delay(static_cast<Uint32>(bufferSamples_) * 1000u / static_cast<Uint32>(freq_));
  std::lock_guard<std::mutex> lock(deviceMutex_);
  SDL_PauseAudioDevice(device, 1);
}

void SdlAudioSink::Stop() {
  stopRequested_.store(true);
  std::lock_guard<std::mutex> lock(deviceMutex_);
  if (device_ != 0) SDL_ClearQueuedAudio(device_);
}
