/*
 * Creates the profile, effects and music objects under the managers node and gives the two audio
 * components their players, clips and volumes. The effects share one player and the music has its
 * own, so looping and the music volume do not touch the effects.
 */
#include <string>

#include "audio/AudioController.h"
#include "audio/BGMusic.h"
#include "audio/ProfileManager.h"
#include "engine/SoundPlayer.h"
#include "scene/Windows.h"
#include "scene/designer/AudioValues.h"

namespace mg {

namespace {

// A missing file gives an empty clip (logged by the assets), which plays nothing.
SoundRef clip(SceneContext& ctx, const char* name) {
  // Folder and name are joined with nothing between them, so the folder constant has to end with
  // its separator. The music clip goes through here too and must be named relative to the same
  // folder.
  return ctx.assets.sound(std::string(designer::kSoundFolder) + name);
}

}  // namespace

void addAudioManagers(SceneContext& ctx) {
  ctx.managers.addChild("ProfileManager").add<ProfileManager>();

  SceneObject& effects = ctx.managers.addChild("AudioController");
  auto& audio = effects.add<AudioController>();
  audio.source = &effects.add<SoundPlayer>();
  audio.source->volume = designer::kEffectsVolume;
  audio.btnPress = clip(ctx, "btnPress");
  audio.levelupSound = clip(ctx, "levelupSound");
  audio.wrongSound = clip(ctx, "wrongSound");
  audio.inputSound = clip(ctx, "inputSound");
  audio.inputRevertSound = clip(ctx, "inputRevertSound");
  audio.levelCompleteSound = clip(ctx, "levelCompleteSound");
  audio.coinRewardSound = clip(ctx, "coinRewardSound");
  audio.revealLetterSound = clip(ctx, "revealLetterSound");
  audio.removeLetterSound = clip(ctx, "removeLetterSound");

  SceneObject& music = ctx.managers.addChild("BGMusic");
  auto& bg = music.add<BGMusic>();
  bg.bgAudio = &music.add<SoundPlayer>();
  bg.bgAudio->clip = clip(ctx, designer::kMusicClip);
  bg.bgAudio->loop = true;
  bg.bgAudio->volume = designer::kMusicVolume;
}

}  // namespace mg
