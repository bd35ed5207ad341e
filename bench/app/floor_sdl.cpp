// The floor the desktop program is measured against: a bare SDL window drawn the way the
// game draws (the window's surface through SDL's software renderer, put on screen area
// by area, paced at the display's rate by sleeping), with nothing of the game in it.
//   floor_sdl [--window WxH] [--pulse]
// Without --pulse it draws one frame and then waits for events (start-up, memory and
// idle costs). With --pulse a rounded button-sized rectangle grows and shrinks in the
// middle, as the daily bonus's doubled claim does, and only its area is put on screen.
// MINDGRID_FIRST_FRAME_FILE gets the moment of the first frame, as the game writes it.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

void noteFirstFrame() {
  const char* file = std::getenv("MINDGRID_FIRST_FRAME_FILE");
  if (!file || !*file) return;
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  if (FILE* f = std::fopen(file, "w")) {
    std::fprintf(f, "%lld\n", static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
    std::fclose(f);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int w = 540, h = 960;
  bool pulse = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--pulse")) pulse = true;
    else if (!std::strcmp(argv[i], "--window") && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &w, &h);
  }
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return 1;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 0x1E, 0x2A, 0x44, 255);
  SDL_RenderClear(renderer);
  SDL_RenderFlush(renderer);
  SDL_UpdateWindowSurface(window);
  noteFirstFrame();

  // The button: the doubled claim's size on a portrait window, scaled by up to 7 %.
  const float bw = w * 0.375f, bh = h * 0.0765f;
  const Uint64 start = SDL_GetTicks64();
  bool quit = false;
  while (!quit) {
    SDL_Event e;
    if (!pulse) {
      if (SDL_WaitEvent(&e) && e.type == SDL_QUIT) quit = true;
      continue;
    }
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) quit = true;
    const Uint64 frameStart = SDL_GetTicks64();
    const float t = static_cast<float>(frameStart - start) / 1000.0f;
    const float s = 1.0f + 0.035f * (1.0f - std::cos(t * 2 * 3.14159265f / 1.2f));
    const int maxW = static_cast<int>(bw * 1.07f) + 4, maxH = static_cast<int>(bh * 1.07f) + 4;
    const SDL_Rect area{(w - maxW) / 2, (h - maxH) / 2, maxW, maxH};
    SDL_RenderSetClipRect(renderer, &area);
    SDL_SetRenderDrawColor(renderer, 0x1E, 0x2A, 0x44, 255);
    SDL_RenderFillRect(renderer, &area);
    const SDL_Rect button{static_cast<int>(w / 2 - bw * s / 2), static_cast<int>(h / 2 - bh * s / 2),
                          static_cast<int>(bw * s), static_cast<int>(bh * s)};
    SDL_SetRenderDrawColor(renderer, 0x4C, 0xAF, 0x50, 255);
    SDL_RenderFillRect(renderer, &button);
    SDL_RenderFlush(renderer);
    SDL_UpdateWindowSurfaceRects(window, &area, 1);
    const Uint64 spent = SDL_GetTicks64() - frameStart;
    if (spent < 16) SDL_Delay(static_cast<Uint32>(16 - spent));
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
