/*
 * Builds the scene on a fresh Runtime and takes it down again, with start() and the destructor
 * both going through discard(). The services, hooks and screen size outlive each run, so a restart
 * needs nothing set again. Only quit() runs the quit hooks: start() or destruction alone drops a
 * running game without them.
 */
#include "driver/GameSession.h"

#include <algorithm>

#include "render/CanvasFit.h"
#include "scene/GameScene.h"

namespace mg {

GameSession::GameSession(Services services, Configure configure, Teardown teardown)
    : services_(services), configure_(std::move(configure)), teardown_(std::move(teardown)) {}

GameSession::~GameSession() { discard(); }

void GameSession::discard() {
  if (!runtime_) return;
  // The teardown hook goes first because it may still use the scene that reset() destroys.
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
  viewport_ = fitCanvas(rt, screenWidth_, screenHeight_);
  if (configure_) configure_(rt, windows_);
  rt.load();
  rt.step(0);
  // The start hooks have chosen how the canvas scales to this screen.
  viewport_ = fitCanvas(rt, screenWidth_, screenHeight_);
}

void GameSession::setScreen(int pixelWidth, int pixelHeight) {
  // A size of 0 or less becomes 1, so the fit never gets an empty screen.
  screenWidth_ = std::max(1, pixelWidth);
  screenHeight_ = std::max(1, pixelHeight);
  if (runtime_) viewport_ = fitCanvas(*runtime_, screenWidth_, screenHeight_);
}

void GameSession::quit() {
  if (!runtime_ || quitDone_) return;
  // Set before the hooks run, so a quit() made from inside one returns at once.
  quitDone_ = true;
  runtime_->quit();
}

void GameSession::restart() {
  quit();
  start();
}

}  // namespace mg
