#include "scene/AudioWidgets.h"

#include <string_view>
#include <tuple>

#include "audio/MusicButton.h"
#include "audio/NotificationButton.h"
#include "audio/SoundButton.h"
#include "audio/VibrationButton.h"
#include "engine/AssetLibrary.h"
#include "engine/Runtime.h"
#include "engine/ui/Box.h"
#include "engine/ui/SizeGroup.h"
#include "scene/Build.h"
#include "scene/Theme.h"
#include "scene/designer/AudioValues.h"

namespace mg {

namespace {

constexpr float kCaptionSize = 40;

PictureRef sprite(SceneObject& parent, const char* path) {
  AssetLibrary* assets = parent.runtime().assets();
  return assets && path ? assets->picture(path) : PictureRef{};
}

// Where a toggle component keeps its button, its state picture and the two pictures.
template <class Toggle>
struct ToggleFields {
  PushButton* Toggle::*button;
  Picture* Toggle::*image;
  PictureRef Toggle::*onSprite;
  PictureRef Toggle::*offSprite;
};

// One toggle: a panel button with the state picture, a caption and the On / Off labels,
// wired into a new `Toggle` component on the button.
template <class Toggle>
Label& toggle(SceneObject& parent, const char* name, float anchorX, const char* captionTag, ToggleFields<Toggle> f,
            const char* onPath, const char* offPath) {
  SceneObject& o = build::node(parent, name, {anchorX, 0.5f}, {0, 0}, {200, 300});
  o.add<Picture>(theme::secondary, theme::radius);
  PushButton& button = o.add<PushButton>();
  // The icons are dark on see-through: a light plate under them keeps them clear of the blue.
  Picture& plate = build::panel(o, "IconPlate", build::top, {0, -80}, {140, 140}, theme::panelLight, 70);
  plate.catchesTaps = false;
  if (!onPath) {
    // No picture drawn for it: a phone with a shake line at each side, in panels.
    for (const auto& [name, at, size] : {std::tuple{"Phone", Vec2{0, 0}, Vec2{48, 84}},
                                         std::tuple{"ShakeLeft", Vec2{-44, 0}, Vec2{8, 44}},
                                         std::tuple{"ShakeRight", Vec2{44, 0}, Vec2{8, 44}}}) {
      Picture& part = build::panel(plate.object(), name, build::centre, at, size, theme::textDark, 4);
      part.catchesTaps = false;
      part.outline = std::string_view(name) == "Phone";
    }
  }
  Picture& icon = build::picture(o, "Icon", build::top, {0, -80}, {120, 120}, "");
  Label& caption = build::localized(o, "Caption", build::bottom, {0, 100}, {190, 60}, captionTag, kCaptionSize, theme::text);
  Label& onText = build::localized(o, "txtOnText", build::bottom, {0, 40}, {190, 56}, "txtOnText", 36, theme::text);
  Label& offText = build::localized(o, "txtOffText", build::bottom, {0, 40}, {190, 56}, "txtOffText", 36, theme::text);
  // The component comes last, so it finds its parts in place when it starts.
  Toggle& t = o.add<Toggle>();
  t.*f.button = &button;
  t.*f.image = &icon;
  t.*f.onSprite = sprite(parent, onPath);
  t.*f.offSprite = sprite(parent, offPath);
  t.txtOnText = &onText;
  t.txtOffText = &offText;
  // Without its pictures (logged by the assets, or none drawn for it) the icon stays out
  // of sight: the On / Off labels still tell the state.
  if (!(t.*f.onSprite) || !(t.*f.offSprite)) icon.color.a = 0;
  return caption;
}

}  // namespace

void buildPreferenceToggles(SceneObject& parent) {
  auto& captions = parent.add<SizeGroup>();
  captions.designedSize = kCaptionSize;
  captions.labels.push_back(&toggle<SoundButton>(parent, "btnSound", 1.f / 8, "txtSound",
                      {&SoundButton::btnSound, &SoundButton::btnSoundImage, &SoundButton::soundOnSprite,
                       &SoundButton::soundOffSprite},
                      designer::kSoundOnSprite, designer::kSoundOffSprite));
  captions.labels.push_back(&toggle<MusicButton>(parent, "btnMusic", 3.f / 8, "txtMusic",
                      {&MusicButton::btnMusic, &MusicButton::btnMusicImage, &MusicButton::musicOnSprite,
                       &MusicButton::musicOffSprite},
                      designer::kMusicOnSprite, designer::kMusicOffSprite));
  captions.labels.push_back(&toggle<NotificationButton>(parent, "btnNotification", 5.f / 8, "txtNotification",
                             {&NotificationButton::btnNotification, &NotificationButton::btnNotificationImage,
                              &NotificationButton::notificationOnSprite, &NotificationButton::notificationOffSprite},
                             designer::kNotificationOnSprite, designer::kNotificationOffSprite));
  captions.labels.push_back(&toggle<VibrationButton>(parent, "btnVibration", 7.f / 8, "txtVibration",
                             {&VibrationButton::btnVibration, &VibrationButton::btnVibrationImage,
                              &VibrationButton::vibrationOnSprite, &VibrationButton::vibrationOffSprite},
                             nullptr, nullptr));
}

}  // namespace mg
