// What the stage offers to someone who cannot see it or uses no pointer: every control a
// tap can reach right now, with a role, a name in the shown language, its state and a
// point where a tap reaches it, in reading order; and the texts shown around them.
// Screen-reader mirrors and keyboard focus are both built from this one description, so
// they can only offer what a finger could do.
#pragma once
#include <string>
#include <vector>

#include "runtime/Geometry.h"

namespace cargas::rt {

class DisplayObject;
class Stage;

enum class AccessRole {
  None,     // taken out of the description (a dimmed backdrop)
  Heading,  // a screen's title
  Text,     // a static text
  Output,   // a field that only shows a result
  Field,    // a field typed into
  Button,
  Selector,  // opens a list of choices
  Option,    // one choice of an open list
  Key,       // a key of the on-screen keypad
  Nav,       // moves to another screen or back
  Dialog,    // the backdrop of a modal piece: what lies under it is out of reach
  Switch,    // a choice that is on or off; a tap turns it over
};

const char* roleName(AccessRole role);
// "button", "option"…; None for an unknown word.
AccessRole roleFromName(const std::string& word);

struct AccessEntry {
  const DisplayObject* object = nullptr;  // null for a static text
  AccessRole role = AccessRole::Text;
  std::string id;        // the instance name; empty for a static text
  std::string name;      // what it says, markup flattened
  std::string value;     // a field's text
  bool current = false;  // the field that typing goes to
  bool checked = false;  // a switch that is on
  Rect bounds;           // on the stage, clipped to it
  float tapX = 0, tapY = 0;
  bool focusable() const;
};

struct AccessView {
  // Reading order: the headings, what the app wrote outside the result fields, the texts,
  // then the controls by role rank.
  std::vector<AccessEntry> entries;
  std::string dialog;  // the name of the modal piece shown, if any
  // The focusable entries in keyboard order.
  std::vector<const AccessEntry*> focusOrder() const;
  const AccessEntry* find(const DisplayObject* object) const;
};

AccessView describeStage(const Stage& stage);

// Markup as a screen reader should hear it: q_{1} → q₁, r^{2} → r², ~{F} → F⃗, V_{A} → V A,
// *{b} → b.
std::string flattenMarkup(const std::string& text);

}  // namespace cargas::rt
