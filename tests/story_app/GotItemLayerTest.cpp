// The got-item screen in the running engine: its three forms (an item, a stone-slab piece, a note) over the
// scene the player was in; a tap or a drag closes it once and returns to that scene, and the close callback runs
// after.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Label.h"
#include "engine/services/Director.h"
#include "story/GotItemLayer.h"
#include "support/RunningSceneTest.h"

namespace {

using engine::testing::Harness;

// Shows the got-item screen over a running scene, reads its labels and closes it with injected
// touches. The first fixture checks the scene stack and the logged callback, and also a layer
// added to a scene by hand. The second runs the item, stone-piece and note factories through one
// table of expected pictures and texts. A step is needed after a screen is put up and again after
// a touch, before the result is read.
class GotItemScreen : public test_support::RunningSceneTest {
protected:
    engine::Vec2 middle() const {
        const engine::Size size = engine::Director::getInstance()->getWinSize();
        return engine::Vec2(size.width / 2, size.height / 2);
    }
    static std::string labelText(const std::string& name) {
        auto* label = dynamic_cast<engine::Label*>(Harness::findByName(name));
        return label ? label->getString() : std::string("<none>");
    }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
};

TEST_F(GotItemScreen, ATapClosesOnceAndReturns) {
    expectNoLeaks();
    engine::Director::getInstance()->pushScene(GotItemLayer::createItemScene(nullptr, "CollectionIconSprites/Items/key",
                                                                             "Brass Key", "Heavy and warm.",
                                                                             [this] { log_.push_back("closed"); }));
    step(0.1f);
    // Without this check, finding scene_ running at the end would not show that anything had been
    // closed.
    ASSERT_NE(running(), scene_);
    EXPECT_EQ(labelText("gotItemName"), "Brass Key");
    EXPECT_EQ(labelText("gotItemDescription"), "Heavy and warm.");

    // A drag from one corner to another closes it like a tap; a second touch in the same frame changes nothing.
    input().drag({engine::Vec2(10, 10), middle(), engine::Vec2(400, 300)});
    // No step lies between the two touches, so the second arrives before the first has been
    // followed by a frame. A second close would put another "closed" in the log.
    input().tap(middle());
    step(0.1f);
    EXPECT_EQ(running(), scene_);
    EXPECT_EQ(takeLog(), "closed");
    // One scene left means the got-item scene was popped and not merely covered by another.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);
}

TEST_F(GotItemScreen, ALayerAddedByHandRemovesOnlyItself) {
    expectNoLeaks();
    GotItemLayer* layer = GotItemLayer::create(nullptr);  // an empty callback is allowed
    ASSERT_NE(layer, nullptr);
    // The layer gets its content directly and joins the running scene, so it has no pushed scene
    // of its own to leave.
    layer->showContent("", "", "Meet me at midnight.");
    scene_->addChild(layer);
    step(0.1f);
    ASSERT_NE(Harness::findByName("gotItem"), nullptr);
    input().tap(middle());
    step(0.1f);
    EXPECT_EQ(Harness::findByName("gotItem"), nullptr);
    // The layer must go without popping: the scene it was added to is the test's own and has to
    // keep running.
    EXPECT_EQ(running(), scene_);
}

TEST_F(GotItemScreen, AnItemOverAnotherPushedSceneReturnsThere) {
    engine::Scene* puzzle = engine::Scene::create();
    engine::Director::getInstance()->pushScene(puzzle);
    step(0.1f);
    // The stack is now scene_, puzzle, got-item screen. Closing has to uncover the puzzle, not go
    // back to the bottom.
    engine::Director::getInstance()->pushScene(
        GotItemLayer::createItemScene(nullptr, "", "Diary", "Opened at last.", [this] { log_.push_back("closed"); }));
    step(0.1f);
    input().tap(middle());
    step(0.1f);
    EXPECT_EQ(running(), puzzle);
    EXPECT_EQ(takeLog(), "closed");
}

}  // namespace

#include <functional>

#include "StoryAppFixture.h"

namespace {

class GotItemForms : public story_app_test::StoryAppTest {
protected:
    static std::string text(engine::Node* root, const std::string& name) {
        auto* label = dynamic_cast<engine::Label*>(find(root, name));
        return label ? label->getString() : std::string("<none>");
    }
};

TEST_F(GotItemForms, ItemPieceAndNoteEachShowWhatWasCollected) {
    struct Case {
        const char* name;
        // A function and not a ready scene, so each screen is created only when its turn in the
        // loop comes.
        std::function<engine::Scene*()> make;
        const char* picture;  // the node showing the picture
        const char* title;
        const char* description;
    };
    const Case cases[] = {
        {"item",
         [] {
             return GotItemLayer::createItemScene(nullptr, "CollectionIconSprites/Items/medal", "Medal", "Bronze.", {});
         },
         "gotItemIcon", "Medal", "Bronze."},
        {"stone piece", [] { return GotItemLayer::createStonePieceScene(nullptr, 4, {}); }, "gotItemIcon",
         "Broken slab", "A piece of an old slab."},
        {"note", [] { return GotItemLayer::createNoteScene(nullptr, "Cicero's note", "Feed the cat.", {}); },
         "gotItemNote", "<none>", "Feed the cat."},
    };
    for (const Case& c : cases) {
        engine::Scene* scene = c.make();
        engine::Director::getInstance()->pushScene(scene);
        step(0.1f);
        // Later lookups start from this layer, so texts of the scene underneath cannot be taken
        // for the screen's own.
        engine::Node* layer = find(scene, "gotItem");
        ASSERT_NE(layer, nullptr) << c.name;
        EXPECT_EQ(text(layer, "gotItemTitle"), "You have collected") << c.name;
        EXPECT_EQ(text(layer, "gotItemFooter"), "Touch to close") << c.name;
        EXPECT_NE(find(layer, c.picture), nullptr) << c.name;
        EXPECT_EQ(text(layer, "gotItemName"), c.title) << c.name;
        EXPECT_EQ(text(layer, "gotItemDescription"), c.description) << c.name;
        // The touch lands near a corner, away from the middle, so closing does not depend on
        // hitting the content.
        input().tap(engine::Vec2(5, 5));
        step(0.1f);
        // Each case has to end on scene_, or the next screen would be pushed on top of this one.
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene_) << c.name;
    }
}

}  // namespace
