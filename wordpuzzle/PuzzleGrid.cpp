/*
 * Puts a level's pictures into the frames by index. Every frame present is assigned anew, so no
 * picture of the previous level stays behind. With three paths, frame 3 gets an empty path and
 * goes blank; paths beyond the fourth are ignored.
 */
#include "wordpuzzle/PuzzleGrid.h"

#include "engine/AssetLibrary.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Box.h"
#include "engine/ui/Picture.h"

namespace mg {

void PuzzleGrid::PreparePuzzleGrid(const std::vector<std::string>& pictures) {
  const AssetLibrary* assets = runtime().assets();
  for (size_t i = 0; i < pictureFrames.size(); ++i) {
    Picture* frame = pictureFrames[i];
    if (!frame) continue;
    const std::string path = i < pictures.size() ? pictures[i] : std::string();
    frame->sprite = (assets && !path.empty()) ? assets->picture(path) : PictureRef{};
    if (!frame->sprite) Log::warning("PuzzleGrid: picture \"" + path + "\" missing; frame " + std::to_string(i) + " left blank");
  }
  if (auto* box = object().get<Box>()) box->scale = {1, 1};
}

}  // namespace mg
