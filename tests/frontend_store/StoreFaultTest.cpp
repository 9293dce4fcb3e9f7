// The file store when the system fails it: each call of a write fails in turn (full
// disk, I/O error, ...) or the process stops right before or after it. Reloading always
// gives exactly the old or the new value, a failure is reported with the step and the
// reason, nothing is left behind, and the next good write persists. The app itself
// keeps running on a store that fails, and its choices hold for the run.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sys/wait.h>

#include "app/ControladorPrincipal.h"
#include "frontend/store/FileStoreBackend.h"
#include "runtime/KeyValueStore.h"
#include "support/AppFixture.h"

namespace cargas::frontend {
namespace {

namespace fs = std::filesystem;

// The calls of one write, in the order it makes them: open, write, fsync and close the
// temporary file, rename it, then open, fsync and close the folder.
enum class Call { Open, Write, Fsync, Close, Rename, Unlink };
enum class How { Fail, WriteHalfThenFail, StopBefore, StopAfter };

struct Plan {
  Call call;
  int nth;  // 1 for the first call of that kind in the write
  How how;
  int error = 0;
};

// Function pointers cannot capture, so the plan of the current write lives here.
std::optional<Plan> plan;
std::optional<Plan> cleanupFault;  // a second failure, in the cleanup after the first
std::map<Call, int> seen;
bool halfWritten = false;

// Whether this call is the planned one; stops the process when the plan says so.
bool planned(Call call, std::optional<Plan>& p, bool after) {
  if (!p || p->call != call || p->nth != seen[call]) return false;
  if (p->how == How::StopBefore && !after) _exit(0);
  if (p->how == How::StopAfter && after) _exit(0);
  return p->how == How::Fail || p->how == How::WriteHalfThenFail;
}

template <typename F>
auto around(Call call, F&& real) -> decltype(real()) {
  ++seen[call];
  if (planned(call, plan, false) || planned(call, cleanupFault, false)) {
    errno = (planned(call, plan, false) ? plan : cleanupFault)->error;
    return -1;
  }
  auto result = real();
  planned(call, plan, true);
  return result;
}

int openCall(const char* path, int flags, mode_t mode) {
  return around(Call::Open, [&] { return ::open(path, flags, mode); });
}
int fsyncCall(int fd) {
  return around(Call::Fsync, [&] { return ::fsync(fd); });
}
int closeCall(int fd) {
  return around(Call::Close, [&] { return ::close(fd); });
}
int renameCall(const char* a, const char* b) {
  return around(Call::Rename, [&] { return ::rename(a, b); });
}
int unlinkCall(const char* path) {
  return around(Call::Unlink, [&] { return ::unlink(path); });
}
ssize_t writeCall(int fd, const void* data, size_t size) {
  // A full disk often takes part of the bytes first, then refuses the rest.
  if (plan && plan->how == How::WriteHalfThenFail && plan->call == Call::Write && !halfWritten) {
    halfWritten = true;
    ++seen[Call::Write];
    return ::write(fd, data, size / 2);
  }
  return around(Call::Write, [&] { return ::write(fd, data, size); });
}

const FileCalls kInjected{openCall, writeCall, fsyncCall, closeCall, renameCall, unlinkCall};

class StoreFault : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cargas-fault-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    reset();
  }
  void TearDown() override { fs::remove_all(dir); }
  static void reset() {
    plan.reset();
    cleanupFault.reset();
    seen.clear();
    halfWritten = false;
  }
  std::optional<std::string> stored() {
    FileStoreBackend healthy(dir.string());
    return rt::KeyValueStore(healthy, "/constante.txt").get("constante");
  }
  bool store(FileStoreBackend& backend, const std::string& value) {
    rt::KeyValueStore s(backend, "/constante.txt");
    s.set("constante", value);
    return static_cast<bool>(s.flush());
  }
  int filesInFolder() const {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
  }
  fs::path dir;
};

struct FaultRow {
  const char* label;
  Plan plan;
  bool replaced;     // the new value is in place after the failure
  const char* step;  // what the report names
};

const FaultRow kFaults[] = {
    {"opening the temporary file: permission", {Call::Open, 1, How::Fail, EACCES}, false, "opening"},
    {"opening the temporary file: no space", {Call::Open, 1, How::Fail, ENOSPC}, false, "opening"},
    {"writing: no space", {Call::Write, 1, How::Fail, ENOSPC}, false, "writing"},
    {"writing: half, then no space", {Call::Write, 2, How::WriteHalfThenFail, ENOSPC}, false, "writing"},
    {"writing: I/O error", {Call::Write, 1, How::Fail, EIO}, false, "writing"},
    {"syncing the file: I/O error", {Call::Fsync, 1, How::Fail, EIO}, false, "syncing"},
    {"closing the file: I/O error", {Call::Close, 1, How::Fail, EIO}, false, "closing"},
    {"closing the file: no space (network file systems)", {Call::Close, 1, How::Fail, ENOSPC}, false, "closing"},
    {"renaming: I/O error", {Call::Rename, 1, How::Fail, EIO}, false, "renaming"},
    {"renaming: no space", {Call::Rename, 1, How::Fail, ENOSPC}, false, "renaming"},
    {"opening the folder to sync it: too many files", {Call::Open, 2, How::Fail, EMFILE}, true, "folder"},
    {"syncing the folder: I/O error", {Call::Fsync, 2, How::Fail, EIO}, true, "folder"},
};

