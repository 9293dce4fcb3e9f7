// The base of everything shown on the stage: position, artwork, children, taps.
// It knows nothing of what a control means to the app; the controller attaches meaning
// through named listeners.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/Accessibility.h"
#include "runtime/Geometry.h"
#include "runtime/Item.h"
#include "runtime/Listeners.h"

namespace cargas::rt {

enum class ObjectKind { Group, Clip, Button, TextField };

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject(ObjectKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}
  virtual ~DisplayObject() = default;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  ObjectKind kind() const { return kind_; }
  const std::string& name() const { return name_; }

  // Position relative to the parent (the stage for top-level objects), size of the hit area.
  Rect bounds;
  bool visible = true;
  // False for pure artwork: taps fall through it.
  bool mouseEnabled = true;
  bool handCursor = false;
  // A control that unfolds a list beside it: on its left (opens=left) or on its right.
  bool opensLeft = false;
  // Areas, relative to the object, where taps pass through to what lies below.
  std::vector<Rect> hitHoles;
  // Areas where taps pass through only to overlay pieces lying below; a tap there that
  // finds no such piece is still taken by this object. Lets a background leave its own
  // panel's buttons usable without letting taps reach the screen beneath.
  std::vector<Rect> overlayHoles;
  // Artwork common to every frame and state.
  std::vector<Item> items;
  // Children are drawn above the object's own artwork and are hit first.
  std::vector<std::shared_ptr<DisplayObject>> children;
  DisplayObject* parent = nullptr;
  // How assistive technology presents it (from the layout's role= and say=): None here
  // means "from its kind"; an empty name means "from the texts it shows".
  AccessRole accessRole = AccessRole::None;
  bool accessRoleSet = false;
  // Both forms are kept: pieces built once serve screens of either language.
  std::string accessNameEs, accessNameEn;
  // What a screen reader is offered in place of the texts drawn inside the object (a
  // picture told in words, lines of which only some fit in view), one text a line; empty
  // for the drawn texts. The controls inside are offered as ever.
  std::string accessTextEs, accessTextEn;
  // A switch's state (role=switch): a button shows its frames=1 items while off and its
  // frames=2 items while on, so one piece draws both looks.
  bool checked = false;

  // The symbol a piece of the overlay was built from ("keypad_EN"), so the stage can give
  // it the geometry of either arrangement; empty for objects built inside a scene.
  std::string symbol;
  // The arrangement whose geometry the object holds now.
  Arrangement arrangement = Arrangement::Landscape;

  Listeners<DisplayObject&> click;
  // Moves of a press that began on this object, in stage units since the last one; an
  // object with such listeners follows the finger instead of taking a click when the
  // press travels.
  Listeners<DisplayObject&, float, float> drag;

  // The look of the current frame; clips override these.
  virtual float offsetX() const { return 0; }
  virtual float offsetY() const { return 0; }
  virtual float alpha() const { return 1; }
  virtual float scale() const { return 1; }
  // Items shown now (common items filtered by frame, plus a button's state items).
  virtual std::vector<const Item*> currentItems() const;

  // Shown and not fully transparent, and so are all its parents.
  bool isShown() const;
  // Where the object is on the stage now, with its current frame's offset.
  Rect stageBounds() const;
  // True when a tap at stage point (x, y) lands on this object itself (not its children).
  bool hitsSelf(float x, float y) const;
  // True when the point lies in one of its overlay-only holes.
  bool inOverlayHole(float x, float y) const;

  void addChild(std::shared_ptr<DisplayObject> child);
  DisplayObject* findChild(const std::string& name);

 private:
  ObjectKind kind_;
  std::string name_;
};

using ObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace cargas::rt
