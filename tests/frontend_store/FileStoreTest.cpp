// The file backend of the stores: safe file names, atomic replacement, unreadable and
// unwritable folders, and a writer killed at random moments.
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>

#include "frontend/store/FileStoreBackend.h"
#include "runtime/KeyValueStore.h"

namespace cargas::frontend {
namespace {

namespace fs = std::filesystem;

// Runs FileStoreBackend on real folders under the system's temporary directory, mostly through
// KeyValueStore, where set changes the value in memory and flush writes it out. Saved values are
// checked through a newly opened store, so they come from the file and not from the memory of the
// store that wrote them. The fixture gives each test its own folder name but does not create the
// folder. The last test stands outside the fixture and manages its own folder.
class FileStore : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cargas-store-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
  }
  void TearDown() override {
    std::error_code ec;
    // A test that stops early can leave the folder read-only, and its entries could not be deleted
    // then. The error codes keep a folder that was never made from throwing here.
    fs::permissions(dir, fs::perms::owner_all, ec);
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

TEST_F(FileStore, NamesNeverLeaveTheFolder) {
  // Dots are escaped only when they are the whole name. In ../../etc/passwd they may stay, because
  // with each slash turned into %2F the result is a single file name.
  const std::pair<const char*, const char*> rows[] = {
      {"/texto.txt", "%2Ftexto.txt"},
      {"/constante.txt", "%2Fconstante.txt"},
      {"../../etc/passwd", "..%2F..%2Fetc%2Fpasswd"},
      {"..", "%2E%2E"},
      {".", "%2E"},
      {"", "%"},
      {"a b", "a%20b"},
  };
  for (const auto& [name, file] : rows) {
    EXPECT_EQ(FileStoreBackend::fileNameFor(name), file) << name;
    EXPECT_EQ(FileStoreBackend::fileNameFor(name).find('/'), std::string::npos) << name;
  }
  FileStoreBackend backend(dir.string());
  ASSERT_TRUE(backend.write("../escape", "x"));
  EXPECT_TRUE(fs::exists(dir / "..%2Fescape"));
  EXPECT_FALSE(fs::exists(dir.parent_path() / "escape"));
}

TEST_F(FileStore, WritesReplaceTheFileAndLeaveNoTemporaryBehind) {
  FileStoreBackend backend((dir / "deep" / "er").string());
  // The folder does not exist yet, and that reads as a missing value.
  EXPECT_EQ(backend.read("/texto.txt"), std::nullopt);
  {
    rt::KeyValueStore s(backend, "/texto.txt");
    s.set("idioma", "espanol");
    ASSERT_TRUE(s.flush());
  }
  {
    rt::KeyValueStore s(backend, "/texto.txt");
    EXPECT_EQ(s.get("idioma"), "espanol");
    s.set("idioma", "ingles");
    ASSERT_TRUE(s.flush());
  }
  EXPECT_EQ(rt::KeyValueStore(backend, "/texto.txt").get("idioma"), "ingles");
  int files = 0;
  // Two flushes have run by now, so a temporary left by either would raise the count above 1.
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir / "deep" / "er")) ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(FileStore, AGarbledFileReadsAsEmpty) {
  FileStoreBackend backend(dir.string());
  fs::create_directories(dir);
  // The tail looks like a valid entry, but nothing may be salvaged from a file that does not start
  // as a store.
  std::ofstream(dir / FileStoreBackend::fileNameFor("/texto.txt")) << "\x01garbage idioma=espanol";
  EXPECT_EQ(rt::KeyValueStore(backend, "/texto.txt").get("idioma"), std::nullopt);
}

TEST_F(FileStore, AnUnwritableFolderFailsAndKeepsTheOldValue) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes through folder permissions";
  std::vector<std::string> reports;
  FileStoreBackend backend(dir.string(), [&](const std::string& r) { reports.push_back(r); });
  rt::KeyValueStore s(backend, "/constante.txt");
  s.set("constante", "1");
  ASSERT_TRUE(s.flush());
  // Read and search rights stay, so the old file can still be opened while no new entry can be
  // made beside it.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  s.set("constante", "2");
  EXPECT_FALSE(s.flush());
  EXPECT_FALSE(reports.empty());
  fs::permissions(dir, fs::perms::owner_all);
  EXPECT_EQ(rt::KeyValueStore(backend, "/constante.txt").get("constante"), "1");
}

