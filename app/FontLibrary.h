#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct _TTF_Font;
struct SDL_Surface;

namespace mg::app {

// The game's font in a regular and a bold weight. Widths are measured once per string
// at a large reference size and scaled, so measuring is cheap and proportional, and the
// lines the renderer breaks are the lines auto-shrink counted. Drawing rasterises at the
// exact pixel size. Needs no display.
class FontLibrary {
 public:
  // nullptr (and a log line) when the regular file cannot be opened; a missing bold file
  // falls back to the regular one.
  static std::unique_ptr<FontLibrary> open(const std::filesystem::path& regular, const std::filesystem::path& bold);
  // The game's font: the first .ttf in `assetsRoot`/Fonts (a "-Bold" file as the bold
  // weight), else the system's DejaVu Sans. nullptr when none can be opened.
  static std::unique_ptr<FontLibrary> openForAssets(const std::filesystem::path& assetsRoot);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  float width(std::string_view utf8, float size, bool bold) const;
  float lineHeight(float size) const { return size * lineSkipRatio_; }
  // Whether both weights draw every character of the text (a missing one shows nothing).
  bool hasGlyphs(std::string_view utf8) const;
  // The text in white on transparent, for tinting; caller frees. nullptr for empty text.
  SDL_Surface* render(std::string_view utf8, int pixelSize, bool bold) const;
  const std::filesystem::path& regularFile() const { return regularFile_; }

 private:
  FontLibrary() = default;
  static constexpr int kReferenceSize = 200;

  _TTF_Font* measureRegular_ = nullptr;
  _TTF_Font* measureBold_ = nullptr;
  _TTF_Font* drawRegular_ = nullptr;
  _TTF_Font* drawBold_ = nullptr;
  mutable int drawRegularSize_ = 0;
  mutable int drawBoldSize_ = 0;
  float lineSkipRatio_ = 1.2f;
  std::filesystem::path regularFile_;
  // Looked up by the caller's view, so a hit allocates nothing.
  struct ViewHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  mutable std::unordered_map<std::string, float, ViewHash, std::equal_to<>> widths_[2];
};

}  // namespace mg::app
