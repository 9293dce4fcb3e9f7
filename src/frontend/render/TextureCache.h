// Pictures kept as textures between frames (rendered texts and shapes), so a frame only
// copies pixels. The least recently used go first once there are too many or they hold
// too many bytes. Between frames the cache keeps what the last frame used and at most half
// as much again, so long use on ever new texts (results, typed values) stays at the size
// the screens need; a picture the frame being drawn uses is never dropped before it ends.
#pragma once
#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace cargas::frontend {

struct CachedTexture {
  SDL_Texture* texture = nullptr;  // null when the picture is empty
  int textureWidth = 0, textureHeight = 0;
  // Where the texture's top-left corner lies relative to the point it is drawn at.
  int offsetX = 0, offsetY = 0;
  // The size the picture stands for (a text's line boxes), for alignment.
  int width = 0, height = 0;
  // Names this picture for its lifetime in the cache: a picture made again under the same
  // key gets a new one, so comparing ids tells whether two frames copied the same pixels.
  unsigned long long id = 0;
};

class TextureCache {
 public:
  // Fills in the metrics of a new entry and returns its pixels (null for none); the
  // cache takes the surface.
  using Make = std::function<SDL_Surface*(CachedTexture& entry)>;

  explicit TextureCache(SDL_Renderer* renderer, size_t maxBytes = 48u << 20, size_t maxEntries = 2000);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The entry under the key, made on first use. Its texture lives at least until the
  // frame ends (or, outside a frame, until the next call).
  const CachedTexture& get(const std::string& key, const Make& make);
  void clear();

  // A frame's pictures are kept until endFrame(), which then trims the cache to what the
  // frame used plus half as much again (and at least `spareBytes`). Within a frame, pictures
  // it has not used make way for new ones past that size or past what the frame uses.
  void beginFrame();
  void endFrame(size_t spareBytes = 512u << 10, size_t spareEntries = 32);

  size_t entries() const { return map_.size(); }
  size_t bytes() const { return bytes_; }
  // How many entries had to be made: a steady screen makes none.
  size_t misses() const { return misses_; }

 private:
  struct Entry {
    std::string key;
    CachedTexture picture;
    unsigned long long frame = 0;  // the last frame that used it
  };
  void evictBeyond(size_t maxBytes, size_t maxEntries);
  void countUse(size_t bytes) {
    usedBytes_ += bytes;
    ++usedEntries_;
  }

  SDL_Renderer* renderer_;
  size_t maxBytes_, maxEntries_;
  std::list<Entry> order_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> map_;
  size_t bytes_ = 0;
  // What the frame being drawn has used so far, and what the last one kept.
  size_t usedBytes_ = 0, usedEntries_ = 0;
  size_t keepBytes_, keepEntries_;
  size_t misses_ = 0;
  unsigned long long frame_ = 0;
  bool inFrame_ = false;
  unsigned long long nextId_ = 1;
};

}  // namespace cargas::frontend
