/*
 * Looks up a tag's text and falls back to the tag, so callers always get a string to show.
 */
#include "wordpuzzle/WordPuzzleText.h"

#include "engine/Log.h"
#include "localization/LocalizationManager.h"

namespace mg {

std::string wordPuzzleText(const std::string& tag) {
  if (auto text = LocalizationManager::Instance().GetLocalizedTextForTag(tag)) return *text;
  Log::warning("word puzzle: no localized text for \"" + tag + "\"");
  return tag;
}

}  // namespace mg
