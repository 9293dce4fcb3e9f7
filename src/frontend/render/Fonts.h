// The app's two faces (DejaVu Sans regular and bold) opened at whole pixel sizes. The
// files are read once; $CARGAS_FONTS may name their folder. A missing face is reported
// once on stderr; text in it is then not drawn (bold falls back to regular).
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace cargas::frontend {

class Fonts {
 public:
  // The one set the process uses (SDL_ttf is initialised on first use).
  static Fonts& shared();

  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;
  ~Fonts();

  // Null when the face could not be loaded. The set keeps a bounded number of sizes open,
  // so callers ask again rather than keep the pointer.
  TTF_Font* font(int pixelSize, bool bold);
  bool available() const { return !faces_[0].bytes.empty(); }

 private:
  Fonts();
  struct Face {
    std::string file;
    std::vector<char> bytes;
  };
  struct Open {
    TTF_Font* font;
    unsigned long lastUse;
  };
  bool loadFace(Face& face, const std::string& folder);

  bool ttfReady_ = false;
  Face faces_[2];
  std::map<std::pair<int, bool>, Open> open_;
  unsigned long uses_ = 0;
};

}  // namespace cargas::frontend
