#include "driver/GameSession.h"

#include "scene/GameScene.h"

namespace mg {

GameSession::GameSession(Services services, Configure configure, Teardown teardown)
    : services_(services), configure_(std::move(configure)), teardown_(std::move(teardown)) {}

GameSession::~GameSession() { discard(); }

void GameSession::discard() {
  if (!runtime_) return;
  if (teardown_) teardown_();
  windows_ = {};
  runtime_.reset();  // every component's disable and destroy hooks run here
}

void GameSession::start() {
  discard();
  runtime_ = std::make_unique<Runtime>();
  quitDone_ = false;
  Runtime& rt = *runtime_;
  if (services_.store) rt.setStore(services_.store);
  if (services_.audio) rt.setAudio(services_.audio);
  if (services_.measurer) rt.setTextMeasurer(services_.measurer);
  windows_ = buildGameScene(rt, *services_.assets);
  if (configure_) configure_(rt, windows_);
  rt.load();
  rt.step(0);
}

void GameSession::quit() {
  if (!runtime_ || quitDone_) return;
  quitDone_ = true;
  runtime_->quit();
}

void GameSession::restart() {
  quit();
  start();
}

}  // namespace mg
