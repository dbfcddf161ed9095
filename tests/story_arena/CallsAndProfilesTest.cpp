// The characters' calls and visits and their profiles: which button a story step offers, what a visit costs,
// when the visit button is off, the facts' progress bars, and the app's Characters page as the player sees it.
#include <string>
#include <vector>

#include "ArenaFixture.h"
#include "core/PlayerProfile.h"
#include "game/days/DayRunState.h"
#include "game/story/CharacterCalls.h"
#include "quests/TutorialSystem.h"
#include "story/Ch5InvestigationLayer.h"
#include "story/SceneZArena.h"
#include "game/ToppingStock.h"

namespace {

using arena_test::ArenaTest;
namespace calls = character_calls;

class CallsAndProfiles : public ArenaTest {
protected:
    // The collection app pushed over the test's scene, stepped in.
    Ch5InvestigationLayer* openApp() {
        engine::Scene* scene = Ch5InvestigationLayer::createScene("12:00");
        if (!scene || scene->getChildren().empty()) return nullptr;
        engine::Director::getInstance()->pushScene(scene);
        step(0.1f);
        return dynamic_cast<Ch5InvestigationLayer*>(scene->getChildren().front());
    }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
};

TEST_F(CallsAndProfiles, TheStoryStepPicksTheButton) {
    struct Case {
        const char* character;
        const char* step;
        int figs;
        calls::Offer offer;
        const char* target;
        bool visitFlag;
    };
    const Case cases[] = {
        {"revovure", "default", 0, calls::Offer::None, "", false},
        {"revovure", "request", 299, calls::Offer::Call, "Ch5_act2_revovure_conv1", false},
        {"revovure", "request", 300, calls::Offer::Visit, "Ch5_act2_revovure_conv3", true},
        {"octavia", "arena_visit", 0, calls::Offer::Visit, "Ch5_act2_octavia_visit1", true},
        {"N", "artifact_room", 0, calls::Offer::Visit, "Ch5_act2_n_artifact_room", true},
        {"flash", "no_such_step", 0, calls::Offer::None, "", false},
        // A character without an appointment entry: a call that stores an empty appointment.
        {"nobody", "request", 0, calls::Offer::Call, "", false},
    };
    for (const Case& c : cases) {
        profile->setCh5CallCharacterStep(c.character, c.step);
        ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), 27, c.figs);
        const calls::Button button = calls::buttonFor(c.character);
        EXPECT_EQ(button.offer, c.offer) << c.character << " " << c.step << " " << c.figs;
        EXPECT_EQ(button.target, c.target) << c.character << " " << c.step;
        EXPECT_EQ(button.visitFlag, c.visitFlag) << c.character << " " << c.step;
    }
    EXPECT_EQ(profile->getCh5CallCharacterStep("revovure"), "request") << "the completed request is not stored";
}

TEST_F(CallsAndProfiles, VisitsCostNothingFirstThenDoubleUpToTheCap) {
    const std::pair<int, int> prices[] = {{0, 0},     {1, 2},      {2, 4},      {3, 8},
                                          {13, 8192}, {14, 16384}, {40, 16384}, {-1, 0}};
    for (const auto& [visits, price] : prices) EXPECT_EQ(calls::revisitPrice(visits), price) << visits;
    // Where each character is received, and who stands at the counter.
    EXPECT_EQ(calls::placeFor("cicero"), calls::Place::CiceroShop);
    for (const char* id : {"flash", "octavia", "N"}) EXPECT_EQ(calls::placeFor(id), calls::Place::Arena) << id;
    EXPECT_TRUE(calls::isAtCounter("revovure", "Revovure_Bear"));
    EXPECT_TRUE(calls::isAtCounter("N", "Vozar_Sunglasses"));
    EXPECT_FALSE(calls::isAtCounter("keh", "Revovure"));
    EXPECT_FALSE(calls::isAtCounter("keh", ""));
}

