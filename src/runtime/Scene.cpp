/*
 * Finds a scene's objects by name: each lookup flattens the object tree afresh through all(), and
 * the typed lookups narrow what find() returns.
 */
#include "runtime/Scene.h"

#include "runtime/Button.h"
#include "runtime/Clip.h"
#include "runtime/TextField.h"

namespace cargas::rt {

void collectObjects(DisplayObject* root, std::vector<DisplayObject*>& out) {
  out.push_back(root);
  for (auto& c : root->children) collectObjects(c.get(), out);
}

std::vector<DisplayObject*> Scene::all() const {
  std::vector<DisplayObject*> out;
  for (const auto& o : objects) collectObjects(o.get(), out);
  return out;
}

DisplayObject* Scene::find(const std::string& name) const {
  // Of two objects with the same name, the first in drawing order wins.
  for (auto* o : all()) {
    if (o->name() == name) return o;
  }
  return nullptr;
}

Clip* Scene::clip(const std::string& name) const {
  auto* o = find(name);
  // The kind check is what makes the cast valid; an object of another kind gives null.
  return o && o->kind() == ObjectKind::Clip ? static_cast<Clip*>(o) : nullptr;
}

Button* Scene::button(const std::string& name) const {
  auto* o = find(name);
  return o && o->kind() == ObjectKind::Button ? static_cast<Button*>(o) : nullptr;
}

TextField* Scene::field(const std::string& name) const {
  auto* o = find(name);
  return o && o->kind() == ObjectKind::TextField ? static_cast<TextField*>(o) : nullptr;
}

}  // namespace cargas::rt
