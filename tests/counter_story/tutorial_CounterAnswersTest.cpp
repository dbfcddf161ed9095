// What the tutorial steps get from the day's counter: the cut-out and hand around the tablet device, the avatar
// button and the winter button, the pause menu opened with the day's state and the hand on its button, a
// customer's tutorial line and the customer sent away when the quests lesson ends.
#include <algorithm>
#include <cmath>
#include <deque>

#include "TutorialDeliveryFixture.h"
#include "counter/CounterEventButtonLayer.h"
#include "quests/TutorialHints.h"
#include "ui/PauseMenuLayer.h"

namespace tutorial_delivery_test {
namespace {

// The diameter of a circular cut-out in the overlay's space.
float cutOutDiameter(const TutorialOverlay* overlay) {
    const engine::Node* shape = overlay->getCutOut();
    return shape->getContentSize().width * shape->getScaleX();
}

// A plain node standing in for a control, placed in `parent`.
engine::Node* control(engine::Node* parent, const engine::Size& size, const engine::Vec2& at, float scale) {
    engine::Node* node = engine::Node::create();
    node->setContentSize(size);
    node->setPosition(at);
    node->setScale(scale);
    parent->addChild(node);
    return node;
}

struct TabletStep {
    const char* name;
    void (TutorialSystem::*start)();
    int step;
};

class TabletDeviceSteps : public TutorialDeliveryTest, public ::testing::WithParamInterface<TabletStep> {};

TEST_P(TabletDeviceSteps, HoleAroundTheDeviceWithTheHandOnItOnlyWhenThereIsADevice) {
    StoryHost* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    engine::Scene* scene = counter->getScene();
    TutorialSystem* tutorials = TutorialSystem::getInstance();

    // Without a device nothing shows on the counter.
    (tutorials->*GetParam().start)();
    EXPECT_EQ(tutorials->step, GetParam().step);
    EXPECT_TRUE(overlaysIn(scene).empty());
    EXPECT_EQ(tutorials->getOverlayNodeCount(), 0u);
    resetTutorial();

    engine::Node* device = control(counter, engine::Size(100, 60), engine::Vec2(300, 200), 1.5f);
    counter->tabletDevice = device;
    (tutorials->*GetParam().start)();
    advance(1.0f);  // the cut-out has shrunk onto its size
    const std::vector<TutorialOverlay*> overlays = overlaysIn(scene);
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0]->getLocalZOrder(), 1000);
    // Around the middle of the device's box (its corner at (300, 200), 100 x 60 drawn 1.5 times), 1.2 times
    // the device's drawn width across.
    const engine::Vec2 centre = overlays[0]->getCutOut()->getPosition();
    EXPECT_NEAR(centre.x, 300 + 0.5f * 100 * 1.5f, 0.01);
    EXPECT_NEAR(centre.y, 200 + 0.5f * 60 * 1.5f, 0.01);
    EXPECT_NEAR(cutOutDiameter(overlays[0]), 100 * 1.5f * 1.2f, 0.01);
    ASSERT_EQ(device->getChildren().size(), 1u) << "the machine's hand sits on the device";
    EXPECT_EQ(device->getChildren()[0]->getName(), tutorial_hints::kTappingHandName);
    EXPECT_EQ(tutorials->getOverlayNodeCount(), 2u);