TEST_F(StoreFault, EachFailingCallKeepsTheOldValueOrTheNewAndSaysWhatFailed) {
  for (const FaultRow& row : kFaults) {
    SCOPED_TRACE(row.label);
    fs::remove_all(dir);
    FileStoreBackend healthy(dir.string());
    ASSERT_TRUE(store(healthy, "old"));
    std::vector<std::string> reports;
    FileStoreBackend faulty(
        dir.string(), [&](const std::string& r) { reports.push_back(r); }, kInjected);
    reset();
    plan = row.plan;
    EXPECT_EQ(store(faulty, "new"), row.replaced) << "the write says whether the new value is in place";
    reset();
    EXPECT_EQ(stored(), row.replaced ? "new" : "old");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(row.step), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find(std::strerror(row.plan.error)), std::string::npos) << reports[0];
    EXPECT_EQ(filesInFolder(), 1) << "no temporary file is left behind";
    ASSERT_TRUE(store(faulty, "next")) << "the next write goes through";
    EXPECT_EQ(stored(), "next");
  }
}

TEST_F(StoreFault, AFailingCleanupDoesNotHideWhyTheWriteFailed) {
  FileStoreBackend healthy(dir.string());
  ASSERT_TRUE(store(healthy, "old"));
  std::vector<std::string> reports;
  FileStoreBackend faulty(
      dir.string(), [&](const std::string& r) { reports.push_back(r); }, kInjected);
  plan = Plan{Call::Write, 1, How::Fail, ENOSPC};
  cleanupFault = Plan{Call::Unlink, 1, How::Fail, EIO};
  EXPECT_FALSE(store(faulty, "new"));
  reset();
  EXPECT_EQ(stored(), "old");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find(std::strerror(ENOSPC)), std::string::npos) << reports[0];
}

// The process ends right before or right after each call of a write (a crash, a power
// cut reaching the app): the value read next is the old one until the rename has been
// made, the new one from then on.
TEST_F(StoreFault, StoppingAtAnyCallLeavesTheOldOrTheNewValue) {
  const std::pair<Call, int> calls[] = {{Call::Open, 1},   {Call::Write, 1}, {Call::Fsync, 1}, {Call::Close, 1},
                                        {Call::Rename, 1}, {Call::Open, 2},  {Call::Fsync, 2}, {Call::Close, 2}};
  for (size_t i = 0; i < std::size(calls); ++i) {
    for (How how : {How::StopBefore, How::StopAfter}) {
      const auto [call, nth] = calls[i];
      SCOPED_TRACE("call " + std::to_string(i) + (how == How::StopBefore ? ", stopped before" : ", stopped after"));
      fs::remove_all(dir);
      FileStoreBackend healthy(dir.string());
      ASSERT_TRUE(store(healthy, "old"));
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        reset();
        plan = Plan{call, nth, how};
        FileStoreBackend faulty(dir.string(), nullptr, kInjected);
        store(faulty, "new-" + std::string(200, 'x'));
        _exit(3);  // the plan always stops it before this
      }
      int status = 0;
      waitpid(child, &status, 0);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not stop where planned";
      const bool renamed = i > 4 || (i == 4 && how == How::StopAfter);
      EXPECT_EQ(stored(), renamed ? "new-" + std::string(200, 'x') : "old");
      ASSERT_TRUE(store(healthy, "next")) << "a write after the crash goes through";
      EXPECT_EQ(stored(), "next");
    }
  }
}

// The app on a store that fails every rename: it keeps running, its choices hold for the
// run and the debug output says so; the next start finds the values stored before.
class AppOnAFailingStore : public cargas::testing::AppFixture {};

TEST_F(AppOnAFailingStore, ChoicesHoldForTheRunAndTheStoredOnesStay) {
  const fs::path dir = fs::temp_directory_path() / ("cargas-fault-app-" + std::to_string(getpid()));
  fs::remove_all(dir);
  {
    FileStoreBackend healthy(dir.string());
    rt::KeyValueStore s(healthy, "/constante.txt");
    s.set("constante", "8E9");
    ASSERT_TRUE(s.flush());
  }
  seen.clear();
  plan = Plan{Call::Rename, 1, How::Fail, EIO};
  std::vector<std::string> reports;
  {
    FileStoreBackend faulty(
        dir.string(), [&](const std::string& r) { reports.push_back(r); }, kInjected);
    controller.reset();
    stage = std::make_unique<rt::Stage>(cargas::testing::realLibrary());
    controller = std::make_unique<app::ControladorPrincipal>(*stage, faulty, debug);
    settle();
    EXPECT_EQ(c().k, 8e9);
    menu();
    tap("menu_menu_btn_EN");
    tap("espanol_btn_EN");
    EXPECT_EQ(c().language, "espanol") << "the choice holds for the run";
    EXPECT_EQ(scene(), "010_menu_inicial");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("/texto.txt"), std::string::npos) << reports[0];
    controller.reset();
  }
  plan.reset();
  FileStoreBackend healthy(dir.string());
  stage = std::make_unique<rt::Stage>(cargas::testing::realLibrary());
  controller = std::make_unique<app::ControladorPrincipal>(*stage, healthy, debug);
  EXPECT_EQ(c().language, "ingles") << "nothing was stored, so the next start has the default";
  EXPECT_EQ(c().k, 8e9) << "the constant stored before stays";
  controller.reset();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace cargas::frontend
