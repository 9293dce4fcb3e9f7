#include "frontend/App.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>

namespace cargas::frontend {
namespace fs = std::filesystem;

bool loadAssets(const std::string& assetsDir, rt::SceneLibrary& library) {
  std::error_code ec;
  const fs::path dir = fs::path(assetsDir) / "layouts";
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.path().extension() == ".layout") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    library.load(text.str(), file.filename().string());
  }
  return !files.empty();
}

std::string findAssetsDir(const std::string& argv0) {
  if (const char* env = std::getenv("CARGAS_ASSETS"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0, ec);
  const fs::path here = exe.parent_path();
  for (const fs::path& candidate : {here / "assets", here.parent_path() / "share" / "cargas" / "assets"}) {
    if (fs::exists(candidate / "layouts", ec)) return candidate.string();
  }
#ifdef CARGAS_SOURCE_ASSETS
  return CARGAS_SOURCE_ASSETS;
#else
  return "assets";
#endif
}

namespace {

rt::SceneLibrary loadedLibrary(const std::string& assetsDir) {
  rt::SceneLibrary library;
  loadAssets(assetsDir, library);
  return library;
}

}  // namespace

App::App(const AppOptions& options) : App(options, loadedLibrary(options.assetsDir)) {}

App::App(const AppOptions& options, rt::SceneLibrary library) : library_(std::move(library)) {
  if (options.debugToStderr) debug_.setSink([](const std::string& line) { std::cerr << line << "\n"; });
  for (const auto& e : library_.errors()) debug_.line("layout: " + e);
  if (options.store == nullptr) {
    files_ = std::make_unique<FileStoreBackend>(
        options.dataDir.empty() ? FileStoreBackend::defaultFolder() : options.dataDir,
        [this](const std::string& line) { debug_.line(line); });
  }
  rt::StoreBackend& stores = options.store != nullptr ? *options.store : *files_;
  stage_ = std::make_unique<rt::Stage>(library_);
  controller_ = std::make_unique<app::ControladorPrincipal>(*stage_, stores, debug_);
}

}  // namespace cargas::frontend
