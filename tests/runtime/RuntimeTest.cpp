// The display runtime on a small layout of its own: clip runs and frame actions, hit
// testing, focus and the soft-keyboard request, keys, the main timeline and the loader.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "runtime/Button.h"
#include "runtime/Clip.h"
#include "runtime/DrawWalk.h"
#include "runtime/SceneLibrary.h"
#include "runtime/Stage.h"
#include "runtime/TextField.h"

namespace cargas::rt {
namespace {

// Drives the runtime without a window: layouts written as text go through SceneLibrary, a Stage
// shows the scenes built from them, and the tests send it ticks, taps, pointer moves and keys. The
// first group shares this layout through a fixture that makes a new library and stage for each
// test. The later tests load small layouts of their own, to check fault reports, number reading,
// symbols, overlay holes, drags, texts, text scale and switches. Wherever a stage is used, the
// layout is loaded first, then frames are tied to scene names, and only then is a scene entered.
const char* kLayout = R"(
timeline run frames=10
  label go 3
  stop 1 6
end
timeline loop frames=4 loop autoplay
end
timeline fade frames=3
  key 1 alpha=0
  key 3 alpha=1
end
symbol Piece
  button piece_btn|piece_btn_EN 10 10 50 50
    state up
    text 0 0 50 50 es="uno" en="one"
  end
end
scene s1 bg=#112233
  rect 0 0 800 480 fill=#ffffff
  text 0 0 100 20 es="Hola" en="Hello"
  clip c 0 0 100 100 timeline=run class=A|B
  end
  clip spinner 0 0 10 10 timeline=loop passive
  end
  field f 200 0 100 30
  button cover 0 0 50 50
    hole 0 0 10 10
  end
  clip ghost 300 300 50 50 timeline=fade
  end
end
scene s2
end
)";

// Gives each test a loaded library and a stage whose main timeline has three frames: s1 in
// Spanish, s1 in English and s2. Tests enter the scene they need themselves.
class Runtime : public ::testing::Test {
 protected:
  void SetUp() override {
    lib.load(kLayout, "test.layout");
    // A fatal failure here keeps the test body from running. The message is evaluated only on
    // failure, so front() is not called on an empty list.
    ASSERT_TRUE(lib.errors().empty()) << lib.errors().front();
    stage = std::make_unique<Stage>(lib);
    stage->setFrameScene(1, "s1");
    // The layout defines only s1; the _EN ending asks for the same scene in its English form.
    stage->setFrameScene(2, "s1_EN");
    stage->setFrameScene(3, "s2");
    // Like the app's entry actions, each scene stops the main timeline on itself.
    for (int f = 1; f <= 3; ++f) stage->setFrameAction(f, [this] { stage->stopTimeline(); });
  }
  // Declared before the stage, so it is destroyed after the stage that was built on it.
  SceneLibrary lib;
  std::unique_ptr<Stage> stage;
};

// The clip jumps to label go on frame 3 and plays up to the stop on frame 6. The looping spinner
// in the same scene never comes to rest, which is why busy() and animating() must give different
// answers at the end.
TEST_F(Runtime, AClipRunsFromALabelToItsNextStopAndRunsFrameActions) {
  stage->enterScene("s1");
  Clip* c = stage->scene()->clip("c");
  std::vector<int> reached;
  c->addFrameScript(5, [&](Clip& clip) { reached.push_back(clip.currentFrame()); });
  c->gotoAndPlay("go");
  EXPECT_EQ(c->currentFrame(), 3);
  // Three ticks reach frame 6. The other seven must leave the clip there and must not run the
  // script of frame 5 again.
  for (int i = 0; i < 10; ++i) stage->tick();
  EXPECT_EQ(c->currentFrame(), 6);
  EXPECT_FALSE(c->isPlaying());
  EXPECT_EQ(reached, std::vector<int>{5});
  EXPECT_FALSE(stage->busy()) << "only the looping clip plays";
  EXPECT_TRUE(stage->animating());
}

// The clip is declared with class=A|B, the Spanish and the English class. The actions are set
// before any scene exists, so they have to reach clips built later; in s1_EN that is the action of
// B alone. Arriving on frame 4 by gotoAndPlay runs it at once, without a tick.
TEST_F(Runtime, ClassFrameActionsReachEveryClipOfTheClassInItsLanguage) {
  int a = 0, b = 0;
  stage->setClassFrameAction("A", 4, [&](Clip&) { ++a; });
  stage->setClassFrameAction("B", 4, [&](Clip&) { ++b; });
  stage->enterScene("s1_EN");
  stage->scene()->clip("c")->gotoAndPlay(4);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

// One tick takes the clip from frame 3 to 4, and the action there replaces the scene while that
// tick is still running. Ticking has to survive the change of scene under it.
TEST_F(Runtime, AFrameActionMayReplaceTheSceneThatOwnsTheClip) {
  stage->enterScene("s1");
  stage->scene()->clip("c")->addFrameScript(4, [&](Clip&) { stage->enterScene("s2"); });
  stage->scene()->clip("c")->gotoAndPlay(3);
  stage->tick();
  EXPECT_EQ(stage->scene()->name(), "s2");
}

TEST_F(Runtime, TheTopmostShownControlTakesTheTap) {
  stage->enterScene("s1");
  Scene* s = stage->scene();
  int cover = 0, clip = 0;
  s->find("cover")->click.add("h", [&](DisplayObject&) { ++cover; });
  s->find("c")->click.add("h", [&](DisplayObject&) { ++clip; });
  stage->tap(30, 30);  // the cover lies above the clip
  stage->tap(5, 5);    // its hole lets the tap through; the passive spinner too
  // This point is outside the 50 by 50 cover but inside the 100 by 100 clip, so together with the
  // tap through the hole the clip counts two clicks.
  stage->tap(70, 70);
  EXPECT_EQ(cover, 1);
  EXPECT_EQ(clip, 2);
  EXPECT_EQ(stage->hitTest(310, 310), nullptr) << "a clip at alpha 0 is not there";
  // The fade timeline has alpha 0 on frame 1 and alpha 1 on frame 3, so this jump alone makes the
  // ghost hittable.
  s->clip("ghost")->gotoAndStop(3);
  EXPECT_EQ(stage->hitTest(310, 310), s->find("ghost"));
}

TEST_F(Runtime, APressShowsTheButtonsDownStateUntilTheRelease) {
  stage->enterScene("s1");
  auto* cover = static_cast<Button*>(stage->scene()->find("cover"));
  stage->pointerDown(30, 30);
  EXPECT_EQ(cover->state, ButtonState::Down);
  stage->tap(30, 30);
  EXPECT_EQ(cover->state, ButtonState::Up);
  stage->pointerDown(30, 30);
  // The cover pointer is not read from here on, because the scene it points into is replaced. The
  // tap that follows checks that the stage does not reach for the old button either.
  stage->enterScene("s2");
  stage->tap(30, 30);  // the pressed button went with its scene
}

// The pointer rules written above Stage::tap, one row per path of the pointer. "cover" is
// a button at (0,0)-(50,50), "f" an input field at (200,0)-(300,30).
TEST_F(Runtime, ThePointerRulesAsOneTable) {
  enum Act { Down, Move, Up, Enter };
  struct Step {
    Act act;
    float x, y;
  };
  struct Row {
    const char* what;
    std::vector<Step> steps;
    ButtonState cover;  // the cover's look at the end
    int clicks;         // on the cover
    bool fieldFocused;
    bool hand;
  };
  // Up stands for Stage::tap, which serves both as the release of a press and as a whole finger
  // tap. After the scene change in the last row the release counts as such a tap, so the new cover
  // gets one click. The hand is expected only after a move onto the cover, not after a press or a
  // tap there.
  const std::vector<Row> rows = {
      {"a press shows the down look", {{Down, 30, 30}}, ButtonState::Down, 0, false, false},
      {"the release clicks and restores the look", {{Down, 30, 30}, {Up, 30, 30}}, ButtonState::Up, 1, false, false},
      {"a finger tap without a press clicks", {{Up, 30, 30}}, ButtonState::Up, 1, false, false},
      {"hovering shows the over look", {{Move, 30, 30}}, ButtonState::Over, 0, false, true},
      {"moving off a pressed button shows it up", {{Down, 30, 30}, {Move, 100, 100}}, ButtonState::Up, 0, false, false},
      {"a release elsewhere clicks what is there", {{Down, 30, 30}, {Up, 250, 15}}, ButtonState::Up, 0, true, false},
      {"a tap on nothing takes the focus away", {{Up, 250, 15}, {Up, 700, 400}}, ButtonState::Up, 0, false, false},
      {"a scene change forgets the press",
       {{Down, 30, 30}, {Enter, 0, 0}, {Up, 30, 30}},
       ButtonState::Up,
       1,
       false,
       false},
  };
  // Answering false lets a tapped field keep the focus, which the fieldFocused column relies on.
  // An answer of true would leave nothing focused.
  stage->softKeyboardRequest = [] { return false; };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    stage->enterScene("s1");
    // Parks the pointer on an empty spot, so that no hover or hand cursor carries over from the
    // row before.
    stage->pointerMove(700, 400);
    int clicks = 0;
    stage->scene()->find("cover")->handCursor = true;
    // Entering a scene builds its objects anew, so the hand flag and the handler must be set again
    // for each row.
    stage->scene()->find("cover")->click.add("h", [&](DisplayObject&) { ++clicks; });
    for (const Step& s : row.steps) {
      if (s.act == Down) stage->pointerDown(s.x, s.y);
      if (s.act == Move) stage->pointerMove(s.x, s.y);
      if (s.act == Up) stage->tap(s.x, s.y);
      if (s.act == Enter) {
        stage->enterScene("s1");
        // The rebuilt cover has no handler yet; without this the click after the scene change
        // would go uncounted.
        stage->scene()->find("cover")->click.add("h", [&](DisplayObject&) { ++clicks; });
      }
    }
    EXPECT_EQ(static_cast<Button*>(stage->scene()->find("cover"))->state, row.cover);
    EXPECT_EQ(clicks, row.clicks);
    EXPECT_EQ(stage->focus() == stage->scene()->field("f"), row.fieldFocused);
    EXPECT_EQ(stage->handCursorShown(), row.hand);
  }
}

// From frame 3 to the stop on 6 takes three ticks, and settle() returns that number. The looping
// spinner must not count as movement, or the second call could not return 0. With a limit of 2 the
// clip is left on frame 5, still playing.
TEST_F(Runtime, SettlingTicksUntilNothingMovesOrTheLimit) {
  stage->enterScene("s1");
  stage->scene()->clip("c")->gotoAndPlay("go");  // frames 3 to 6
  EXPECT_EQ(stage->settle(), 3);
  EXPECT_EQ(stage->settle(), 0) << "at rest";
  stage->scene()->clip("c")->gotoAndPlay("go");
  EXPECT_EQ(stage->settle(2), 2);
  EXPECT_TRUE(stage->busy());
}

// Both pieces cover the same square at (10,10), so the hit at (20,20) tells which one is on top.
// Adding a piece that is already there must move it and not list it twice, so the size stays 2.
TEST_F(Runtime, OverlayLiesAboveTheSceneAndReAddingMovesToTheTop) {
  stage->enterScene("s1");
  ObjectPtr a = lib.buildSymbol("Piece");
  ObjectPtr b = lib.buildSymbol("Piece_EN");
  EXPECT_EQ(a->name(), "piece_btn");
  EXPECT_EQ(b->name(), "piece_btn_EN");
  EXPECT_EQ(static_cast<Button*>(b.get())->stateItems(ButtonState::Up)[0].text, "one");
  stage->addOverlay(a);
  stage->addOverlay(b);
  EXPECT_EQ(stage->hitTest(20, 20), b.get());
  stage->addOverlay(a);
  EXPECT_EQ(stage->hitTest(20, 20), a.get());
  ASSERT_EQ(stage->overlay().size(), 2u);
  stage->enterScene("s2");
  EXPECT_EQ(stage->overlay().size(), 2u) << "scene changes leave the overlay alone";
}

TEST_F(Runtime, AFieldTapRaisesFocusInThenTheSoftKeyboardRequest) {
  stage->enterScene("s1");
  std::vector<std::string> order;
  TextField* f = stage->scene()->field("f");
  f->focusIn.add("h", [&](TextField&) { order.push_back("focus"); });
  // A second handler under the same name is not added, so "twice" must not show up in the order.
  f->focusIn.add("h", [&](TextField&) { order.push_back("twice"); });
  // Returning true leaves the field without focus after the tap. That is why the second tap raises
  // focusIn again and the pair appears twice.
  stage->softKeyboardRequest = [&] {
    order.push_back("keyboard");
    return true;
  };
  stage->tap(210, 10);
  EXPECT_EQ(stage->focus(), nullptr);
  stage->tap(210, 10);
  EXPECT_EQ(order, (std::vector<std::string>{"focus", "keyboard", "focus", "keyboard"}));
}

TEST_F(Runtime, KeysReachTheOneHandlerSynchronously) {
  std::vector<std::uint32_t> got;
  stage->keyDown = [&](KeyEvent& e) {
    got.push_back(e.charCode);
    if (e.keyCode == kKeyBack) e.preventDefault();
  };
  KeyEvent e{49, 49};
  stage->dispatchKey(e);
  // The character code comes first and the key code second, so the back key is recorded as 0. The
  // event is passed by reference, which lets the caller read defaultPrevented afterwards.
  KeyEvent back{0, kKeyBack};
  stage->dispatchKey(back);
  EXPECT_EQ(got, (std::vector<std::uint32_t>{49, 0}));
  EXPECT_TRUE(back.defaultPrevented);
}

TEST_F(Runtime, TheMainTimelinePlaysFramesAndEnteringRebuildsTheScene) {
  int entries = 0;
  // Takes the place of the stopping action from SetUp, so the timeline runs on from frame 1. Frame
  // 2 still has its own and stops there.
  stage->setFrameAction(1, [&] { ++entries; });
  stage->playTimeline(1);
  Scene* first = stage->scene();
  stage->scene()->field("f")->setText("typed");
  stage->tick();
  EXPECT_EQ(stage->timelineFrame(), 2);
  EXPECT_EQ(stage->scene()->name(), "s1_EN");
  stage->enterScene("s1");
  // One entry came from playTimeline(1) and one from enterScene("s1"), so entering by name runs
  // the frame's action too.
  EXPECT_EQ(entries, 2);
  EXPECT_EQ(stage->scene()->field("f")->text, "") << "fresh on every entry";
  (void)first;
  stage->showSceneStopped("s2");
  EXPECT_FALSE(stage->timelinePlaying());
  EXPECT_EQ(entries, 2);
}

TEST(Layout, AuthoringFaultsAreReportedWithTheirPlace) {
  SceneLibrary lib;
  lib.load("scene x\n  clip c 0 0 1 1 timeline=nope\n  end\n  text 0 0 1 1 es=\"solo\"\n  use missing\n", "bad.layout");
  // The missing English text is looked for in an English build, hence the _EN ending.
  lib.buildScene("x_EN");
  const auto& e = lib.errors();
  ASSERT_GE(e.size(), 4u);
  // Only this fault has a fixed place in the list; the others are searched for in every entry, so
  // their order is free.
  EXPECT_NE(e[0].find("bad.layout:1: block has no 'end'"), std::string::npos) << e[0];
  bool timeline = false, english = false, symbol = false;
  for (const auto& line : e) {
    timeline |= line.find("bad.layout:2: unknown timeline 'nope'") != std::string::npos;
    english |= line.find("bad.layout:4: text lacks its English form") != std::string::npos;
    symbol |= line.find("bad.layout:5: unknown symbol 'missing'") != std::string::npos;
  }
  EXPECT_TRUE(timeline && english && symbol);
}

TEST(Layout, NumbersReadExactlyAsStrtofReadsThem) {
  // The same float to the bit and the same end, for the plain decimals read without
  // strtof and for whatever is handed on to it.
  auto same = [](const std::string& text) {
    SCOPED_TRACE("'" + text + "'");
    char *ours = nullptr, *theirs = nullptr;
    const float a = readNumber(text.c_str(), &ours), b = std::strtof(text.c_str(), &theirs);
    EXPECT_EQ(ours - text.c_str(), theirs - text.c_str());
    // A NaN equals nothing and its bits may differ, so being a NaN is enough. Other results are
    // compared by their bits, which also tells -0 from 0.
    if (std::isnan(b)) EXPECT_TRUE(std::isnan(a));
    else EXPECT_EQ(std::bit_cast<uint32_t>(a), std::bit_cast<uint32_t>(b));
  };
  // In "2.5e" and "1e+" no exponent digits follow, so reading must end before the e. 16777217 is
  // 2^24 + 1, the first whole number a float cannot hold, so it tests the rounding.
  for (const char* text :
       {"0",       "-0",       "+0",         "12.5",     "-3",  "+7",       "5.",       ".5",        "-.5",
        ".",       "-",        "+",          "",         " 5",  "1,2",      "1.2.3",    "0.1",       "0.3333333",
        "9999999", "99999999", "0.00000001", "00000001", "1e3", "1E-3",     "2.5e",     "1e+",       "0x1A",
        "0X1p3",   "inf",      "-nan",       "12px",     "3 4", "1234567.", "16777217", "0.9999999", "1,5;2.25"}) {
    same(text);
  }
  // Every decimal of up to seven digits at each place of the point, and a span of ones
  // that run past it.
  for (int d = 0; d <= 7; ++d) {
    // Steps of 997 give 10031 values for each place of the point, and the last digit runs through
    // all ten.
    for (int k = 0; k < 10000000; k += 997) {
      std::string digits = std::to_string(k);
      // Pads with zeros so that a digit stands before the point: 997 with d = 5 becomes 000997 and
      // then 0.00997.
      if (int(digits.size()) <= d) digits = std::string(d + 1 - digits.size(), '0') + digits;
      // insert() changes digits itself, so the negative form below has the point too.
      same(digits.insert(digits.size() - d, "."));
      same("-" + digits);
    }
  }
  // These cross 2^24 = 16777216, where the step between neighbouring floats grows from 1 to 2.
  // Below it each .5 lies exactly halfway between two floats, the hardest case for rounding.
  for (int k = 16777000; k < 16778000; ++k) same(std::to_string(k) + ".5");
}

// Each use fills ${n} into the field's name and adds its offset to the symbol's own place: the
// second gives cajax2 at x = 100 + 10 and y = 230 + 0.
TEST(Layout, SymbolsTakeParametersAndOffsets) {
  SceneLibrary lib;
  lib.load(
      "symbol Row\n  field caja${n} 10 0 50 20\nend\n"
      "scene s\n  use Row 100 200 n=x1\n  use Row 100 230 n=x2\nend\n",
      "row.layout");
  auto s = lib.buildScene("s");
  ASSERT_TRUE(lib.errors().empty());
  ASSERT_NE(s->field("cajax2"), nullptr);
  EXPECT_EQ(s->field("cajax2")->bounds.x, 110);
  EXPECT_EQ(s->field("cajax2")->bounds.y, 230);
}

TEST(Layout, AParameterTheUseDoesNotGiveIsReported) {
  SceneLibrary lib;
  lib.load("symbol Row\n  field caja${n} 10 0 50 ${h}\nend\nscene s\n  use Row 0 0 n=x1\nend\n", "row.layout");
  lib.buildScene("s");
  ASSERT_EQ(lib.errors().size(), 1u);
  EXPECT_NE(lib.errors()[0].find("row.layout:5: symbol 'Row' needs h="), std::string::npos) << lib.errors()[0];
}

// Expanding Loop would go on forever, so the build must cut it off, report it and still return a
// scene.
TEST(Layout, ASymbolThatUsesItselfStops) {
  SceneLibrary lib;
  lib.load("symbol Loop\n  use Loop\nend\nscene s\n  use Loop\nend\n", "loop.layout");
  auto s = lib.buildScene("s");
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(lib.errors().empty());
}

}  // namespace
}  // namespace cargas::rt

