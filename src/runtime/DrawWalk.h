// What the stage shows, in drawing order: the scene's objects, then the overlay layer's,
// each shown object's text field or current items, then its children. Every renderer
// walks the stage through this one visitor, so they all draw the same things.
#pragma once

#include "runtime/Item.h"

namespace cargas::rt {

class Stage;
class TextField;

// Where an object draws: its top-left corner on the stage (frame offset included), the
// scale of its items and its opacity with its parents' multiplied in. Texts (items and
// fields alike) are drawn textScale times their font size on top of that, in the same
// boxes: the stage's large-text choice reaches every renderer through here.
struct DrawPlace {
  float x = 0, y = 0, scale = 1, alpha = 1;
  float textScale = 1;
};

class DrawVisitor {
 public:
  virtual ~DrawVisitor() = default;
  virtual void item(const Item& item, const DrawPlace& at) = 0;
  virtual void field(const TextField& field, const DrawPlace& at) = 0;
};

// The scene's background colour is the caller's to paint first.
void walkStage(const Stage& stage, DrawVisitor& visitor);

}  // namespace cargas::rt
