// The large-text choice of the settings: the switch through taps and keys, what it says
// to a screen reader, and its stored preference with the fall-backs of a missing,
// unreadable, garbled or unwritable store.
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

#include "frontend/App.h"
#include "frontend/headless/Headless.h"
#include "runtime/KeyValueStore.h"

namespace cargas::frontend {
namespace {

constexpr const char* kStore = "/texto_grande.txt";

// Memory stores that can be told to lose one store's reads or refuse its writes.
class Stores : public rt::MemoryStoreBackend {
 public:
  std::optional<std::string> read(const std::string& name) override {
    if (name == unreadable) return std::nullopt;
    return MemoryStoreBackend::read(name);
  }
  bool write(const std::string& name, const std::string& bytes) override {
    return name != unwritable && MemoryStoreBackend::write(name, bytes);
  }
  std::string unreadable, unwritable;
};

class LargeText : public ::testing::Test {
 protected:
  // A new run of the app on the same stores.
  void start() {
    app_.reset();
    AppOptions options;
    const char* assets = std::getenv("CARGAS_ASSETS");
    options.assetsDir = assets ? assets : "assets";
    options.store = &stores;
    app_ = std::make_unique<App>(options);
    run("settle");
  }
  void run(const std::string& line) {
    std::ostringstream out;
    std::string error;
    EXPECT_TRUE(runCommand(*app_, line, out, error)) << line << ": " << error;
  }
  bool large() { return app_->stage().textScale() == rt::Stage::kLargeText; }
  void store(const std::string& name, const std::string& key, const std::string& value) {
    rt::KeyValueStore s(stores, name);
    s.set(key, value);
    s.flush();
  }
  std::optional<std::string> stored() { return rt::KeyValueStore(stores, kStore).get("texto_grande"); }
  // The switch as a screen reader is offered it, or an empty text when it is not offered.
  std::string offered(const std::string& id) {
    const std::string all = accessJson(*app_);
    const size_t at = all.find("\"id\":\"" + id + "\"");
    if (at == std::string::npos) return "";
    const size_t from = all.rfind('{', at);
    return all.substr(from, all.find('}', at) - from + 1);
  }
  bool said(const std::string& words) {
    for (const auto& l : app_->debug().recent()) {
      if (l.find(words) != std::string::npos) return true;
    }
    return false;
  }

  Stores stores;
  std::unique_ptr<App> app_;
};

TEST_F(LargeText, TheStoredChoiceIsReadBackAndAnythingElseIsTheUsualSize) {
  struct Row {
    const char* what;
    std::optional<std::string> bytes;  // the store's bytes; nothing: never written
    bool unreadable;
    bool large;
  };
  auto record = [](const char* key, const char* value) { return rt::KeyValueStore::encode({{key, value}}); };
  const Row rows[] = {
      {"never chosen", std::nullopt, false, false},
      {"chosen", record("texto_grande", "grande"), false, true},
      {"chosen and left", record("texto_grande", "normal"), false, false},
      {"another spelling", record("texto_grande", "Grande"), false, false},
      {"an empty value", record("texto_grande", ""), false, false},
      {"another key", record("grande", "grande"), false, false},
      {"garbled bytes", std::string("texto_grande=grande\n\xff\x00", 22), false, false},
      {"an empty file", std::string(), false, false},
      {"unreadable", record("texto_grande", "grande"), true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    stores.data.clear();
    stores.unreadable = r.unreadable ? kStore : "";
    store("/texto.txt", "idioma", "espanol");
    store("/constante.txt", "constante", "8.99E9");
    if (r.bytes) stores.data[kStore] = *r.bytes;
    start();
    EXPECT_EQ(large(), r.large);
    EXPECT_EQ(app_->controller().textoGrande(), r.large);
    // The other preferences are read as ever, whatever this one holds.
    EXPECT_EQ(app_->stage().scene()->name(), "010_menu_inicial");
    EXPECT_EQ(app_->controller().k, 8.99e9);
    run("tap menu_btn");
    EXPECT_NE(offered("texto_grande_btn").find(std::string("\"checked\":") + (r.large ? "true" : "false")),
              std::string::npos)
        << offered("texto_grande_btn");
  }
}

// Tapped on and off in the settings: at once, the panel stays open, the choice is stored
// and the next start reads it; the switch says its name and state in either language.
TEST_F(LargeText, TheSwitchTurnsItOnAndOffAndTheNextStartKeepsIt) {
  start();
  run("goto 0112_menu_fuerza_EN");
  run("tap menu_btn");
  EXPECT_NE(offered("texto_grande_btn_EN").find("\"role\":\"switch\",\"id\":\"texto_grande_btn_EN\",\"name\":\"Large "
                                                "text\",\"checked\":false"),
            std::string::npos)
      << offered("texto_grande_btn_EN");
  run("tap texto_grande_btn_EN");
  EXPECT_TRUE(large());
  EXPECT_EQ(stored(), "grande");
  EXPECT_NE(offered("texto_grande_btn_EN").find("\"checked\":true"), std::string::npos) << "the panel stays open";
  run("tap texto_grande_btn_EN");
  EXPECT_FALSE(large());
  EXPECT_EQ(stored(), "normal");
  run("tap texto_grande_btn_EN");
  run("key back");
  EXPECT_EQ(offered("texto_grande_btn_EN"), "") << "BACK closes the settings, switch and all";
  EXPECT_TRUE(large());
  EXPECT_EQ(app_->stage().scene()->name(), "0112_menu_fuerza_EN");

  start();
  EXPECT_TRUE(large());
  run("key menu");
  run("tap menu_menu_btn_EN");
  EXPECT_EQ(offered("texto_grande_btn_EN"), "") << "the language panel replaces the first one";
  run("tap espanol_btn_EN");
  run("tap menu_btn");
  EXPECT_NE(offered("texto_grande_btn").find("\"name\":\"Texto grande\",\"checked\":true"), std::string::npos)
      << offered("texto_grande_btn");
  EXPECT_TRUE(large()) << "a change of language keeps it";
}

// With the keyboard alone: Tab reaches the switch and Enter or Space turns it over.
TEST_F(LargeText, TheKeyboardReachesTheSwitch) {
  start();
  run("key menu");
  for (int i = 0; i < 12 && dumpJson(*app_).find("\"focus\":{\"name\":\"texto_grande_btn_EN\"") == std::string::npos;
       ++i) {
    run("key tab");
  }
  ASSERT_NE(dumpJson(*app_).find("\"focus\":{\"name\":\"texto_grande_btn_EN\",\"role\":\"switch\""),
            std::string::npos);
  run("key enter");
  EXPECT_TRUE(large());
  run("key space");
  EXPECT_FALSE(large());
}

// A store that takes no writes: the choice holds for the run, the failure is said, the
// other preferences stay as they were and the next start draws texts at their usual size.
TEST_F(LargeText, AFailedWriteKeepsTheChoiceForTheRunAndLosesNothingElse) {
  store("/texto.txt", "idioma", "espanol");
  const std::string before = stores.data["/texto.txt"];
  stores.unwritable = kStore;
  start();
  run("tap menu_btn");
  run("tap texto_grande_btn");
  EXPECT_TRUE(large());
  EXPECT_TRUE(said("the text size could not be stored"));
  EXPECT_EQ(stores.data.count(kStore), 0u);
  EXPECT_EQ(stores.data["/texto.txt"], before);
  start();
  EXPECT_FALSE(large());
  EXPECT_EQ(app_->stage().scene()->name(), "010_menu_inicial");
}

}  // namespace
}  // namespace cargas::frontend
