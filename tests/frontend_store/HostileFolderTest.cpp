// The store in a folder other users can write to, or holding what no store wrote: links
// planted at the names a writer uses, FIFOs, devices and folders at a store's name, and
// values too large to read back.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

#include "frontend/store/FileStoreBackend.h"
#include "runtime/KeyValueStore.h"
#include "support/AppFixture.h"

namespace cargas::frontend {
namespace {

namespace fs = std::filesystem;

const char* const kSecret = "another file of the user\n";

std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class HostileFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cargas-hostile-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    secret = dir.string() + "-secret";
    std::ofstream(secret) << kSecret;
    fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
  }
  void TearDown() override {
    fs::remove_all(dir);
    fs::remove(secret);
  }
  std::string path(const std::string& store) const { return (dir / FileStoreBackend::fileNameFor(store)).string(); }
  fs::path dir;
  std::string secret;
};

// Plants a link to the secret file at the very name a write is about to open, as an
// attacker who wins every race would; only temporary names, never the folder itself.
std::string plantTarget;
int plantsLeft = 0;
int plantingOpen(const char* p, int flags, mode_t mode) {
  if (plantsLeft > 0 && std::string(p).find(".tmp") != std::string::npos) {
    --plantsLeft;
    ::symlink(plantTarget.c_str(), p);
  }
  return ::open(p, flags, mode);
}

TEST_F(HostileFolder, LinksPlantedAtTemporaryNamesNeverReachAnotherFile) {
  // Links at every name this process would once have used, and at the next ones.
  const std::string base = path("/texto.txt") + ".tmp";
  for (pid_t pid = getpid(); pid < getpid() + 64; ++pid) {
    ASSERT_EQ(::symlink(secret.c_str(), (base + std::to_string(pid)).c_str()), 0);
  }
  FileStoreBackend backend(dir.string());
  auto store = [&](FileStoreBackend& b, const char* language) {
    rt::KeyValueStore s(b, "/texto.txt");
    s.set("idioma", language);
    return static_cast<bool>(s.flush());
  };
  ASSERT_TRUE(store(backend, "espanol"));
  EXPECT_EQ(contents(secret), kSecret);
  EXPECT_EQ(rt::KeyValueStore(backend, "/texto.txt").get("idioma"), "espanol");
  EXPECT_EQ(fs::status(path("/texto.txt")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  // A link planted at the chosen name just before it is opened: the write takes another
  // name, and gives up when every one is taken, leaving the old value.
  plantTarget = secret;
  FileCalls racing = FileCalls::posix();
  racing.open = plantingOpen;
  const std::pair<int, bool> races[] = {{3, true}, {1000, false}};
  for (const auto& [plants, stored] : races) {
    ASSERT_TRUE(store(backend, "espanol"));
    plantsLeft = plants;
    std::vector<std::string> reports;
    FileStoreBackend raced(
        dir.string(), [&](const std::string& r) { reports.push_back(r); }, racing);
    EXPECT_EQ(store(raced, "ingles"), stored) << plants;
    EXPECT_EQ(contents(secret), kSecret) << plants;
    EXPECT_EQ(rt::KeyValueStore(backend, "/texto.txt").get("idioma"), std::string(stored ? "ingles" : "espanol"))
        << plants;
    EXPECT_EQ(reports.size(), stored ? 0u : 1u) << plants;
  }
  plantsLeft = 0;
}

TEST_F(HostileFolder, WhatIsNotARegularFileReadsAsMissingAtOnce) {
  // The secret holds a valid store, so a read that follows the link would take it.
  std::ofstream(secret) << "cargas-store 1\nidioma=ingles\n";
  const std::string fifo = path("/fifo"), link = path("/link"), device = path("/device"), folder = path("/folder");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(::symlink(secret.c_str(), link.c_str()), 0);
  ASSERT_EQ(::symlink("/dev/zero", device.c_str()), 0);
  fs::create_directories(folder);
  FileStoreBackend backend(dir.string());
  for (const char* name : {"/fifo", "/link", "/device", "/folder"}) {
    EXPECT_EQ(backend.read(name), std::nullopt) << name;
  }
  // A write puts a regular file in the place of each.
  for (const char* name : {"/fifo", "/link"}) {
    rt::KeyValueStore s(backend, name);
    s.set("idioma", "espanol");
    ASSERT_TRUE(s.flush()) << name;
    EXPECT_EQ(rt::KeyValueStore(backend, name).get("idioma"), "espanol") << name;
  }
  EXPECT_EQ(contents(secret), "cargas-store 1\nidioma=ingles\n");
}

TEST_F(HostileFolder, AValueTooLargeToReadBackIsNeverWritten) {
  FileStoreBackend files(dir.string());
  rt::MemoryStoreBackend memory;
  const std::string header = rt::KeyValueStore::encode({});
  const size_t fits = rt::kMaxStoreBytes - header.size() - std::string("k=\n").size();
  for (rt::StoreBackend* backend : {static_cast<rt::StoreBackend*>(&files), static_cast<rt::StoreBackend*>(&memory)}) {
    {
      rt::KeyValueStore s(*backend, "/constante.txt");
      s.set("k", "old");
      ASSERT_TRUE(s.flush());
    }
    rt::KeyValueStore s(*backend, "/constante.txt");
    s.set("k", std::string(fits + 1, '7'));
    const rt::FlushResult refused = s.flush();
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.tooLarge());
    EXPECT_EQ(rt::KeyValueStore(*backend, "/constante.txt").get("k"), "old");
    s.set("k", std::string(fits, '7'));
    ASSERT_TRUE(s.flush()) << "the largest store that reads back is written";
    EXPECT_EQ(rt::KeyValueStore(*backend, "/constante.txt").get("k"), std::string(fits, '7'));
  }
  // The file backend refuses such bytes from any writer.
  EXPECT_FALSE(files.write("/raw", std::string(rt::kMaxStoreBytes + 1, 'x')));
  EXPECT_EQ(files.read("/raw"), std::nullopt);
}

// Through the settings: OK on a constant the store could not read back changes nothing,
// for the run or the next start, and says why.
class HugeConstant : public cargas::testing::AppFixture {};

TEST_F(HugeConstant, OkRefusesItAndKeepsTheConstant) {
  std::vector<std::string> lines;
  debug.setSink([&](const std::string& line) { lines.push_back(line); });
  settle();
  tap("menu_btn");
  tap("menu_menu2_btn_EN");
  tap("cajak2");
  settle();
  set("cajak2", "8" + std::string(rt::kMaxStoreBytes, '0'));
  tap("ok_btn");
  EXPECT_EQ(rt::KeyValueStore(stores, "/constante.txt").get("constante"), std::nullopt);
  EXPECT_EQ(c().k, 9e9);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("too large") != std::string::npos; }));
  start();
  EXPECT_EQ(c().k, 9e9);
}

}  // namespace
}  // namespace cargas::frontend
