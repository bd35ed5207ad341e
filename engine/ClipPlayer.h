#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace mg {

// One movement of a clip: a property of the player's object from one value to another.
struct ClipStep {
  enum class Property { Scale, Alpha, Position };
  Property property = Property::Scale;
  Vec2 from;
  Vec2 to;
  double delay = 0;
  double duration = 0;
};

struct Clip {
  std::vector<ClipStep> steps;
  bool loop = false;
  double length() const;
};

// Plays named clips on its object for named triggers and states. A trigger or state
// without a clip of that name only records itself. Switching the player off stops its
// clip where it stands.
class ClipPlayer : public Component {
 public:
  void addClip(std::string name, Clip clip) { clips_[std::move(name)] = std::move(clip); }
  bool hasClip(const std::string& name) const { return clips_.count(name) != 0; }

  void trigger(const std::string& name);
  void play(const std::string& state);
  void stop();
  const std::string& lastPlayed() const { return last_; }
  bool isPlaying() const { return !running_.empty(); }
  // The looping clip now playing (null: none) and when it started; its steps' tweens are
  // all this player runs then (tweenCount), each a function of the time since.
  const Clip* loopPlaying() const { return loop_; }
  double loopStart() const { return loopStart_; }
  size_t tweenCount() const { return running_.size(); }

  void onDisable() override { stop(); }
  std::string_view className() const override { return "ClipPlayer"; }
  std::unique_ptr<Component> clone() const override;

 private:
  void start(const std::string& name);
  std::map<std::string, Clip> clips_;
  std::vector<uint64_t> running_;
  std::string last_;
  uint64_t generation_ = 0;
  const Clip* loop_ = nullptr;
  double loopStart_ = 0;
};

}  // namespace mg
