// The screen a tab shows, as text the page keeps for the tab's lifetime, so that a reload
// or a discarded tab comes back to it without the intro: the scene, every named field of
// it (text, colours, border), the frame of every stopped named clip (the unit selectors
// among them), the focused field with its keypad, the unit factors the controller holds
// and which charge or point its unit list last served. Not kept: open unit lists, the
// settings panel and the exit question (they are closed on return), and anything that
// only plays.
#pragma once
#include <string>

namespace cargas::frontend {

class App;

// "" while nothing can be kept: during the intro or the language switch, while something
// moves, or while a unit list is open; the last text kept then stands.
std::string snapshotSession(App& app);

// Brings a freshly started app to the kept screen; false when the text is not a screen
// this app can show in its current language (the app is then untouched) or when taking it
// back led elsewhere (the caller then starts a fresh app).
bool restoreSession(App& app, const std::string& text);

}  // namespace cargas::frontend
