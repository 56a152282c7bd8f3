/*
 * Joins voice clips into single WAV images and plays them on a sound thread. The voice methods get
 * their clips from voice_rules and reach PlayClips through Speak; Prepare then builds the image
 * and Queue hands it over. SoundThread sleeps on requestEvent_, reads command_ and plays the queue
 * until it is empty. PlayKomaOto, PlaySecondCount and PlayCountdown are dropped while Busy; the
 * other voice methods queue behind what is playing.
 */
#include "app/sound_player.h"

#include <chrono>
#include <thread>

namespace {

constexpr auto kExitPoll = std::chrono::milliseconds(10);

}  // namespace

SoundPlayer::SoundPlayer(const std::string& installFolder, AudioSink& sink)
    : sink_(sink), waveFolder_(installFolder + "wave\\") {
  if (!sink_.HasDevice()) {
    status_ = kNoDevice;
    return;
  }
  if (!ScanClips()) return;
  if (!thread_.Start(kStackBytes, [this] { SoundThread(); })) return;
  doneEvent_.Wait();
  // The event is used twice, for the thread's start and for its end, so it must be cleared before
  // the destructor waits on it.
  doneEvent_.Reset();
  status_ = kReady;
}

SoundPlayer::~SoundPlayer() {
  if (status_ != kReady) return;
  // The command goes in before the wake-up, because the thread reads it as soon as requestEvent_
  // lets it through.
  command_.store(kCommandExit);
  requestEvent_.Set();
  doneEvent_.Wait();
  while (thread_.Active()) std::this_thread::sleep_for(kExitPoll);
  thread_.Join();
  queue_.Clear();
}

void SoundPlayer::PlayClip(int slot) { PlayClips(std::span<const int>(&slot, 1)); }

void SoundPlayer::PlayClips(std::span<const int> slots) {
  if (status_ != kReady) return;
  Utterance utterance = Prepare(slots);
  if (utterance.slots.empty()) return;
  Queue(std::move(utterance.image));
}

void SoundPlayer::Queue(std::vector<uint8_t> image) {
  // Push comes before the flag is read, while PlayQueue clears the flag before it reads the count.
  // So either this call wakes the thread or the thread finds the image itself.
  queue_.Push(std::move(image));
  if (!playing_.load()) {
    command_.store(kCommandPlay);
    requestEvent_.Set();
  }
}

void SoundPlayer::StopAll() {
  // Emptying the queue first matters: after Stop alone, the thread could still pop a waiting image
  // and start it.
  queue_.Clear();
  sink_.Stop();
}

SoundPlayer::Utterance SoundPlayer::Prepare(std::span<const int> slots) const {
  Utterance utterance;
  std::vector<uint8_t> samples;
  uint64_t total = 0;
  for (const int requested : slots) {
    if (requested < 0 || requested >= sound_slots::kSlotCount) continue;
    int slot = -1;
    for (const int candidate : sound_slots::Candidates(requested)) {
      if (ClipSize(candidate) > 0) {
        slot = candidate;
        break;
      }
    }
    // A clip that would take the data past kMaxWaveData is skipped, not the rest of the utterance,
    // so a shorter clip after it can still go in.
    if (slot < 0 || total + static_cast<uint64_t>(ClipSize(slot)) > kMaxWaveData) continue;
    const std::vector<uint8_t>& kept = data_[static_cast<std::size_t>(slot)];
    std::vector<uint8_t> read;
    if (kept.empty() && !ReadClipData(slot, read)) continue;
    const std::vector<uint8_t>& clip = kept.empty() ? read : kept;
    samples.insert(samples.end(), clip.begin(), clip.end());
    total += clip.size();
    utterance.slots.push_back(slot);
  }
  utterance.image = WaveImageHeader(format_, static_cast<uint32_t>(total));
  utterance.image.insert(utterance.image.end(), samples.begin(), samples.end());
  return utterance;
}

void SoundPlayer::PlayKomaOto(int flag) {
  if (!Busy()) Speak(voice_rules::KomaOto(flag != 0));
}

void SoundPlayer::PlayPhrase(int group, int phrase) { Speak(voice_rules::Phrase(group, phrase)); }

void SoundPlayer::PlaySecondCount(int set, int seconds) {
  if (!Busy()) Speak(voice_rules::SecondCount(set, seconds));
}

void SoundPlayer::PlayByoyomiStart(int set, int byoyomi, int extensionsLeft) {
  Speak(voice_rules::ByoyomiStart(set, byoyomi, extensionsLeft));
}

void SoundPlayer::PlayCountdown(int set, int elapsed, int byoyomi, int extensionsLeft) {
  if (!Busy()) Speak(voice_rules::Countdown(set, elapsed, byoyomi, extensionsLeft));
}

void SoundPlayer::PlayPeriodCount(int set, int extensionsLeft, int extensions, int sideWord) {
  Speak(voice_rules::PeriodCount(set, extensionsLeft, extensions, sideWord));
}

void SoundPlayer::ReadMoveAloud(int set, std::string_view text, int handicap) {
  Speak(voice_rules::MoveReading(set, text, handicap));
}

void SoundPlayer::SoundThread() {
  command_.store(kCommandReady);
  doneEvent_.Set();
  for (;;) {
    requestEvent_.Wait();
    // Reset comes before the command is read, so that a request arriving later leaves the event
    // set for another round.
    requestEvent_.Reset();
    const int command = command_.load();
    if (command == kCommandExit) {
      command_.store(kCommandEnded);
      doneEvent_.Set();
      return;
    }
    if (command == kCommandPlay) PlayQueue();
  }
}

void SoundPlayer::PlayQueue() {
  do {
    playing_.store(true);
    while (std::optional<SoundQueue::Image> image = queue_.Pop()) {
      sink_.Stop();
      // The image is freed at the end of this pass of the loop.
      sink_.Play(image->data(), image->size());
    }
    playing_.store(false);
    // A request that saw the flag still set before it was cleared did not
    // wake the thread: its image is played here.
  } while (queue_.Count() > 0);
}