TEST_F(CallsAndProfiles, TheFactsProgressFollowsTheStockAndTheFigTask) {
    profile->setDay(20);
    profile->setCh5FigStartDay(17);
    profile->setChapter5FigPizzasMade(12);
    calls::Progress figPizzas = calls::factProgress("make_fig_pizzas");
    EXPECT_EQ(calls::shownProgress(figPizzas), 12);
    EXPECT_EQ(figPizzas.maximum, 75);
    profile->setChapter5FigPizzasMade(30);
    EXPECT_EQ(calls::factProgress("make_fig_pizzas").current, 75);
    profile->setChapter5FigPizzasMade(12);
    profile->setDay(32);
    EXPECT_EQ(calls::factProgress("make_fig_pizzas").current, 75) << "15 days after the start";
    ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), 27, 450);
    const calls::Progress figs = calls::factProgress("fig_topping_count");
    EXPECT_EQ(calls::shownProgress(figs), 300);
    EXPECT_EQ(calls::factProgress("").maximum, 0);

    Ch5CharacterInfo info = CSVManager::getInstance()->getCh5CharacterInfo("keh");
    EXPECT_EQ(calls::heightValue(info, "US"), info.text6);
    EXPECT_EQ(calls::heightValue(info, "DE"), std::to_string(info.number7));
    EXPECT_EQ(calls::parseBirthday("8/3").month, 8);
    EXPECT_EQ(calls::parseBirthday("13/3").month, 0);
    EXPECT_EQ(calls::parseBirthday("8/3x").month, 0);
}

