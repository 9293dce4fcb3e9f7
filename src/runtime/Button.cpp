/*
 * Gathers what a button draws now: common items first, then its current state's, both filtered by
 * the checked look.
 */
#include "runtime/Button.h"

namespace cargas::rt {

std::vector<const Item*> Button::currentItems() const {
  const int look = checked ? 2 : 1;
  std::vector<const Item*> out;
  for (const auto& item : items) {
    if (item.shownAt(look)) out.push_back(&item);
  }
  for (const auto& item : states[static_cast<size_t>(state)]) {
    if (item.shownAt(look)) out.push_back(&item);
  }
  return out;
}

}  // namespace cargas::rt
