// The text markup: which characters end up in which style.
#include <gtest/gtest.h>

#include "runtime/TextMarkup.h"

namespace cargas::rt {
namespace {

// Checks parseMarkup and plainText against fixed inputs. Each row of one table pairs a marked-up
// string with the runs it must split into, built by helpers that fill in what a style leaves
// alone. The first test compares those runs field by field; the second checks the text that
// remains once the markers are gone.
constexpr float kSub = kSubRise;
constexpr float kSup = kSuperRise;
constexpr float kS = kScriptSize;

// The fields go in the order text, size, rise, bold, vector group, line breaks; group 0 is text
// outside a vector.
TextRun plain(const char* t, int breaks = 0) { return TextRun{t, 1, 0, false, 0, breaks}; }
TextRun sub(const char* t) { return TextRun{t, kS, kSub, false, 0, 0}; }
TextRun sup(const char* t) { return TextRun{t, kS, kSup, false, 0, 0}; }
TextRun bold(const char* t) { return TextRun{t, 1, 0, true, 0, 0}; }
TextRun vec(const char* t, int group) { return TextRun{t, 1, 0, false, group, 0}; }

struct Row {
  const char* label;
  const char* text;
  std::vector<TextRun> runs;
};

// Styles nest: the i of e^{x_{i}} has size kS * kS, and its own rise is scaled by the script
// around it, giving kSup + kSub * kS. Line breaks are counted on the run after them, so two in a
// row before c give c a count of 2.
const Row kRows[] = {
    {"plain", "F = k·q", {plain("F = k·q")}},
    {"empty", "", {}},
    {"subscript", "q_{1}", {plain("q"), sub("1")}},
    {"superscript", "r^{2}", {plain("r"), sup("2")}},
    {"bold", "*{q}_{1}", {bold("q"), sub("1")}},
    {"vector then its subscript", "~{F}_{12}", {vec("F", 1), sub("12")}},
    {"two vectors get their own arrows",
     "~{r}_{2} − ~{r}_{1}",
     {vec("r", 1), sub("2"), plain(" − "), vec("r", 2), sub("1")}},
    {"subscript inside a vector", "~{E_{1}}", {vec("E", 1), TextRun{"1", kS, kSub, false, 1, 0}}},
    {"subscript inside bold", "*{E_{x}}", {bold("E"), TextRun{"x", kS, kSub, true, 0, 0}}},
    {"script of a script", "e^{x_{i}}", {plain("e"), sup("x"), TextRun{"i", kS* kS, kSup + kSub* kS, false, 0, 0}}},
    {"literal braces", "{a}", {plain("{a}")}},
    {"closing brace alone", "a}b", {plain("a}b")}},
    {"markers without a brace", "a_b^c~d*e", {plain("a_b^c~d*e")}},
    {"literal brace inside markup", "x_{{1}}", {plain("x"), sub("{1}")}},
    {"unclosed group styles to the end", "x_{12", {plain("x"), sub("12")}},
    {"UTF-8 passes through", "ε_{0} µC ∞ ⌫", {plain("ε"), sub("0"), plain(" µC ∞ ⌫")}},
    {"line breaks", "a\nb\n\nc", {plain("a"), plain("b", 1), plain("c", 2)}},
    {"line break before a script", "x\n_{2}", {plain("x"), TextRun{"2", kS, kSub, false, 0, 1}}},
};

TEST(Markup, RunsAndTheirStyles) {
  for (const Row& row : kRows) {
    const std::vector<TextRun> got = parseMarkup(row.text);
    // The loop below indexes both lists by the length of got, so a difference must end the test
    // here.
    ASSERT_EQ(got.size(), row.runs.size()) << row.label;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].text, row.runs[i].text) << row.label << " run " << i;
      EXPECT_FLOAT_EQ(got[i].size, row.runs[i].size) << row.label << " run " << i;
      EXPECT_FLOAT_EQ(got[i].rise, row.runs[i].rise) << row.label << " run " << i;
      EXPECT_EQ(got[i].bold, row.runs[i].bold) << row.label << " run " << i;
      EXPECT_EQ(got[i].vector, row.runs[i].vector) << row.label << " run " << i;
      EXPECT_EQ(got[i].lineBreaks, row.runs[i].lineBreaks) << row.label << " run " << i;
    }
  }
}

TEST(Markup, PlainTextDropsTheMarkers) {
  EXPECT_EQ(plainText("~{F}_{12} = k·q_{1}·q_{2}/r^{2}"), "F12 = k·q1·q2/r2");
  // Braces that no marker opens are ordinary text and must survive.
  EXPECT_EQ(plainText("{a} b}"), "{a} b}");
  EXPECT_EQ(plainText("a\n*{b}"), "a\nb");
}

}  // namespace
}  // namespace cargas::rt
