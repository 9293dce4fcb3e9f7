#include "frontend/App.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <sys/stat.h>
#include <utility>

#include "app/Catalogo.h"

namespace cargas::frontend {
namespace fs = std::filesystem;

namespace {

// The largest layout file read; the largest shipped is a few kilobytes.
constexpr size_t kMaxLayoutBytes = 1 << 20;

// A layout file's text, or false with the reason. Only a regular file is read, opened so
// that a FIFO cannot block and a device cannot feed it without end.
bool readLayoutFile(const fs::path& file, std::string& text, std::string& why) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::string("cannot be opened: ") + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    why = "is not a regular file";
    return false;
  }
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) why = std::string("cannot be read: ") + std::strerror(errno);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
    if (text.size() > kMaxLayoutBytes) {
      why = "is larger than 1 MiB";
      break;
    }
  }
  ::close(fd);
  return why.empty();
}

}  // namespace

bool loadAssets(const std::string& assetsDir, rt::SceneLibrary& library) {
  std::error_code ec;
  const fs::path dir = fs::path(assetsDir) / "layouts";
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.path().extension() == ".layout") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::string text, why;
    if (readLayoutFile(file, text, why)) library.load(text, file.filename().string());
    else library.fileError(file.filename().string(), why + "; not read");
  }
  return !files.empty();
}

std::string missingForCatalogue(const rt::SceneLibrary& library) {
  std::vector<std::string> scenes{app::kEscenaIntro, app::kEscenaIdioma};
  for (const app::Pantalla& p : app::pantallas()) scenes.emplace_back(p.escena);
  std::vector<std::string> symbols(app::simbolosDePiezas().begin(), app::simbolosDePiezas().end());
  const std::vector<std::string> lacking = library.missing(scenes, symbols);
  if (lacking.empty()) return "";
  std::string line = "the screens lack ";
  for (size_t i = 0; i < lacking.size(); ++i) line += (i == 0 ? "" : ", ") + lacking[i];
  return line;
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
  // A layout fault is the author's to mend: it is always shown, with its file and line,
  // those found while a screen is built included.
  if (options.layoutErrors != nullptr) {
    std::ostream& out = *options.layoutErrors;
    for (const auto& e : library_.errors()) out << "cargas: layout: " << e << "\n";
    library_.setErrorSink([&out](const std::string& e) { out << "cargas: layout: " << e << "\n"; });
  }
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