    // The next step takes both away.
    tutorials->clearOverlayNodes();
    EXPECT_TRUE(overlaysIn(scene).empty());
    EXPECT_TRUE(device->getChildren().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Starters, TabletDeviceSteps,
    ::testing::Values(TabletStep{"DuvireIntro", &TutorialSystem::startDuvireIntro, 3},
                      TabletStep{"QuestClaim", &TutorialSystem::startQuestClaimTutorial, 14},
                      TabletStep{"StoriesApp", &TutorialSystem::startStoriesAppTutorial, 86},
                      TabletStep{"Investigation", &TutorialSystem::startInvestigationTutorial, 117},
                      TabletStep{"SecondInvestigation", &TutorialSystem::startSecondInvestigationTutorial, 122}),
    [](const ::testing::TestParamInfo<TabletStep>& info) { return std::string(info.param.name); });

TEST_F(TutorialDeliveryTest, TabletHintWithoutAHandShowsNothing) {
    StoryHost* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    counter->tabletDevice = control(counter, engine::Size(100, 60), engine::Vec2(300, 200), 1.0f);
    counter->showTabletButtonHint(nullptr);
    EXPECT_TRUE(overlaysIn(counter->getScene()).empty());
    EXPECT_EQ(TutorialSystem::getInstance()->getOverlayNodeCount(), 0u);
}

// The avatar highlight grows with the button's drawn size; the counter makes its own hand at the button.
TEST_F(TutorialDeliveryTest, AvatarHighlightScalesWithTheButton) {
    struct Case {
        float scale;
        float highlightFactor;
    };
    for (const Case& c : {Case{1.0f, 1.15f}, Case{2.0f, 2.3f}}) {
        SCOPED_TRACE(c.scale);
        StoryHost* counter = openCounter();
        ASSERT_NE(counter, nullptr);
        engine::Scene* scene = counter->getScene();
        engine::Node* avatar = control(counter, engine::Size(80, 60), engine::Vec2(200, 500), 1.0f);
        avatar->setScaleX(c.scale);
        avatar->setName("own_avatar");
        EXPECT_EQ(counter->getCounterButtonPosition(), engine::Vec2(200, 500));

        TutorialSystem::getInstance()->startCounterButtonTutorial();
        const std::vector<TutorialOverlay*> overlays = overlaysIn(scene);
        ASSERT_EQ(overlays.size(), 1u);
        EXPECT_EQ(overlays[0]->getLocalZOrder(), 99);
        const engine::Node* cut = overlays[0]->getCutOut();
        EXPECT_NEAR(cut->getContentSize().width, 80 * c.highlightFactor, 0.01);
        EXPECT_NEAR(cut->getContentSize().height, 60 * c.highlightFactor, 0.01);
        // The button's centre in the scene (the counter fills the scene from its origin).
        const engine::Vec2 centre = avatar->convertToWorldSpace(engine::Vec2(40, 30));
        EXPECT_NEAR(cut->getPosition().x, centre.x, 0.01);
        EXPECT_NEAR(cut->getPosition().y, centre.y, 0.01);

        engine::Node* hand = nullptr;
        for (engine::Node* child : scene->getChildren())
            if (child->getName() == tutorial_hints::kTappingHandName) hand = child;
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(hand->getLocalZOrder(), 101);
        EXPECT_FLOAT_EQ(hand->getScale(), c.scale);
        EXPECT_EQ(TutorialSystem::getInstance()->getOverlayNodeCount(), 2u);
        resetTutorial();
    }
}

TEST_F(TutorialDeliveryTest, NoAvatarButtonMeansNoHighlight) {
    StoryHost* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->getCounterButtonPosition(), engine::Vec2::ZERO);
    TutorialSystem::getInstance()->startCounterButtonTutorial();
    EXPECT_TRUE(overlaysIn(counter->getScene()).empty());
    EXPECT_EQ(TutorialSystem::getInstance()->getOverlayNodeCount(), 0u);
}

TEST_F(TutorialDeliveryTest, WinterButtonOnlyWhenTheRowAndTheButtonExist) {
    // No row at all: no node, nothing shown.
    RowlessStoryHost* rowless = openCounter<RowlessStoryHost>();
    ASSERT_NE(rowless, nullptr);
    EXPECT_EQ(rowless->getWinterEventButton(), nullptr) << "a counter without the row";
    TutorialSystem::getInstance()->startWinterEventTutorial();
    EXPECT_TRUE(overlaysIn(rowless->getScene()).empty());
    resetTutorial();

    // The row without the winter button: no node either.
    StoryHost* second = openCounter();
    ASSERT_NE(second, nullptr);
    auto* row = dynamic_cast<CounterEventButtonLayer*>(Harness::findByName("eventButtons"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(second->getWinterEventButton(), nullptr);

    // With both: a hole as wide as the button is high (the top bar is unscaled) and the hand on the button.
    engine::Node* winter = engine::Node::create();
    winter->setContentSize(engine::Size(70, 50));
    row->addEventButton("WINTER_22", winter);
    ASSERT_EQ(second->getWinterEventButton(), winter);
    TutorialSystem::getInstance()->startWinterEventTutorial();
    EXPECT_EQ(TutorialSystem::getInstance()->step, 13);
    step(1.0f);
    const std::vector<TutorialOverlay*> overlays = overlaysIn(second->getScene());
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0]->getLocalZOrder(), 1000);
    EXPECT_NEAR(cutOutDiameter(overlays[0]), 2 * 50.0f, 0.01);
    const engine::Vec2 centre = winter->convertToWorldSpace(engine::Vec2(35, 25));
    EXPECT_NEAR(overlays[0]->getCutOut()->getPosition().x, centre.x, 0.01);
    EXPECT_NEAR(overlays[0]->getCutOut()->getPosition().y, centre.y, 0.01);
    ASSERT_EQ(winter->getChildren().size(), 1u);
    EXPECT_EQ(winter->getChildren()[0]->getName(), tutorial_hints::kSlidingHandName);
}

