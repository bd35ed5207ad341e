#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/Runtime.h"
#include "scene/SceneContext.h"

namespace mg {

// What the headless driver prints about the running game.
namespace report {

// The windows of the table that are switched on, in drawing order (back to front);
// `everyWindow` adds those outside the screen controller's table (the keyboard's focus).
std::vector<SceneObject*> openWindows(SceneObject& root, const Windows& windows, bool everyWindow = false);
// {"stack", "windows", "coins", "lang", "store"}; "t" is added by the driver.
nlohmann::ordered_json state(Runtime& runtime, const Windows& windows);
// Every key of the store with its int or string value.
nlohmann::ordered_json store(const KeyValueStore& store);
// The grid controller's counters and its cells, or {"error"} without one.
nlohmann::ordered_json grid(Runtime& runtime);
// The word puzzle's position, answer, slots and tray, or {"error"} without one.
nlohmann::ordered_json word(Runtime& runtime);

}  // namespace report
}  // namespace mg
