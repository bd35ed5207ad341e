#pragma once
#include <optional>

namespace mg::motion {

// Calm motion: while on, decorative movement (zooms, pulses, slides, shakes) rests at its
// end at once and fades take at most kQuickFade seconds to show, each tween still ending
// when it would have, so nothing the game waits for comes sooner or later. A looping clip
// does not run at all. On when the player chose so, else when the system asks for reduced
// motion.
inline constexpr double kQuickFade = 0.1;
bool reduced();
void setSystemReduced(bool reduced);
// The player's choice (none: as the system).
void setChoice(std::optional<bool> reduced);
std::optional<bool> choice();
// How far a fade of `seconds` shows at progress p of its time.
float fadeProgress(float p, double seconds);

}  // namespace mg::motion
