// One running app, the same in the window and in headless mode: the authoring data,
// the stage, the stored preferences and the controller.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/ControladorPrincipal.h"
#include "frontend/store/FileStoreBackend.h"
#include "runtime/DebugLog.h"
#include "runtime/SceneLibrary.h"
#include "runtime/Stage.h"

namespace cargas::frontend {

// The layout files as the build read them: the name and digest of each that read without a
// fault, in the order loadAssets() reads them, and whether exactly that set passed the check
// of what the screens need. A file that matches is read as it is needed; a set that matches
// whole is not checked again.
struct KnownLayouts {
  struct File {
    const char* name;
    uint64_t digest;
    // The file's text itself, in a program that carries its layouts within (the web
    // module); null where they are read from the assets folder.
    const char* text = nullptr;
    size_t size = 0;
    // Its top-level entries (rt::indexLayout() of the same text), so that a start that
    // finds the digest need not look for them; none when the table has no index.
    const rt::LayoutEntry* entries = nullptr;
    size_t entryCount = 0;
    std::span<const rt::LayoutEntry> index() const { return {entries, entryCount}; }
  };
  const File* files = nullptr;
  size_t count = 0;
  bool wholeSetChecked = false;
};

// The table made at build time from the shipped layouts (linked into the programs that ship
// them).
extern const KnownLayouts kShippedLayouts;

// A digest of a file's text, to tell the text the build read from any other.
uint64_t layoutDigest(const std::string& text);

// Writes a line to the standard error. Through C's stdio rather than std::cerr, so that a
// program that writes nowhere else (the web module) starts without building the standard
// streams and their locale.
void toStandardError(const std::string& line);

struct AppOptions {
  std::string assetsDir;  // folder holding layouts/
  std::string dataDir;    // folder of the stored preferences
  // Where the stored preferences live instead of files in dataDir (the browser's storage);
  // it must outlive the app.
  rt::StoreBackend* store = nullptr;
  bool debugToStderr = false;
  // Where layout errors are written, a line each; empty for nowhere.
  std::function<void(const std::string&)> layoutErrors = toStandardError;
  // Layout files known to the build; null when none are. With an empty assetsDir, the
  // texts it carries are the layouts.
  const KnownLayouts* known = nullptr;
};

// Reads every layouts/*.layout file of the folder into the library; false when the folder
// has none. Files `known` lists with their digest are read as they are needed.
bool loadAssets(const std::string& assetsDir, rt::SceneLibrary& library, const KnownLayouts* known = nullptr);
// The layouts a program carries within, read as loadAssets reads files as built.
void loadCarried(const KnownLayouts& known, rt::SceneLibrary& library);
// The layout files of the folder, in the order they are read.
std::vector<std::filesystem::path> layoutFiles(const std::string& assetsDir);
// A layout file's text, or false with the reason.
bool readLayoutFile(const std::filesystem::path& file, std::string& text, std::string& why);

// Empty when the library holds every scene, symbol and timeline the screen catalogue
// needs; else one line naming each missing piece, for refusing to start.
std::string missingForCatalogue(const rt::SceneLibrary& library);

// The assets folder: $CARGAS_ASSETS, else next to the executable (build tree or installed).
std::string findAssetsDir(const std::string& argv0);

class App {
 public:
  explicit App(const AppOptions& options);
  // On a library already loaded, so a caller that checked it does not parse it again.
  App(const AppOptions& options, rt::SceneLibrary library);
  rt::Stage& stage() { return *stage_; }
  app::ControladorPrincipal& controller() { return *controller_; }
  const rt::SceneLibrary& library() const { return library_; }
  rt::DebugLog& debug() { return debug_; }

 private:
  rt::SceneLibrary library_;
  rt::DebugLog debug_;
  std::unique_ptr<FileStoreBackend> files_;
  std::unique_ptr<rt::Stage> stage_;
  std::unique_ptr<app::ControladorPrincipal> controller_;
};

}  // namespace cargas::frontend
