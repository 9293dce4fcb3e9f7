#include "frontend/sdl/Window.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "frontend/render/StageRenderer.h"
#include "frontend/render/Viewport.h"
#include "frontend/sdl/KeyMap.h"
#include "frontend/sdl/RendererChoice.h"

namespace cargas::frontend {
namespace {

// A late frame is caught up by at most this many ticks; beyond that time is let go.
constexpr int kMaxCatchUp = 3;
constexpr SDL_Color kBarColor{0x18, 0x1B, 0x20, 0xFF};

float pickScale(rt::StageSize stage) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  const float fit = std::min(usable.w * 0.9f / stage.w, usable.h * 0.9f / stage.h);
  for (float s : {2.0f, 1.75f, 1.5f, 1.25f, 1.0f}) {
    if (s <= fit) return s;
  }
  return std::max(0.4f, fit);
}

class WindowLoop {
 public:
  WindowLoop(rt::Stage& stage, SDL_Window* window, SDL_Renderer* renderer)
      : stage_(stage), window_(window), renderer_(renderer), drawer_(renderer) {
    SDL_RendererInfo info;
    drawsOnSurface_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  }
  ~WindowLoop() {
    if (frame_ != nullptr) SDL_DestroyTexture(frame_);
    if (arrow_ != nullptr) SDL_FreeCursor(arrow_);
    if (hand_ != nullptr) SDL_FreeCursor(hand_);
  }
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  bool exitAfterFirstFrame = false;
  std::function<bool()> afterFrame;
  std::function<std::uint64_t()> clock = [] { return SDL_GetPerformanceCounter(); };
  std::uint64_t clockRate = SDL_GetPerformanceFrequency();
  // Returns whether an event arrived (then in `event`).
  std::function<bool(SDL_Event&, int ms)> sleep = [](SDL_Event& event, int ms) {
    return (ms < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, ms)) != 0;
  };

  void run() {
    const Uint64 period = clockRate / rt::kFramesPerSecond;
    bool clockOn = false;
    Uint64 nextTick = 0;
    while (!closed_ && stage_.running()) {
      SDL_Event event;
      while (!closed_ && SDL_PollEvent(&event)) handle(event);
      if (closed_ || !stage_.running()) break;

      const Uint64 now = clock();
      if (stage_.animating()) {
        if (!clockOn) nextTick = now + period;
        clockOn = true;
        for (int n = 0; n < kMaxCatchUp && now >= nextTick && stage_.animating() && stage_.running(); ++n) {
          stage_.tick();
          nextTick += period;
        }
        if (now >= nextTick) nextTick = now + period;
      } else {
        clockOn = false;
      }
      if (!stage_.running()) break;

      if (stage_.takeDirty() || exposed_) {
        drawFrame();
        if (exitAfterFirstFrame) break;
        returnFreedMemory();
      }
      updateCursor();
      if (afterFrame) {
        if (!afterFrame()) break;
        continue;
      }

      // Sleep in the event queue: until the next tick while something plays, else until
      // something happens.
      if (clockOn && stage_.animating()) {
        const Uint64 later = clock();
        if (later >= nextTick) continue;
        const Uint64 ms = ((nextTick - later) * 1000 + clockRate - 1) / clockRate;
        if (sleep(event, static_cast<int>(ms))) handle(event);
      } else if (sleep(event, -1)) {
        handle(event);
      }
    }
  }

