// The garden as the player meets it, on the garden start scene's profile: a locked bed says so, the first
// visit's camera pan keeps taps off the beds until it ends, a minute on the clock moves a plant to its next
// picture, the first garden lesson plants its garlic bed, and Escape leaves (but not during a lesson).
#include <gtest/gtest.h>

#include "engine/render/SpriteFrame.h"
#include "engine/scene/LayerColor.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "game/decor/DecorManager.h"
#include "garden/GardenBedLayer.h"
#include "garden/GardenSceneFixture.h"
#include "ui/AdvLabel.h"
#include "ui/FloatingTextLayer.h"

namespace {

using garden_test::GardenSceneTest;
using garden_test::Harness;

// The bed the close-up on screen shows, or -1 when the garden itself is on screen.
int closeUpBed() {
    // Only the running scene's direct children are checked, so -1 also comes back when no scene
    // runs.
    engine::Scene* scene = Harness::runningScene();
    if (!scene) return -1;
    for (engine::Node* child : scene->getChildren())
        if (auto* bed = dynamic_cast<GardenBedLayer*>(child)) return bed->getBedIndex();
    return -1;
}

// Bed 0 is locked and bed 2 open in the seeded profile. The refused tap comes first because a
// successful one makes the close-up's scene the running one, and the garden would no longer be
// there to take a second tap.
TEST_F(GardenSceneTest, ALockedBedFloatsItsTextAndAnOpenOneOpens) {
    CounterGardenLayer* layer = openGarden();
    ASSERT_NE(layer, nullptr);
    // This has to hold before any tap. A running pan ignores taps, so the check that bed 0 stays
    // closed would pass for the wrong reason.
    ASSERT_FALSE(layer->isPanning()) << "the start scene's profile has seen the pan";
    EXPECT_EQ(int(layer->getPicture()->getTintOverlay()->getOpacity()), 0) << "full daylight from the night menu";

    input().tap(bedOnScreen(layer, 0));
    step(0.2f);
    ASSERT_NE(FloatingTextLayer::getShared(), nullptr);
    EXPECT_EQ(FloatingTextLayer::getShared()->getLabel()->getString(), CounterGardenLayer::kLockedBedText);
    // The text alone is not enough: the locked bed must not open behind it either.
    EXPECT_EQ(closeUpBed(), -1);

    input().tap(bedOnScreen(layer, 2));
    step(0.2f);
    EXPECT_EQ(closeUpBed(), 2);
}

TEST_F(GardenSceneTest, TapsWaitForTheFirstVisitPan) {
    // openGarden() runs this callback after seeding the profile and before creating the garden, so
    // the cleared flag replaces the seeded one and the new layer finds a player who has not seen
    // the pan.
    CounterGardenLayer* layer =
        openGarden(false, [] { profile()->setBool(CounterGardenLayer::kPannedKey, false, true); });
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->isPanning());
    input().tap(bedOnScreen(layer, 2));
    step(0.2f);
    EXPECT_EQ(closeUpBed(), -1) << "a tap during the pan does nothing";

    // Six seconds outlast the pan. By its end the garden has also stored the flag itself, so a
    // later visit would start without the pan.
    step(6.0f);
    ASSERT_FALSE(layer->isPanning());
    EXPECT_TRUE(profile()->getBool(CounterGardenLayer::kPannedKey, false));
    // The bed's place is worked out again because bedOnScreen() goes through the picture's current
    // position, which a pan can change.
    input().tap(bedOnScreen(layer, 2));
    step(0.2f);
    EXPECT_EQ(closeUpBed(), 2) << "the same tap after the pan reaches the bed";
}

TEST_F(GardenSceneTest, AMinuteOnTheClockMovesAPlantToItsNextPicture) {
    CounterGardenLayer* layer = openGarden();
    ASSERT_NE(layer, nullptr);
    // Stepping frames does not move now_, so this gives the garden time to draw while the wall
    // clock stands still.
    step(1.5f);
    // The same pointer is read again after the minute has passed, so the test relies on the garden
    // giving this sprite a new frame and not replacing the sprite.
    engine::Sprite* tomato = layer->getPicture()->getPlantSprite(2, 5);
    ASSERT_NE(tomato, nullptr);
    // The tag is checked only for a change. The frame names say exactly which picture is shown
    // before and after.
    const int before = tomato->getTag();
    EXPECT_EQ(tomato->getSpriteFrame()->getName(), "tomato/tomato_01_02");

    // One minute is enough here to take slot 5 of bed 2 from tomato_01_02 to tomato_02. The frames
    // stepped afterwards let the garden read the new time.
    now_ += 60;
    step(1.5f);
    EXPECT_NE(tomato->getTag(), before);
    EXPECT_EQ(tomato->getSpriteFrame()->getName(), "tomato/tomato_02");
    // Its neighbours kept their pictures and their sprites.
    EXPECT_EQ(layer->getPicture()->getPlantSprite(2, 1)->getSpriteFrame()->getName(), "eggplant/eggplant_05");
    // An empty slot has no sprite at all, not a hidden one, so callers of getPlantSprite() must
    // expect nullptr.
    EXPECT_EQ(layer->getPicture()->getPlantSprite(3, 0), nullptr) << "the bare bed draws nothing";
}

