// The headless dump stays strict JSON whatever bytes a field holds: a script can set any
// bytes, and a key event can carry a code point that is no character.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

#include "frontend/App.h"
#include "frontend/headless/Headless.h"
#include "robustness/StrictJson.h"

namespace cargas::frontend {
namespace {

class HeadlessDump : public ::testing::Test {
 protected:
  void SetUp() override {
    AppOptions options;
    const char* assets = std::getenv("CARGAS_ASSETS");
    options.assetsDir = assets ? assets : "assets";
    options.dataDir = (std::filesystem::temp_directory_path() / ("cargas-dump-" + std::to_string(getpid()))).string();
    app = std::make_unique<App>(options);
    run("goto 0112_menu_fuerza_EN");
  }
  void TearDown() override { std::filesystem::remove_all("/tmp/cargas-dump-" + std::to_string(getpid())); }
  void run(const std::string& line) {
    std::ostringstream out;
    std::string error;
    ASSERT_TRUE(runCommand(*app, line, out, error)) << line << ": " << error;
  }
  std::unique_ptr<App> app;
};

TEST_F(HeadlessDump, FieldsOfAnyBytesDumpAsValidUtf8) {
  const std::pair<const char*, const char*> rows[] = {
      {"a\xC3\xA9z", "\"a\xC3\xA9z\""},                              // é stays as it is
      {"a\xFFz", "\"a\\ufffdz\""},                                   // a byte that starts nothing
      {"a\xED\xA0\x80z", "\"a\\ufffd\\ufffd\\ufffdz\""},             // an encoded surrogate
      {"a\xC0\xAFz", "\"a\\ufffd\\ufffdz\""},                        // an overlong "/"
      {"a\xF4\x90\x80\x80z", "\"a\\ufffd\\ufffd\\ufffd\\ufffdz\""},  // beyond U+10FFFF
      {"a\xE2\x82", "\"a\\ufffd\\ufffd\""},                          // cut short at the end
      {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},                  // an emoji stays
  };
  for (const auto& [bytes, json] : rows) {
    run(std::string("set cajaq1 ") + bytes);
    const std::string dump = dumpJson(*app);
    EXPECT_TRUE(testing::JsonCheck::valid(dump)) << testing::JsonCheck::valid(dump);
    EXPECT_NE(dump.find(std::string("\"cajaq1\":{\"text\":") + json), std::string::npos) << json;
  }
}

TEST_F(HeadlessDump, AKeyThatCarriesASurrogateDumpsAsValidUtf8) {
  run("tap cajaq1");
  run("key char \xED\xA0\x80");
  EXPECT_TRUE(testing::JsonCheck::valid(dumpJson(*app)));
}

}  // namespace
}  // namespace cargas::frontend
