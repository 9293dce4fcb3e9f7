/*
 * Builds a running app from layout files or from a table compiled into the program. The files are
 * listed in sorted order, read under a size limit and compared by digest with what the build
 * recorded; a text that matches goes into the scene library deferred, any other is loaded at once.
 * The constructor then sets up the store, the stage and the controller in that order, since the
 * stage takes the library and the controller takes the stage and the store.
 */
#include "frontend/App.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <utility>

#include "app/Catalogo.h"

namespace cargas::frontend {
namespace fs = std::filesystem;

namespace {

// The largest layout file read; the largest shipped is a few kilobytes.
constexpr size_t kMaxLayoutBytes = 1 << 20;

}  // namespace

// Only a regular file is read, opened so that a FIFO cannot block and a device cannot feed
// it without end.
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
    // The text is appended to, so the caller passes it empty, and a read that fails later leaves
    // the part read so far in it.
    text.append(buffer, static_cast<size_t>(n));
    // Tested after each append, so a file of exactly 1048576 bytes still passes, and the text
    // never runs more than one buffer past the limit.
    if (text.size() > kMaxLayoutBytes) {
      why = "is larger than 1 MiB";
      break;
    }
  }
  ::close(fd);
  // Success is judged by the reason alone, so it must be empty on entry: an old reason left in it
  // would turn a good read into a failure.
  return why.empty();
}

uint64_t layoutDigest(const std::string& text) {
  // Eight bytes a step, each step a bijection of the state, so a change within any one
  // word always shows.
  constexpr uint64_t kMul = 0xff51afd7ed558ccdULL;
  // The length seeds the state because the tail is padded with zeros: texts that differ only in
  // trailing zero bytes could otherwise feed in the same words.
  uint64_t h = 0x9e3779b97f4a7c15ULL ^ text.size();
  auto mix = [&](uint64_t w) {
    h = (h ^ w) * kMul;
    h ^= h >> 29;
  };
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, text.data() + i, 8);
    mix(w);
  }
  // The last 0 to 7 bytes, filled up with zeros: a text of 20 bytes gives two whole words and a
  // tail of 4 bytes.
  uint64_t tail = 0;
  std::memcpy(&tail, text.data() + i, text.size() - i);
  mix(tail);
  mix(h >> 31);
  return h;
}

std::vector<fs::path> layoutFiles(const std::string& assetsDir) {
  std::error_code ec;
  const fs::path dir = fs::path(assetsDir) / "layouts";
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.path().extension() == ".layout") files.push_back(entry.path());
  }
  // Directory order is unspecified, while loadAssets() compares file i with entry i of the table,
  // so the build and the app must both list in this order.
  std::sort(files.begin(), files.end());
  return files;
}

bool loadAssets(const std::string& assetsDir, rt::SceneLibrary& library, const KnownLayouts* known) {
  const std::vector<fs::path> files = layoutFiles(assetsDir);
  // Holds to the end only if the file counts agree and each file turns out as built; one
  // unreadable or altered file clears it.
  bool wholeSet = known != nullptr && known->wholeSetChecked && known->count == files.size();
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string name = files[i].filename().string();
    std::string text, why;
    if (!readLayoutFile(files[i], text, why)) {
      library.fileError(name, why + "; not read");
      wholeSet = false;
      continue;
    }
    // Matched by position as well as by name: a file added early in the order shifts those after
    // it, which then load whole although their texts are unchanged.
    const bool asBuilt = known != nullptr && i < known->count && name == known->files[i].name &&
                         layoutDigest(text) == known->files[i].digest;
    wholeSet = wholeSet && asBuilt;
    if (asBuilt) library.loadDeferred(std::move(text), name, known->files[i].index());
    else library.load(text, name);
  }
  library.setVouched(wholeSet);
  return !files.empty();
}

void loadCarried(const KnownLayouts& known, rt::SceneLibrary& library) {
  for (size_t i = 0; i < known.count; ++i) {
    const KnownLayouts::File& f = known.files[i];
    if (f.text != nullptr) library.loadDeferred(std::string(f.text, f.size), f.name, f.index());
  }
  library.setVouched(known.wholeSetChecked);
}

std::string missingForCatalogue(const rt::SceneLibrary& library) {
  // A vouched set passed this same check when the table was made, so the catalogue is not walked
  // again.
  if (library.vouched()) return "";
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
  // On Linux this link names the running binary; argv0 serves only when it cannot be read.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0, ec);
  const fs::path here = exe.parent_path();
  // For /opt/x/bin/app these are /opt/x/bin/assets and /opt/x/share/cargas/assets; the first that
  // holds a layouts folder wins.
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

rt::SceneLibrary loadedLibrary(const std::string& assetsDir, const KnownLayouts* known) {
  rt::SceneLibrary library;
  // The texts in the table are used only when no folder is named; with a folder, the table just
  // tells which files are as built.
  if (assetsDir.empty() && known != nullptr) loadCarried(*known, library);
  else loadAssets(assetsDir, library, known);
  return library;
}

}  // namespace

void toStandardError(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

App::App(const AppOptions& options) : App(options, loadedLibrary(options.assetsDir, options.known)) {}

App::App(const AppOptions& options, rt::SceneLibrary library) : library_(std::move(library)) {
  if (options.debugToStderr) debug_.setSink(toStandardError);
  // A layout fault is the author's to mend: it is always shown, with its file and line,
  // those found while a screen is built included.
  if (options.layoutErrors) {
    for (const auto& e : library_.errors()) options.layoutErrors("cargas: layout: " + e);
    library_.setErrorSink([shown = options.layoutErrors](const std::string& e) { shown("cargas: layout: " + e); });
  }
  if (options.store == nullptr) {
    // The callback keeps the address of this App, so the object must stay where it was
    // constructed.
    files_ = std::make_unique<FileStoreBackend>(
        options.dataDir.empty() ? FileStoreBackend::defaultFolder() : options.dataDir,
        [this](const std::string& line) { debug_.line(line); });
  }
  rt::StoreBackend& stores = options.store != nullptr ? *options.store : *files_;
  stage_ = std::make_unique<rt::Stage>(library_);
  controller_ = std::make_unique<app::ControladorPrincipal>(*stage_, stores, debug_);
}

}  // namespace cargas::frontend
