/*
 * Walks the visible objects from back to front and hands a visitor each item or text field with
 * its place. The scene comes first, then the overlay, then the focus ring, so later pieces cover
 * earlier ones.
 */
#include "runtime/DrawWalk.h"

#include "runtime/Stage.h"
#include "runtime/TextField.h"

namespace cargas::rt {
namespace {

void walkObject(const DisplayObject& object, float parentAlpha, float textScale, DrawVisitor& visitor) {
  if (!object.visible) return;
  // Alpha multiplies down the tree: 0.5 inside 0.5 draws at 0.25. Position needs no such passing,
  // since stageBounds already adds the parents'.
  const float alpha = parentAlpha * object.alpha();
  if (alpha <= 0.01f) return;
  const Rect b = object.stageBounds();
  const DrawPlace at{b.x, b.y, object.scale(), alpha, textScale};
  if (object.kind() == ObjectKind::TextField) {
    visitor.field(static_cast<const TextField&>(object), at);
  } else {
    for (const Item* item : object.currentItems()) visitor.item(*item, at);
  }
  for (const auto& child : object.children) walkObject(*child, alpha, textScale, visitor);
}

}  // namespace

void walkStage(const Stage& stage, DrawVisitor& visitor) {
  const float textScale = stage.textScale();
  if (const Scene* scene = stage.scene()) {
    for (const auto& object : scene->objects) walkObject(*object, 1, textScale, visitor);
  }
  for (const auto& object : stage.overlay()) walkObject(*object, 1, textScale, visitor);
  if (const DisplayObject* focused = stage.keyboardFocus()) {
    // The keyboard's ring, above everything, a little outside the control.
    const Rect b = focused->stageBounds();
    // A 100 by 40 control gets a 108 by 48 ring. The bounds are already scaled, hence scale 1
    // below.
    const Item ring = shapeItem(ItemKind::Rect, {-4, -4, b.w + 8, b.h + 8}, false, 0, 3, 0x1A73E8, 8);
    visitor.item(ring, DrawPlace{b.x, b.y, 1, 1});
  }
}

}  // namespace cargas::rt