// The lesson moves in two stages: opening the garden takes step 27 to 28 and plants the bed, and
// the end of the pan takes 28 to 29. The step and the active flag are set in the callback because
// the garden reacts to them while it opens.
TEST_F(GardenSceneTest, TheGarlicLessonPlantsTheFirstFrontBed) {
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    CounterGardenLayer* layer = openGarden(true, [tutorial] {
        tutorial->step = 27;
        tutorial->active = true;
    });
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(tutorial->step, 28) << "the lesson goes on as the garden opens";
    EXPECT_TRUE(layer->isPanning()) << "the lesson shows the garden first";
    // The beds are read back from the profile, so the planting must have been stored there and not
    // merely drawn.
    const GardenBeds beds = profile()->loadCounterGarden();
    // These are upper limits for the growth timers, not exact values, since growth may already
    // have run by the time they are read. Slot 1 is the odd one out: its limit is 0 and its state
    // is 4, where the other five have state 1.
    const int32_t kTimers[6] = {10800, 0, 43200, 21600, 32400, 43200};
    for (int slot = 0; slot < 6; ++slot) {
        // The slots lie in one flat array, six to a bed, so bed 2 covers entries 12 to 17.
        const GardenPlant& plant = beds.slots[size_t(2 * 6 + slot)];
        EXPECT_EQ(plant.seedType, 8) << slot;
        EXPECT_EQ(plant.plantState, slot == 1 ? 4 : 1) << slot;
        EXPECT_LE(plant.growthTimer, kTimers[slot]) << slot;
        EXPECT_EQ(plant.maxGrowth, plant.growthCap) << slot;
        ASSERT_NE(layer->getPicture()->getPlantSprite(2, slot), nullptr) << slot;
        EXPECT_TRUE(layer->getPicture()->getPlantSprite(2, slot)->isVisible()) << slot;
    }
    EXPECT_EQ(beds.seeds[8].second, 0);

    // After the pan the lesson points at the bed.
    step(6.0f);
    EXPECT_FALSE(layer->isPanning());
    EXPECT_EQ(tutorial->step, 29);
    EXPECT_GT(tutorial->getOverlayNodeCount(), 0u);
}

TEST_F(GardenSceneTest, EscapeLeavesExceptDuringALesson) {
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    ASSERT_NE(openGarden(), nullptr);
    // Only the step is set and the active flag is left alone, so the step by itself must be enough
    // to hold Escape back.
    tutorial->step = 29;
    input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
    step(0.2f);
    EXPECT_NE(garden(), nullptr) << "a lesson keeps the player in the garden";

    tutorial->step = 0;
    input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
    step(0.2f);
    EXPECT_EQ(garden(), nullptr);
    // Leaving uncovers the fixture's own scene, which shows that the garden was popped and not
    // replaced by something else.
    EXPECT_EQ(Harness::runningScene(), scene_);
}

TEST_F(GardenSceneTest, TheLentGardenSaysSoUntilThePlayerOptsOut) {
    // Both passes use chapter 4 progress 5 and differ only in the opt-out flag. That separates the
    // two nodes: the notice follows the flag, while the countdown button is there either way.
    for (const bool optedOut : {false, true}) {
        SCOPED_TRACE(optedOut ? "opted out" : "first notice");
        openGarden(false, [optedOut] {
            profile()->setChapter4Progress(5);
            profile()->setBool(CounterGardenLayer::kOptOutKey, optedOut, true);
        });
        EXPECT_NE(Harness::findByName("temporaryAccess"), nullptr) << "the countdown button stays";
        EXPECT_EQ(Harness::findByName("temporaryGardenNotice") != nullptr, !optedOut);
        // Popping the garden puts the test's own scene back on top, so the next pass does not pile
        // a second garden on the first.
        engine::Director::getInstance()->popScene();
        step(0.1f);
    }
    // A lesson's entry shows no notice.
    openGarden(true, [] { profile()->setChapter4Progress(5); });
    EXPECT_EQ(Harness::findByName("temporaryGardenNotice"), nullptr);
}

TEST_F(GardenSceneTest, ThePictureShowsAPreviewInPlaceAndTheWinterBonusOnce) {
    // No garden scene is opened here. The picture controllers are created directly and added to
    // the test's scene, so the profile has to be seeded by hand.
    seedGardenSceneProfile();
    DecorManager* decor = DecorManager::getInstance();
    const auto names = [](GardenDecorController* picture) {
        std::string text;
        // The names are joined in drawing-list order, so one string comparison checks which pieces
        // stand and in what order.
        for (const auto& node : picture->getDecorNodes()) text += node->getName() + " ";
        return text;
    };
    // The bell fence previewed where the wooden fence stands takes its place.
    GardenDecorController* preview = GardenDecorController::create(95, true);
    ASSERT_NE(preview, nullptr);
    scene_->addChild(preview);
    EXPECT_EQ(names(preview), "decor_103 decor_115 decor_119 decor_95 ");
    EXPECT_EQ(preview->getGingerbreadCount(), 0u);

    // Every winter piece out: the gingerbread comes once, however often the garden reloads.
    for (int32_t id : {270, 271, 275, 276, 277}) decor->equipGardenItem(id);
    GardenDecorController* winter = GardenDecorController::create(-1, true);
    ASSERT_NE(winter, nullptr);
    scene_->addChild(winter);
    EXPECT_EQ(winter->getGingerbreadCount(), 9u);
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchCustomEvent("GARDEN_DECOR_RELOAD");
    EXPECT_EQ(winter->getGingerbreadCount(), 9u);
    size_t breads = 0;
    // Counting the children at z-order 79 checks the node tree apart from the controller's own
    // count. A reload that left old sprites behind would show up here even if that count still
    // said 9.
    for (engine::Node* child : winter->getChildren()) breads += child->getLocalZOrder() == 79;
    EXPECT_EQ(breads, 9u);
    // The bonus needs the full set: taking away one of the five pieces removes all nine breads at
    // the next reload.
    profile()->deactivateGardenDecor(277, WriteMode::Persistent);
    events->dispatchCustomEvent("GARDEN_DECOR_RELOAD");
    EXPECT_EQ(winter->getGingerbreadCount(), 0u);
}

}  // namespace
