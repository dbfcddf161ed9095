// The story visitor's start scene played by injected input: Zariz comes first and asks which flower to grow;
// his answers wait until the question is typed out; a tap on the red one stores it and he says his next line. On
// the day's counter a plain customer's bubble offers Refuse.
#include "app/OneEventOn.h"
#include "app/StoryVisitorProfile.h"
#include "counter/CounterSceneFixture.h"
#include "decor/ShopInteriorController.h"
#include "game/dialogue/DialogueSystem.h"
#include "ui/AdvLabel.h"
#include "ui/MacroText.h"

namespace story_visitor_scene_test {
namespace {

// Adds the story visitor's start scene to the counter tests and cleans up the remote config, which
// one of the tests points at a transport of its own.
class StoryVisitorScene : public counter_test::CounterSceneTest {
protected:
    // RemoteConfig is a singleton, so the transport and the values it brought are dropped here;
    // otherwise the event switched on for the surfer would reach the next test.
    void TearDown() override {
        RemoteConfig::getInstance()->setTransport(nullptr);
        RemoteConfig::getInstance()->clearValues();
        CounterSceneTest::TearDown();
    }
    // The start scene, run by the Director; its counter.
    CounterLayer* openStoryVisitorCounter() {
        // Gives null when the scene cannot be made or has no counter among its direct children, so
        // callers assert on the result. One frame is stepped before the search, after the scene
        // has been handed over to run.
        engine::Scene* scene = createStoryVisitorScene();
        if (!scene) return nullptr;
        engine::testing::Harness::runScene(scene);
        stepFrames(1);
        for (engine::Node* child : scene->getChildren())
            if (auto* counter = dynamic_cast<CounterLayer*>(child)) return counter;
        return nullptr;
    }
};

TEST_F(StoryVisitorScene, TheRedFlowerIsStoredAndZarizGoesOn) {
    ownTheTablet();
    CounterLayer* counter = openStoryVisitorCounter();
    ASSERT_NE(counter, nullptr);
    // Day 12 and event progress 4 come with the start scene's profile; the test sets neither
    // itself.
    EXPECT_EQ(profile->getDay(), 12u);
    EXPECT_EQ(profile->getEventProgress("MOTHERS_DAY_23_EVENT"), 4);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();

    AdvButton* red = nullptr;
    ASSERT_TRUE(stepUntil(
        [&] {
            // The button is looked up anew on every poll, so the pointer left after the wait is
            // the current one. The other two answers need only exist, while the red one must be on
            // screen because it gets tapped.
            red = buttonCaptioned(scene, "Red");
            return red && shownOnScreen(red) && buttonCaptioned(scene, "White") && buttonCaptioned(scene, "Orange");
        },
        30.0f))
        << "Zariz asks which flower";
    Character* zariz = counter->getShopInterior()->getCurrentCustomer();
    ASSERT_NE(zariz, nullptr);
    EXPECT_EQ(zariz->getVisit().appearance, "Zariz");
    input().tap(screenCentre(red));
    // The tap needs some frames to reach the button and run its action before the profile is read.
    step(0.1f);
    EXPECT_EQ(profile->getString("MOTHERS_DAY_23_EVENT_NEXT_FLOWER", ""), "RED_STAR_HIBISCUS");
    EXPECT_EQ(profile->getFlowerCurrentType(), "RED_STAR_HIBISCUS");
    // The flag is false here, whereas the hook fixture's text helper passes true for its female
    // visitor.
    EXPECT_EQ(zariz->transcript.back(),
              macroText(DialogueSystem::getInstance()->getLine("2022_mother_day_Zariz4_6").text, false));
}

// Whether every letter of the bubble's line shows yet.
bool lineTypedOut(engine::Node* bubble) {
    // Only the first label among the bubble's direct children is judged. A position without a
    // letter sprite counts as shown, and one letter below full opacity is enough for the answer
    // no.
    for (engine::Node* child : bubble->getChildren()) {
        auto* line = dynamic_cast<AdvLabel*>(child);
        if (!line) continue;
        for (int i = 0; i < line->getStringLength(); ++i)
            if (engine::Sprite* letter = line->getLetter(i); letter && letter->getOpacity() < 255) return false;
        return true;
    }
    // A bubble that has no label yet counts as not typed out, so a wait cannot end before the line
    // is there.
    return false;
}

// The rfind call with position 0 is a prefix test on the node's name; one visible answer is
// enough.
bool answersShown(engine::Node* bubble) {
    for (engine::Node* child : bubble->getChildren())
        if (child->getName().rfind("answer_", 0) == 0 && test_support::shownOnScreen(child)) return true;
    return false;
}

TEST_F(StoryVisitorScene, ZarizsAnswersWaitUntilHisQuestionIsTypedOut) {
    ownTheTablet();
    CounterLayer* counter = openStoryVisitorCounter();
    ASSERT_NE(counter, nullptr);
    Character* zariz = nullptr;
    ASSERT_TRUE(stepUntil(
        [&] {
            zariz = counter->getShopInterior()->getCurrentCustomer();
            // The wait ends while the line is still incomplete, so that the loop below can watch
            // the rest of the typing.
            return zariz && zariz->getBubble() && !lineTypedOut(zariz->getBubble());
        },
        30.0f))
        << "Zariz starts to speak";
    // Holding a reference keeps the bubble valid through the loop even if the character lets go of
    // it.
    engine::RefPtr<engine::Node> bubble(zariz->getBubble());
    int typingFrames = 0;
    // The cap of 2000 steps of 0.05 keeps a line that never finishes from hanging the test; the
    // ASSERT after the loop then reports it.
    while (!lineTypedOut(bubble.get()) && typingFrames < 2000) {
        EXPECT_FALSE(answersShown(bubble.get())) << "an answer shows while the line is still being typed";
        step(0.05f);
        ++typingFrames;
    }
    // If the line were complete at once, the loop would have checked nothing; more than five steps
    // show that the answers really were held back for a while.
    EXPECT_GT(typingFrames, 5);
    ASSERT_TRUE(lineTypedOut(bubble.get()));
    step(0.05f);
    EXPECT_TRUE(answersShown(bubble.get())) << "the answers come once the line is out";
}

TEST_F(StoryVisitorScene, APlainCustomersBubbleOffersRefuseAtTheCounter) {
    ownTheTablet();
    // The tokens and the finished tutorial are stored before the counter opens, so they are in
    // place when the first customer's bubble is built.
    profile->setRefuseTokenAmount(3);
    profile->setBool("refuse_tutorial_done", true, false);
    CounterLayer* counter = openCounter(10);
    ASSERT_NE(counter, nullptr);
    // The day's first customer is an ordinary one; Refuse may wait on the bubble's second page.
    std::vector<int> kinds;
    ASSERT_TRUE(stepUntil(
        [&] {
            // The list is cleared on every poll, or the tags of earlier polls would pile up.
            // Visibility is not asked for, so an answer on the bubble's second page counts too.
            kinds.clear();
            const auto& queue = counter->getShopInterior()->getCustomerQueue();
            Character* customer = queue.empty() ? nullptr : queue.front();
            engine::Node* bubble = customer ? customer->getBubble() : nullptr;
            if (!bubble) return false;
            for (engine::Node* child : bubble->getChildren())
                if (child->getName().rfind("answer_", 0) == 0) kinds.push_back(child->getTag());
            return !kinds.empty();
        },
        30.0f));
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), int(Character::KindRefuse)), kinds.end()) << kinds.size();
}

