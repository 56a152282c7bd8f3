/*
 * Passes each sound request on to the program's player, adding the user's voice set where the
 * player's call takes one. The player is reached through a reference to its owner's unique_ptr, so
 * it is tested for null at every call, and that unique_ptr must outlive this object.
 */
#include "view/game_sound.h"

#include "app/app_settings.h"
#include "app/sound_player.h"

// Read at each request, so a changed setting counts from the next voice on.
int PlayerGameSound::VoiceSet() const { return settings_.byoYomiType; }

bool PlayerGameSound::Busy() const { return player_ && player_->Busy(); }

void PlayerGameSound::StopAll() {
  if (player_) player_->StopAll();
}

void PlayerGameSound::PlayPhrase(int group, int phrase) {
  if (player_) player_->PlayPhrase(group, phrase);
}

void PlayerGameSound::PlayKomaOto(int flag) {
  if (player_) player_->PlayKomaOto(flag);
}

void PlayerGameSound::ReadMoveAloud(std::string_view text, int handicap) {
  if (player_) player_->ReadMoveAloud(VoiceSet(), text, handicap);
}

void PlayerGameSound::PlaySecondCount(int secondsLeft) {
  if (player_) player_->PlaySecondCount(VoiceSet(), secondsLeft);
}

void PlayerGameSound::PlayByoyomiStart(int byou, int kouryoLeft) {
  if (player_) player_->PlayByoyomiStart(VoiceSet(), byou, kouryoLeft);
}

void PlayerGameSound::PlayCountdown(int elapsed, int period, int kouryoLeft) {
  if (player_) player_->PlayCountdown(VoiceSet(), elapsed, period, kouryoLeft);
}

void PlayerGameSound::PlayPeriodCount(int kouryoLeft, int kouryo, int side) {
  if (player_) player_->PlayPeriodCount(VoiceSet(), kouryoLeft, kouryo, side);
}
