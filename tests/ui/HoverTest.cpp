// Hovering and the software cursor: which button the pointer hovers, how it grows and snaps back, what the
// listeners hear, and where the cursor is drawn.
#include <cmath>
#include <functional>

#include "UiTestSupport.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Sprite.h"
#include "ui/AdvButton.h"

namespace {

using engine::Vec2;

// Each test works with a probe scene placed under the test scene. The probe and any popup write
// what they hear into the same log, so one string shows both the calls and their order across
// listeners. Reading the log empties it, which is why tests call takeLog() to drop the entries of
// their preparation.
class HoverTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        probe_ = ui_test::ProbeScene::create(&log_);
        scene_->addChild(probe_);
    }

    static AdvButton* addHoverButton(engine::Node* parent, const std::string& name, const Vec2& position) {
        AdvButton* button =
            AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_disabled");
        button->setName(name);
        button->setPosition(position);
        parent->addChild(button);
        return button;
    }
    static void pointAt(const Vec2& point) { engine::testing::Harness::input().mouseMove(point); }
    // The hovered target is held by its hover interface, so a cast across to Node is needed to
    // reach the name. A null target gives a null cast, which reads as "none".
    static std::string hoveredName() {
        auto* node = dynamic_cast<engine::Node*>(MouseHoverEventTarget::getHoveredTarget());
        return node ? node->getName() : "none";
    }
    // "<hovered button> | <what the listeners heard>".
    std::string outcome() { return hoveredName() + " | " + takeLog(); }
    // Any frame other than the hand counts as the arrow. The null check comes first because the
    // probe has no cursor sprite until a hover call makes one.
    std::string cursorShape() const {
        engine::Sprite* cursor = probe_->getCursorSprite();
        if (!cursor) return "no cursor";
        return cursor->getSpriteFrame()->getName() == BaseScene::HAND_FRAME ? "hand" : "arrow";
    }

    ui_test::ProbeScene* probe_ = nullptr;
};

TEST_F(HoverTest, PointerMovesPickTheHoveredButtonAndTellTheListeners) {
    // Buttons are placed at the first two points; the last two stay free of buttons in every case.
    const Vec2 here(300, 300), there(900, 300), empty(600, 650), elsewhere(100, 700);
    // A case builds its buttons under the holder it is given, moves the pointer and returns a
    // trace, which must equal the expected text exactly.
    struct Case {
        const char* name;
        std::function<std::string(engine::Node* holder)> play;
        std::string expected;
    };
    const Case cases[] = {
        {"no targets: only moves",
         [&](engine::Node*) {
             pointAt(here);
             pointAt(there);
             return outcome();
         },
         "none | move move"},
        {"overlapping buttons: the newer wins",
         [&](engine::Node* holder) {
             addHoverButton(holder, "older", here);
             // Both buttons cover the same point, so the order in which they are added is the sole
             // difference between them.
             addHoverButton(holder, "newer", here);
             pointAt(here);
             return outcome();
         },
         "newer | start move"},
        {"an invisible grandparent hides the button",
         [&](engine::Node* holder) {
             engine::Node* grandparent = engine::Node::create();
             engine::Node* parent = engine::Node::create();
             holder->addChild(grandparent);
             grandparent->addChild(parent);
             addHoverButton(parent, "hidden", here);
             // The button and its parent stay visible themselves, so the hover search has to look
             // at the whole chain of ancestors to pass over the button.
             grandparent->setVisible(false);
             pointAt(here);
             return outcome();
         },
         "none | move"},
        {"a popup over the scene owns the hovering",
         [&](engine::Node* holder) {
             addHoverButton(holder, "sceneButton", here);
             auto* popup = ui_test::ProbePopup::create(&log_);
             holder->addChild(popup);
             addHoverButton(popup, "popupButton", there);
             pointAt(here);
             // The log is read once per pointer position, so the two halves of the trace stay
             // apart. Over the covered scene button nothing starts, yet both listeners still hear
             // the move, the popup first.
             std::string overScene = outcome();
             pointAt(there);
             return overScene + " ; " + outcome();
         },
         "none | popup:move move ; popupButton | popup:start popup:move start move"},
        {"straight from one button onto another",
         [&](engine::Node* holder) {
             AdvButton* a = addHoverButton(holder, "a", here);
             AdvButton* b = addHoverButton(holder, "b", there);
             // A base scale other than 1 shows that growth multiplies the base: 0.8 * 1.05 = 0.84,
             // the value expected of b below.
             a->setBaseScale(0.8f);
             b->setBaseScale(0.8f);
             pointAt(here);
             step(0.3f);
             // Drops the "start move" of hovering a, so that the trace holds just the change from
             // a to b. That change gives a new start and no end.
             takeLog();
             pointAt(there);
             std::string moved = outcome();
             // Compared exactly and before the next step, because the button being left returns to
             // its base scale at once instead of shrinking over time.
             std::string snapped = a->getScale() == 0.8f ? "a snapped back" : "a at " + std::to_string(a->getScale());
             step(0.17f);
             std::string grown =
                 std::abs(b->getScale() - 0.84f) < 1e-4f ? "b grown" : "b at " + std::to_string(b->getScale());
             return moved + " ; " + snapped + " ; " + grown;
         },
         "b | start move ; a snapped back ; b grown"},
        {"leaving to empty space",
         [&](engine::Node* holder) {
             AdvButton* a = addHoverButton(holder, "a", here);
             pointAt(here);
             step(0.3f);
             takeLog();
             // Leaving the button logs "end move"; the second move, from empty space to empty
             // space, adds just another "move".
             pointAt(empty);
             pointAt(elsewhere);
             return outcome() + (a->getScale() == 1.0f ? " ; a at rest" : " ; a still grown");
         },
         "none | end move move ; a at rest"},
        {"hover scale off: a hand but no growth",
         [&](engine::Node* holder) {
             AdvButton* a = addHoverButton(holder, "a", here);
             // Turning the growth off must leave the rest of hovering as it was: the start call
             // and the hand cursor are still expected.
             a->hoverScaleEnabled = false;
             pointAt(here);
             step(0.3f);
             return outcome() + " ; " + cursorShape() + (a->getScale() == 1.0f ? " ; a at rest" : " ; a grew");
         },
         "a | start move ; hand ; a at rest"},
        {"the hovered button is destroyed",
         [&](engine::Node* holder) {
             AdvButton* a = addHoverButton(holder, "a", here);
             pointAt(here);
             a->removeFromParent();
             stepFrames(1);  // the pool lets go of it
             // Whatever the removal itself logged is dropped. The next move must then find no
             // hovered button and send no end call for the one that is gone.
             takeLog();
             pointAt(empty);
             return outcome();
         },
         "none | move"},
    };
    // All cases share one probe, so each gets its own holder. Afterwards the holder is removed, a
    // frame is run, the pointer is parked in a corner and the log is emptied, so that no hover or
    // log entry leaks into the next case.
    for (const Case& c : cases) {
        engine::Node* holder = engine::Node::create();
        probe_->addChild(holder);
        EXPECT_EQ(c.play(holder), c.expected) << c.name;
        holder->removeFromParent();
        stepFrames(1);
        pointAt(Vec2(5, 5));
        takeLog();
    }
}

