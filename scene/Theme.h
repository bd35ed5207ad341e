#pragma once
#include "engine/Geometry.h"

namespace mg::theme {

// One palette for every window.
inline const Color background = Color::rgb(0x1E2A44);
inline const Color panel = Color::rgb(0x2C3E66);
inline const Color panelLight = Color::rgb(0xF4F1EA);
// The three button colours are deep enough for white labels to keep 3:1 contrast (large
// text) while staying orange, blue and green.
inline const Color primary = Color::rgb(0xDD7200);   // main buttons
inline const Color secondary = Color::rgb(0x2684F0); // other buttons
inline const Color positive = Color::rgb(0x21A06E);
inline const Color negative = Color::rgb(0xE8575A);
inline const Color text = Color::rgb(0xFFFFFF);
inline const Color textDark = Color::rgb(0x24324F);
inline const Color accent = Color::rgb(0xEEDC33);    // coins, highlights
inline const Color dim = Color::rgb(0x000000, 0.6f); // behind popups

inline constexpr float radius = 28;
inline constexpr float titleSize = 72;
inline constexpr float bodySize = 48;
inline constexpr float buttonTextSize = 52;

}  // namespace mg::theme
