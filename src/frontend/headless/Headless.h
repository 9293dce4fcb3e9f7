// Headless mode: the same app with no window, driven by a script of one command a line
// (goto, tap, key, set, type, tick, settle, dump, shot). For automation and tests.
#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>

#include "frontend/App.h"

namespace cargas::frontend {

// Runs the script to its end; errors go to `err` with their line number and the script
// goes on. Returns 0, or 2 when the script cannot be read: a line longer than
// kMaxScriptLine stops it with a message.
inline constexpr size_t kMaxScriptLine = 4u << 20;
int runScript(App& app, std::istream& script, std::ostream& out, std::ostream& err);

// Runs one command line; false with a message when it could not be carried out.
bool runCommand(App& app, const std::string& line, std::ostream& out, std::string& error);

// The state as one JSON object on one line.
std::string dumpJson(App& app);
// What a screen reader would be offered now, as one JSON line.
std::string accessJson(App& app);

}  // namespace cargas::frontend
