// One run of the app as the window would start it: a stage on the shared authoring
// data, the controller, and the file store in a data folder that outlives the run, so
// that the next run reads back what this one stored.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/ControladorPrincipal.h"
#include "frontend/store/FileStoreBackend.h"
#include "runtime/DebugLog.h"
#include "runtime/SceneLibrary.h"
#include "runtime/Stage.h"

namespace cargas::exerciser {

class AppRun {
 public:
  AppRun(const rt::SceneLibrary& library, const std::string& dataDir);

  rt::Stage& stage() { return stage_; }
  app::ControladorPrincipal& controller() { return *controller_; }
  frontend::FileStoreBackend& files() { return files_; }
  // Every failure line the store wrote to the debug output during the run.
  const std::vector<std::string>& storeFailures() const { return storeFailures_; }

 private:
  rt::DebugLog debug_;
  std::vector<std::string> storeFailures_;
  frontend::FileStoreBackend files_;
  rt::Stage stage_;
  std::unique_ptr<app::ControladorPrincipal> controller_;
};

}  // namespace cargas::exerciser
