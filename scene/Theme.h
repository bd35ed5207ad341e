#pragma once
#include <cmath>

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
// Green and red for small text on the dark panels and background: 4.5:1 or more there,
// where the button faces' own green and red are not.
inline const Color positiveText = Color::rgb(0x3FCB8C);
inline const Color negativeText = Color::rgb(0xFF8A8C);
inline const Color text = Color::rgb(0xFFFFFF);
inline const Color textDark = Color::rgb(0x24324F);
inline const Color accent = Color::rgb(0xEEDC33);    // coins, highlights
inline const Color dim = Color::rgb(0x000000, 0.6f); // behind popups

// Relative luminance as the web's accessibility guidelines define it.
inline double luminance(const Color& c) {
  auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
// The dark or the white label colour, whichever stands out more on `face`.
inline Color labelOn(const Color& face) {
  const double l = luminance(face);
  return (1.05 / (l + 0.05) > (l + 0.05) / (luminance(textDark) + 0.05)) ? text : textDark;
}

// 44 CSS px on a 360 px wide phone, where the 1080 canvas is drawn at a third.
inline constexpr float touchTarget = 132;
inline constexpr float radius = 28;
inline constexpr float titleSize = 72;
inline constexpr float bodySize = 48;
inline constexpr float buttonTextSize = 52;

}  // namespace mg::theme
