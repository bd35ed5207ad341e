/*
 * Sets up a game without a window and lets a HeadlessDriver play the commands. The checks run from
 * the least intrusive to the most: assets and script come before the data folder is touched, and
 * the folder's lock comes before the log and the save are opened in it. Status 1 means a failed
 * set-up, 3 a folder held by another copy and 4 a save that cannot be loaded; otherwise the
 * driver's own status is returned.
 */
#include "app/HeadlessMain.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/AppPaths.h"
#include "app/AppServices.h"
#include "app/FontLibrary.h"
#include "app/FontTextMeasurer.h"
#include "app/HeadlessDriver.h"
#include "driver/FrontEnd.h"
#include "app/SaveLock.h"
#include "engine/AudioDevice.h"
#include "engine/CalendarTime.h"
#include "engine/DesktopPlatform.h"
#include "engine/FakePlatform.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/SqliteStore.h"

namespace mg::app {

namespace fs = std::filesystem;

namespace {
constexpr int kSaveTries = 10;

// The device clock starts at the real time unless --now sets it, then moves only with
// the game's virtual time.
void setDevice(FakePlatform& platform, const AppOptions& options) {
  // Used only to read the real clock and language; the game itself sees the fake platform.
  DesktopPlatform real;
  const int64_t utc = real.utcNowTicks();
  platform.setClockUtc(utc);
  // Local time minus UTC, in whole seconds: a zone two hours ahead gives 7200.
  platform.setUtcOffsetSeconds(static_cast<int>((real.localNowTicks() - utc) / kTicksPerSecond));
  platform.language = options.systemLanguage.empty() ? real.systemLanguage() : options.systemLanguage;
  // Set last, so that the time from --now replaces the real one.
  if (options.nowLocalTicks) platform.setClockLocal(*options.nowLocalTicks);
}

// The save in the data folder (in memory without one). One that cannot be read right now
// is never replaced by a fresh game: it is tried once a second for a while, then given up
// on (null) without anything written.
std::unique_ptr<KeyValueStore> openSave(const fs::path& dataDir, std::ostream& err) {
  if (dataDir.empty()) return std::make_unique<MemoryStore>();
  auto save = SqliteStore::open(dataDir / "save.db");
  // The first attempt is the open above, so a save that stays unavailable is tried eleven times
  // over about ten seconds.
  for (int tries = 0; !save->available() && tries < kSaveTries; ++tries) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    save->reopen();
  }
  if (save->available()) return save;
  err << "mindgrid: the save " << (dataDir / "save.db") << " cannot be loaded right now (" << save->problem()
      << "); it is left as it is\n";
  return nullptr;
}

}  // namespace

int runHeadless(const AppOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
  const auto assetsDir = AppPaths::findAssets(options.assets, AppPaths::assetCandidates(AppPaths::programDir()));
  if (!assetsDir) {
    err << "mindgrid: no assets folder" << (options.assets.empty() ? " found" : " at " + options.assets.string())
        << "; pass --assets DIR\n";
    return 1;
  }
  std::ifstream scriptFile;
  if (!options.script.empty()) {
    scriptFile.open(options.script);
    if (!scriptFile) {
      err << "mindgrid: cannot read the script " << options.script << "\n";
      return 1;
    }
  }
  std::error_code ec;
  std::unique_ptr<SaveLock> lock;
  if (!options.dataDir.empty()) {
    // The error code is not looked at, because the check below decides: a folder that already
    // exists is just as good as a new one.
    fs::create_directories(options.dataDir, ec);
    if (!fs::is_directory(options.dataDir, ec)) {
      err << "mindgrid: cannot use the data folder " << options.dataDir << "\n";
      return 1;
    }
    // One game per save; a second copy leaves everything in the folder as it is.
    lock = std::make_unique<SaveLock>(options.dataDir);
    if (lock->state() == SaveLock::State::HeldByAnother) {
      err << "mindgrid: another copy of the game is playing on the data folder " << options.dataDir
          << "; this one writes nothing and ends\n";
      return 3;
    }
  }

  FakePlatform platform;
  setDevice(platform, options);
  // Made only after the lock is settled, because its log file lies in the data folder and a second
  // copy must leave that alone. The lock is declared earlier and is therefore released after the
  // core is gone.
  FrontEnd core(platform, {.seed = options.seed,
                           .assets = *assetsDir,
                           .logFile = options.dataDir.empty() ? fs::path() : options.dataDir / "mindgrid.log",
                           .quietLog = true});
  // Reported only now, once the core has been given its log file. Unlike a lock held by another
  // copy, this does not stop the game.
  if (lock && lock->state() == SaveLock::State::NotPossible)
    Log::warning("cannot lock " + lock->file().string() + " (" + lock->problem() +
                 "); playing on without the one-game-per-save check");
  Log::info("content from " + assetsDir->string());
  auto fonts = FontLibrary::openForAssets(*assetsDir);
  if (!fonts) {
    err << "mindgrid: no usable font in " << (*assetsDir / "Fonts") << " or the system's DejaVu Sans\n";
    return 1;
  }
  core.setMeasurer(std::make_unique<FontTextMeasurer>(*fonts));

  std::unique_ptr<KeyValueStore> store = openSave(options.dataDir, err);
  // Leaves before the start, so no game ever runs on an unreadable save.
  if (!store) return 4;
  if (options.windowWidth > 0) core.setScreen(options.windowWidth, options.windowHeight);
  core.start({std::move(store), std::make_unique<NullAudioDevice>(), desktopServices(options, options.dataDir)});
  // Declared last and so destroyed first, while the session and the platform it refers to still
  // exist.
  HeadlessDriver driver(core.session(), platform, fonts.get());
  return driver.run(options.script.empty() ? in : scriptFile, out);
}

}  // namespace mg::app
