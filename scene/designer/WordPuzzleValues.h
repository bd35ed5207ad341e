#pragma once
#include "engine/Geometry.h"

// Designer values of the word puzzle: the tray, the slot row, the lists and their pictures.
namespace mg::designer::wordpuzzle {

// The tray: 14 buttons (ids 0..13) in two rows of seven; it must hold the longest answer.
inline constexpr int traySize = 14;
inline constexpr int trayColumns = 7;
inline constexpr float trayCell = 128;
inline constexpr float traySpacing = 12;

// The slot row: 880 units of slots (110 each up to eight) with a small gap.
inline constexpr float slotRowWidth = 1000;
inline constexpr float slotSpacing = 6;

// Letter colours of the tray, normally and while the tutorial marks the answer.
inline const Color textDefaultColor = Color::rgb(0x24324F);
inline const Color textHighlightColor = Color::rgb(0xE8575A);

// Picture frames: 440 square, enlarged in 0.2 s at the grid's centre. The emoji in a word
// picture comes from the font's bitmap of about 136 pixels, drawn over 196/256 of the frame;
// enlarged, it is drawn at most 4 times its source (1.6 times the frame), past which the
// picture would only show its pixels bigger.
inline constexpr float frameSize = 440;
inline constexpr float frameGap = 20;
inline constexpr float pictureSourcePixels = 136;
inline constexpr float pictureGlyphShare = 196.0f / 256.0f;
inline constexpr float maxPictureUpscale = 4;
inline constexpr float zoomScale = maxPictureUpscale * pictureSourcePixels / (frameSize * pictureGlyphShare);
inline constexpr double zoomSeconds = 0.2;

// The lists: one episode per row of 220, level slots in rows of 175, four a row.
inline constexpr int episodeRowHeight = 220;
inline constexpr int levelRowHeight = 175;
inline constexpr int levelColumns = 4;

// How long the effect of a removed tray letter stays on.
inline constexpr float removedLetterEffectSeconds = 0.8f;

// Signs of the lists.
inline constexpr const char* checkMarkPicture = "Pictures/UI/check-mark";
inline constexpr const char* rightArrowPicture = "Pictures/UI/right-arrow";
inline constexpr const char* pointerPicture = "Pictures/UI/pointer";
inline constexpr const char* currentEpisodePicture = "Pictures/UI/play";
inline constexpr const char* lockPicture = "Pictures/UI/lock";

}  // namespace mg::designer::wordpuzzle
