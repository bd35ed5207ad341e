#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/Geometry.h"

// Designer values of the brain-training grid games.
namespace mg::designer::grid {

struct Size {
  int32_t x;  // columns
  int32_t y;  // rows
};

// The level table: the grid size of each level key. The knight's ride starts at key 2
// and the Russian and English Schulte tables use keys 0 to 4, so those keys stay small
// enough for their games (a knight's tour exists from key 2 on; keys 0 to 4 need no
// more letters than the alphabets have). The last entry has an even cell count, so the
// pairs game always finds a next level after a playable one.
// A Fifteen tile's drawn slide, short enough that quick taps keep their rhythm.
inline constexpr float slideDuration = 0.1f;

inline constexpr std::array<Size, 11> items = {{
    {3, 3}, {4, 4}, {3, 4}, {4, 5}, {5, 5}, {5, 6}, {6, 6}, {6, 7}, {7, 7}, {7, 8}, {8, 8},
}};

// The Colors palette: swatch 0 is "no colour" and cannot be picked; the others are the
// Okabe-Ito colours, told apart by colour-blind players too, each with its own symbol.
// `lift` moves a symbol whose glyph sits off the middle of its line (a star rides high)
// to the middle of its tile, in units of a 64 px symbol; a cell's larger symbol scales it.
struct Swatch {
  uint32_t rgb;
  const char* symbol;
  bool pickable = true;
  float lift = 0;
};
inline constexpr std::array<Swatch, 8> palette = {{
    {0x8A8F99, "", false},
    {0xE69F00, "O"},
    {0x56B4E9, "X"},
    {0x009E73, "+"},
    {0xF0E442, "#"},
    {0x0072B2, "="},
    {0xD55E00, "*", true, -16},
    {0xCC79A7, "%"},
}};

// Pictures of Sequence and FindPair, by cell value: "Pictures/Icons/icon-<i>". Sequence
// needs one per cell of its largest grid.
inline constexpr int iconCount = 64;
inline std::string iconPath(int i) { return "Pictures/Icons/icon-" + std::to_string(i); }

// The Schulte alphabets, one letter per character, in the order they are tapped.
inline constexpr const char* dataRu = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
inline constexpr const char* dataEn = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The screen title of each game: its own name, by the game's progress key.
inline constexpr std::array<std::pair<const char*, const char*>, 10> titleTags = {{
    {"Squares", "txtGameSquares"},
    {"Numbers", "txtGameNumbers"},
    {"Colors", "txtGameColors"},
    {"Sequence", "txtGameSequence"},
    {"HorseRide", "txtGameHorseRide"},
    {"Fifteen", "txtGameFifteen"},
    {"FindPair", "txtGameFindPair"},
    {"ST-Numberal", "txtGameSTNumberal"},
    {"ST-Ru", "txtGameSTRu"},
    {"ST-En", "txtGameSTEn"},
}};

// The card that explains each game, by the game's name.
inline constexpr std::array<std::pair<const char*, const char*>, 8> howToTags = {{
    {"Squares", "txtHowToSquares"},
    {"Numbers", "txtHowToNumbers"},
    {"Colors", "txtHowToColors"},
    {"Sequence", "txtHowToSequence"},
    {"HorseRide", "txtHowToHorseRide"},
    {"Fifteen", "txtHowToFifteen"},
    {"FindPair", "txtHowToFindPair"},
    {"ST", "txtHowToST"},
}};

// The signs of the level picker: won, locked, opened by a video.
inline constexpr const char* tickPicture = "Pictures/UI/check-mark";
inline constexpr const char* lockPicture = "Pictures/UI/lock";
inline constexpr const char* videoPicture = "Pictures/UI/video";
inline constexpr const char* playPicture = "Pictures/UI/play";
inline constexpr const char* coinPicture = "Pictures/UI/coin";
// The smallest a caption of the level picker is drawn: 12 px on a 360 px wide phone.
inline constexpr float minCaptionSize = 36;
// The knight of the knight's ride; the sign on a Colors swatch that cannot be picked.
inline constexpr const char* knightPicture = "Pictures/UI/knight";
inline constexpr const char* noEntryPicture = "Pictures/UI/no-entry";

// How much of its look a hint button that the game does not offer keeps.
inline constexpr float disabledHintAlpha = 0.35f;
// Undo's label stays readable (4.5:1) while it is off: it sits where the counters do.
inline constexpr float disabledUndoAlpha = 0.55f;

// Unit time of every cell animation, seconds.
inline constexpr float cellDuration = 1.0f;

// The grid area of the game screen: the row budget of the layout is 990 wide.
inline constexpr float gridAreaWidth = 990;
inline constexpr float gridAreaHeight = 1200;

}  // namespace mg::designer::grid