 private:
  void drawFrame() {
    const bool exposed = exposed_;
    exposed_ = false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // A window taller than wide shows the portrait arrangement; a switch repaints it all.
    stage_.setArrangement(h > w ? rt::Arrangement::Portrait : rt::Arrangement::Landscape);
    bool resized = w != width_ || h != height_ || stage_.arrangement() != drawnArrangement_;
    width_ = w;
    height_ = h;
    drawnArrangement_ = stage_.arrangement();
    // The frame is kept between presents and only what changed is painted again: SDL's
    // software renderer draws straight into the window's surface, which keeps its pixels;
    // a GPU renderer's back buffer does not, so there the frame is kept in a texture.
    if (!drawsOnSurface_) {
      if (resized || frame_ == nullptr) {
        if (frame_ != nullptr) SDL_DestroyTexture(frame_);
        frame_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE
                     ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h)
                     : nullptr;
        resized = true;
      }
      if (frame_ == nullptr || SDL_SetRenderTarget(renderer_, frame_) != 0) resized = true;
    }
    const Viewport view = fitViewport(w, h, stage_.size());
    if (resized) {
      drawer_.invalidate();
      SDL_RenderSetClipRect(renderer_, nullptr);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
      // Only the bars: the stage paints its own area, and filling it twice is most of a
      // frame's cost in software.
      const int x0 = static_cast<int>(view.offsetX), y0 = static_cast<int>(view.offsetY);
      const int x1 = x0 + static_cast<int>(std::lround(view.stage.w * view.scale));
      const int y1 = y0 + static_cast<int>(std::lround(view.stage.h * view.scale));
      const SDL_Rect bars[4] = {{0, 0, w, y0}, {0, y1, w, h - y1}, {0, y0, x0, y1 - y0}, {x1, y0, w - x1, y1 - y0}};
      for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
      }
    }
    drawer_.draw(stage_, view);
    if (frame_ != nullptr) {
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    } else if (drawsOnSurface_ && !resized && !exposed) {
      // The display still shows the last frame: only what this one repainted is sent to it.
      // Sending a 3840×2160 surface whole takes over a millisecond even to a local X server,
      // for a key that changed a few thousand pixels.
      const std::vector<SDL_Rect>& changed = drawer_.repainted();
      SDL_RenderFlush(renderer_);
      if (changed.empty() ||
          SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size())) == 0)
        return;
    }
    SDL_RenderPresent(renderer_);
  }

  // Once a new screen is shown, what the last one held (its objects, its pictures, the
  // frame lists of the change) is free, but glibc keeps the freed pages of its heap as its
  // own: a session through many screens would keep the most any change ever needed.
  void returnFreedMemory() {
    const rt::Scene* scene = stage_.scene();
    const std::string& shown = scene != nullptr ? scene->name() : std::string();
    if (shown == lastShown_) return;
    lastShown_ = shown;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
  }

  // A frame that draws every pixel again: the kept one was lost.
  void forgetFrame() {
    width_ = height_ = -1;
    drawer_.invalidate();
  }

  // Window coordinates (points on high-DPI screens) to stage units; false in the bars.
  bool toStage(float wx, float wy, float& sx, float& sy) {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    if (ww <= 0 || wh <= 0) return false;
    const float rx = static_cast<float>(pw) / ww, ry = static_cast<float>(ph) / wh;
    stage_.setArrangement(ph > pw ? rt::Arrangement::Portrait : rt::Arrangement::Landscape);
    return pixelToStage(fitViewport(pw, ph, stage_.size()), wx * rx, wy * ry, sx, sy);
  }

  void tapAt(float wx, float wy) {
    float sx = 0, sy = 0;
    if (toStage(wx, wy, sx, sy)) stage_.tap(sx, sy);
  }

  void pressAt(float wx, float wy) {
    float sx = 0, sy = 0;
    if (toStage(wx, wy, sx, sy)) stage_.pointerDown(sx, sy);
  }

  void pointAt(float wx, float wy) {
    float sx = 0, sy = 0;
    if (toStage(wx, wy, sx, sy)) stage_.pointerMove(sx, sy);
    else stage_.pointerMove(-1, -1);
  }

  void deliver(rt::KeyEvent event) { stage_.deviceKey(event); }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: closed_ = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) stage_.pointerMove(-1, -1);
        else exposed_ = true;
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        drawer_.dropTextures();
        if (e.type == SDL_RENDER_DEVICE_RESET) frame_ = nullptr;  // went with the device
        forgetFrame();
        exposed_ = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          pressAt(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        }
        break;
      case SDL_FINGERDOWN:
        if (e.tfinger.touchId != SDL_MOUSE_TOUCHID) {
          int ww = 0, wh = 0;
          SDL_GetWindowSize(window_, &ww, &wh);
          pressAt(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events; their mouse echo would tap twice.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          tapAt(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          pointAt(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        break;
      case SDL_FINGERMOTION:
        // A finger moved while down: what it drags follows it.
        if (e.tfinger.touchId != SDL_MOUSE_TOUCHID && stage_.dragging()) {
          int ww = 0, wh = 0;
          SDL_GetWindowSize(window_, &ww, &wh);
          pointAt(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
        }
        break;
      case SDL_FINGERUP:
        if (e.tfinger.touchId != SDL_MOUSE_TOUCHID) {
          int ww = 0, wh = 0;
          SDL_GetWindowSize(window_, &ww, &wh);
          tapAt(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
        }
        break;
      case SDL_KEYDOWN:
        if (auto key = keyEventForKey(e.key.keysym.sym, e.key.repeat != 0, (e.key.keysym.mod & KMOD_SHIFT) != 0)) {
          deliver(*key);
        }
        break;
      case SDL_TEXTINPUT:
        for (const rt::KeyEvent& key : keyEventsForText(e.text.text)) {
          deliver(key);
          if (!stage_.running()) break;
        }
        break;
      default: break;
    }
  }

  void updateCursor() {
    const bool hand = stage_.handCursorShown();
    if (hand == handShown_) return;
    handShown_ = hand;
    SDL_Cursor* c = hand ? hand_ : arrow_;
    if (c != nullptr) SDL_SetCursor(c);
  }

  rt::Stage& stage_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  StageRenderer drawer_;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
  bool handShown_ = false;
  bool closed_ = false;
  bool exposed_ = true;
  bool drawsOnSurface_ = false;
  SDL_Texture* frame_ = nullptr;  // the kept frame, when the renderer does not keep one
  int width_ = -1, height_ = -1;
  rt::Arrangement drawnArrangement_ = rt::Arrangement::Landscape;
  std::string lastShown_;  // the screen whose first frame was last drawn
};

// A display that was named but would not open is another fault than none at all: the
// message names it, so nobody sets DISPLAY again to the same dead value.
void reportNoDisplay(const char* why) {
  const auto set = [](const char* v) { return v != nullptr && *v != '\0'; };
  const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  const char* x11 = SDL_getenv("DISPLAY");
  const char* sep = *why != '\0' ? ": " : "";
  if (*why != '\0' && !set(named) && set(wayland)) {
    std::fprintf(stderr, "cargas: cannot open the Wayland display %s (or use --headless)%s%s\n", wayland, sep, why);
  } else if (*why != '\0' && (!set(named) || std::strcmp(named, "x11") == 0) && set(x11)) {
    std::fprintf(stderr, "cargas: cannot open the display %s (is it running? or use --headless)%s%s\n", x11, sep, why);
  } else {
    std::fprintf(stderr, "cargas: no display available (set DISPLAY or use --headless)%s%s\n", sep, why);
  }
}

// Picks the video driver unless the user named one. SDL would otherwise fall back to
// its invisible offscreen driver and run a window nobody sees.
bool chooseDriver() {
  const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (named != nullptr && *named != '\0') return true;
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  const char* x11 = SDL_getenv("DISPLAY");
  if (wayland != nullptr && *wayland != '\0') return true;
  if (x11 == nullptr || *x11 == '\0') return false;
  // Only X is there: trying Wayland too would just print its own complaint.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
  return true;
}

bool invisibleDriver() {
  const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (named != nullptr && *named != '\0') return false;  // asked for, or X only
  const char* current = SDL_GetCurrentVideoDriver();
  return current != nullptr && (std::strcmp(current, "offscreen") == 0 || std::strcmp(current, "dummy") == 0);
}

}  // namespace

// The app's icon, drawn here so the window needs no image file: a positive and a negative
// charge on the app's light tile, as in the desktop entry's icon.
static void setWindowIcon(SDL_Window* window) {
  constexpr int n = 64;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;
  auto* px = static_cast<Uint32*>(icon->pixels);
  const int pitch = icon->pitch / 4;
  auto coverage = [](float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); };  // d: signed distance in px
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f;
      // Rounded tile.
      const float qx = std::max(std::abs(fx - 32) - 20.0f, 0.0f), qy = std::max(std::abs(fy - 32) - 20.0f, 0.0f);
      const float tile = coverage(std::sqrt(qx * qx + qy * qy) - 11.0f);
      float r = 0xF4, g = 0xF6, b = 0xFA, a = tile;
      auto paint = [&](float cover, float cr, float cg, float cb) {
        r = r + (cr - r) * cover;
        g = g + (cg - g) * cover;
        b = b + (cb - b) * cover;
        a = std::max(a, cover);
      };
      const float left = std::hypot(fx - 20, fy - 32) - 11, right = std::hypot(fx - 44, fy - 32) - 11;
      paint(coverage(left), 0xC0, 0x39, 0x2B);
      paint(coverage(right), 0x1F, 0x6F, 0xB2);
      // The signs: a plus on the left charge, a minus on the right one.
      const bool bar = std::abs(fy - 32) < 2 && (std::abs(fx - 20) < 6 || std::abs(fx - 44) < 6);
      const bool stem = std::abs(fx - 20) < 2 && std::abs(fy - 32) < 6;
      if (bar || stem) paint(1, 0xFF, 0xFF, 0xFF);
      const Uint8 alpha = static_cast<Uint8>(std::lround(a * 255));
      px[y * pitch + x] =
          SDL_MapRGBA(icon->format, static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), alpha);
    }
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