TEST_F(HoverTest, TheCursorFollowsThePointerAndKeepsItsSizeOnScreen) {
    EXPECT_EQ(cursorShape(), "no cursor");  // none until the first hover call
    // Set before the cursor is made, so that the cursor has to make up for the scale of its
    // parent.
    probe_->setScale(0.5f);
    probe_->resetMouseCursor();
    engine::Sprite* cursor = probe_->getCursorSprite();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursorShape(), "arrow");
    // The cursor takes the inverse of the scene's scale: 1 / 0.5 = 2, and 0.5 * 2 = 1 on screen.
    EXPECT_FLOAT_EQ(cursor->getScale(), 2.0f);
    EXPECT_FLOAT_EQ(cursor->getGlobalZOrder(), 2.0f);
    // The anchor is the spot of the picture that lies on the pointer, here near its top left
    // corner.
    EXPECT_EQ(cursor->getAnchorPoint(), Vec2(0.17f, 0.95f));
    // The sprite's position is in the probe's scaled space, so it is converted before being
    // compared. Until the pointer moves, the cursor waits in the middle of the 1366 x 768 screen:
    // 683, 384.
    const Vec2 middle = probe_->convertToWorldSpace(cursor->getPosition());
    EXPECT_NEAR(middle.x, 683, 0.01f);
    EXPECT_NEAR(middle.y, 384, 0.01f);

    pointAt(Vec2(200, 150));
    const Vec2 shown = probe_->convertToWorldSpace(probe_->getCursorSprite()->getPosition());
    EXPECT_NEAR(shown.x, 200, 0.01f);
    EXPECT_NEAR(shown.y, 150, 0.01f);
}

TEST_F(HoverTest, ASceneThatEmptiesItselfLosesItsCursorSafely) {
    probe_->resetMouseCursor();
    // The cursor is one of the probe's children, so this takes it out together with everything
    // else.
    probe_->removeAllChildren();
    stepFrames(1);  // the cursor sprite would be freed here if nobody held it
    // A plain pointer move must cope with the lost cursor without putting it back: the probe still
    // has no children afterwards.
    pointAt(Vec2(100, 100));
    EXPECT_EQ(probe_->getCursorSprite(), nullptr);
    EXPECT_EQ(probe_->getChildrenCount(), 0u);
    // The next hover call brings a cursor back.
    probe_->resetMouseCursor();
    EXPECT_NE(probe_->getCursorSprite(), nullptr);
}

TEST_F(HoverTest, RightClicksAndWheelTurnsReachEveryListenerNewestFirst) {
    // Created after the fixture's probe, so it is the newer listener and its entries come first in
    // each pair.
    auto* popup = ui_test::ProbePopup::create(&log_);
    scene_->addChild(popup);
    pointAt(Vec2(100, 100));
    takeLog();
    input().rightClick(Vec2(100, 100));
    input().click(Vec2(100, 100));  // the left button is a touch, not a hover call
    input().wheel(2.5f);
    // The left click leaves no entry between the right click and the wheel turn, and the wheel
    // amount reaches the log unchanged.
    EXPECT_EQ(takeLog(), "popup:right right popup:scroll scroll 2.5");
}

}  // namespace
