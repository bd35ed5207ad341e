/*
 * Turns each game event into a clip and, for some, a vibration. The Play methods pick the clip and
 * pass it to playEffect, which checks the sound switch, while buzz checks the vibration switch on
 * its own. Both read ProfileManager at the moment of the call, so no switch state is kept here.
 */
#include "audio/AudioController.h"

#include "audio/ProfileManager.h"
#include "engine/Platform.h"
#include "engine/SoundPlayer.h"

namespace mg {

// The switch is read at every effect, so turning sound on needs no other step.
void AudioController::playEffect(const SoundRef& clip) {
  if (!ProfileManager::Instance().isSoundEnabled) return;
  if (!source || !clip) return;  // a missing clip was reported when it was loaded
  source->playOnce(clip, 1);
}

// The buzz has its own switch: a player may want it with the sound off, or not at all.
void AudioController::buzz(int milliseconds) {
  if (ProfileManager::Instance().isVibrationEnabled) Platform::current().vibrate(milliseconds);
}

void AudioController::PlayButtonClickSound() { playEffect(btnPress); }
// The buzz does not depend on the clip: it still runs when the sound is off or the clip is not
// set.
void AudioController::PlayLevelUpSound() {
  playEffect(levelupSound);
  buzz(kWinBuzzMs);
}
void AudioController::PlayWrongAnswerSound() {
  playEffect(wrongSound);
  buzz(kWrongBuzzMs);
}
void AudioController::PlayInputSound() { playEffect(inputSound); }
void AudioController::PlayInputRevertSound() { playEffect(inputRevertSound); }
void AudioController::PlayLevelCompleteSound() {
  playEffect(levelCompleteSound);
  buzz(kWinBuzzMs);
}
void AudioController::PlayCoinRewardSound() { playEffect(coinRewardSound); }
void AudioController::PlayReveaLetterSound() { playEffect(revealLetterSound); }
void AudioController::PlayRemoveLetterSound() { playEffect(removeLetterSound); }
// The board taps have no clips of their own and borrow from those above, so changing inputSound
// also changes this one.
void AudioController::PlayRightTapSound() { playEffect(inputSound); }
// Shares the clip of PlayWrongAnswerSound but does not buzz.
void AudioController::PlayWrongTapSound() { playEffect(wrongSound); }
void AudioController::PlaySlideSound(bool undo) { playEffect(undo ? inputRevertSound : btnPress); }
void AudioController::PlayCardFlipSound() { playEffect(revealLetterSound); }
void AudioController::PlayPairFoundSound() { playEffect(levelupSound); }

// Built on the first call and shared afterwards. The board tap, slide, card and pair methods are
// not listed, so they cannot be reached by name through this table.
const MethodTable& AudioController::methods() const {
  static const MethodTable t = MethodTable()
                                   .call("PlayButtonClickSound", &AudioController::PlayButtonClickSound)
                                   .call("PlayLevelUpSound", &AudioController::PlayLevelUpSound)
                                   .call("PlayWrongAnswerSound", &AudioController::PlayWrongAnswerSound)
                                   .call("PlayInputSound", &AudioController::PlayInputSound)
                                   .call("PlayInputRevertSound", &AudioController::PlayInputRevertSound)
                                   .call("PlayLevelCompleteSound", &AudioController::PlayLevelCompleteSound)
                                   .call("PlayCoinRewardSound", &AudioController::PlayCoinRewardSound)
                                   .call("PlayReveaLetterSound", &AudioController::PlayReveaLetterSound)
                                   .call("PlayRemoveLetterSound", &AudioController::PlayRemoveLetterSound);
  return t;
}

}  // namespace mg
