/*
 * Answers where an object is, whether it shows and whether a tap lands on it. Nothing is cached:
 * each question walks up the parent links that addChild sets, so moving or hiding a parent affects
 * its children at once.
 */
#include "runtime/DisplayObject.h"

namespace cargas::rt {

std::vector<const Item*> DisplayObject::currentItems() const {
  std::vector<const Item*> out;
  out.reserve(items.size());
  for (const auto& item : items) out.push_back(&item);
  return out;
}

bool DisplayObject::isShown() const {
  for (const DisplayObject* o = this; o != nullptr; o = o->parent) {
    if (!o->visible || o->alpha() <= 0.01f) return false;
  }
  return true;
}

Rect DisplayObject::stageBounds() const {
  Rect r{bounds.x + offsetX(), bounds.y + offsetY(), bounds.w * scale(), bounds.h * scale()};
  // Scaling keeps the centre in place: a width of 100 at scale 0.5 becomes 50 and x moves right by
  // 25.
  if (scale() != 1) {
    r.x += (bounds.w - r.w) / 2;
    r.y += (bounds.h - r.h) / 2;
  }
  if (parent != nullptr) {
    const Rect p = parent->stageBounds();
    r.x += p.x;
    r.y += p.y;
  }
  return r;
}

bool DisplayObject::hitsSelf(float x, float y) const {
  if (!mouseEnabled || !isShown()) return false;
  const Rect r = stageBounds();
  if (!r.contains(x, y)) return false;
  for (const Rect& hole : hitHoles) {
    if (Rect{r.x + hole.x, r.y + hole.y, hole.w, hole.h}.contains(x, y)) return false;
  }
  // An overlay hole refuses the tap here too; inOverlayHole lets a caller tell that case from a
  // plain miss.
  return !inOverlayHole(x, y);
}

bool DisplayObject::inOverlayHole(float x, float y) const {
  if (!mouseEnabled || !isShown()) return false;
  const Rect r = stageBounds();
  for (const Rect& hole : overlayHoles) {
    if (Rect{r.x + hole.x, r.y + hole.y, hole.w, hole.h}.contains(x, y)) return true;
  }
  return false;
}

void DisplayObject::addChild(std::shared_ptr<DisplayObject> child) {
  child->parent = this;
  children.push_back(std::move(child));
}

// Searches depth first, so with duplicate names a match inside an earlier child wins over a later
// sibling.
DisplayObject* DisplayObject::findChild(const std::string& name) {
  for (auto& c : children) {
    if (c->name() == name) return c.get();
    if (auto* deeper = c->findChild(name)) return deeper;
  }
  return nullptr;
}

}  // namespace cargas::rt
