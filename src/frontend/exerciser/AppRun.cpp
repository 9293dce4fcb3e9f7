/*
 * The members are built in declaration order, so storeFailures_ exists before the store whose
 * callback appends to it.
 */
#include "frontend/exerciser/AppRun.h"

namespace cargas::exerciser {

AppRun::AppRun(const rt::SceneLibrary& library, const std::string& dataDir)
    : files_(dataDir, [this](const std::string& line) { storeFailures_.push_back(line); }), stage_(library) {
  controller_ = std::make_unique<app::ControladorPrincipal>(stage_, files_, debug_);
}

}  // namespace cargas::exerciser
