// Headless mode: the same app with no window, driven by a script of one command a line
// (see commands()). For automation and tests.
#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "frontend/App.h"

namespace cargas::frontend {

// Runs the script to its end; errors go to `err` with their line number and the script
// goes on. Returns 0, or 2 when the script cannot be read: a line longer than
// kMaxScriptLine stops it with a message.
inline constexpr size_t kMaxScriptLine = 4u << 20;
int runScript(App& app, std::istream& script, std::ostream& out, std::ostream& err);

// A command of the script: its name, how it is written, what it does, and the function
// that carries it out on the rest of the line (false with a message when it cannot).
struct Command {
  const char* name;
  const char* usage;
  const char* summary;
  bool (*run)(App& app, const std::string& rest, std::ostream& out, std::string& error);
};
// Every command, in the order the help lists them; the man page and the README list the
// same (a test compares them).
const std::vector<Command>& commands();
// The commands as --help shows them.
std::string commandHelp();

// Runs one command line; false with a message when it could not be carried out.
bool runCommand(App& app, const std::string& line, std::ostream& out, std::string& error);

// The state as one JSON object on one line.
std::string dumpJson(App& app);
// What a screen reader would be offered now, as one JSON line.
std::string accessJson(App& app);

}  // namespace cargas::frontend
