#include "frontend/exerciser/Events.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "input/Teclas.h"
#include "runtime/TextField.h"

namespace cargas::exerciser {
namespace {

// Characters a hardware keyboard or an input method may send: what the keypad types,
// other ASCII, white space and controls, letters and symbols beyond ASCII (accents, the
// euro, CJK, right-to-left, a combining mark, an emoji), and code points that are not
// characters at all.
constexpr std::array<std::uint32_t, 24> kSpecialChars{
    8,      9,      10,      13,     27,     127,    0xA0,   0xE9,   0xF1,   0xD1,     0x20AC,   0x4E2D,
    0x05D0, 0x0301, 0x1F600, 0xFEFF, 0x2028, 0x200B, 0xFFFD, 0xD800, 0xDFFF, 0x10FFFF, 0x110000, 0xFFFFFFFF};

bool onStage(const rt::Stage& stage, float x, float y) {
  return x >= 0 && y >= 0 && x < stage.width() && y < stage.height();
}

bool isLive(const rt::DisplayObject& o) {
  if (!o.click.empty()) return true;
  return o.kind() == rt::ObjectKind::TextField && static_cast<const rt::TextField&>(o).input;
}

void collectLive(const rt::Stage& stage, rt::DisplayObject* root, std::vector<rt::DisplayObject*>& out) {
  std::vector<rt::DisplayObject*> all;
  rt::collectObjects(root, all);
  for (rt::DisplayObject* o : all) {
    if (!isLive(*o) || !o->mouseEnabled || !o->isShown()) continue;
    const rt::Rect r = o->stageBounds();
    if (r.x + r.w <= 0 || r.y + r.h <= 0 || r.x >= stage.width() || r.y >= stage.height()) continue;
    out.push_back(o);
  }
}

}  // namespace

std::string Event::describe() const {
  char buf[160];
  switch (kind) {
    case EventKind::TapControl: std::snprintf(buf, sizeof buf, "tap %s at (%.1f, %.1f)", target.c_str(), x, y); break;
    case EventKind::TapPoint: std::snprintf(buf, sizeof buf, "tap point (%.1f, %.1f)", x, y); break;
    case EventKind::KeypadKey: std::snprintf(buf, sizeof buf, "keypad %s at (%.1f, %.1f)", target.c_str(), x, y); break;
    case EventKind::HardwareKey:
      std::snprintf(buf, sizeof buf, "hardware key char %u code %u", charCode, keyCode);
      break;
    case EventKind::Back: return "BACK";
    case EventKind::Menu: return "MENU";
    case EventKind::Pointer:
      std::snprintf(buf, sizeof buf, "pointer (%.1f, %.1f)%s", x, y, pressed() ? ", pressed" : "");
      break;
    case EventKind::Turn: return "turn the screen";
    case EventKind::Tick: std::snprintf(buf, sizeof buf, "tick %d", frames); break;
  }
  return buf;
}

Event EventSource::next(const rt::Stage& stage) {
  // Out of 1000: BACK and MENU each above 5 %.
  const std::uint64_t roll = below(1000);
  Event e;
  if (roll < 330) return tapControl(stage);
  if (roll < 400) {
    e.kind = EventKind::TapPoint;
    // Anywhere on the stage; the front ends deliver no tap outside it.
    e.x = unit() * stage.width();
    e.y = unit() * stage.height();
    return e;
  }
  if (roll < 520) return keypadKey(stage);
  if (roll < 630) return hardwareKey();
  if (roll < 700) {
    e.kind = EventKind::Back;
    e.keyCode = rt::kKeyBack;
    return e;
  }
  if (roll < 760) {
    e.kind = EventKind::Menu;
    e.keyCode = rt::kKeyMenu;
    return e;
  }
  if (roll < 780) {
    e.kind = EventKind::Pointer;
    e.x = unit() * stage.width();
    e.y = unit() * stage.height();
    return e;
  }
  // Now and then the phone is turned, upright or sideways, whatever is under way.
  if (roll < 795) {
    e.kind = EventKind::Turn;
    return e;
  }
  e.kind = EventKind::Tick;
  e.frames = tickLength();
  return e;
}

Event EventSource::tapControl(const rt::Stage& stage) {
  std::vector<rt::DisplayObject*> live;
  for (const auto& o : stage.overlay()) collectLive(stage, o.get(), live);
  if (stage.scene()) {
    for (const auto& o : stage.scene()->objects) collectLive(stage, o.get(), live);
  }
  Event e;
  e.kind = EventKind::TapControl;
  if (live.empty()) {
    e.kind = EventKind::TapPoint;
    e.x = unit() * stage.width();
    e.y = unit() * stage.height();
    return e;
  }
  const rt::DisplayObject* o = live[below(live.size())];
  const rt::Rect r = o->stageBounds();
  // Anywhere in the middle of the control's part on the stage; whatever lies on top
  // there gets the tap.
  const float x0 = std::max(r.x, 0.f), x1 = std::min(r.x + r.w, stage.width());
  const float y0 = std::max(r.y, 0.f), y1 = std::min(r.y + r.h, stage.height());
  e.target = o->name();
  e.x = x0 + (x1 - x0) * (0.2f + 0.6f * unit());
  e.y = y0 + (y1 - y0) * (0.2f + 0.6f * unit());
  return e;
}

Event EventSource::keypadKey(const rt::Stage& stage) {
  Event e;
  e.kind = EventKind::KeypadKey;
  e.target = app::kTeclas[below(app::kTeclas.size())].nombre;
  const rt::DisplayObject* key = stage.scene() ? stage.scene()->find(e.target) : nullptr;
  rt::Rect r = key ? key->stageBounds() : rt::Rect{556, 236, 246, 246};
  e.x = r.x + r.w / 2;
  e.y = r.y + r.h / 2;
  if (!onStage(stage, e.x, e.y)) {
    // A key out of view: where it rests when shown, whatever lies there now.
    if (key) r = key->bounds;
    e.x = r.x + r.w / 2;
    e.y = r.y + r.h / 2;
  }
  return e;
}

Event EventSource::hardwareKey() {
  Event e;
  e.kind = EventKind::HardwareKey;
  const std::uint64_t roll = below(100);
  if (roll < 40) {
    static const char typing[] = "0123456789-+.E";
    e.charCode = static_cast<unsigned char>(typing[below(sizeof typing - 1)]);
  } else if (roll < 65) {
    e.charCode = static_cast<std::uint32_t>(32 + below(95));  // printable ASCII
  } else if (roll < 90) {
    e.charCode = kSpecialChars[below(kSpecialChars.size())];
  } else {
    e.charCode = 0;  // arrows, modifiers, function keys
    e.keyCode = static_cast<std::uint32_t>(1 + below(300));
    return e;
  }
  e.keyCode = e.charCode >= 'a' && e.charCode <= 'z' ? e.charCode - 32 : e.charCode;
  return e;
}

int EventSource::tickLength() {
  // Mostly a frame or a few, sometimes long enough for a run to finish, rarely very long.
  const std::uint64_t roll = below(100);
  if (roll < 70) return static_cast<int>(1 + below(3));
  if (roll < 96) return static_cast<int>(4 + below(12));
  if (roll < 99) return static_cast<int>(16 + below(45));
  return static_cast<int>(100 + below(200));
}

void deliver(const Event& event, rt::Stage& stage) {
  switch (event.kind) {
    case EventKind::TapControl:
    case EventKind::TapPoint:
    case EventKind::KeypadKey:
      // A click as the window delivers it: the press, then the release at the same point.
      stage.pointerDown(event.x, event.y);
      stage.tap(event.x, event.y);
      return;
    case EventKind::Pointer:
      stage.pointerMove(event.x, event.y);
      // Every other move ends in a press that the next tap releases, wherever that lands,
      // with ticks and keys in between: a held button while the screen changes.
      if (event.pressed()) stage.pointerDown(event.x, event.y);
      return;
    case EventKind::HardwareKey:
    case EventKind::Back:
    case EventKind::Menu: {
      rt::KeyEvent key;
      key.charCode = event.charCode;
      key.keyCode = event.keyCode;
      stage.dispatchKey(key);
      return;
    }
    case EventKind::Turn:
      stage.setArrangement(stage.wantedArrangement() == rt::Arrangement::Portrait ? rt::Arrangement::Landscape
                                                                                  : rt::Arrangement::Portrait);
      return;
    case EventKind::Tick: return;
  }
}

}  // namespace cargas::exerciser
