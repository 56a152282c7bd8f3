#pragma once

#include <memory>
#include <string_view>

#include "app/game_clock.h"

class SoundPlayer;
struct AppSettings;

// The sound entries of the settings (AppSettings::soundFlags).
enum SoundEntry : int {
  kUseSound = 0,
  kReadMoves = 1,
  kWaitForVoice = 2,
  kReadInReplay = 3,
  kByoyomiVoice = 4,
  kPieceClick = 5,
  kGreetings = 6,
};

// The sound player as a game uses it: the clicks, the reading of moves, the
// greetings and the clock's counting voices in the user's voice set. Present
// is false while the program has no player; every request then does nothing.
class GameSound : public ClockVoices {
 public:
  virtual bool Present() const = 0;
  // Playing or requests queued; safe to call from another thread.
  virtual bool Busy() const = 0;
  virtual void StopAll() = 0;
  virtual void PlayPhrase(int group, int phrase) = 0;
  virtual void PlayKomaOto(int flag) = 0;
  virtual void ReadMoveAloud(std::string_view text, int handicap) = 0;
};

// Over the program's player, which may come and go while the program runs.
class PlayerGameSound final : public GameSound {
 public:
  PlayerGameSound(const std::unique_ptr<SoundPlayer>& player, const AppSettings& settings)
      : player_(player), settings_(settings) {}
  bool Present() const override { return player_ != nullptr; }
  bool Busy() const override;
  void StopAll() override;
  void PlayPhrase(int group, int phrase) override;
  void PlayKomaOto(int flag) override;
  void ReadMoveAloud(std::string_view text, int handicap) override;
  void PlaySecondCount(int secondsLeft) override;
  void PlayByoyomiStart(int byou, int kouryoLeft) override;
  void PlayCountdown(int elapsed, int period, int kouryoLeft) override;
  void PlayPeriodCount(int kouryoLeft, int kouryo, int side) override;

 private:
  int VoiceSet() const;
  const std::unique_ptr<SoundPlayer>& player_;
  const AppSettings& settings_;
};
