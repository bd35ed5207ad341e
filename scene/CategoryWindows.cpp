/*
 * Builds the three screens that list games by category, each from a small table of GameButton
 * rows. buildCategoryWindows() hands each table to categoryScreen(), which opens a dimmed window
 * on the canvas, sizes a panel to the number of rows and adds a title, a close button and one
 * button per row. The finished windows are still switched off, and ctx.windows keeps pointers to
 * them so that they can be found later.
 */
#include <string>
#include <vector>

#include "engine/ui/Box.h"
#include "grid/GridManager.h"
#include "grid/PlayGameButton.h"
#include "scene/Build.h"
#include "scene/Theme.h"
#include "scene/Windows.h"
#include "audio/ButtonAnimation.h"
#include "shell/UIExtentions.h"

namespace mg {

namespace {

using namespace build;
using Type = GridManager::Type;
using STType = GridManager::STType;

// One row of a screen. The stType tells rows of type ST apart; the other rows carry None.
struct GameButton {
  Type type;
  STType stType;
  const char* tag;
};

std::string buttonName(const GameButton& g) {
  // The ST rows share one type, so the second name is needed to keep their buttons distinct.
  if (g.type == Type::ST) return "btnGame-ST-" + std::string(GridManager::STTypeName(g.stType));
  return "btnGame-" + std::string(GridManager::TypeName(g.type));
}

// A category screen over the home screen: a column of game buttons and a close button.
SceneObject& categoryScreen(SceneContext& ctx, const char* name, const char* titleTag,
                            const std::vector<GameButton>& games) {
  SceneObject& w = window(ctx.canvas, name, true);
  // The 190 has to match the step of y below, a button of 160 and a gap of 30. Two rows give 800
  // and five give 1370, and the last button's position stays 370 above the panel's bottom edge
  // either way.
  const float height = 420.0f + 190.0f * static_cast<float>(games.size());
  SceneObject& box = panel(w, "Panel", centre, {0, 0}, {900, height}, theme::panel, theme::radius).object();
  localized(box, "Title", top, {0, -90}, {600, 110}, titleTag, theme::titleSize, theme::text);
  PushButton& close = button(box, "btnClose", topRight, {-80, -80}, {132, 132}, theme::negative, "X", 60);
  // A pointer to copy into the listener, which runs long after this function has returned. The
  // button is a descendant of the window it switches off.
  SceneObject* self = &w;
  close.addSceneListener([self] { UIExtentions::Deactivate(self); });
  close.object().add<ButtonAnimation>();
  float y = -240;
  for (const GameButton& g : games) {
    PushButton& b = button(box, buttonName(g), top, {0, y}, {760, 160}, theme::secondary, g.tag, 56);
    b.object().add<PlayGameButton>(g.type, g.stType);
    b.object().add<ButtonAnimation>();
    y -= 190;
  }
  return w;
}

}  // namespace

void buildCategoryWindows(SceneContext& ctx) {
  // Rows appear from top to bottom in the order of the table, and the panel grows with them, so
  // adding a game takes only a new row.
  ctx.windows.rememberScreen = &categoryScreen(ctx, "RememberScreen", "txtRemember",
                                               {{Type::Squares, STType::None, "txtGameSquares"},
                                                {Type::Numbers, STType::None, "txtGameNumbers"},
                                                {Type::Colors, STType::None, "txtGameColors"},
                                                {Type::Sequence, STType::None, "txtGameSequence"},
                                                {Type::FindPair, STType::None, "txtGameFindPair"}});
  ctx.windows.puzzleScreen = &categoryScreen(ctx, "PuzzleScreen", "txtPuzzle",
                                             {{Type::HorseRide, STType::None, "txtGameHorseRide"},
                                              {Type::Fifteen, STType::None, "txtGameFifteen"}});
  ctx.windows.schulteScreen = &categoryScreen(ctx, "SchulteScreen", "txtSchulte",
                                              {{Type::ST, STType::Numberal, "txtGameSTNumberal"},
                                               {Type::ST, STType::Ru, "txtGameSTRu"},
                                               {Type::ST, STType::En, "txtGameSTEn"}});
}

}  // namespace mg
