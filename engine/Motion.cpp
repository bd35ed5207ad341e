/*
 * Holds one process-wide calm-motion setting, where the player's choice outranks the system's, and
 * shortens fades by it.
 */
#include "engine/Motion.h"

#include <algorithm>

namespace mg::motion {

namespace {
bool systemReduced = false;
std::optional<bool> chosen;
}  // namespace

bool reduced() { return chosen.value_or(systemReduced); }
void setSystemReduced(bool r) { systemReduced = r; }
void setChoice(std::optional<bool> r) { chosen = r; }
std::optional<bool> choice() { return chosen; }

float fadeProgress(float p, double seconds) {
  if (!reduced() || seconds <= kQuickFade) return p;
  // A 0.5 s fade at p = 0.1 already shows 0.5.
  return std::min(1.0f, static_cast<float>(p * seconds / kQuickFade));
}

}  // namespace mg::motion
