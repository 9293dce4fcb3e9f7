#include "frontend/sdl/RendererChoice.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include <cstring>
#include <filesystem>
#include <initializer_list>

namespace cargas::frontend {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, without pulling in the GL headers
using GetString = const unsigned char* (*)(unsigned);

bool isSoftwareRasterizer(const char* name) {
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (std::strstr(name, cpu) != nullptr) return true;
  }
  return false;
}

// Whether OpenGL on this window could reach the GPU. An X server that offers no direct
// rendering (DRI3, DRI2, or NVIDIA's GLX), such as Xvfb or a remote display, leaves Mesa
// with its software rasterizer; asking first keeps that driver from even being loaded.
// Other platforms, and an X library that cannot be asked, leave it to the renderer itself.
bool directRenderingOffered(SDL_Window* window) {
#if defined(__linux__) && !defined(__ANDROID__) && defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (SDL_GetWindowWMInfo(window, &wm) != SDL_TRUE || wm.subsystem != SDL_SYSWM_X11) return true;
  // SDL has the X library loaded already; linking it here would add a dependency for one call.
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (x11 == nullptr) return true;
  using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
  auto query = reinterpret_cast<QueryExtension>(dlsym(x11, "XQueryExtension"));
  bool offered = query == nullptr;
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0, event = 0, error = 0;
    offered = offered || query(wm.info.x11.display, extension, &opcode, &event, &error) != 0;
  }
  dlclose(x11);
  return offered;
#else
  (void)window;
  return true;
#endif
}

}  // namespace

bool gpuPresent() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return false;
#else
  return true;
#endif
}

bool rendersOnCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::strcmp(info.name, "software") == 0) return true;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;  // Direct3D, Metal: a GPU
  // SDL's OpenGL renderers leave their context current once created.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
  return name == nullptr || isSoftwareRasterizer(reinterpret_cast<const char*>(name));
}

SDL_Renderer* createWindowRenderer(SDL_Window* window, bool tryGpu, bool keepCpuGl) {
  if (tryGpu && (keepCpuGl || directRenderingOffered(window))) {
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
      if (keepCpuGl || !rendersOnCpu(r)) return r;
      SDL_DestroyRenderer(r);
    }
  }
  // SDL would otherwise upload the software picture through OpenGL, which on a machine
  // without a GPU costs far more than drawing it. Read when the first window surface is made.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) return r;
  return SDL_CreateRenderer(window, -1, 0);
}

}  // namespace cargas::frontend
