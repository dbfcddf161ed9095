// The decorations that answer a click with a show of their own: what a click on each does, what a click during
// the show does, and where each show ends. Pictures are registered by hand so each case says where a picture's
// painted part lies and which frames exist.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SharedConstants.h"
#include "decor/AnimatedDecorSprites.h"
#include "decor/HalloweenDecor.h"
#include "decor/InteractableDecorItems.h"
#include "decor_items/DecorItemsFixture.h"

namespace decor_items_test {
namespace {

std::string numbered(const std::string& base, int n) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", n);
    return base + digits;
}

class PlayfulSprites : public DecorItemsTest {
protected:
    // Whole frames of the game's 1/90 s, so each show is seen within a frame of its timing (an action's first
    // frame counts no time).
    static void run(float seconds) { engine::testing::Harness::step(seconds); }
    // Frames base01..baseNN, each a 100 x 100 canvas painted only in its middle (20..80), so every frame is a
    // picture of its own.
    static void addPaintedFrames(const std::string& base, int count) {
        for (int n = 1; n <= count; ++n)
            addTrimmedFrame(numbered(base, n), engine::Size(100, 100), engine::Rect(20, 20, 60, 60));
    }
    size_t playedCount(const std::string& name) {
        size_t n = 0;
        for (const std::string& line : *sounds_) n += line.rfind("play " + name, 0) == 0;
        return n;
    }
    static size_t childrenNamed(const engine::Node* node, const std::string& name) {
        size_t n = 0;
        for (const engine::Node* child : node->getChildren()) n += child->getName() == name;
        return n;
    }
    // A reindeer garland whose first click does what `start` says (the start is drawn from the seeded shared
    // generator, so seeds are tried until one gives it).
    FrostyReindeerLights* lightsStartingAt(int start) {
        for (uint32_t seed = 1; seed < 64; ++seed) {
            setRandomSeed(seed);
            FrostyReindeerLights* lights = FrostyReindeerLights::create();
            if (lights && lights->getLightState() == start) return onView(lights);
        }
        return nullptr;
    }
};

TEST_F(PlayfulSprites, EachPieceAnswersClicksAsItsShowAllows) {
    const engine::Vec2 middle(50, 50);
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"a click on the claw machine's clear corner does nothing; a second click mid-grab does not restart it",
         [&] {
             addPaintedFrames("sprites/clawmachine", 15);
             int clicks = 0;
             ClawMachine* claw = onView(ClawMachine::create([&clicks] { ++clicks; }));
             ASSERT_NE(claw, nullptr);
             tapAt(claw, engine::Vec2(5, 5));
             EXPECT_EQ(clicks, 0);
             EXPECT_EQ(claw->getNumberOfRunningActions(), 0u);
             tapAt(claw, middle);
             run(0.55f);
             tapAt(claw, middle);
             EXPECT_EQ(clicks, 2) << "every click that hits reaches the callback";
             run(1.0f);  // a grab restarted at 0.55 s would still run until 2.05 s
             EXPECT_EQ(claw->getNumberOfRunningActions(), 0u);
             EXPECT_TRUE(shows(claw, "sprites/clawmachine15"));
         }},
        {"reindeer lights from the off start: off, blinking, steady on, off",
         [&] {
             for (const char* look : {"off", "blink1", "blink2", "on"})
                 addTrimmedFrame(std::string("sprites/frosty_reindeer_lights_") + look, engine::Size(100, 100),
                                 engine::Rect(10, 10, 80, 80));
             FrostyReindeerLights* lights = lightsStartingAt(FrostyReindeerLights::Off);
             ASSERT_NE(lights, nullptr);
             tapAt(lights, middle);
             EXPECT_TRUE(shows(lights, "sprites/frosty_reindeer_lights_off"));
             tapAt(lights, middle);
             run(0.3f);
             EXPECT_TRUE(shows(lights, "sprites/frosty_reindeer_lights_blink1"));
             run(0.5f);
             EXPECT_TRUE(shows(lights, "sprites/frosty_reindeer_lights_blink2"));
             tapAt(lights, middle);
             run(1.2f);
             EXPECT_TRUE(shows(lights, "sprites/frosty_reindeer_lights_on")) << "steady: the blinking has stopped";
             tapAt(lights, middle);
             EXPECT_TRUE(shows(lights, "sprites/frosty_reindeer_lights_off"));
         }},
        {"reindeer lights from the steady start: the first click lights them steadily",
         [&] {
             for (const char* look : {"off", "blink1", "blink2", "on"})
                 addTrimmedFrame(std::string("sprites/frosty_reindeer_lights_") + look, engine::Size(100, 100),
                                 engine::Rect(10, 10, 80, 80));
             FrostyReindeerLights* lights = lightsStartingAt(FrostyReindeerLights::SteadyOn);
             ASSERT_NE(lights, nullptr);
             EXPECT_TRUE(shows(lights, "sprites/frosty_reindeer_lights_off"));
             tapAt(lights, middle);
             EXPECT_TRUE(shows(lights, "sprites/frosty_reindeer_lights_on"));
         }},
        {"coral planter: clicks 150 ms apart blow one bubble, 250 ms apart two",
         [&] {
             addFrame("sprites/fishy_coral_planter", 100, 100);
             addFrame("sprites/fishy_coral_planter_bubble", 20, 20);
             int clicks = 0;
             FishyCoralPlanter* planter = onView(FishyCoralPlanter::create([&clicks] { ++clicks; }));
             ASSERT_NE(planter, nullptr);
             planter->setAnchorPoint(engine::Vec2::ZERO);
             tapAt(planter, middle);
             run(0.15f);
             tapAt(planter, middle);
             EXPECT_EQ(childrenNamed(planter, "bubble"), 1u);
             EXPECT_EQ(clicks, 2) << "a click within 200 ms still counts as a click on the planter";
             run(0.1f);  // 250 ms after the first bubble
             tapAt(planter, middle);
             EXPECT_EQ(childrenNamed(planter, "bubble"), 2u);
             run(2.0f);
             EXPECT_EQ(childrenNamed(planter, "bubble"), 0u) << "bubbles pop and go";
         }},
        {"sleepy bears snore once per 4.4 s, whatever the clicks",
         [&] {
             addFrame("sprites/sleepy_bears01", 100, 80);
             addFrame("sprites/sleepy_bears02", 100, 80);
             addFrame("sprites/zzz", 20, 20);
             SleepyBears* bears = onView(SleepyBears::create());
             ASSERT_NE(bears, nullptr);
             bears->setAnchorPoint(engine::Vec2::ZERO);
             tapAt(bears, middle);
             run(0.5f);
             EXPECT_TRUE(shows(bears, "sprites/sleepy_bears02"));
             EXPECT_EQ(childrenNamed(bears, "zzz"), 3u);
             tapAt(bears, middle);
             run(1.0f);
             tapAt(bears, middle);
             EXPECT_EQ(playedCount("Audio/snoring"), 1u);
             run(3.0f);
             EXPECT_TRUE(shows(bears, "sprites/sleepy_bears01"));
             EXPECT_EQ(childrenNamed(bears, "zzz"), 0u);
             tapAt(bears, middle);
             EXPECT_EQ(playedCount("Audio/snoring"), 2u) << "a click after the snore snores again";
         }},
        {"the VR pizza boy switched off freezes on the picture showing",
         [&] {
             addPaintedFrames("sprites/vr_pizzaboy", 6);
             VRPizzaboy* boy = onView(VRPizzaboy::create());
             ASSERT_NE(boy, nullptr);
             tapAt(boy, middle);
             run(0.25f);  // the third picture shows from 0.2 s to 0.3 s
             EXPECT_TRUE(shows(boy, "sprites/vr_pizzaboy03"));
             tapAt(boy, middle);
             EXPECT_FALSE(boy->isSwitchedOn());
             run(1.0f);
             EXPECT_TRUE(shows(boy, "sprites/vr_pizzaboy03"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<engine::Node*> before = shop->view->getChildren();
        c.run();
        // The case's pieces go, so the next case's clicks reach only its own. The view sorts its children by
        // depth when drawn, so the case's pieces are not always the last ones.
        const std::vector<engine::Node*> after = shop->view->getChildren();
        for (engine::Node* child : after)
            if (std::find(before.begin(), before.end(), child) == before.end()) child->removeFromParent();
        EXPECT_EQ(shop->view->getChildren().size(), before.size());
    }
}

TEST_F(PlayfulSprites, SwitchingPiecesFollowTheirRowsFrames) {
    // A loop of frames 01..03 for a row that allows 8 comes back to 01 before it starts again.
    DecorItemInfo snowman = record(526, "DECORATION", "test_snowman", "GB", "", 8);
    addPaintedFrames("sprites/test_snowman", 3);
    SnowySnowman* looping = onView(SnowySnowman::create(snowman));
    ASSERT_NE(looping, nullptr);
    std::vector<std::string> seen;
    for (int k = 0; k < 4; ++k) {
        run(k == 0 ? 0.05f : 0.1f);
        for (int n = 1; n <= 3; ++n)
            if (shows(looping, numbered("sprites/test_snowman", n))) seen.push_back(numbered("", n));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"01", "02", "03", "01"}));

    // One loop frame and one switching frame: the picture swaps at once, with no run.
    DecorItemInfo simple = record(524, "DECORATION", "test_swap", "WII", "", 1);
    simple.animValueB = 1;
    addPaintedFrames("sprites/test_swap", 1);
    addPaintedFrames("sprites/test_swap_activate", 1);
    ActivatableInteractableItem* swap = onView(ActivatableInteractableItem::create(simple));
    ASSERT_NE(swap, nullptr);
    EXPECT_TRUE(shows(swap, "sprites/test_swap_activate01")) << "at rest it shows its first switching frame";
    tapAt(swap, engine::Vec2(50, 50));
    EXPECT_TRUE(swap->isActive());
    EXPECT_TRUE(shows(swap, "sprites/test_swap01"));
    EXPECT_EQ(swap->getNumberOfRunningActions(), 0u);
    tapAt(swap, engine::Vec2(50, 50));
    EXPECT_TRUE(shows(swap, "sprites/test_swap_activate01"));

    // Switching off plays the switching frames backwards and rests on the idle frame; clicks meanwhile are
    // ignored.
    DecorItemInfo light = record(524, "DECORATION", "test_light", "WII", "", 2);
    light.animValueB = 3;
    light.animValueA = 0.5f;
    addPaintedFrames("sprites/test_light", 2);
    addPaintedFrames("sprites/test_light_activate", 3);
    ActivatableInteractableItem* piece = onView(ActivatableInteractableItem::create(light));
    ASSERT_NE(piece, nullptr);
    tapAt(piece, engine::Vec2(50, 50));
    run(0.15f);
    tapAt(piece, engine::Vec2(50, 50));
    EXPECT_FALSE(piece->isActive()) << "a click during the switch is ignored";
    run(0.3f);
    EXPECT_TRUE(piece->isActive());
    tapAt(piece, engine::Vec2(50, 50));
    run(0.05f);
    EXPECT_TRUE(shows(piece, "sprites/test_light_activate03"));
    run(0.1f);
    EXPECT_TRUE(shows(piece, "sprites/test_light_activate02"));
    run(0.3f);
    EXPECT_FALSE(piece->isActive());
    EXPECT_TRUE(shows(piece, "sprites/test_light_activate01"));
}

TEST_F(PlayfulSprites, TheSnowmansCloudsKeepTheirOwnPace) {
    DecorItemInfo snowman = record(526, "DECORATION", "test_cloudman", "GB", "", 3);
    snowman.frameDelay = 0.2f;
    addPaintedFrames("sprites/test_cloudman", 3);
    addPaintedFrames("sprites/test_cloudman_cloud1_", 3);
    addPaintedFrames("sprites/test_cloudman_cloud2_", 3);
    SnowySnowman* man = onView(SnowySnowman::create(snowman));
    ASSERT_NE(man, nullptr);
    ASSERT_NE(man->getFrontCloud(), nullptr);
    ASSERT_NE(man->getBackCloud(), nullptr);
    run(0.15f);
    EXPECT_TRUE(shows(man->getBackCloud(), "sprites/test_cloudman_cloud2_02")) << "the back cloud: 0.1 s a frame";
    EXPECT_TRUE(shows(man->getFrontCloud(), "sprites/test_cloudman_cloud1_01")) << "the front: the row's 0.2 s";
    run(0.1f);
    EXPECT_TRUE(shows(man->getFrontCloud(), "sprites/test_cloudman_cloud1_02"));
}

TEST_F(PlayfulSprites, TwoQuickClicksOnALampPutItOutAndLightItAgain) {
    for (int n = 1; n <= 7; ++n) addFrame(numbered("sprites/oil_lamps", n), 40 + n, 60);
    OilLamp* lamp = onView(OilLamp::create());
    ASSERT_NE(lamp, nullptr);
    lamp->setAnchorPoint(engine::Vec2::ZERO);
    EXPECT_TRUE(lamp->isLit()) << "a lamp lights up as it is made";
    run(0.15f);
    tapAt(lamp, engine::Vec2(20, 30));
    EXPECT_FALSE(lamp->isLit());
    run(0.05f);
    tapAt(lamp, engine::Vec2(20, 30));
    EXPECT_TRUE(lamp->isLit()) << "the second click does not wait for the first run";
    run(0.5f);
    bool flame = false;
    for (int n = 5; n <= 7; ++n) flame = flame || shows(lamp, numbered("sprites/oil_lamps", n));
    EXPECT_TRUE(flame) << "0.4 s after the click the flame burns";
    EXPECT_EQ(playedCount("Audio/Button Forward"), 2u);
}

TEST_F(PlayfulSprites, TheCatsEyesFollowItsGhostAndACatWithoutPicturesIsNotMade) {
    EXPECT_EQ(ScaredyCat::create(), nullptr) << "no pictures, no cat";
    addFrame("sprites/scaredy_cat/scaredy_cat_eyes", 140, 130);
    addFrame("sprites/scaredy_cat/right_eye", 12, 12);
    addFrame("sprites/scaredy_cat/left_eye", 12, 12);
    addFrame("sprites/scaredy_cat/scaredy_cat_base", 140, 130);
    EXPECT_EQ(ScaredyCat::create(), nullptr) << "a cat without its ghost is not made";
    addFrame("sprites/scaredy_cat/cat_ghost", 40, 44);

    // (ghost relative to the eye's rest, where the pupil goes): on the eye it rests; near, it leans by an
    // eighth of the squared distance; far, as far as the eye allows.
    const struct { engine::Vec2 ghost, pupil; } looks[] = {{{0, 0}, {0, 0}}, {{4, 0}, {2, 0}}, {{0, -100}, {0, -6.5f}}};
    for (const auto& look : looks) {
        const engine::Vec2 at =
            ScaredyCat::pupilPosition(engine::Vec2(50, 50), engine::Vec2(50, 50) + look.ghost, 6.5f);
        EXPECT_NEAR(at.x, 50 + look.pupil.x, 1e-4f);
        EXPECT_NEAR(at.y, 50 + look.pupil.y, 1e-4f);
    }

    ScaredyCat* cat = onView(ScaredyCat::create());
    ASSERT_NE(cat, nullptr);
    run(1.0f);
    cat->getGhost()->stopAllActions();
    cat->getGhost()->setPosition(cat->getRightEyeCentre());
    engine::testing::Harness::stepFrames(1);
    EXPECT_EQ(cat->getRightEye()->getPosition(), cat->getRightEyeCentre());
}

}  // namespace
}  // namespace decor_items_test