TEST_F(CallsAndProfiles, TheCharactersPageShowsCardsProfilesAndButtons) {
    for (const Ch5CharacterInfo& info : CSVManager::getInstance()->getCh5CharacterInfoList())
        profile->setCh5CallCharacterStep(info.name, "default");
    profile->setCh5CallCharacterStep("flash", "disabled");
    profile->setCh5CallCharacterStep("cicero", "request");
    profile->setCh5CallCharacterStep("revovure", "request_completed");
    profile->setCh5CharacterDescUnlocked("octavia_1", true);
    profile->setCh5CharacterDescUnlocked("octavia_figs", true);
    profile->setCollectionAppNotifBuffer("description:octavia_figs,description:octavia_figs");
    DayRunState::getInstance().lastCounterCustomer = "Revovure_Bear";
    Ch5InvestigationLayer* app = openApp();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(find(app, "card_flash"), nullptr) << "a disabled character has no card";
    EXPECT_EQ(find(app, "profile_flash"), nullptr);
    ASSERT_NE(find(app, "card_octavia"), nullptr);
    ASSERT_NE(find(find(app, "card_cicero"), "call_cicero"), nullptr);
    auto* visit = dynamic_cast<AdvButton*>(find(find(app, "card_revovure"), "visit_revovure"));
    ASSERT_NE(visit, nullptr);
    EXPECT_FALSE(visit->isEnabled()) << "Revovure stands at the counter";

    // The card counts the fact twice; the profile marks it once.
    engine::Node* badge = find(find(app, "card_octavia"), "badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_TRUE(contains(textsUnder(badge), "2"));
    input().tapNode(find(app, "card_octavia"));
    step(0.1f);
    engine::Node* panel = find(app, "profile_octavia");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    int marks = 0;
    std::function<void(engine::Node*)> count = [&](engine::Node* node) {
        if (node->getName() == "octavia_figs") ++marks;
        for (engine::Node* child : node->getChildren()) count(child);
    };
    count(panel);
    EXPECT_EQ(marks, 1);
    EXPECT_TRUE(contains(textsUnder(panel), "0/75"));
}

TEST_F(CallsAndProfiles, ACallStoresTheAppointmentAndAVisitIsPaidAfterTheFirst) {
    for (const Ch5CharacterInfo& info : CSVManager::getInstance()->getCh5CharacterInfoList())
        profile->setCh5CallCharacterStep(info.name, "default");
    profile->setCh5CallCharacterStep("cicero", "request");
    profile->setCh5CallCharacterStep("octavia", "arena_visit");
    Ch5InvestigationLayer* app = openApp();
    ASSERT_NE(app, nullptr);
    input().tapNode(find(find(app, "card_cicero"), "call_cicero"));
    step(0.1f);
    EXPECT_EQ(profile->getCh5CharacterAppointment(), "Ch5_act2_cicero_conv1");

    // No visits today: a warning and nothing else.
    profile->setCh5CharacterVisited(-1, WriteMode::Persistent);
    input().tapNode(find(find(app, "card_octavia"), "visit_octavia"));
    step(0.1f);
    EXPECT_EQ(profile->getCh5CharacterVisited(), -1);
    EXPECT_EQ(running()->getChildren().front(), app);

    // A second visit today costs 2 gems; with 1 gem nothing is taken and the app stays.
    profile->setCh5CharacterVisited(1, WriteMode::Persistent);
    profile->setGems(1);
    input().tapNode(find(find(app, "card_octavia"), "visit_octavia"));
    step(0.1f);
    engine::Node* popup = find(app, "revisitPopup");
    ASSERT_NE(popup, nullptr);
    input().tapNode(find(popup, "payButton"));
    step(0.5f);
    EXPECT_EQ(profile->getGems(), 1);
    EXPECT_EQ(profile->getCh5CharacterVisited(), 1);
    EXPECT_EQ(find(app, "revisitPopup"), nullptr);

    // With the gems the app closes and the arena fades in: a pop and a push in one frame.
    profile->setGems(5);
    input().tapNode(find(find(app, "card_octavia"), "visit_octavia"));
    step(0.1f);
    input().tapNode(find(find(app, "revisitPopup"), "payButton"));
    ASSERT_TRUE(stepUntil([] { return find(running(), "zarena") != nullptr; }, 3.0f));
    EXPECT_EQ(profile->getGems(), 3);
    EXPECT_EQ(profile->getCh5CharacterVisited(), 2);
    auto* arena = dynamic_cast<SceneZArena*>(find(running(), "zarena"));
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->getVisitId(), "Ch5_act2_octavia_visit1");
    EXPECT_TRUE(arena->isInvestigationVisit());
}

// The investigation morning's lesson brings no customer until it is back at the counter; in the app it points
// at Octavia's call button over a shade. Once she is called the shade goes, so the app closes again, and the
// lesson is back at the counter's step, where the day's first customer comes.
TEST_F(CallsAndProfiles, CallingOctaviaInTheLessonLetsTheAppClose) {
    profile->setCh5CallCharacterStep("octavia", "intro");
    TutorialSystem* lesson = TutorialSystem::getInstance();
    lesson->active = true;
    lesson->step = 118;  // the tablet has opened and pointed at the app
    engine::Scene* below = running();
    Ch5InvestigationLayer* app = openApp();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(lesson->step, 119);
    ASSERT_NE(find(app, "tutorial_overlay"), nullptr) << "the lesson shades the app";
    step(1.0f);  // the shade opens around the button
    engine::Node* call = find(find(app, "card_octavia"), "call_octavia");
    ASSERT_NE(call, nullptr);
    input().tapNode(call);
    step(0.1f);
    EXPECT_EQ(profile->getCh5CharacterAppointment(), "Ch5_act1_octavia_conv4");
    EXPECT_EQ(find(app, "tutorial_overlay"), nullptr) << "the shade goes once she is called";
    EXPECT_EQ(lesson->step, 121) << "the counter brings the first customer when the player is back";
    input().tapNode(app->getCloseButton());
    step(0.5f);
    EXPECT_EQ(running(), below) << "the app closes by its button";
    lesson->active = false;
    lesson->step = 0;
}

}  // namespace
