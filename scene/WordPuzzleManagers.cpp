#include "scene/Windows.h"
#include "wordpuzzle/LevelReader.h"

namespace mg {

// The reader lives with the managers, so it is found while the play screen is closed.
void addWordPuzzleManagers(SceneContext& ctx) { ctx.managers.add<LevelReader>(); }

}  // namespace mg