TEST_F(FileStore, AFolderThatCannotBeCreatedFailsTheWrite) {
  // A plain file where the folder should be: no user, root included, can write there.
  fs::create_directories(dir);
  std::ofstream(dir / "blocker") << "x";
  std::vector<std::string> reports;
  FileStoreBackend backend((dir / "blocker" / "cargas").string(), [&](const std::string& r) { reports.push_back(r); });
  rt::KeyValueStore s(backend, "/texto.txt");
  s.set("idioma", "espanol");
  EXPECT_FALSE(s.flush());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("/texto.txt"), std::string::npos) << reports[0];
  EXPECT_EQ(s.get("idioma"), "espanol") << "the value holds for the run";
}

// Value i of the writer below: its number, then i % 97 'x's, so a torn write would show.
std::string killedWriterValue(int i) { return "v" + std::to_string(i) + std::string(static_cast<size_t>(i % 97), 'x'); }

// Rebuilds the whole value from the number in it and compares: v98x passes since 98 % 97 is 1,
// while v98 has lost its x and fails. With no x at all, as in v97, digits is npos and substr takes
// the rest of the string. The check for no digits keeps stoi from throwing.
bool isKilledWriterValue(const std::string& v) {
  if (v.size() < 2 || v[0] != 'v') return false;
  const size_t digits = v.find_first_not_of("0123456789", 1);
  if (digits == 1) return false;
  return v == killedWriterValue(std::stoi(v.substr(1, digits - 1)));
}

// CARGAS_KILL_CYCLES sets the number of kills (the long robustness run makes 1000).
TEST_F(FileStore, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewValue) {
  FileStoreBackend backend(dir.string());
  {
    rt::KeyValueStore s(backend, "/constante.txt");
    s.set("constante", killedWriterValue(0));
    ASSERT_TRUE(s.flush());
  }
  const char* env = std::getenv("CARGAS_KILL_CYCLES");
  // Unset, zero, negative or non-numeric settings all give 100.
  const int cycles = env != nullptr && std::atoi(env) > 0 ? std::atoi(env) : 100;
  // The fixed seed repeats the same delays in every run, though the point a kill hits still
  // depends on scheduling.
  std::mt19937 rng(12345);
  for (int cycle = 0; cycle < cycles; ++cycle) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child must never leave this loop, or it would carry on as a second copy of the test
      // program. SIGKILL gives it no chance to clean up.
      for (int i = 1;; ++i) {
        rt::KeyValueStore s(backend, "/constante.txt");
        s.set("constante", killedWriterValue(i));
        s.flush();
      }
    }
    usleep(std::uniform_int_distribution<int>(100, 5000)(rng));
    kill(child, SIGKILL);
    // Waiting makes sure the writer is gone before the file is read and the next writer starts.
    waitpid(child, nullptr, 0);
    const auto value = rt::KeyValueStore(backend, "/constante.txt").get("constante");
    // Value 0 was stored before the first kill, so a missing value is a failure even if the child
    // wrote nothing.
    ASSERT_TRUE(value.has_value()) << "cycle " << cycle;
    ASSERT_TRUE(isKilledWriterValue(*value)) << "cycle " << cycle << ": " << *value;
  }
}

}  // namespace
}  // namespace cargas::frontend

namespace cargas::frontend {
namespace {

// Temporaries carry their writer's pid after .tmp, and the next write uses it to tell an abandoned
// file from one still in use. Both files are planted by hand, one for an ended process and one for
// a running one.
TEST(FileStoreTemporaries, AKilledWritersLeftoverGoesAtTheNextWriteALiveOnesStays) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("cargas-stale-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // A process that has ended: its pid names no process now.
  pid_t dead = fork();
  // _exit skips the exit handlers and stream buffers copied from the parent.
  if (dead == 0) _exit(0);
  // Until it is waited for, an ended child still holds its pid and would look alive.
  waitpid(dead, nullptr, 0);
  const std::string base = FileStoreBackend::fileNameFor("/texto.txt") + ".tmp";
  std::ofstream(dir / (base + std::to_string(dead))) << "torn";
  // The parent process is alive during the test and is not this process, so it can play another
  // writer at work.
  std::ofstream(dir / (base + std::to_string(getppid()))) << "in progress";
  FileStoreBackend backend(dir.string());
  rt::KeyValueStore s(backend, "/texto.txt");
  s.set("idioma", "espanol");
  ASSERT_TRUE(s.flush());
  EXPECT_FALSE(fs::exists(dir / (base + std::to_string(dead))));
  EXPECT_TRUE(fs::exists(dir / (base + std::to_string(getppid()))));
  EXPECT_EQ(rt::KeyValueStore(backend, "/texto.txt").get("idioma"), "espanol");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace cargas::frontend