TEST_F(StoryVisitorScene, TheSurferGetsHalfOffAndPaysHalfTheAskedPrice) {
    ownTheTablet();
    RemoteConfig* config = RemoteConfig::getInstance();
    // The transport that turns on EARTH_23 has to be installed and asked before the counter opens.
    // The reply callback is empty because the test judges only what happens at the counter.
    config->setTransport(std::make_unique<OneEventOn>("EARTH_23"));
    config->request([](bool) {});
    CounterLayer* counter = openCounter(12);
    ASSERT_NE(counter, nullptr);
    constexpr int kSurferVisit = 248;  // his first visit, at a fixed 18.00
    counter->setupVisitChain(kSurferVisit);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    AdvButton* half = nullptr;
    ASSERT_TRUE(stepUntil(
        [&] {
            half = buttonCaptioned(scene, "Half off");
            return half && shownOnScreen(half);
        },
        30.0f))
        << "the surfer haggles";
    Character* surfer = counter->getShopInterior()->getCurrentCustomer();
    ASSERT_NE(surfer, nullptr);
    input().tap(screenCentre(half));
    AdvButton* okay = nullptr;
    ASSERT_TRUE(stepUntil(
        [&] {
            okay = buttonCaptioned(scene, "Okay");
            return okay && shownOnScreen(okay);
        },
        10.0f));
    EXPECT_EQ(profile->getInt("SURFER_DISCOUNT_PERCENTAGE", -1), 50);
    // The funds are read after the haggling and before Okay is tapped, so the difference below is
    // the surfer's payment alone.
    const int32_t funds = profile->getFunds();
    input().tap(screenCentre(okay));
    ASSERT_TRUE(stepUntil([&] { return surfer->orderTaken && surfer->storyValue > 0; }, 5.0f));
    // The fixed 18.00 is 1800 in the game's units, and half of that is 900.
    EXPECT_EQ(surfer->storyValue, 900);
    EXPECT_EQ(profile->getFunds(), funds + 900);
    EXPECT_EQ(profile->getStoryProgress("surfer_discount"), "half");
}

}  // namespace
}  // namespace story_visitor_scene_test