namespace cargas::rt {
namespace {

// A hole marked overlay passes a tap only to overlay pieces below. If none is there, the piece
// with the hole takes the tap itself and the scene gets nothing. A hole without the mark lets the
// tap through to the scene.
TEST(OverlayHoles, PassTapsOnlyToOverlayPiecesBelow) {
  SceneLibrary lib;
  lib.load(
      "symbol Panel\n  button panel 100 100 50 50\n  end\nend\n"
      "symbol Fondo\n  button fondo 0 0 800 480\n    hole 100 100 50 50 overlay\n    hole 300 100 50 50 overlay\n"
      "    hole 500 100 50 50\n  end\nend\n"
      "scene s\n  button under 0 0 800 480\n  end\nend\n",
      "holes.layout");
  ASSERT_TRUE(lib.errors().empty());
  Stage stage(lib);
  stage.setFrameScene(1, "s");
  stage.enterScene("s");
  auto panel = lib.buildSymbol("Panel");
  auto fondo = lib.buildSymbol("Fondo");
  stage.addOverlay(panel);
  // Added last, so it lies above the panel; in the other order its holes would not be tested.
  stage.addOverlay(fondo);
  EXPECT_EQ(stage.hitTest(120, 120), panel.get()) << "the panel beneath shows through its window";
  EXPECT_EQ(stage.hitTest(320, 120), fondo.get()) << "an empty window still swallows";
  EXPECT_EQ(stage.hitTest(520, 120), stage.scene()->find("under")) << "a plain hole reaches the scene";
  EXPECT_EQ(stage.hitTest(10, 400), fondo.get());
}

TEST(Drag, MovesOfAPressReachTheObjectAndATravelledPressGivesNoClick) {
  SceneLibrary lib;
  lib.load("scene s\n  button pad 100 100 200 100\n  end\n  button other 400 100 50 50\n  end\nend\n", "drag.layout");
  ASSERT_TRUE(lib.errors().empty());
  Stage stage(lib);
  stage.setFrameScene(1, "s");
  stage.enterScene("s");
  DisplayObject* pad = stage.scene()->find("pad");
  float sumX = 0, sumY = 0;
  int clicks = 0, moves = 0;
  // dx and dy are the steps since the last pointer position, so their sums give the whole way.
  pad->drag.add("turn", [&](DisplayObject&, float dx, float dy) {
    sumX += dx;
    sumY += dy;
    ++moves;
  });
  pad->click.add("count", [&](DisplayObject&) { ++clicks; });
  struct Row {
    const char* label;
    std::vector<std::pair<float, float>> path;  // press, moves, release
    float dx, dy;
    int clicks;
  };
  // The release counts as a last step: the first row sums 20 + 280 + 10 = 310 and -10 - 20 + 5 =
  // -25. The object pressed keeps receiving the drag when the pointer has left it, and in the last
  // row the pad gets nothing because the press began on the other button.
  const Row rows[] = {
      {"a drag, leaving the pad on the way", {{150, 150}, {170, 140}, {450, 120}, {460, 125}}, 310, -25, 0},
      {"a still press is a tap", {{150, 150}, {150, 150}}, 0, 0, 1},
      {"a jitter under the slop is a tap", {{150, 150}, {151, 151}, {152, 150}}, 2, 0, 1},
      {"a press elsewhere drags nothing", {{420, 120}, {200, 150}, {430, 120}}, 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    sumX = sumY = 0;
    clicks = 0;
    stage.pointerDown(row.path.front().first, row.path.front().second);
    // Skips the first and the last point, which are the press and the release; a path of two
    // points has no moves.
    for (size_t i = 1; i + 1 < row.path.size(); ++i) stage.pointerMove(row.path[i].first, row.path[i].second);
    stage.tap(row.path.back().first, row.path.back().second);
    EXPECT_FLOAT_EQ(sumX, row.dx);
    EXPECT_FLOAT_EQ(sumY, row.dy);
    EXPECT_EQ(clicks, row.clicks);
    EXPECT_FALSE(stage.dragging());
  }
  // Moves with no press, and after a scene change, go nowhere.
  moves = 0;
  stage.pointerMove(200, 200);
  stage.pointerDown(150, 150);
  stage.enterScene("s");
  // The press belonged to the old scene, so this move must not drag the new pad, though the press
  // was never released.
  stage.pointerMove(250, 150);
  EXPECT_EQ(moves, 0);
}

// A string with one language missing is reported and not stored, and a second definition is
// reported while the first stays in force. An unknown name comes back in square brackets and adds
// no error, so the list holds just two.
TEST(LayoutTexts, StringsCarryBothLanguagesAndFaultsAreReported) {
  SceneLibrary lib;
  lib.load(
      "string note.same es=\"{a} y {b} coinciden\" en=\"{a} and {b} coincide\"\n"
      "string half es=\"solo\"\n"
      "string note.same es=\"otra\" en=\"other\"\n",
      "texts.layout");
  EXPECT_EQ(lib.text("note.same", Language::Spanish), "{a} y {b} coinciden");
  EXPECT_EQ(lib.text("note.same", Language::English), "{a} and {b} coincide");
  EXPECT_EQ(lib.text("nowhere", Language::English), "[nowhere]");
  EXPECT_FALSE(lib.hasText("half"));
  ASSERT_EQ(lib.errors().size(), 2u);
  EXPECT_NE(lib.errors()[0].find("texts.layout:2: string 'half' needs both"), std::string::npos) << lib.errors()[0];
  EXPECT_NE(lib.errors()[1].find("texts.layout:3: string 'note.same' is defined twice"), std::string::npos);
}

// Only names found in the map are replaced: the 12 in F_{12} is not one, so its braces stay for
// the markup parser. An unclosed brace is copied as it is, and so are the braces inside an
// inserted value.
TEST(LayoutTexts, TemplatesFillKnownNamesAndLeaveMarkupAlone) {
  const std::map<std::string, std::string> values{{"a", "q_{1}"}, {"b", "q_{2}"}};
  const struct {
    const char* pattern;
    const char* expected;
  } cases[] = {
      {"{a} and {b}", "q_{1} and q_{2}"},
      {"F_{12} on {b}", "F_{12} on q_{2}"},  // markup braces are not names
      {"{unknown} {", "{unknown} {"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(fillTemplate(c.pattern, values), c.expected) << c.pattern;
}

// The text scale reaches every renderer through the draw walk: each text item and field
// of the scene and the overlay is handed the stage's scale, and only sizes a renderer can
// draw are taken.
TEST(TextScale, EveryTextOfTheStageIsHandedTheScaleAndOddScalesAreRefused) {
  SceneLibrary lib;
  lib.load(
      "symbol Piece\n  button piece 0 0 50 50\n    text 0 0 50 50 \"p\" size=10\n  end\nend\n"
      "scene s\n  text 0 0 100 20 \"t\" size=20\n  field f 0 30 100 30 size=16\n  group g 0 60 10 10\n"
      "    text 0 0 10 10 \"g\" size=12\n  end\nend\n",
      "scale.layout");
  ASSERT_TRUE(lib.errors().empty()) << lib.errors().front();
  Stage stage(lib);
  stage.setFrameScene(1, "s");
  stage.enterScene("s");
  stage.addOverlay(lib.buildSymbol("Piece"));
  // Records sizes in the order of the walk, so one comparison checks the scale, the order and that
  // no text is left out: the scene's text, its field, the text in the group, then the overlay.
  struct Sizes : DrawVisitor {
    std::vector<float> drawn;  // font size times the scale handed over, in drawing order
    void item(const Item& item, const DrawPlace& at) override {
      if (item.kind == ItemKind::Text) drawn.push_back(item.fontSize * at.textScale);
    }
    void field(const TextField& field, const DrawPlace& at) override { drawn.push_back(field.fontSize * at.textScale); }
  };
  struct Row {
    float asked, taken;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A refused scale sets 1 and does not keep the one before: those rows start from kLargeText and
  // must end at 1.
  const Row rows[] = {
      {Stage::kLargeText, Stage::kLargeText}, {1, 1}, {2, 2}, {0, 1}, {-1.25f, 1}, {nan, 1}, {1e9f, 1}, {0.25f, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.asked);
    // Starts from a scale other than the one expected, so that each row makes a real change. The
    // takeDirty() after it drops the mark this leaves, so the later check sees only the change
    // under test.
    stage.setTextScale(Stage::kLargeText == r.taken ? 1 : Stage::kLargeText);
    stage.takeDirty();
    stage.setTextScale(r.asked);
    EXPECT_EQ(stage.textScale(), r.taken);
    EXPECT_TRUE(stage.takeDirty()) << "a change redraws";
    Sizes sizes;
    walkStage(stage, sizes);
    EXPECT_EQ(sizes.drawn, (std::vector<float>{20 * r.taken, 16 * r.taken, 12 * r.taken, 10 * r.taken}));
  }
}

// A switch draws its off look (frames=1) or its on look (frames=2) from one piece; other
// buttons draw every item as before.
TEST(Switch, ShowsTheLookOfItsState) {
  SceneLibrary lib;
  lib.load(
      "symbol S\n  button s 0 0 50 50 role=switch\n    rect 0 0 50 50\n    text 0 0 50 50 \"off\" frames=1\n"
      "    state up\n    text 0 0 50 50 \"on\" frames=2\n    text 0 0 50 50 \"both\"\n  end\nend\n",
      "switch.layout");
  ASSERT_TRUE(lib.errors().empty()) << lib.errors().front();
  ObjectPtr s = lib.buildSymbol("S");
  ASSERT_EQ(s->accessRole, AccessRole::Switch);
  // Other items are written as [], so the string shows the number and order of the items as well
  // as the texts.
  auto texts = [&] {
    std::string out;
    for (const Item* item : s->currentItems()) out += item->kind == ItemKind::Text ? item->text + " " : "[] ";
    return out;
  };
  EXPECT_EQ(texts(), "[] off both ");
  s->checked = true;
  EXPECT_EQ(texts(), "[] on both ");
}

}  // namespace
}  // namespace cargas::rt
