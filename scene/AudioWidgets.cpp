#include "scene/AudioWidgets.h"

#include "audio/MusicButton.h"
#include "audio/NotificationButton.h"
#include "audio/SoundButton.h"
#include "engine/AssetLibrary.h"
#include "engine/Runtime.h"
#include "engine/ui/Box.h"
#include "scene/Build.h"
#include "scene/Theme.h"
#include "scene/designer/AudioValues.h"

namespace mg {

namespace {

struct ToggleParts {
  PushButton* button;
  Picture* image;
  Label* onText;
  Label* offText;
};

// One toggle: a panel button with the state picture, a caption and the On / Off labels.
ToggleParts toggle(SceneObject& parent, const char* name, float anchorX, const char* captionTag) {
  SceneObject& o = build::node(parent, name, {anchorX, 0.5f}, {0, 0}, {250, 300});
  o.add<Picture>(theme::secondary, theme::radius);
  ToggleParts parts{};
  parts.button = &o.add<PushButton>();
  parts.image = &build::picture(o, "Icon", build::top, {0, -80}, {120, 120}, "");
  build::localized(o, "Caption", build::bottom, {0, 100}, {230, 60}, captionTag, 40, theme::text);
  parts.onText = &build::localized(o, "txtOnText", build::bottom, {0, 40}, {230, 56}, "txtOnText", 36, theme::text);
  parts.offText =
      &build::localized(o, "txtOffText", build::bottom, {0, 40}, {230, 56}, "txtOffText", 36, theme::text);
  return parts;
}

PictureRef sprite(SceneObject& parent, const char* path) {
  AssetLibrary* assets = parent.runtime().assets();
  return assets ? assets->picture(path) : PictureRef{};
}

// Without its pictures (logged by the assets) the icon stays out of sight: the On / Off
// labels still tell the state.
void hideIconWithoutPictures(Picture* icon, const PictureRef& on, const PictureRef& off) {
  if (!on || !off) icon->color.a = 0;
}

}  // namespace

void buildPreferenceToggles(SceneObject& parent) {
  ToggleParts s = toggle(parent, "btnSound", 1.f / 6, "txtSound");
  auto& sound = s.button->object().add<SoundButton>();
  sound.btnSound = s.button;
  sound.btnSoundImage = s.image;
  sound.soundOnSprite = sprite(parent, designer::kSoundOnSprite);
  sound.soundOffSprite = sprite(parent, designer::kSoundOffSprite);
  sound.txtOnText = s.onText;
  sound.txtOffText = s.offText;
  hideIconWithoutPictures(sound.btnSoundImage, sound.soundOnSprite, sound.soundOffSprite);

  ToggleParts m = toggle(parent, "btnMusic", 3.f / 6, "txtMusic");
  auto& music = m.button->object().add<MusicButton>();
  music.btnMusic = m.button;
  music.btnMusicImage = m.image;
  music.musicOnSprite = sprite(parent, designer::kMusicOnSprite);
  music.musicOffSprite = sprite(parent, designer::kMusicOffSprite);
  music.txtOnText = m.onText;
  music.txtOffText = m.offText;
  hideIconWithoutPictures(music.btnMusicImage, music.musicOnSprite, music.musicOffSprite);

  ToggleParts n = toggle(parent, "btnNotification", 5.f / 6, "txtNotification");
  auto& notification = n.button->object().add<NotificationButton>();
  notification.btnNotification = n.button;
  notification.btnNotificationImage = n.image;
  notification.notificationOnSprite = sprite(parent, designer::kNotificationOnSprite);
  notification.notificationOffSprite = sprite(parent, designer::kNotificationOffSprite);
  notification.txtOnText = n.onText;
  notification.txtOffText = n.offText;
  hideIconWithoutPictures(notification.btnNotificationImage, notification.notificationOnSprite,
                          notification.notificationOffSprite);
}

}  // namespace mg
