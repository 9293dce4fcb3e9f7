// The headless script reader: any lines, run one by one on a fresh app.
// - a command either runs or says why not;
// - the state dump is always strict JSON (valid UTF-8), whatever the fields hold;
// - the app keeps a scene shown and a known language.
// Lines that would write files ("shot") or tick for long are left out, to keep the
// target fast and its runs free of side effects.
#include <cstdlib>
#include <sstream>
#include <string>

#include "FuzzCheck.h"
#include "frontend/App.h"
#include "frontend/headless/Headless.h"
#include "robustness/StrictJson.h"

using namespace cargas;
using fuzz::require;

namespace {

bool leftOut(const std::string& line) {
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos) return false;
  const std::string cmd = line.substr(start, line.find(' ', start) - start);
  if (cmd == "shot") return true;
  if (cmd == "tick") return std::atol(line.c_str() + start + 4) > 300;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string data_dir = [] {
    std::string d = "/tmp/cargas-fuzz-headless-" + std::to_string(getpid());
    return d;
  }();
  frontend::AppOptions options;
  const char* assets = std::getenv("CARGAS_ASSETS");
  options.assetsDir = assets ? assets : CARGAS_SOURCE_ASSETS;
  options.dataDir = data_dir;
  frontend::App app(options);

  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  std::ostringstream out;
  int lines = 0;
  while (std::getline(script, line) && ++lines <= 64) {
    if (leftOut(line)) continue;
    std::string error;
    const bool ok = frontend::runCommand(app, line, out, error);
    require(ok || !error.empty(), "'" + line + "' failed without saying why");
    require(app.stage().scene() != nullptr, "no scene after '" + line + "'");
  }
  const std::string dump = frontend::dumpJson(app);
  require(testing::JsonCheck::valid(dump), "the dump is not strict JSON: " + dump);
  const auto& language = app.controller().language;
  require(language == "espanol" || language == "ingles", "language '" + language + "'");
  return 0;
}
