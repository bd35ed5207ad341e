#pragma once

// Designer values of the shell: the settings links and the size of the word-puzzle ladder.
namespace mg::designer::shell {

inline constexpr const char* privacyPolicyURL = "https://mindgrid.games/privacy";
inline constexpr const char* supportURL = "mailto:support@mindgrid.games?subject=Mindgrid%20support";

// Must match the episode assets: Levels/Episode-1 .. Episode-30, 20 levels each (the
// content check compares them).
inline constexpr int levelsPerEpisode = 20;
inline constexpr int totalEpisodes = 30;

// Seconds an effect object stays on before it switches itself off.
inline constexpr float particleDespawnDelay = 1.5f;

}  // namespace mg::designer::shell
