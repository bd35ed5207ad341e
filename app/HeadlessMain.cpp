#include "app/HeadlessMain.h"

#include <fstream>
#include <iostream>

#include "app/AppPaths.h"
#include "app/AppServices.h"
#include "app/FontLibrary.h"
#include "app/FontTextMeasurer.h"
#include "driver/GameSession.h"
#include "app/HeadlessDriver.h"
#include "engine/AudioDevice.h"
#include "engine/CalendarTime.h"
#include "engine/DesktopPlatform.h"
#include "engine/FakePlatform.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/RandomSource.h"
#include "engine/SqliteStore.h"

namespace mg::app {

namespace fs = std::filesystem;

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
  Log::setQuiet(true);
  std::error_code ec;
  if (!options.dataDir.empty()) {
    fs::create_directories(options.dataDir, ec);
    if (!fs::is_directory(options.dataDir, ec)) {
      err << "mindgrid: cannot use the data folder " << options.dataDir << "\n";
      return 1;
    }
    Log::openFile(options.dataDir / "mindgrid.log");
  }
  Log::info("content from " + assetsDir->string());
  auto fonts = FontLibrary::openForAssets(*assetsDir);
  if (!fonts) {
    err << "mindgrid: no usable font in " << (*assetsDir / "Fonts") << " or the system's DejaVu Sans\n";
    Log::closeFile();
    return 1;
  }

  // The device clock starts at the real time unless --now sets it, then moves only with
  // the game's virtual time.
  FakePlatform platform;
  {
    DesktopPlatform real;
    const int64_t utc = real.utcNowTicks();
    platform.setClockUtc(utc);
    platform.setUtcOffsetSeconds(static_cast<int>((real.localNowTicks() - utc) / kTicksPerSecond));
    platform.language = options.systemLanguage.empty() ? real.systemLanguage() : options.systemLanguage;
  }
  if (options.nowLocalTicks) platform.setClockLocal(*options.nowLocalTicks);
  Platform::setCurrent(&platform);
  RandomSource random = options.seed ? RandomSource(*options.seed) : RandomSource::fromOperatingSystem();
  RandomSource::setCurrent(&random);

  std::unique_ptr<KeyValueStore> store;
  if (options.dataDir.empty())
    store = std::make_unique<MemoryStore>();
  else
    store = SqliteStore::open(options.dataDir / "save.db");
  AssetLibrary assets(*assetsDir);
  NullAudioDevice audio;
  FontTextMeasurer measurer(*fonts);
  int status = 0;
  {
    AppServices services(options, options.dataDir);
    GameSession session({store.get(), &assets, &audio, &measurer},
                        [&](Runtime& rt, Windows&) { services.attach(rt); }, [&] { services.detach(); });
    if (options.windowWidth > 0) session.setScreen(options.windowWidth, options.windowHeight);
    session.start();
    HeadlessDriver driver(session, platform, fonts.get());
    status = driver.run(options.script.empty() ? in : scriptFile, out);
  }
  RandomSource::setCurrent(nullptr);
  Platform::setCurrent(nullptr);
  Log::closeFile();
  Log::setQuiet(false);
  return status;
}

}  // namespace mg::app
