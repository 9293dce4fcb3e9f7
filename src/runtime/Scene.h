// One screen: its background, static artwork and named controls, built fresh from its
// description every time it is entered.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/DisplayObject.h"
#include "runtime/Language.h"

namespace cargas::rt {

class Clip;
class Button;
class TextField;

class Scene {
 public:
  Scene(std::string name, Language language) : name_(std::move(name)), language_(language) {}

  const std::string& name() const { return name_; }
  Language language() const { return language_; }

  Color background = 0xFFFFFF;
  // The arrangement whose geometry the scene's objects hold now.
  Arrangement arrangement = Arrangement::Landscape;
  // Top-level objects in drawing order (artwork groups and controls).
  std::vector<ObjectPtr> objects;

  DisplayObject* find(const std::string& name) const;
  Clip* clip(const std::string& name) const;
  Button* button(const std::string& name) const;
  TextField* field(const std::string& name) const;
  // Every object of the scene, depth first, in drawing order.
  std::vector<DisplayObject*> all() const;

 private:
  std::string name_;
  Language language_;
};

// Depth-first walk of an object and its children, in drawing order.
void collectObjects(DisplayObject* root, std::vector<DisplayObject*>& out);

}  // namespace cargas::rt
