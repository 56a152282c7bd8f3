#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

// Waits on a thread of its own for the voice to finish before the next
// turn: it polls the sound player's state every 100 ms and then posts one
// message. It touches nothing else: the message's handler on the
// user-interface thread clears BUSY_VOICE (ModeWordAfterVoice).
class VoiceWait {
 public:
  VoiceWait() = default;
  VoiceWait(const VoiceWait&) = delete;
  VoiceWait& operator=(const VoiceWait&) = delete;
  // Joins a running wait; it then posts nothing.
  ~VoiceWait() { Stop(); }

  // busy: the player still plays or has requests queued (thread-safe);
  // post: sends WM_COMPUTER_TURN to the view. A wait already running is
  // stopped first.
  void Start(std::function<bool()> busy, std::function<void()> post);
  void Stop();

 private:
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
};

// The mode word after WM_COMPUTER_TURN arrived: BUSY_VOICE cleared.
uint32_t ModeWordAfterVoice(uint32_t word);
