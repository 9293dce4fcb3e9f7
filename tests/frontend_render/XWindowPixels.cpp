// What an X server shows of a window, against the window's surface. Xlib's macros (None,
// Bool, Status) would clash with the app's names, so it lives apart from the tests.
#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstddef>
#include <string>

namespace cargas::frontend {

// Fetches the window's content from the X server and compares it row by row with the surface SDL
// keeps for it. A failure that sets why is final; a window not yet viewable, or an image that
// cannot be fetched, gives -1 with why untouched, so the caller may try again at a later frame.
long differingPixels(SDL_Window* window, std::string& why) {
  SDL_SysWMinfo info;
  // SDL reads the version to know which struct layout the caller was built with.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    why = "not an X11 window";
    return -1;
  }
  XWindowAttributes attributes;
  // XGetImage on an unviewable window raises an X error, which by default ends the process.
  if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0 ||
      attributes.map_state != IsViewable)
    return -1;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr || surface->format->BytesPerPixel != 4) {
    why = "no 32-bit window surface";
    return -1;
  }
  XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, static_cast<unsigned>(surface->w),
                            static_cast<unsigned>(surface->h), AllPlanes, ZPixmap);
  if (image == nullptr) return -1;
  long differ = 0;
  if (image->bits_per_pixel != 32) {
    why = "the display's pixels are not 32-bit";
    differ = -1;
  } else {
    for (int y = 0; y < surface->h; ++y) {
      const auto* kept = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                         static_cast<std::ptrdiff_t>(y) * surface->pitch);
      const auto* shown =
          reinterpret_cast<const Uint32*>(image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line);
      // The top byte holds no colour, so 0xFF102030 equals 0x00102030.
      for (int x = 0; x < surface->w; ++x) differ += (kept[x] & 0xFFFFFF) != (shown[x] & 0xFFFFFF) ? 1 : 0;
    }
  }
  XDestroyImage(image);
  return differ;
}

}  // namespace cargas::frontend
