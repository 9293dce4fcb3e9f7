#include "frontend/render/Fonts.h"

#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace cargas::frontend {
namespace {

constexpr const char* kDefaultFolder = "/usr/share/fonts/truetype/dejavu";
// Enough for every size one screen uses at one scale. Each open size keeps its own face and
// glyph cache, so keeping the sizes of every screen seen grew the window by a fifth; a size
// is only needed again for a text not yet in the texture cache.
constexpr size_t kMaxOpenSizes = 12;

}  // namespace

Fonts& Fonts::shared() {
  static Fonts fonts;
  return fonts;
}

Fonts::Fonts() {
  faces_[0].file = "DejaVuSans.ttf";
  faces_[1].file = "DejaVuSans-Bold.ttf";
  if (!TTF_WasInit() && TTF_Init() != 0) {
    std::fprintf(stderr, "cargas: cannot start the font engine (%s); no text will be drawn\n", TTF_GetError());
    return;
  }
  ttfReady_ = true;
  const char* env = std::getenv("CARGAS_FONTS");
  const std::string folder = env != nullptr && *env != '\0' ? env : kDefaultFolder;
  if (!loadFace(faces_[0], folder)) {
    std::fprintf(stderr, "cargas: font %s/%s not found; no text will be drawn\n", folder.c_str(),
                 faces_[0].file.c_str());
    return;
  }
  if (!loadFace(faces_[1], folder)) {
    std::fprintf(stderr, "cargas: font %s/%s not found; bold text is drawn regular\n", folder.c_str(),
                 faces_[1].file.c_str());
  }
}

Fonts::~Fonts() {
  for (auto& [key, open] : open_) TTF_CloseFont(open.font);
  open_.clear();
  if (ttfReady_) TTF_Quit();
}

bool Fonts::loadFace(Face& face, const std::string& folder) {
  // One read of the whole file: byte by byte through a stream iterator, the two faces
  // took longer than everything else at start-up.
  std::ifstream in(folder + "/" + face.file, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size <= 0) return false;
  face.bytes.resize(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(face.bytes.data(), static_cast<std::streamsize>(size))) face.bytes.clear();
  return !face.bytes.empty();
}

TTF_Font* Fonts::font(int pixelSize, bool bold) {
  if (!available()) return nullptr;
  if (bold && faces_[1].bytes.empty()) bold = false;
  if (pixelSize < 1) pixelSize = 1;
  const auto key = std::make_pair(pixelSize, bold);
  auto it = open_.find(key);
  if (it != open_.end()) {
    it->second.lastUse = ++uses_;
    return it->second.font;
  }
  if (open_.size() >= kMaxOpenSizes) {
    // The least used size of the same face takes the new size: opening a face anew parses
    // its tables and builds its shaper again, as each step of a zoom asks for a new size.
    auto oldest = open_.begin(), oldestSame = open_.end();
    for (auto o = open_.begin(); o != open_.end(); ++o) {
      if (o->second.lastUse < oldest->second.lastUse) oldest = o;
      if (o->first.second == bold && (oldestSame == open_.end() || o->second.lastUse < oldestSame->second.lastUse))
        oldestSame = o;
    }
    if (oldestSame != open_.end()) {
      TTF_Font* reused = oldestSame->second.font;
      open_.erase(oldestSame);
      if (TTF_SetFontSize(reused, pixelSize) == 0) {
        open_[key] = Open{reused, ++uses_};
        return reused;
      }
      TTF_CloseFont(reused);
    } else {
      TTF_CloseFont(oldest->second.font);
      open_.erase(oldest);
    }
  }
  const Face& face = faces_[bold ? 1 : 0];
  SDL_RWops* rw = SDL_RWFromConstMem(face.bytes.data(), static_cast<int>(face.bytes.size()));
  // At 72 dpi a point is a pixel: the size is the em height in pixels.
  TTF_Font* f = rw == nullptr ? nullptr : TTF_OpenFontRW(rw, 1, pixelSize);
  if (f == nullptr) return nullptr;
  // Light hinting keeps the face's own letter widths, so text measures the same at every
  // scale while stems stay sharp.
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  open_[key] = Open{f, ++uses_};
  return f;
}

}  // namespace cargas::frontend
