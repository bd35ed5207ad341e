/*
 * Helpers that put a scene together from child objects, each given a Box and then the components
 * that draw or react. The placed parts build on node(): panel(), picture() and text() add one
 * visible component to it, localized() goes through text(), and button() combines a panel, a press
 * clip and a label. window() and filler() stretch over their parent instead. A window comes back
 * switched off, so its caller has to activate it to show it.
 */
#include "scene/Build.h"

#include "engine/ClipPlayer.h"
#include "engine/Runtime.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Box.h"
#include "scene/Theme.h"

namespace mg::build {

namespace {

Clip fade(float from, float to, double seconds) {
  return {{{ClipStep::Property::Alpha, {from, from}, {to, to}, 0, seconds}}, false};
}

}  // namespace

SceneObject& window(SceneObject& parent, std::string name, bool dim) {
  SceneObject& w = parent.addChild(std::move(name));
  w.add<Box>().fill();
  w.add<AlphaGroup>();
  auto& clips = w.add<ClipPlayer>();
  // The clips change only the alpha; none of them switches the window on or off.
  clips.addClip("Enter", fade(0, 1, 0.2));
  clips.addClip("Exit", fade(1, 0, 0.2));
  clips.addClip("Close", fade(1, 0, 0.25));
  if (dim) {
    auto& backdrop = w.add<Picture>(theme::dim);
    backdrop.catchesTaps = true;
  }
  w.setActive(false);
  return w;
}

SceneObject& node(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
  SceneObject& o = parent.addChild(std::move(name));
  o.add<Box>().at(anchor, position, size);
  return o;
}

void widenReach(SceneObject& button, Vec2 least) {
  // The button needs its Box already, and one of a fixed size, since sizeDelta is read as its
  // whole size.
  const Vec2 size = button.get<Box>()->sizeDelta;
  if (size.x >= least.x && size.y >= least.y) return;
  SceneObject& reach = button.addChild("Reach");
  // The size is what is added to the filled parent: a button of 60 by 120 with a least of 100 by
  // 100 gets {40, 0}, so 20 more on the left and right and nothing in height.
  reach.add<Box>().fill().sizeDelta = {std::max(0.f, least.x - size.x), std::max(0.f, least.y - size.y)};
  reach.add<Picture>(Color::rgb(0, 0.f));  // never seen; only there to be touched
}

SceneObject& filler(SceneObject& parent, std::string name) {
  SceneObject& o = parent.addChild(std::move(name));
  o.add<Box>().fill();
  return o;
}

Picture& panel(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
               float radius) {
  SceneObject& o = node(parent, std::move(name), anchor, position, size);
  return o.add<Picture>(color, radius);
}

Picture& picture(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                 const std::string& assetPath) {
  SceneObject& o = node(parent, std::move(name), anchor, position, size);
  auto& p = o.add<Picture>();
  // Lets a picture lie on top of a button without taking its taps.
  p.catchesTaps = false;
  // Without an asset library, or with an empty path, the sprite stays unset and can be filled in
  // later.
  if (auto* assets = parent.runtime().assets(); assets && !assetPath.empty()) p.sprite = assets->picture(assetPath);
  return p;
}

Label& text(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, std::string content,
            float fontSize, Color color) {
  SceneObject& o = node(parent, std::move(name), anchor, position, size);
  auto& l = o.add<Label>(std::move(content), fontSize);
  l.color = color;
  return l;
}

Label& localized(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                 const std::string& tag, float fontSize, Color color) {
  // The tag is the content only for a moment: localize() blanks it at once.
  Label& l = text(parent, std::move(name), anchor, position, size, tag, fontSize, color);
  localize(l, tag);
  return l;
}

PushButton& button(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                   const std::string& tag, float fontSize) {
  SceneObject& o = node(parent, std::move(name), anchor, position, size);
  o.add<Picture>(color, theme::radius);
  auto& b = o.add<PushButton>();
  auto& clips = o.add<ClipPlayer>();
  clips.addClip("Press", {{{ClipStep::Property::Scale, {0.92f, 0.92f}, {1, 1}, 0, 0.15}}, false});
  // The listener holds the clip player by reference, which works because both components sit on
  // the same object.
  b.addSceneListener([&clips] { clips.trigger("Press"); });
  if (!tag.empty()) {
    // A tag like "txtGameSquares" is localized, while the "X" of a close button is shown as
    // written. The label is 24 narrower and 12 lower than the button, so 736 by 148 in one of 760
    // by 160.
    if (tag.starts_with("txt"))
      localized(o, "Text", centre, {0, 0}, {size.x - 24, size.y - 12}, tag, fontSize, theme::text);
    else
      text(o, "Text", centre, {0, 0}, {size.x - 24, size.y - 12}, tag, fontSize, theme::text);
  }
  return b;
}

}  // namespace mg::build
