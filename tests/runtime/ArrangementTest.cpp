// Two arrangements of one screen: a switch moves the live objects and keeps what they
// hold; a screen or piece without a matching portrait twin keeps the stage in landscape.
#include <gtest/gtest.h>

#include "runtime/Button.h"
#include "runtime/SceneLibrary.h"
#include "runtime/Stage.h"
#include "runtime/TextField.h"

namespace cargas::rt {
namespace {

// The layout gives the tests one case of each kind: s1 has a twin with the same objects, s2 has
// none although the cell it uses does, and the twin of bad names field b where the landscape scene
// has a. Piece and Bare repeat the first two cases for overlays. Coordinates differ between twins,
// so a position alone tells which arrangement is applied.
const char* kLayout = R"(
symbol cell
  field ${name} 10 10 100 30 size=15
end
symbol cell portrait
  field ${name} 20 300 400 60 size=24
end
symbol Piece
  button piece_btn 700 0 44 40
    state up
    rect 0 0 44 40
  end
end
symbol Piece portrait
  button piece_btn 400 0 50 50
    state up
    rect 0 0 50 50
  end
end
symbol Bare
  button bare_btn 0 0 10 10
  end
end
scene s1
  text 0 0 800 40 es="Hola" en="Hello" size=16
  use cell name=f
  button go 600 400 100 40
  end
end
scene s1 portrait
  text 0 0 450 60 es="Hola" en="Hello" size=20 wrap
  use cell name=f
  button go 20 800 410 60
  end
end
scene s2
  use cell name=f
end
scene bad
  field a 0 0 10 10
end
scene bad portrait
  field b 0 0 10 10
end
)";

class Arrangements : public ::testing::Test {
 protected:
  void SetUp() override {
    lib.load(kLayout, "test.layout");
    // The mismatched twin of bad raises no error at load; it shows up only through twinMismatch.
    ASSERT_TRUE(lib.errors().empty()) << lib.errors().front();
    stage = std::make_unique<Stage>(lib);
    stage->setFrameScene(1, "s1");
    stage->setFrameScene(2, "s2");
    stage->setFrameScene(3, "bad");
    // Every frame stops the timeline when reached, so the single tick below leaves s1 on the stage
    // for the test.
    for (int f = 1; f <= 3; ++f) stage->setFrameAction(f, [this] { stage->stopTimeline(); });
    stage->playTimeline(1);
    stage->tick();
  }
  // Declared before the stage, so it is destroyed after the stage that was made from it.
  SceneLibrary lib;
  std::unique_ptr<Stage> stage;
};

TEST_F(Arrangements, ASwitchMovesTheLiveObjectsAndKeepsWhatTheyHold) {
  TextField* f = stage->scene()->field("f");
  f->setText("1.5e-6");
  f->textColor = 0xFF0000;
  stage->setFocus(f);
  stage->setArrangement(Arrangement::Portrait);
  ASSERT_EQ(stage->arrangement(), Arrangement::Portrait);
  EXPECT_EQ(stage->width(), kPortraitWidth);
  EXPECT_EQ(stage->height(), kPortraitHeight);
  // The same object, now where the portrait twin of its symbol puts it.
  EXPECT_EQ(stage->scene()->field("f"), f);
  EXPECT_EQ(f->bounds.y, 300);
  EXPECT_EQ(f->fontSize, 24);
  EXPECT_EQ(f->text, "1.5e-6");
  EXPECT_EQ(f->textColor, 0xFF0000u);
  EXPECT_EQ(stage->focus(), f);
  // In portrait go covers x 20 to 430 and y 800 to 860. Its landscape box is 600 to 700 by 400 to
  // 440, so this point finds it only if hit testing uses the new bounds.
  EXPECT_EQ(stage->hitTest(200, 830), stage->scene()->find("go"));
  // The reference is read again after the switch back, so the item must keep its place in memory
  // through both switches.
  const Item& title = stage->scene()->objects.front()->items.front();
  EXPECT_EQ(title.text, "Hola");
  EXPECT_TRUE(title.wrap);
  EXPECT_EQ(title.fontSize, 20);

  stage->setArrangement(Arrangement::Landscape);
  EXPECT_EQ(stage->width(), kStageWidth);
  EXPECT_EQ(f->bounds.y, 10);
  EXPECT_EQ(f->fontSize, 15);
  EXPECT_FALSE(title.wrap);
  EXPECT_EQ(f->text, "1.5e-6");
}

// A note the app writes into a live object is no part of either layout: it stays.
TEST_F(Arrangements, WhatTheAppAddsToALiveObjectStaysThroughASwitch) {
  DisplayObject* go = stage->scene()->find("go");
  Item note;
  note.kind = ItemKind::Text;
  note.text = "note";
  go->items.push_back(note);
  go->addChild(std::make_shared<DisplayObject>(ObjectKind::Group, "added"));
  stage->setArrangement(Arrangement::Portrait);
  ASSERT_EQ(stage->arrangement(), Arrangement::Portrait);
  EXPECT_EQ(stage->scene()->arrangement, Arrangement::Portrait);
  EXPECT_EQ(go->bounds.y, 800);
  // The layout gives go no items or children of its own, so the last ones can only be those added
  // above.
  EXPECT_EQ(go->items.back().text, "note");
  EXPECT_EQ(go->children.back()->name(), "added");
}

TEST_F(Arrangements, ThePortraitWishOutlivesScenesThatLackATwin) {
  int switches = 0;
  stage->arranged = [&] { ++switches; };
  stage->setArrangement(Arrangement::Portrait);
  stage->enterScene("s2");  // no portrait twin: landscape, letterboxed
  EXPECT_EQ(stage->arrangement(), Arrangement::Landscape);
  EXPECT_EQ(stage->wantedArrangement(), Arrangement::Portrait);
  EXPECT_EQ(stage->scene()->field("f")->bounds.y, 10);
  stage->enterScene("bad");  // a twin naming other objects is never applied
  EXPECT_EQ(stage->arrangement(), Arrangement::Landscape);
  EXPECT_NE(lib.twinMismatch("bad", false), "");
  stage->enterScene("s1");  // built landscape, shown portrait at once
  EXPECT_EQ(stage->arrangement(), Arrangement::Portrait);
  EXPECT_EQ(stage->scene()->field("f")->bounds.y, 300);
  // The calls come from the wish itself, from s2 falling back to landscape and from s1 returning
  // to portrait. Entering bad adds none, as the stage is already in landscape.
  EXPECT_EQ(switches, 3);
}

TEST_F(Arrangements, OverlayPiecesFollowAndOneWithoutATwinKeepsTheStageWide) {
  // The symbol holds a single button and the built piece is that button, which the bounds checks
  // and the cast below rely on.
  ObjectPtr piece = lib.buildSymbol("Piece");
  stage->addOverlay(piece);
  stage->setArrangement(Arrangement::Portrait);
  EXPECT_EQ(stage->arrangement(), Arrangement::Portrait);
  EXPECT_EQ(piece->bounds.x, 400);
  // The items of a button's states must follow the twin too, not just its bounds: the up rectangle
  // goes from 44 to 50 wide.
  EXPECT_EQ(static_cast<Button&>(*piece).stateItems(ButtonState::Up).front().box.w, 50);

  ObjectPtr bare = lib.buildSymbol("Bare");
  stage->addOverlay(bare);
  // One overlay without a twin turns the whole stage back, including the piece that has one. The
  // wish for portrait is kept, so removing that overlay restores it without another
  // setArrangement.
  EXPECT_EQ(stage->arrangement(), Arrangement::Landscape);
  EXPECT_EQ(piece->bounds.x, 700);
  stage->removeOverlay(bare.get());
  EXPECT_EQ(stage->arrangement(), Arrangement::Portrait);
  EXPECT_EQ(piece->bounds.x, 400);
}

}  // namespace
}  // namespace cargas::rt
