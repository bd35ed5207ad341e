#pragma once
#include "engine/Component.h"

namespace mg {

class Label;
class SimulatedAdNetwork;

// The stand-in ad window of the simulated network and its clock: a full-screen layer over
// the game with a countdown and a close button, and the timer of a pending load.
class SimulatedAdScreen : public Component {
 public:
  explicit SimulatedAdScreen(SimulatedAdNetwork* network) : network_(network) {}

  // Builds the window under this object, switched off.
  void onCreate() override;
  void onDestroy() override;
  std::string_view className() const override { return "SimulatedAdScreen"; }

  void startLoad(double seconds);
  bool loading() const;
  void open(bool rewarded, double seconds);
  void close();
  bool isOpen() const;
  SceneObject* window() const { return window_; }
  void forget() { network_ = nullptr; }

 private:
  Sequence Load(double seconds);
  Sequence Countdown(double seconds);
  void showCountdown(double left);
  SimulatedAdNetwork* network_;
  SceneObject* window_ = nullptr;
  Label* countdown_ = nullptr;
  bool rewarded_ = false;
  bool countdownDone_ = false;
};

}  // namespace mg
