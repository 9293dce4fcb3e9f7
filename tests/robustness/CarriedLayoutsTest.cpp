// The layouts a program carries within (the web module) are the files' texts byte for byte,
// and read as the files would be.
#include <gtest/gtest.h>

#include "frontend/App.h"

namespace cargas::robustness {
namespace {

// Compares the layouts built into the program with those in the folder CARGAS_CARRIED_FROM, first
// as raw text, size and digest, then as two scene libraries. The libraries must agree on layout
// names, texts in both languages and each layout's outline.
TEST(CarriedLayouts, AreTheFilesByteForByteAndBuildAsTheyDo) {
  const frontend::KnownLayouts& carried = frontend::kShippedLayouts;
  const auto files = frontend::layoutFiles(CARGAS_CARRIED_FROM);
  // Stops here on a different count, because the loop uses one index for both lists; that also
  // makes their order matter.
  ASSERT_EQ(carried.count, files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    std::string text, why;
    ASSERT_TRUE(frontend::readLayoutFile(files[i], text, why)) << why;
    ASSERT_NE(carried.files[i].text, nullptr);
    // Built with the stored size, so a zero byte would not cut the text short.
    EXPECT_EQ(std::string(carried.files[i].text, carried.files[i].size), text) << carried.files[i].name;
    EXPECT_EQ(carried.files[i].digest, frontend::layoutDigest(text)) << carried.files[i].name;
  }
  rt::SceneLibrary fromFiles, within;
  frontend::loadAssets(CARGAS_CARRIED_FROM, fromFiles);
  frontend::loadCarried(carried, within);
  EXPECT_EQ(within.vouched(), carried.wholeSetChecked);
  EXPECT_EQ(within.layoutNames(), fromFiles.layoutNames());
  EXPECT_EQ(within.textKeys(), fromFiles.textKeys());
  for (const auto& key : fromFiles.textKeys()) {
    for (auto lang : {rt::Language::Spanish, rt::Language::English}) {
      EXPECT_EQ(within.text(key, lang), fromFiles.text(key, lang)) << key;
    }
  }
  for (const auto& name : fromFiles.layoutNames()) {
    EXPECT_EQ(within.outline(name), fromFiles.outline(name)) << name;
  }
}

}  // namespace
}  // namespace cargas::robustness
