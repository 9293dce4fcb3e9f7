// Writes the table of the layouts a build ships (frontend/App.h, KnownLayouts) as C++: the
// digest of each file that reads without a fault, and whether the whole set holds what the
// screens need, checked as the app checks it at start-up.
//
//   cargas_layout_digest ASSETS_DIR OUTPUT.cpp [--texts]
//
// With --texts the table carries the files' texts too, for a program without the folder.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>
#include <vector>

#include "frontend/App.h"
#include "runtime/KeyValueStore.h"

namespace {

// The text as a C++ string literal, byte for byte: each line a literal of its own, and
// every byte but plain ASCII written as a three-digit octal escape.
std::string literal(std::string_view text, const char* indent = "\n        ") {
  std::string out = std::string(indent) + "\"";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n\"" + std::string(indent) + "\"";
    } else if (c == '"' || c == '\\' || c == '?') {  // '?' so that no "??=" reads as a trigraph
      out += '\\';
      out += c;
    } else if (u >= 0x20 && u < 0x7f) {
      out += c;
    } else {
      const char octal[] = {'\\', char('0' + (u >> 6)), char('0' + ((u >> 3) & 7)), char('0' + (u & 7)), 0};
      out += octal;
    }
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace cargas;
  const bool texts = argc == 4 && std::string(argv[3]) == "--texts";
  if (argc != 3 && !texts) {
    std::cerr << "usage: cargas_layout_digest ASSETS_DIR OUTPUT.cpp [--texts]\n";
    return 2;
  }
  const std::string assets = argv[1];
  std::ostringstream files, indexes;
  size_t count = 0;
  const char* kinds[] = {"Other", "Scene", "Symbol", "String"};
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
    std::vector<rt::LayoutEntry> entries;
    rt::indexLayout(text, entries);
    const std::string index = entries.empty() ? "nullptr" : "kIndex" + std::to_string(count);
    if (!entries.empty()) indexes << "const rt::LayoutEntry " << index << "[] = {\n";
    for (const rt::LayoutEntry& e : entries) {
      indexes << "    {{" << e.span.begin << ", " << e.span.end << ", " << e.span.line
              << "}, rt::LayoutEntryKind::" << kinds[static_cast<int>(e.kind)] << ", "
              << (e.portrait ? "true" : "false") << ", " << literal(e.name, "") << "},\n";
    }
    if (!entries.empty()) indexes << "};\n";
    files << "    {\"" << name << "\", " << digest;
    if (texts) files << ", " << literal(text) << ", " << text.size();
    else files << ", nullptr, 0";
    files << ", " << index << ", " << entries.size() << "},\n";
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
  if (count > 0) out << indexes.str() << "const KnownLayouts::File kFiles[] = {\n" << files.str() << "};\n";
  out << "}  // namespace\n\nconst KnownLayouts kShippedLayouts{" << (count > 0 ? "kFiles" : "nullptr") << ", " << count
      << ", " << (present && wired && count > 0 ? "true" : "false") << "};\n\n}  // namespace cargas::frontend\n";
  std::ofstream written(argv[2]);
  written << out.str();
  return written ? 0 : 1;
}