// The pause menu is asked for with the day's state (the day begins with the counter's build, so a counter's
// tutorial steps always find it begun); the step's hand lands on the menu's share or recipe-book button, seen
// through a cut-out over the menu, and the step waits there.
TEST_F(TutorialDeliveryTest, PauseMenuStepsOpenTheMenuWithTheHandOnTheirButton) {
    struct Case {
        const char* name;
        void (TutorialSystem::*start)();
        int step;
        const char* button;
    };
    for (const Case& c :
         {Case{"share", &TutorialSystem::startShareTutorial, 1, PauseMenuLayer::PHOTO_BUTTON},
          Case{"recipe book", &TutorialSystem::startRecipeBookTutorial, 81, PauseMenuLayer::RECIPE_BOOK_BUTTON}}) {
        SCOPED_TRACE(c.name);
        StoryHost* counter = openCounter();
        ASSERT_NE(counter, nullptr);
        ASSERT_TRUE(counter->isDayStarted());
        TutorialSystem* tutorials = TutorialSystem::getInstance();
        (tutorials->*c.start)();
        ASSERT_EQ(counter->pauseMenuRequests.size(), 1u);
        EXPECT_FALSE(counter->pauseMenuRequests[0]) << "asked during the day";
        EXPECT_EQ(tutorials->step, c.step);
        EXPECT_TRUE(tutorials->active);
        EXPECT_EQ(tutorials->getOverlayNodeCount(), 2u) << "the cut-out and the hand";
        stepFrames(1);
        PauseMenuLayer* menu = nullptr;
        for (engine::Node* child : Harness::runningScene()->getChildren())
            if ((menu = dynamic_cast<PauseMenuLayer*>(child))) break;
        ASSERT_NE(menu, nullptr) << "the menu runs over the counter";
        EXPECT_EQ(menu->getMode(), PauseMenuMode::Day);
        engine::Node* button = Harness::findByName(menu, c.button);
        ASSERT_NE(button, nullptr);
        EXPECT_NE(button->getChildByName(tutorial_hints::kSlidingHandName), nullptr);
        int cutOuts = 0;
        for (engine::Node* child : menu->getChildren()) cutOuts += dynamic_cast<TutorialOverlay*>(child) != nullptr;
        EXPECT_EQ(cutOuts, 1);
        resetTutorial();
        engine::Director::getInstance()->popScene();  // the next case's counter takes this one's place
        stepFrames(1);
    }
}

TEST_F(TutorialDeliveryTest, ShareReactionIsSaidByTheCustomerAtTheCounter) {
    StoryHost* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    TutorialSystem* tutorials = TutorialSystem::getInstance();
    // Nobody at the counter: the line is dropped.
    tutorials->step = 2;
    tutorials->active = true;
    EXPECT_EQ(tutorials->nextStep(), 12);

    Character* customer = placeCustomer(counter);
    ASSERT_NE(customer, nullptr);
    tutorials->step = 2;
    tutorials->nextStep();
    ASSERT_FALSE(spoken("zeviz_dazod_share_reaction").empty()) << "the line is in stories.csv";
    EXPECT_EQ(lastLine(customer), spoken("zeviz_dazod_share_reaction"));
}

// The quests lesson ends by sending the customer at the counter away, not by bringing another one.
TEST_F(TutorialDeliveryTest, QuestsLessonEndSendsTheCustomerAway) {
    StoryHost* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    CustomerVisit visit;
    visit.dialogueId = "new_d2_2nd_customer";
    Character* customer = placeCustomer(counter, visit);
    ASSERT_NE(customer, nullptr);
    ShopInteriorController* interior = counter->getShopInterior();
    ASSERT_EQ(interior->getCustomerQueue().size(), 1u);

    TutorialSystem* tutorials = TutorialSystem::getInstance();
    tutorials->step = 16;
    tutorials->active = true;
    EXPECT_EQ(tutorials->nextStep(), 0);
    EXPECT_TRUE(counter->getOrder().visit.dialogueId.empty()) << "the visit is over";
    EXPECT_EQ(interior->getCustomerQueue().size(), 1u) << "nobody new walked in";
    const engine::RefPtr<Character> kept(customer);
    step(3.0f);
    const std::deque<Character*> queue = interior->getCustomerQueue();
    EXPECT_EQ(std::find(queue.begin(), queue.end(), customer), queue.end()) << "the customer walked out";
    EXPECT_EQ(customer->getParent(), nullptr);
}

}  // namespace
}  // namespace tutorial_delivery_test
