/*
 * Gives a test its own assets folder on disk: the constructor creates it, write() adds episode
 * files under Levels, and the destructor deletes everything. Pass root() to an AssetLibrary and
 * keep this object alive while files are read.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/RandomSource.h"

namespace mg {

// A temporary assets folder holding episode files written by the test.
class EpisodeFiles {
 public:
  EpisodeFiles() {
    // A random name keeps test runs side by side out of each other's folders.
    root_ = std::filesystem::temp_directory_path() /
            ("mindgrid-episodes-" + RandomSource(std::random_device{}()).newGuid().toString());
    std::filesystem::create_directories(root_ / "Levels");
  }
  ~EpisodeFiles() {
    // With an error code, a failed delete does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  // A copy would delete the folder while the other object still uses it.
  EpisodeFiles(const EpisodeFiles&) = delete;
  EpisodeFiles& operator=(const EpisodeFiles&) = delete;

  void write(int episode, const std::string& json) {
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(root_ / "Levels" / ("Episode-" + std::to_string(episode) + ".json")) << json;
  }
  const std::filesystem::path& root() const { return root_; }

  // An episode whose levels carry these numbers; level k answers `answerOf(k)` in EN.
  static std::string episode(int n, std::initializer_list<const char*> numbers, const char* extraAnswers = "") {
    // Episode 3 with number "7" gets the English answer "E3L7". extraAnswers is pasted unchanged
    // behind that entry, so it must bring its own leading comma.
    std::string levels;
    for (const char* number : numbers) {
      if (!levels.empty()) levels += ",";
      levels += std::string(R"({"levelNumber": ")") + number + R"(", "allPictures": ["Pictures/Words/x-)" + number +
                R"(", "", "", ""], "answer": "", "localizedAnswers": [{"languageCode": "EN", "answer": "E)" +
                std::to_string(n) + "L" + number + "\"}" + extraAnswers + "]}";
    }
    return R"({"episodeNumber": )" + std::to_string(n) + R"(, "episodeName": "test", "allLevels": [)" + levels + "]}";
  }

 private:
  std::filesystem::path root_;
};

}  // namespace mg
