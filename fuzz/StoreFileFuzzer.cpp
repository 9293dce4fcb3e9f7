// The stored preferences as the app finds them on disk: any bytes in the language and
// the constant files. The file backend hands back exactly the bytes (up to its size
// cap), and the app that starts on them runs in a language it has, with a usable
// constant, and reaches its main menu.
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "app/ControladorPrincipal.h"
#include "frontend/App.h"
#include "frontend/store/FileStoreBackend.h"

using namespace cargas;
using fuzz::require;

namespace {

const rt::SceneLibrary& library() {
  static const rt::SceneLibrary* lib = [] {
    auto* l = new rt::SceneLibrary();
    const char* dir = std::getenv("CARGAS_ASSETS");
    frontend::loadAssets(dir ? dir : CARGAS_SOURCE_ASSETS, *l);
    return l;
  }();
  return *lib;
}

const std::string& folder() {
  static const std::string path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "cargas-fuzz-store-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) fuzz::fail("no temporary folder");
    return pattern;
  }();
  return path;
}

void put(const std::string& store, const std::string& bytes) {
  std::ofstream(folder() + "/" + frontend::FileStoreBackend::fileNameFor(store), std::ios::binary | std::ios::trunc)
      << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte is the length of the language file; the rest is the constant file.
  const std::string all(reinterpret_cast<const char*>(data), size);
  const std::string language = size == 0 ? "" : all.substr(1, data[0]);
  const std::string constant = size == 0 ? "" : all.substr(1 + language.size());
  put("/texto.txt", language);
  put("/constante.txt", constant);

  frontend::FileStoreBackend files(folder());
  require(files.read("/texto.txt") == language, "the language file does not read back as written");
  require(files.read("/constante.txt") == constant, "the constant file does not read back as written");

  rt::DebugLog debug;
  rt::Stage stage(library());
  app::ControladorPrincipal c(stage, files, debug);
  require(c.language == "espanol" || c.language == "ingles", "the app starts in language '" + c.language + "'");
  require(!std::isnan(c.k) && c.k != 0, "the app starts with k = " + fuzz::hex(c.k));
  for (int i = 0; i < 200 && stage.busy(); ++i) stage.tick();
  const std::string menu = c.language == "espanol" ? "010_menu_inicial" : "010_menu_inicial_EN";
  require(stage.scene() && stage.scene()->name() == menu && c.nivel == 10, "the app does not reach its main menu");
  return 0;
}
