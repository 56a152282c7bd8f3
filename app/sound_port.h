#pragma once

// The sound player as the document uses it.
class SoundPort {
 public:
  virtual ~SoundPort() = default;
  virtual void PlayPhrase(int group, int phrase) = 0;
  virtual void StopAll() = 0;
};
