/*
 * Opens one font in two weights through SDL_ttf and holds each weight twice: one handle stays at
 * kReferenceSize for measuring, the other is resized for drawing, so render() never disturbs the
 * widths. The asset folder's fonts are tried before the system's, and a library is handed out only
 * once all four handles are open. The width cache and the drawing sizes change inside const
 * methods without a lock, so calls on one library must not overlap.
 */
#include "app/FontLibrary.h"

#include <utf8proc.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "engine/Log.h"

namespace mg::app {

namespace {

constexpr const char* kSystemRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kSystemBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

bool initTtf() {
  if (TTF_WasInit() > 0) return true;
  if (TTF_Init() != 0) {
    Log::error(std::string("cannot start the font library: ") + TTF_GetError());
    return false;
  }
  return true;
}

TTF_Font* openAt(const std::filesystem::path& file, int size) {
  TTF_Font* f = TTF_OpenFont(file.string().c_str(), size);
  if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  return f;
}

}  // namespace

std::unique_ptr<FontLibrary> FontLibrary::open(const std::filesystem::path& regular, const std::filesystem::path& bold) {
  if (!initTtf()) return nullptr;
  // Owned from the start, so an early return below runs the destructor, which closes the handles
  // opened so far.
  std::unique_ptr<FontLibrary> lib(new FontLibrary);
  lib->regularFile_ = regular;
  lib->measureRegular_ = openAt(regular, kReferenceSize);
  if (!lib->measureRegular_) {
    Log::error("cannot open the font \"" + regular.string() + "\": " + TTF_GetError());
    return nullptr;
  }
  std::filesystem::path boldFile = bold;
  // An empty bold path means that there is no bold file: the regular one stands in without a
  // warning.
  lib->measureBold_ = bold.empty() ? nullptr : openAt(bold, kReferenceSize);
  if (!lib->measureBold_) {
    if (!bold.empty()) Log::warning("cannot open the bold font \"" + bold.string() + "\"; using the regular one");
    boldFile = regular;
    lib->measureBold_ = openAt(regular, kReferenceSize);
  }
  lib->drawRegular_ = openAt(regular, kReferenceSize);
  lib->drawBold_ = openAt(boldFile, kReferenceSize);
  lib->drawRegularSize_ = lib->drawBoldSize_ = kReferenceSize;
  if (!lib->measureBold_ || !lib->drawRegular_ || !lib->drawBold_) {
    Log::error("cannot open the font \"" + regular.string() + "\" a second time: " + TTF_GetError());
    return nullptr;
  }
  // The ratio is taken once at the reference size: a line skip of 230 there gives 1.15, and
  // lineHeight(40) is then 46.
  lib->lineSkipRatio_ = static_cast<float>(TTF_FontLineSkip(lib->measureRegular_)) / kReferenceSize;
  return lib;
}

std::unique_ptr<FontLibrary> FontLibrary::openForAssets(const std::filesystem::path& assetsRoot) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // With the error code, a folder that is missing or cannot be opened gives an empty loop instead
  // of an exception.
  for (const auto& e : std::filesystem::directory_iterator(assetsRoot / "Fonts", ec)) {
    const auto ext = e.path().extension().string();
    if (ext == ".ttf" || ext == ".otf" || ext == ".TTF") files.push_back(e.path());
  }
  // Directory order is unspecified; sorting makes the same files win on each run.
  std::sort(files.begin(), files.end());
  std::filesystem::path regular, bold;
  for (const auto& f : files) {
    const std::string stem = f.stem().string();
    const bool isBold = stem.find("Bold") != std::string::npos || stem.find("bold") != std::string::npos;
    if (isBold && bold.empty()) bold = f;
    if (!isBold && regular.empty()) regular = f;
  }
  if (regular.empty() && !bold.empty()) regular = bold;
  if (!regular.empty()) {
    if (auto lib = open(regular, bold)) return lib;
  }
  return open(kSystemRegular, kSystemBold);
}

FontLibrary::~FontLibrary() {
  for (TTF_Font* f : {measureRegular_, measureBold_, drawRegular_, drawBold_})
    if (f) TTF_CloseFont(f);
}

float FontLibrary::width(std::string_view utf8, float size, bool bold) const {
  if (utf8.empty() || size <= 0) return 0;
  auto& cache = widths_[bold ? 1 : 0];
  // Emptied before the lookup, because clearing afterwards would invalidate the iterator used
  // below.
  if (cache.size() > 20000) cache.clear();
  auto it = cache.find(utf8);
  if (it == cache.end()) {
    std::string key(utf8);
    int w = 0, h = 0;
    // A string that cannot be measured counts as 0 wide, and that 0 is cached too.
    if (TTF_SizeUTF8(bold ? measureBold_ : measureRegular_, key.c_str(), &w, &h) != 0) w = 0;
    it = cache.emplace(std::move(key), static_cast<float>(w)).first;
  }
  // A string 500 wide at the reference size 200 is 500 * 40 / 200 = 100 wide at size 40.
  return it->second * size / kReferenceSize;
}

bool FontLibrary::hasGlyphs(std::string_view utf8) const {
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
  utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(utf8.size());
  while (left > 0) {
    utf8proc_int32_t cp = 0;
    const utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
    // Malformed UTF-8 gives a negative length and counts as text that cannot be drawn.
    if (n <= 0) return false;
    for (TTF_Font* font : {measureRegular_, measureBold_})
      if (font && !TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) return false;
    p += n;
    left -= n;
  }
  return true;
}

SDL_Surface* FontLibrary::render(std::string_view utf8, int pixelSize, bool bold) const {
  if (utf8.empty() || pixelSize < 1) return nullptr;
  TTF_Font* font = bold ? drawBold_ : drawRegular_;
  int& current = bold ? drawBoldSize_ : drawRegularSize_;
  // Resizing makes SDL_ttf drop its cached glyphs, so the size is set only when it differs from
  // the last one drawn.
  if (current != pixelSize) {
    TTF_SetFontSize(font, pixelSize);
    current = pixelSize;
  }
  const std::string text(utf8);
  return TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
}

}  // namespace mg::app
