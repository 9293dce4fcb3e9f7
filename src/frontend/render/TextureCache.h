// Pictures kept as textures between frames (rendered texts and shapes), so a frame only
// copies pixels. The least recently used go first once there are too many or they hold
// too many bytes.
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

  // The entry under the key, made on first use; valid until the next call.
  const CachedTexture& get(const std::string& key, const Make& make);
  void clear();

  size_t entries() const { return map_.size(); }
  size_t bytes() const { return bytes_; }
  // How many entries had to be made: a steady screen makes none.
  size_t misses() const { return misses_; }

 private:
  struct Entry {
    std::string key;
    CachedTexture picture;
  };
  void evictBeyond(size_t maxBytes, size_t maxEntries);

  SDL_Renderer* renderer_;
  size_t maxBytes_, maxEntries_;
  std::list<Entry> order_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> map_;
  size_t bytes_ = 0;
  size_t misses_ = 0;
};

}  // namespace cargas::frontend
