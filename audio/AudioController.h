#pragma once
#include "engine/AssetLibrary.h"
#include "engine/Singleton.h"

namespace mg {

class SoundPlayer;

// The game's sound effects, one operation each, played as overlapping one-shots at full
// volume while the sound switch is on. A clip that is not set plays nothing. A wrong answer
// and a win also buzz the device briefly while the vibration switch is on.
class AudioController : public Singleton<AudioController> {
 public:
  static constexpr int kWrongBuzzMs = 40;
  static constexpr int kWinBuzzMs = 120;

  SoundPlayer* source = nullptr;
  SoundRef btnPress;
  SoundRef levelupSound;
  SoundRef wrongSound;
  SoundRef inputSound;
  SoundRef inputRevertSound;
  SoundRef levelCompleteSound;
  SoundRef coinRewardSound;
  SoundRef revealLetterSound;
  SoundRef removeLetterSound;

  void PlayButtonClickSound();
  void PlayLevelUpSound();
  void PlayWrongAnswerSound();
  void PlayInputSound();
  void PlayInputRevertSound();
  void PlayLevelCompleteSound();
  void PlayCoinRewardSound();
  void PlayReveaLetterSound();
  void PlayRemoveLetterSound();
  // The grid boards' taps, each on the clip that suits it.
  void PlayRightTapSound();
  void PlayWrongTapSound();
  void PlaySlideSound(bool undo);
  void PlayCardFlipSound();
  void PlayPairFoundSound();

  const MethodTable& methods() const override;
  std::string_view className() const override { return "AudioController"; }

 private:
  void playEffect(const SoundRef& clip);
  void buzz(int milliseconds);
};

}  // namespace mg
