/*
 * Builds a small asset tree in a temporary folder and checks how `mg::AssetLibrary` finds files in
 * it, reads picture sizes and reports failures. The fixture writes the tree before each test and
 * deletes it afterwards, while its log capture sorts messages by level. That sorting matters
 * because the tests tell a missing asset (a warning) from a path that leaves the root (an error)
 * by where the message lands. Pictures are bare headers made by two helpers, enough for reading a
 * size but not for decoding.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/AssetLibrary.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {

// The sink holds `this`, so the object must stay where it was built, and the destructor has to
// remove the sink before the vectors go away. Quiet mode is switched on here and not restored.
struct LogCapture {
  LogCapture() {
    mg::Log::setQuiet(true);
    id = mg::Log::addSink([this](mg::LogLevel level, std::string_view text) {
      (level == mg::LogLevel::Error ? errors : level == mg::LogLevel::Warning ? warnings : others).emplace_back(text);
    });
  }
  ~LogCapture() { mg::Log::removeSink(id); }
  void clear() { errors.clear(), warnings.clear(), others.clear(); }
  int id;
  std::vector<std::string> errors, warnings, others;
};

// Signature, IHDR length and name, then width and height as big-endian 32-bit values and five
// format bytes, 29 bytes in all. A width of 640 is written as 00 00 02 80. Checksum and image data
// are left out.
std::string pngHeader(uint32_t width, uint32_t height) {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  // The explicit length is needed because the literal starts with zero bytes; built from a plain C
  // string it would be empty.
  bytes += std::string("\0\0\0\x0dIHDR", 8);
  for (uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xFF);
  bytes += std::string("\x08\x06\0\0\0", 5);
  return bytes;
}

// Start marker, an APP0 segment, then a baseline frame header, 38 bytes in total. The reader has
// to step over APP0 by its length field to reach the size.
std::string jpegHeader(int width, int height) {
  std::string bytes = "\xFF\xD8";
  bytes += std::string("\xFF\xE0\x00\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 18);  // APP0 segment to skip
  bytes += std::string("\xFF\xC0\x00\x11\x08", 5);
  // JPEG stores height before width, both as big-endian 16-bit values: 200 is 00 C8 and 300 is 01
  // 2C. Swapping these lines would swap the picture's sides.
  bytes += static_cast<char>(height >> 8), bytes += static_cast<char>(height & 0xFF);
  bytes += static_cast<char>(width >> 8), bytes += static_cast<char>(width & 0xFF);
  bytes += std::string(9, '\x01');
  return bytes;
}

class AssetLibraryTest : public ::testing::Test {
 protected:
  // The process id keeps test processes running at the same time apart, and the first `remove_all`
  // clears what an aborted run left behind. `root` sits one level below `base` so that
  // "../outside.txt" lands outside the asset root yet is still deleted in `TearDown`.
  void SetUp() override {
    base = fs::temp_directory_path() / ("mg_assets_" + std::to_string(::getpid()));
    fs::remove_all(base);
    root = base / "assets";
    write("Levels/Episode-1.json", R"({"levels": []})");
    write("Localization/Xmls/strings-en.xml", "<Resources/>");
    write("Localization/Xmls/strings-en.txt", "not this one");
    write("notes.md", "exact name");
    write("LocalizedImages/EN/logo.png", pngHeader(640, 1136));
    write("Pictures/cat.jpg", jpegHeader(300, 200));
    write("Pictures/broken.png", "not a picture");
    write("Sounds/click.ogg", "OggS");
    write("../outside.txt", "secret");
  }
  void TearDown() override { fs::remove_all(base); }
  // Creates parent folders as needed and truncates an existing file, which the cache test relies
  // on to replace a picture.
  void write(const std::string& relative, const std::string& bytes) {
    const fs::path file = root / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

  fs::path base, root;
  LogCapture log;
};

TEST_F(AssetLibraryTest, FindsByPathWithoutExtensionInOrder) {
  mg::AssetLibrary assets(root);
  EXPECT_EQ(assets.text("Levels/Episode-1"), R"({"levels": []})");
  EXPECT_EQ(assets.text("Localization/Xmls/strings-en"), "<Resources/>");  // .xml before .txt
  EXPECT_EQ(assets.text("notes.md"), "exact name");

  const mg::PictureRef logo = assets.picture("LocalizedImages/EN/logo");
  ASSERT_TRUE(logo);
  // `path` keeps the name as requested, without an extension, while `file` is the file that was
  // found.
  EXPECT_EQ(logo.path, "LocalizedImages/EN/logo");
  EXPECT_EQ(logo.width, 640);
  EXPECT_EQ(logo.height, 1136);
  EXPECT_EQ(logo.file, root / "LocalizedImages/EN/logo.png");

  const mg::PictureRef cat = assets.picture("Pictures/cat");
  ASSERT_TRUE(cat);
  EXPECT_EQ(cat.width, 300);
  EXPECT_EQ(cat.height, 200);

  const mg::SoundRef click = assets.sound("Sounds/click");
  ASSERT_TRUE(click);
  EXPECT_EQ(click.file, root / "Sounds/click.ogg");
  EXPECT_TRUE(assets.exists("Sounds/click"));
  EXPECT_TRUE(log.errors.empty());
  EXPECT_TRUE(log.warnings.empty());
}

TEST_F(AssetLibraryTest, MissingAssetGivesNoneAndOneWarningNamingIt) {
  // The log is cleared after each lookup, so a count of 1 proves that this one call warned exactly
  // once.
  mg::AssetLibrary assets(root);
  EXPECT_FALSE(assets.text("Levels/Episode-99"));
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_NE(log.warnings[0].find("Levels/Episode-99"), std::string::npos);
  log.clear();
  EXPECT_FALSE(assets.picture("LocalizedImages/DE/logo"));
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_NE(log.warnings[0].find("LocalizedImages/DE/logo"), std::string::npos);
  log.clear();
  EXPECT_FALSE(assets.sound("Sounds/none"));
  ASSERT_EQ(log.warnings.size(), 1u);
  log.clear();
  EXPECT_FALSE(assets.picture("Pictures/broken"));  // present but not an image
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_NE(log.warnings[0].find("Pictures/broken"), std::string::npos);
  log.clear();
  EXPECT_FALSE(assets.exists("Levels/Episode-99"));  // a question, not a failure
  EXPECT_TRUE(log.warnings.empty());
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(AssetLibraryTest, PathsLeavingTheRootAreRefused) {
  fs::create_symlink(base / "outside.txt", root / "Levels" / "link.txt");
  mg::AssetLibrary assets(root);
  // "../outside" has a real target once .txt is added, so a library that merely looked for the
  // file would find it. The entry starting with "a/" goes through a folder that does not exist and
  // must be refused all the same.
  const char* refused[] = {"../outside", "/etc/passwd", "a/../../outside", "Levels/../../outside"};
  for (const char* path : refused) {
    SCOPED_TRACE(path);
    log.clear();
    EXPECT_FALSE(assets.text(path));
    EXPECT_FALSE(assets.exists(path));
    EXPECT_FALSE(assets.picture(path));
    EXPECT_FALSE(assets.sound(path));
    // One error for each of the four calls above. Unlike a plain missing file, a refused path is
    // an error even when it is only asked about through `exists`.
    EXPECT_EQ(log.errors.size(), 4u);
    EXPECT_TRUE(log.warnings.empty());
  }
  // A link inside the folder that points out of it.
  log.clear();
  EXPECT_FALSE(assets.text("Levels/link"));
  EXPECT_FALSE(assets.exists("Levels/link"));
  EXPECT_EQ(log.errors.size(), 2u);
  // Climbing down and back up inside the root is harmless.
  log.clear();
  EXPECT_EQ(assets.text("Sounds/../Levels/Episode-1"), R"({"levels": []})");
  EXPECT_TRUE(log.errors.empty());
}

// The file is replaced by a 1x1 picture between lookups. The same library still answers 640, while
// a new one reads 1, so the cache belongs to the instance and does not notice changes on disk.
TEST_F(AssetLibraryTest, PictureSizeIsCached) {
  mg::AssetLibrary assets(root);
  ASSERT_TRUE(assets.picture("LocalizedImages/EN/logo"));
  write("LocalizedImages/EN/logo.png", pngHeader(1, 1));
  EXPECT_EQ(assets.picture("LocalizedImages/EN/logo").width, 640);
  EXPECT_EQ(mg::AssetLibrary(root).picture("LocalizedImages/EN/logo").width, 1);
}

TEST(AssetImageSize, RejectsTruncatedAndZeroSizedHeaders) {
  const fs::path file = fs::temp_directory_path() / ("mg_image_" + std::to_string(::getpid()));
  // The PNG cut at 20 bytes has its width but not its height. The JPEG cut at 24 ends after the
  // frame header's marker and length (2 + 18 + 4), just before the size.
  const std::string cases[] = {pngHeader(5, 7).substr(0, 20), pngHeader(0, 7), jpegHeader(10, 10).substr(0, 24), "\xFF\xD8",
                               ""};
  for (const std::string& bytes : cases) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_FALSE(mg::AssetLibrary::imageSize(file)) << bytes.size();
  }
  fs::remove(file);
}

}  // namespace
