#include "frontend/render/PngShot.h"

#include <SDL.h>
#include <png.h>

#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "frontend/render/StageRenderer.h"

namespace cargas::frontend {
namespace {

void setError(std::string* error, const std::string& what) {
  if (error != nullptr) *error = what + ": " + SDL_GetError();
}

// Written with libpng itself rather than IMG_SavePNG, which compresses at zlib level 6 and
// tries every row filter: on the stage's flat colours that took 16 ms a shot, most of a
// headless start, where level 3 with no filter takes 3 ms and writes a smaller file.
bool savePng(SDL_Surface* picture, const char* path) {
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGB24, 0);
  if (rgb == nullptr) return false;
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) {
    SDL_SetError("%s", std::strerror(errno));
    SDL_FreeSurface(rgb);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  bool written = false;
  // libpng reports a failure by jumping back here; nothing above owns anything to unwind.
  if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_compression_level(png, 3);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rgb->w), static_cast<png_uint_32>(rgb->h), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < rgb->h; ++y) png_write_row(png, static_cast<png_bytep>(rgb->pixels) + y * rgb->pitch);
    png_write_end(png, info);
    written = true;
  }
  png_destroy_write_struct(&png, &info);
  const bool closed = std::fclose(file) == 0;
  SDL_FreeSurface(rgb);
  if (!written) SDL_SetError("libpng could not encode the picture");
  else if (!closed) SDL_SetError("%s", std::strerror(errno));
  return written && closed;
}

}  // namespace

SDL_Surface* renderStage(const rt::Stage& stage, float scale, std::string* error) {
  if (!(scale > 0)) scale = 1;
  const int w = static_cast<int>(std::lround(stage.width() * scale));
  const int h = static_cast<int>(std::lround(stage.height() * scale));
  // The pixel format of an X11 window surface, so blending rounds the same way.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  if (surface == nullptr) {
    setError(error, "cannot create a surface");
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (renderer == nullptr) {
    setError(error, "cannot create a software renderer");
    SDL_FreeSurface(surface);
    return nullptr;
  }
  {
    StageRenderer stageRenderer(renderer);
    stageRenderer.draw(stage, fitViewport(w, h, stage.size()));
    SDL_RenderPresent(renderer);
  }
  SDL_DestroyRenderer(renderer);
  return surface;
}

bool writePng(const rt::Stage& stage, const std::string& path, std::string* error, float scale) {
  SDL_Surface* surface = renderStage(stage, scale, error);
  if (surface == nullptr) return false;
  const bool ok = savePng(surface, path.c_str());
  if (!ok) setError(error, "cannot write " + path);
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace cargas::frontend
