#include "frontend/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>

namespace cargas::frontend {
namespace {

size_t bytesOf(const CachedTexture& t) { return static_cast<size_t>(t.textureWidth) * t.textureHeight * 4; }

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, size_t maxBytes, size_t maxEntries)
    : renderer_(renderer),
      maxBytes_(maxBytes),
      maxEntries_(maxEntries == 0 ? 1 : maxEntries),
      keepBytes_(maxBytes_),
      keepEntries_(maxEntries_) {}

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
  usedBytes_ = usedEntries_ = 0;
}

void TextureCache::endFrame(size_t spareBytes, size_t spareEntries) {
  inFrame_ = false;
  keepBytes_ = std::min(maxBytes_, usedBytes_ + std::max(usedBytes_ / 2, spareBytes));
  keepEntries_ = std::min(maxEntries_, usedEntries_ + usedEntries_ / 2 + spareEntries);
  evictBeyond(keepBytes_, keepEntries_);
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
    Entry& e = *it->second;
    if (e.frame != frame_) countUse(bytesOf(e.picture));
    order_.splice(order_.begin(), order_, it->second);
    e.frame = frame_;
    return e.picture;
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
  // Room is made first, so the entry handed back is never the one evicted. Within a frame
  // the cache stays at what the last one kept, or at what this one uses if that is more:
  // at a change of screen the pictures of the old one go as the new one's are made,
  // rather than both being held until the frame ends.
  const size_t need = bytesOf(t);
  countUse(need);
  const size_t roomBytes = inFrame_ ? std::min(maxBytes_, std::max(keepBytes_, usedBytes_)) : maxBytes_;
  const size_t roomEntries = inFrame_ ? std::min(maxEntries_, std::max(keepEntries_, usedEntries_)) : maxEntries_;
  evictBeyond(roomBytes > need ? roomBytes - need : 0, roomEntries - 1);
  order_.push_front(Entry{key, t, frame_});
  map_[key] = order_.begin();
  bytes_ += need;
  return order_.front().picture;
}

}  // namespace cargas::frontend
