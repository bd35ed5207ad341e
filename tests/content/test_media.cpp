// Sounds, music, icons, flags and titles that the scene loads by path.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ContentFiles.h"

namespace content {
namespace {

using nlohmann::json;

struct WavInfo {
  int channels = 0, rate = 0, bits = 0;
  double seconds = 0;
};

// Builds a little-endian number from its highest byte down: the bytes 22 56 (hex) give 0x5622,
// which is 22050. The caller must have checked that the bytes, four at most, lie inside the
// string. The cast to uint8_t keeps bytes above 127 from being sign-extended.
uint32_t le(const std::string& d, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(d[at + i]);
  return v;
}

// The format chunk and data length of a PCM WAV file; nullopt when it is not one.
std::optional<WavInfo> readWav(const std::string& d) {
  if (d.size() < 12 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0) return std::nullopt;
  WavInfo info;
  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= d.size();) {
    const uint32_t size = le(d, at + 4, 4);
    // The last field read, two bytes at offset 22, ends 24 bytes into the chunk, so with less of
    // the file left the format is not read.
    if (d.compare(at, 4, "fmt ") == 0 && at + 24 <= d.size()) {
      if (le(d, at + 8, 2) != 1) return std::nullopt;  // PCM only
      info.channels = int(le(d, at + 10, 2));
      info.rate = int(le(d, at + 12, 4));
      info.bits = int(le(d, at + 22, 2));
      haveFormat = true;
    } else if (d.compare(at, 4, "data") == 0 && haveFormat && info.rate > 0) {
      if (at + 8 + size > d.size()) return std::nullopt;
      // At 22050 Hz with one channel of 16 bits, a second takes 44100 bytes, so 66150 bytes last
      // 1.5 seconds.
      info.seconds = double(size) / (info.rate * info.channels * info.bits / 8);
      return info;
    }
    // Chunks start at even offsets: one of 5 bytes is followed by a pad byte, so the step is 8 + 5
    // + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

// The nine clips of the audio controller, by clip name.
const std::vector<std::string> effectClips{"btnPress",         "levelupSound",       "wrongSound",
                                           "inputSound",       "inputRevertSound",   "levelCompleteSound",
                                           "coinRewardSound",  "revealLetterSound",  "removeLetterSound"};

TEST(ContentSounds, NineEffectsAndAMusicLoopInTheGameFormat) {
  std::vector<std::pair<std::string, std::pair<double, double>>> clips;
  for (const auto& name : effectClips) clips.push_back({name, {0.03, 3.0}});
  clips.push_back({"music", {20.0, 40.0}});
  for (const auto& [name, range] : clips) {
    const auto file = findAsset("Sounds/" + name, {".wav"});
    ASSERT_TRUE(file) << "missing Sounds/" << name;
    const auto wav = readWav(readFile(*file).value_or(""));
    ASSERT_TRUE(wav) << name << " is not a PCM WAV file";
    EXPECT_EQ(wav->channels, 1) << name;
    EXPECT_EQ(wav->rate, 22050) << name;
    EXPECT_EQ(wav->bits, 16) << name;
    EXPECT_GE(wav->seconds, range.first) << name;
    EXPECT_LE(wav->seconds, range.second) << name;
  }
}

TEST(ContentSounds, WavReaderRefusesDamagedFiles) {
  const auto good = readFile(assets / "Sounds" / "btnPress.wav").value_or("");
  ASSERT_TRUE(readWav(good));
  EXPECT_FALSE(readWav(good.substr(0, good.size() / 2)));  // data chunk cut short
  // Reading a format chunk takes at least 36 bytes of file, 12 of header and 24 of its own, so
  // none is found here.
  EXPECT_FALSE(readWav(good.substr(0, 30)));
  EXPECT_FALSE(readWav("RIFX" + good.substr(4)));
}

bool isPng(const std::filesystem::path& file) {
  const auto d = readFile(file).value_or("");
  return d.size() > 24 && d.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}

// The set keeps one copy of equal contents, so two files with the same bytes leave it short of 64.
TEST(ContentPictures, SixtyFourDistinctGridIcons) {
  std::set<std::string> contents;
  for (int i = 0; i < 64; ++i) {
    const auto file = assets / "Pictures" / "Icons" / ("icon-" + std::to_string(i) + ".png");
    ASSERT_TRUE(isPng(file)) << file;
    contents.insert(readFile(file).value_or(""));
  }
  EXPECT_EQ(contents.size(), 64u) << "some icons are the same picture";
}

TEST(ContentLanguages, SixSelectableLanguagesWithFlags) {
  // With exceptions off, malformed JSON gives a discarded value, which is not an object and so
  // fails the assertion below.
  const json list = json::parse(readFile(assets / "Localization" / "Languages.json").value_or(""), nullptr, false);
  ASSERT_TRUE(list.is_object() && list.contains("LanguageList")) << "Localization/Languages.json";
  std::vector<std::string> codes;
  std::set<std::string> names;
  for (const auto& l : list["LanguageList"]) {
    // An absent key gives the default instead of an error, so this spelling has to match the JSON
    // letter for letter.
    const std::string code = l.value("LangaugeCode", "");
    SCOPED_TRACE(code);
    EXPECT_TRUE(l.value("isAvailable", false));
    EXPECT_TRUE(names.insert(l.value("LanguageName", "")).second) << "button names must differ";
    const auto flag = findAsset(l.value("imgFlag", ""), {".png"});
    EXPECT_TRUE(flag && isPng(*flag)) << "flag " << l.value("imgFlag", "");
    codes.push_back(code);
  }
  // Comparing vectors makes the order count too, and a language listed twice fails.
  EXPECT_EQ(codes, languageCodes);
}

}  // namespace
}  // namespace content
