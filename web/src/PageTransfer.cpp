// Progress files in the browser: saving downloads the file (page code: a Blob and a link,
// web/page/transfer.js), loading opens the browser's file picker, and the file it reads
// (never more than one byte past a progress file's size) comes back through
// mgProgressArrived.
#include <emscripten/emscripten.h>

#include "driver/FrontEnd.h"
#include "scene/MoveProgress.h"
#include "scene/ProgressFile.h"
#include "web/src/PageTransfer.h"

EM_JS(int, mgPageDownloadProgress, (const char* text, const char* name), {
  if (!Module.page.transfer) return 0;
  return Module.page.transfer.download(UTF8ToString(text), UTF8ToString(name)) ? 1 : 0;
});
EM_JS(void, mgPagePickProgress, (int maxBytes), {
  if (Module.page.transfer) Module.page.transfer.pick(maxBytes);
});

namespace mg::web {

namespace {

class PageTransfer final : public ProgressTransfer {
 public:
  std::string save(const std::string& text) override {
    return mgPageDownloadProgress(text.c_str(), progress::kFileName) ? progress::kFileName : std::string();
  }
  std::string pick() override {
    mgPagePickProgress(static_cast<int>(progress::kMaxBytes));
    return {};
  }
};

PageTransfer transfer;
FrontEnd* core = nullptr;

}  // namespace

void installPageTransfer(FrontEnd& frontEnd) {
  core = &frontEnd;
  MoveProgress::transfer = &transfer;
}

}  // namespace mg::web

extern "C" {
// The bytes of the file the player picked (cut one byte past the limit when larger).
EMSCRIPTEN_KEEPALIVE void mgProgressArrived(const char* text) {
  using mg::web::core;
  if (!core || !core->started() || !text) return;
  if (mg::MoveProgress* move = mg::MoveProgress::find(core->session().runtime())) move->fileArrived(text);
  core->poke();
}
}
