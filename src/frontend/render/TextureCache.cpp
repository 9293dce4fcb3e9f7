#include "frontend/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>

namespace cargas::frontend {
namespace {

size_t bytesOf(const CachedTexture& t) { return static_cast<size_t>(t.textureWidth) * t.textureHeight * 4; }

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, size_t maxBytes, size_t maxEntries)
    : renderer_(renderer), maxBytes_(maxBytes), maxEntries_(maxEntries == 0 ? 1 : maxEntries) {}

TextureCache::~TextureCache() { clear(); }

void TextureCache::clear() {
  const bool inFrame = inFrame_;
  inFrame_ = false;
  evictBeyond(0, 0);
  inFrame_ = inFrame;
}

void TextureCache::beginFrame() {
  ++frame_;
  inFrame_ = true;
}

void TextureCache::endFrame(size_t spareBytes, size_t spareEntries) {
  size_t usedBytes = 0, usedEntries = 0;
  for (const Entry& e : order_) {
    if (e.frame != frame_) break;  // the frame's pictures lead the list
    usedBytes += bytesOf(e.picture);
    ++usedEntries;
  }
  inFrame_ = false;
  evictBeyond(std::min(maxBytes_, usedBytes + std::max(usedBytes / 2, spareBytes)),
              std::min(maxEntries_, usedEntries + usedEntries / 2 + spareEntries));
}

void TextureCache::evictBeyond(size_t maxBytes, size_t maxEntries) {
  while (!order_.empty() && (bytes_ > maxBytes || order_.size() > maxEntries)) {
    Entry& e = order_.back();
    // The least recent is in use by the frame being drawn, and so is every other.
    if (inFrame_ && e.frame == frame_) break;
    if (e.picture.texture != nullptr) SDL_DestroyTexture(e.picture.texture);
    bytes_ -= bytesOf(e.picture);
    map_.erase(e.key);
    order_.pop_back();
  }
}

const CachedTexture& TextureCache::get(const std::string& key, const Make& make) {
  auto it = map_.find(key);
  if (it != map_.end()) {
    order_.splice(order_.begin(), order_, it->second);
    it->second->frame = frame_;
    return it->second->picture;
  }
  ++misses_;
  CachedTexture t;
  t.id = nextId_++;
  if (SDL_Surface* s = make(t)) {
    t.texture = SDL_CreateTextureFromSurface(renderer_, s);
    if (t.texture != nullptr) {
      SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
      t.textureWidth = s->w;
      t.textureHeight = s->h;
    }
    SDL_FreeSurface(s);
  }
  // Room is made first, so the entry handed back is never the one evicted.
  const size_t need = bytesOf(t);
  evictBeyond(maxBytes_ > need ? maxBytes_ - need : 0, maxEntries_ - 1);
  order_.push_front(Entry{key, t, frame_});
  map_[key] = order_.begin();
  bytes_ += need;
  return order_.front().picture;
}

}  // namespace cargas::frontend
