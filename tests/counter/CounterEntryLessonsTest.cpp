// Coming back to the counter (from the tablet, the pause menu, a popup scene) answers the chapter-5 lessons that
// wait for it: the bear and the investigator say their lines to the player, and each lesson moves on.
#include <string>

#include "characters/Character.h"
#include "counter/CounterSceneFixture.h"
#include "engine/services/Director.h"
#include "game/dialogue/DialogueSystem.h"
#include "quests/TutorialSystem.h"
#include "ui/MacroText.h"

namespace {

using counter_test::CounterSceneTest;

TEST_F(CounterSceneTest, ComingBackAnswersTheChapterFiveLessons) {
    struct Case {
        int step;
        const char* visit;
        const char* line;
    };
    const Case cases[] = {{116, "Ch5_act3_hobo_bear_conv1", "ch5_hobo_bear_conv1_9"}, {127, "", "ch5_n_conv2_1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        CounterLayer* counter = openCounter(30);
        ASSERT_NE(counter, nullptr);
        holdArrivals(counter);
        CustomerVisit visit;
        visit.auxText = c.visit;
        Character* customer = placeCustomer(counter, {}, visit);
        ASSERT_NE(customer, nullptr);
        step(1.0f);
        ASSERT_EQ(counter->getShopInterior()->getCurrentCustomer(), customer);
        TutorialSystem::getInstance()->step = c.step;
        // A scene over the counter, then back.
        engine::Director* director = engine::Director::getInstance();
        director->pushScene(engine::Scene::create());
        step(0.5f);
        director->popScene();
        step(0.5f);
        const std::string said = macroText(DialogueSystem::getInstance()->getLine(c.line).text, false);
        ASSERT_FALSE(customer->transcript.empty());
        EXPECT_EQ(customer->transcript.back(), said);
        EXPECT_NE(TutorialSystem::getInstance()->step, c.step) << "the lesson moves on";
    }
}

}  // namespace
