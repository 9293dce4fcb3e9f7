#include "runtime/Button.h"

namespace cargas::rt {

std::vector<const Item*> Button::currentItems() const {
  std::vector<const Item*> out = DisplayObject::currentItems();
  for (const auto& item : states[static_cast<size_t>(state)]) out.push_back(&item);
  return out;
}

}  // namespace cargas::rt
