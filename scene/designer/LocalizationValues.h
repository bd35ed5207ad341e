#pragma once
#include <array>

namespace mg::designer {

// The language list comes from this asset; the list below stands in when it is missing
// or damaged. In the picker's order: each language in its own name, its code and its
// flag picture. Every code here must have its string file.
inline constexpr const char* kLanguageListAsset = "Localization/Languages";

struct LanguageEntry {
  const char* name;
  const char* code;
  const char* flag;  // picture path
  bool available;
};

inline constexpr std::array<LanguageEntry, 6> kLanguages{{
    {"English", "EN", "Pictures/Flags/EN", true},
    {"Français", "FR", "Pictures/Flags/FR", true},
    {"Deutsch", "DE", "Pictures/Flags/DE", true},
    {"Italiano", "IT", "Pictures/Flags/IT", true},
    {"Español", "ES", "Pictures/Flags/ES", true},
    {"Svenska", "SV", "Pictures/Flags/SV", true},
}};

// The picker's buttons: one column, in a scrolling list.
inline constexpr float kLanguageButtonWidth = 760;
inline constexpr float kLanguageButtonHeight = 150;
inline constexpr float kLanguageButtonSpacing = 24;
inline constexpr const char* kCheckMarkPicture = "Pictures/UI/check-mark";

}  // namespace mg::designer
