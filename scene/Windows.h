#pragma once
#include "scene/SceneContext.h"

namespace mg {

// The managers of each subsystem, added to ctx.managers in this order.
void addShellManagers(SceneContext& ctx);
void addLocalizationManagers(SceneContext& ctx);
void addAudioManagers(SceneContext& ctx);
void addEconomyManagers(SceneContext& ctx);
void addServiceManagers(SceneContext& ctx);
void addGridManagers(SceneContext& ctx);
void addWordPuzzleManagers(SceneContext& ctx);

// Window builders: each makes its windows under ctx.canvas, switched off, and records
// them in ctx.windows. Called in drawing order (later ones draw on top).
void buildHomeWindows(SceneContext& ctx);        // HomeScreen, Settings
void buildCategoryWindows(SceneContext& ctx);    // RememberScreen, PuzzleScreen, SchulteScreen
void buildGridWindows(SceneContext& ctx);        // GameManagerScreen and the grid popups, LevelComplete
void buildWordPuzzleWindows(SceneContext& ctx);  // EpisodeScreen, LevelScreen, GameScreen, the two offers
void buildEconomyWindows(SceneContext& ctx);     // GetMoreCoins, DailyBonus
void buildLanguageWindows(SceneContext& ctx);    // SelectLanguage
void buildStatsWindows(SceneContext& ctx);       // Statistics
void buildShellPopups(SceneContext& ctx);        // QuitGame, CommonPopup

// After every window exists: hand the windows to the screen controller.
void wireShell(SceneContext& ctx);

}  // namespace mg
