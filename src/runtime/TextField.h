// A text field: text, selection, colours, border and a focus-in notification. Input
// fields are typed into through the app; result fields only show text.
#pragma once
#include <string>

#include "runtime/DisplayObject.h"

namespace cargas::rt {

class TextField : public DisplayObject {
 public:
  explicit TextField(std::string name) : DisplayObject(ObjectKind::TextField, std::move(name)) {}

  // UTF-8.
  std::string text;
  // Byte offsets of the selected stretch; equal when nothing is selected.
  size_t selectionBegin = 0;
  size_t selectionEnd = 0;
  Color background = 0xFFFFFF;
  Color textColor = 0x000000;
  bool border = false;
  Color borderColor = 0x8A94A6;
  float fontSize = 16;
  Align align = Align::Left;
  // An input field asks the platform for its soft keyboard when it takes the focus.
  bool input = true;

  Listeners<TextField&> focusIn;

  void setText(std::string t) {
    text = std::move(t);
    selectionBegin = selectionEnd = text.size();
  }
};

}  // namespace cargas::rt