int runWindow(rt::Stage& stage, const WindowOptions& options) {
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (!chooseDriver()) {
    reportNoDisplay("");
    return 1;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    reportNoDisplay(SDL_GetError());
    return 1;
  }
  if (invisibleDriver()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    reportNoDisplay("");
    return 1;
  }
  const rt::StageSize first = rt::stageSize(options.portrait ? rt::Arrangement::Portrait : rt::Arrangement::Landscape);
  const float scale = options.initialScale > 0 ? options.initialScale : pickScale(first);
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       static_cast<int>(std::lround(first.w * scale)), static_cast<int>(std::lround(first.h * scale)),
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window != nullptr) setWindowIcon(window);
  const bool tryGpu = options.preferAccelerated || (options.useGpuWhenPresent && gpuPresent());
  SDL_Renderer* renderer =
      window != nullptr ? createWindowRenderer(window, tryGpu, options.preferAccelerated) : nullptr;
  if (renderer == nullptr) {
    reportNoDisplay(SDL_GetError());
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 1;
  }
  // Half the short side of either stage, so a tall window may be as narrow as a wide one is low.
  SDL_SetWindowMinimumSize(window, static_cast<int>(rt::kStageHeight / 2), static_cast<int>(rt::kStageHeight / 2));
  // Hardware keys type into fields; platforms with an on-screen keyboard are refused it
  // by the app, so only the event stream is wanted here.
  SDL_StartTextInput();
  {
    WindowLoop loop(stage, window, renderer);
    loop.exitAfterFirstFrame = options.exitAfterFirstFrame;
    loop.afterFrame = options.afterFrame;
    if (options.clock && options.clockRate > 0) {
      loop.clock = options.clock;
      loop.clockRate = options.clockRate;
    }
    if (options.sleep) {
      loop.sleep = [sleep = options.sleep](SDL_Event& event, int ms) {
        sleep(ms);
        return SDL_PollEvent(&event) != 0;
      };
    }
    loop.run();
  }
  SDL_StopTextInput();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return 0;
}

}  // namespace cargas::frontend
