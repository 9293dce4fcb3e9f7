// Writes the table of the layouts a build ships (frontend/App.h, KnownLayouts) as C++: the
// digest of each file that reads without a fault, and whether the whole set holds what the
// screens need, checked as the app checks it at start-up.
//
//   cargas_layout_digest ASSETS_DIR OUTPUT.cpp
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "frontend/App.h"
#include "runtime/KeyValueStore.h"

int main(int argc, char** argv) {
  using namespace cargas;
  if (argc != 3) {
    std::cerr << "usage: cargas_layout_digest ASSETS_DIR OUTPUT.cpp\n";
    return 2;
  }
  const std::string assets = argv[1];
  std::ostringstream files;
  size_t count = 0;
  for (const auto& file : frontend::layoutFiles(assets)) {
    std::string text, why;
    const std::string name = file.filename().string();
    if (!frontend::readLayoutFile(file, text, why)) {
      std::cerr << "cargas_layout_digest: " << name << ": " << why << "\n";
      return 1;
    }
    rt::SceneLibrary alone;
    alone.load(text, name);
    // A file with a fault is left out, so the app reads it whole and reports it.
    if (!alone.errors().empty()) continue;
    char digest[32];
    std::snprintf(digest, sizeof digest, "0x%016llxULL", static_cast<unsigned long long>(frontend::layoutDigest(text)));
    files << "    {\"" << name << "\", " << digest << "},\n";
    ++count;
  }

  rt::SceneLibrary library;
  frontend::loadAssets(assets, library);
  const bool present = frontend::missingForCatalogue(library).empty();
  rt::MemoryStoreBackend store;
  frontend::AppOptions options;
  options.assetsDir = assets;
  options.store = &store;
  options.layoutErrors = nullptr;
  frontend::App app(options, std::move(library));
  const bool wired = app.controller().errores().empty();

  std::ostringstream out;
  out << "// Made by cargas_layout_digest from the layouts of this build.\n"
      << "#include \"frontend/App.h\"\n\nnamespace cargas::frontend {\nnamespace {\n";
  if (count > 0) out << "const KnownLayouts::File kFiles[] = {\n" << files.str() << "};\n";
  out << "}  // namespace\n\nconst KnownLayouts kShippedLayouts{" << (count > 0 ? "kFiles" : "nullptr") << ", " << count
      << ", " << (present && wired && count > 0 ? "true" : "false") << "};\n\n}  // namespace cargas::frontend\n";
  std::ofstream written(argv[2]);
  written << out.str();
  return written ? 0 : 1;
}
