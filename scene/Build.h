#pragma once
#include "scene/Theme.h"
#include <string>

#include "engine/Geometry.h"
#include "engine/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PushButton.h"

namespace mg::build {

// Anchors by name, for placing a box at a point of its parent.
inline constexpr Vec2 centre{0.5f, 0.5f};
inline constexpr Vec2 top{0.5f, 1};
inline constexpr Vec2 bottom{0.5f, 0};
inline constexpr Vec2 topLeft{0, 1};
inline constexpr Vec2 topRight{1, 1};
inline constexpr Vec2 bottomLeft{0, 0};
inline constexpr Vec2 bottomRight{1, 0};
inline constexpr Vec2 left{0, 0.5f};
inline constexpr Vec2 right{1, 0.5f};

// A window: fills its parent, starts switched off, fades with an alpha group, and has
// the "Enter", "Exit" and "Close" clips (Close within 0.3 s). With `dim`, a darkened
// backdrop that swallows taps to the windows below.
SceneObject& window(SceneObject& parent, std::string name, bool dim = false);
// An empty box at an anchor point of its parent.
SceneObject& node(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
// A finger's reach around a small button: an invisible part, centred on it, that takes
// taps for it over at least `least` (the smallest touch target), whatever it draws.
void widenReach(SceneObject& button, Vec2 least = {theme::touchTarget, theme::touchTarget});
// A box that fills its parent.
SceneObject& filler(SceneObject& parent, std::string name);
// A rounded panel.
Picture& panel(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
               float radius = 28);
// A picture from the assets (a plain panel when it is missing).
Picture& picture(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                 const std::string& assetPath);
// A text that does not catch taps.
Label& text(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, std::string content,
            float fontSize = 48, Color color = {1, 1, 1, 1});
// A text that shows the localized string of `tag` and follows language changes.
Label& localized(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                 const std::string& tag, float fontSize = 48, Color color = {1, 1, 1, 1});
// Makes an existing label localized by tag.
void localize(Label& label, const std::string& tag);
// A rounded button with a press animation clip "Press" and a child "Text" label
// (localized when `tag` starts with "txt", plain text otherwise; none when empty).
PushButton& button(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                   const std::string& tag = {}, float fontSize = 52);

}  // namespace mg::build
