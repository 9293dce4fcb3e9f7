// A button with three visual states (up, over, down), each a list of items.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "runtime/DisplayObject.h"

namespace cargas::rt {

class Button : public DisplayObject {
 public:
  explicit Button(std::string name) : DisplayObject(ObjectKind::Button, std::move(name)) {}

  std::array<std::vector<Item>, 3> states;
  ButtonState state = ButtonState::Up;

  std::vector<Item>& stateItems(ButtonState s) { return states[static_cast<size_t>(s)]; }
  std::vector<const Item*> currentItems() const override;
};

}  // namespace cargas::rt
