// The seasonal events, the timed session and a chapter-5 visit played by mouse as a player meets them: each starts
// from its development start scene (its profile seeded in memory, the event switched on) on a date of its season,
// through the splash, and is played to its end by taps and drags on what shows: a box of the generic event's track
// claimed, the five eggs of the hunt found, a castle night served to its win and back on the map, a food-truck
// session served with shaved ice to the night, a winter gift opened, a timed session served to its result and
// back at the title, and Keh's sealing pizza made in his kitchen. After each: what the profile holds, that no
// picture was drawn as a placeholder and that the log holds no complaint.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/SplashScene.h"
#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SharedConstants.h"
#include "counter/DrawerLayer.h"
#include "engine/base/Log.h"
#include "engine/render/ArtLibrary.h"
#include "engine/services/Director.h"
#include "engine/testing/HarnessTest.h"
#include "events/EggHuntLayer.h"
#include "game/decor/DecorManager.h"
#include "game/events/EggHuntSession.h"
#include "events/GenericEvent2Popup.h"
#include "events/HalloweenPopup.h"
#include "events/TimeAttackCompletePopup.h"
#include "events/WinterEventRewardsPopup.h"
#include "game/story/SealingSession.h"
#include "platform/GameSettings.h"
#include "story/SceneKehShop.h"
#include "support/CaptionedButton.h"
#include "support/CapturedLog.h"
#include "support/FreshSingletons.h"
#include "support/NodeBounds.h"
#include "support/PlayDriver.h"
#include "support/PlayDriverEvents.h"
#include "support/PlayDriverKitchen.h"
#include "support/ScopedEnv.h"
#include "support/SilentAudioPlayer.h"
#include "ui/AdvButton.h"

namespace {

using engine::Vec2;
using engine::testing::Harness;
using test_support::PlayDriver;
using test_support::PlayDriverEvents;
using test_support::PlayDriverKitchen;

class EventDaysPlay;
// One event day: the start scene, noon (UTC) of the date it is played on, the node that shows once it has
// opened, and how it is played and checked.
struct EventDay {
    const char* scene;
    int64_t noon;
    const char* opens;
    void (EventDaysPlay::*play)();
};

class EventDaysPlay : public engine::testing::HarnessTest, public ::testing::WithParamInterface<EventDay> {
protected:
    void SetUp() override {
        HarnessTest::SetUp();
        ASSERT_TRUE(fresh_.begin("eventplay"));
        engine::resetLogOnce();
        setRandomSeed(20231027);
        now_ = GetParam().noon;
        setLocalClock([this] { return now_; });
        setServerClockOffset(0);
        unsetenv("FORNALIA_STORE");
        unsetenv("FORNALIA_SERVER_URL");
        platform::GameSettings::getInstance().load();
        AudioManager::getInstance()->setPlayer(std::make_unique<test_support::SilentAudioPlayer>());
        log_.start();
    }
    void TearDown() override {
        Harness::reset();
        log_.stop();
        setLocalClock(nullptr);
        HarnessTest::TearDown();
        fresh_.end();
    }

    static PlayerProfile* profile() { return PlayerProfile::getInstance(); }
    static bool onScreen(const std::string& name) { return PlayDriver::shown(name) != nullptr; }
    template <class T>
    static T* onScreenAs(const std::string& name) {
        return dynamic_cast<T*>(PlayDriver::shown(name));
    }
    // The first node of type T on the running scene, shown or not.
    template <class T>
    static T* anyOf() {
        T* found = nullptr;
        std::function<void(engine::Node*)> look = [&](engine::Node* node) {
            if (found || !node) return;
            if ((found = dynamic_cast<T*>(node))) return;
            for (engine::Node* child : node->getChildren()) look(child);
        };
        look(Harness::runningScene());
        return found;
    }
    static int shownCount(const std::string& name) {
        int count = 0;
        for (engine::Node* node : PlayDriver::shownWithPrefix(name)) count += node->getName() == name;
        return count;
    }
    static bool tapCaptioned(engine::Node* root, const std::string& caption) {
        return PlayDriver::tap(test_support::buttonCaptioned(root, caption));
    }

public:
    // ---- the generic event: the track opens over the counter; the first box of the pizzas' lane is claimed --------
    void claimABox() {
        auto* popup = onScreenAs<GenericEvent2Popup>("genericEvent2Popup");
        ASSERT_NE(popup, nullptr);
        PlayDriver::pass(1.0f);
        EXPECT_FALSE(profile()->getGenericEventCollected(0, 10)[4]) << "box 0 waits";
        const int32_t funds = profile()->getFunds(), gems = profile()->getGems();
        // The track has scrolled on to the lane's next reward, box 0 under the task boxes and hidden there: it is
        // dragged back until box 0 shows.
        engine::Node* track = PlayDriver::shown("track", popup);
        engine::Node* box = PlayDriver::any("box0");
        ASSERT_TRUE(track && box);
        for (int i = 0; i < 12 && !test_support::TopmostHit::reaches(box, PlayDriver::middleOf(box)); ++i) {
            PlayDriver::drag(PlayDriver::pointOf(track, 0.4f, 0.5f), PlayDriver::pointOf(track, 0.55f, 0.5f), 10);
            PlayDriver::pass(1.0f);
        }
        ASSERT_TRUE(PlayDriver::tap(box));
        PlayDriver::pass(0.5f);
        EXPECT_TRUE(profile()->getGenericEventCollected(0, 10)[4]) << "the box's reward is taken";
        EXPECT_TRUE(PlayDriver::shown("Checkmark", PlayDriver::shown("box0", popup))) << "and ticked";
        // Box 0 holds the lane's fifth reward, a decoration.
        const int decoration = DecorManager::getInstance()->getItemOfSubtype("DECORATION", 37).id;
        EXPECT_NE(decoration, 0);
        EXPECT_TRUE(profile()->isDecorUnlocked(decoration)) << "and the decoration is the player's";
        EXPECT_EQ(profile()->getFunds(), funds);
        EXPECT_EQ(profile()->getGems(), gems);
        ASSERT_TRUE(PlayDriver::tap(popup->getCloseButton()));
        EXPECT_TRUE(PlayDriver::waitFor("counter", 3.0f)) << "closing shows the counter";
    }

    // ---- the egg hunt: the countdown, the five eggs tapped, the result, and back ---------------------------------
    void findTheEggs() {
        auto* hunt = onScreenAs<EggHuntLayer>("eggHunt");
        ASSERT_NE(hunt, nullptr);
        PlayDriver::pass(4.0f);  // 3-2-1
        ASSERT_EQ(hunt->eggs().size(), 5u);
        const int32_t eggTask = profile()->getGenericEventTaskProgress(EggHuntSession::kEggProgressKind);
        while (!hunt->eggs().empty()) {
            // The eggs hide behind the garden's foreground, a picture as large as the screen that is clear where
            // they show: the tap goes to the middle of the egg's touch area.
            const engine::Rect rect = hunt->eggs().front().touchRect;
            const Vec2 at = hunt->convertToWorldSpace(Vec2(rect.getMidX(), rect.getMidY()));
            const size_t before = hunt->eggs().size();
            PlayDriver::tapAt(at);
            ASSERT_LT(hunt->eggs().size(), before) << "the egg took no tap";
        }
        ASSERT_TRUE(PlayDriver::waitFor("huntComplete", 3.0f)) << "the hunt's result";
        PlayDriver::pass(1.0f);
        EXPECT_EQ(shownCount("huntComplete"), 1) << "one result";
        ASSERT_TRUE(PlayDriver::tap(PlayDriver::shown("okay", PlayDriver::shown("huntComplete"))));
        PlayDriver::pass(1.5f);
        EXPECT_NE(Harness::runningScene(), nullptr) << "leaving the hunt does not close the game";
        EXPECT_FALSE(onScreen("eggHunt"));
        EXPECT_EQ(profile()->getEasterEggHuntClaimableEggs(), 0) << "the five eggs are counted";
        EXPECT_EQ(profile()->getGenericEventTaskProgress(EggHuntSession::kEggProgressKind),
                  eggTask + 5 * EggHuntSession::kProgressPerEgg)
            << "on the event's eggs lane";
        EXPECT_TRUE(onScreen("counter")) << "the hunt leaves onto the counter";
    }

    // ---- a castle night: the guests served through the kitchen until the night is won, back on the map ---------
    void winACastleNight() {
        ASSERT_TRUE(PlayDriver::waitFor("challengePanel", 5.0f)) << "night 5's countdown challenge";
        const int32_t gems = profile()->getGems();
        PlayDriverEvents serve;
        const bool backOnMap = PlayDriver::dayLoop(
            serve.handlers(), [] { return anyOf<HalloweenPopup>() != nullptr; }, 400.0f);
        ASSERT_TRUE(backOnMap) << "the night ends on the map";
        EXPECT_GE(serve.handed, 2) << "the night's guests were served";
        EXPECT_EQ(profile()->getHalloween23NightStatus()[4], 2) << "night 5 is won";
        EXPECT_EQ(profile()->getGems(), gems) << "nothing was bought";
        EXPECT_FALSE(profile()->isInProvisionalSession());
    }

    // ---- the food truck: the customers served, each with a bowl of shaved ice; 7:30 saves, the night opens ------
    void serveTheTruck() {
        PlayDriverEvents serve;
        const bool night = PlayDriver::dayLoop(
            serve.handlers(true), [] { return onScreen("night"); }, 600.0f);
        ASSERT_TRUE(night) << "the session ends in the night";
        EXPECT_GE(serve.handed, 3) << "the session's customers were served";
        EXPECT_GE(serve.bowls, 1) << "shaved ice was handed out";
        EXPECT_EQ(profile()->getSummer23SessionStatus()[2], 2) << "session 3 is played";
        EXPECT_FALSE(profile()->isInProvisionalSession()) << "and its changes kept";
        ASSERT_TRUE(PlayDriver::waitFor("okayButton", 30.0f)) << "the session's receipt";
        ASSERT_TRUE(PlayDriver::tap("okayButton"));
        EXPECT_TRUE(PlayDriver::waitFor("panel_TOPPINGS", 5.0f)) << "the night opens on its toppings";
    }

    // ---- the winter festival: the third gift bought with mints and collected --------------------------------------
    void openAGift() {
        auto* popup = onScreenAs<WinterEventRewardsPopup>("winterEventRewards");
        ASSERT_NE(popup, nullptr);
        PlayDriver::pass(0.5f);
        const int32_t mints = profile()->getWinter2022Candies();
        ASSERT_TRUE(PlayDriver::tap("buy_gift"));
        PlayDriver::pass(0.5f);
        EXPECT_TRUE(onScreen("claimed3")) << "the third gift is open";
        EXPECT_LT(profile()->getWinter2022Candies(), mints) << "paid in mints";
        EXPECT_EQ(profile()->getInt("winter_2022_gifts_claimed", 0), 3);
        ASSERT_TRUE(PlayDriver::tap("collect"));
        PlayDriver::pass(1.0f);
        ASSERT_TRUE(PlayDriver::tap(popup->getCloseButton()));
        EXPECT_TRUE(PlayDriver::waitFor("counter", 3.0f)) << "closing shows the counter";
    }

    // ---- the timed session: every customer served, the result counted up, its exit back to the title ----------
    void playATimedSession() {
        PlayDriverEvents serve;
        const bool result = PlayDriver::dayLoop(
            serve.handlers(), [] { return anyOf<TimeAttackCompletePopup>() != nullptr; }, 600.0f);
        ASSERT_TRUE(result) << "the session ends in its result";
        EXPECT_EQ(serve.handed, 3) << "the session's three customers were served";
        EXPECT_FALSE(profile()->isInProvisionalSession()) << "the end commits the session";
        auto* popup = anyOf<TimeAttackCompletePopup>();
        ASSERT_TRUE(PlayDriver::waitUntil([&] { return popup->getExitButton()->isEnabled(); }, 15.0f));
        const std::vector<float> records = profile()->getRecurringEventRecords();
        ASSERT_FALSE(records.empty());
        EXPECT_GT(records[0], 0.0f) << "the session's score is its record";
        ASSERT_TRUE(PlayDriver::tap(popup->getExitButton()));
        EXPECT_TRUE(PlayDriver::waitFor("chapter1", 6.0f)) << "the exit wipes back to the title";
    }

    // ---- Keh's shop: the curtain, the mock-up, Keh, the sealing pizza, Back and Leave ------------------------------
    void sealWithKeh() {
        auto* shop = anyOf<SceneKehShop>();
        ASSERT_NE(shop, nullptr);
        PlayDriver::pass(1.0f);
        const int32_t gems = profile()->getGems();
        // The shop's foreground picture spans the shop and is clear over the curtain and the mock-up.
        PlayDriver::tapAt(PlayDriver::middleOf(shop->getCurtain()));
        PlayDriver::pass(0.5f);
        EXPECT_EQ(shop->getCurtain()->getTag(), 2) << "the curtain is open";
        PlayDriver::tapAt(PlayDriver::middleOf(shop->getMockup()));
        PlayDriver::pass(0.5f);
        EXPECT_EQ(profile()->getCh5EvidenceStep("zuzuz_chain_mockup"), 0) << "the mock-up is found";
        // The got-item screen holds the shop until a touch closes it.
        ASSERT_TRUE(PlayDriver::waitUntil([] { return anyOf<SceneKehShop>() == nullptr; }, 2.0f));
        const engine::Size window = PlayDriver::windowSize();
        PlayDriver::tapAt(Vec2(window.width * 0.5f, window.height * 0.5f));
        ASSERT_TRUE(PlayDriver::waitUntil([&] { return anyOf<SceneKehShop>() == shop; }, 3.0f));

        // Keh, tapped where he stands, comes close to talk; his order is the sealing pizza.
        Character* keh = shop->getFullBodyFigure();
        ASSERT_NE(keh, nullptr);
        const engine::Rect box = keh->getBoundingBox();
        PlayDriver::tapAt(keh->getParent()->convertToWorldSpace(
            Vec2(box.getMaxX() - 0.06f * box.size.width, box.getMinY() + 0.2f * box.size.height)));
        ASSERT_TRUE(PlayDriver::waitUntil([&] { return shop->getBusyState() == VisitingScene::kInDialogue; }, 5.0f));
        ASSERT_TRUE(PlayDriver::waitUntil(
            [&] {
                // The answers show once Keh has said his whole line.
                return shop->getDialogueFigure() && test_support::shownOnScreen(test_support::buttonCaptioned(
                                                        shop->getDialogueFigure()->getBubble(), "Let's bake"));
            },
            10.0f))
            << "Keh asks for the sealing pizza";
        ASSERT_TRUE(tapCaptioned(shop->getDialogueFigure()->getBubble(), "Let's bake"));
        ASSERT_TRUE(PlayDriver::waitUntil([&] { return shop->getDrawer()->isOpen(); }, 3.0f));
        PlayDriver::pass(1.0f);

        // The dough waits on the table: once through the freezing oven, across the cutting table, into the box.
        engine::Node* pizza = PlayDriverKitchen::newestPizza();
        ASSERT_NE(pizza, nullptr);
        ASSERT_TRUE(PlayDriverKitchen::bakeAndBox(pizza));
        ASSERT_TRUE(PlayDriver::waitUntil([&] { return !shop->getDrawer()->isOpen(); }, 15.0f)) << "to Keh";
        PlayDriver::pass(2.0f);
        EXPECT_EQ(profile()->getCh5CharacterVisited(), -1) << "the seal passed";
        EXPECT_TRUE(sealing::loadStoredZuzuz().has_value()) << "the sealed pizza is kept";

        // His pass line, answered; then Back and Leave.
        const bool answered = PlayDriver::dayLoop(
            {[&] {
                Character* figure = shop->getDialogueFigure();
                if (!figure || !figure->getBubble()) return false;
                const std::vector<engine::Node*> answers = PlayDriver::shownWithPrefix("answer_", figure->getBubble());
                if (answers.empty()) return false;
                PlayDriver::tap(answers.front());
                PlayDriver::pass(0.3f);
                return true;
            }},
            [&] { return PlayDriver::showing(shop->getBackButton()); }, 20.0f);
        ASSERT_TRUE(answered) << "the talk ends and Back shows";
        ASSERT_TRUE(PlayDriver::tap(shop->getBackButton()));
        PlayDriver::pass(0.3f);
        ASSERT_TRUE(tapCaptioned(shop, "Leave"));
        PlayDriver::pass(2.0f);
        EXPECT_NE(Harness::runningScene(), nullptr) << "leaving the shop does not close the game";
        EXPECT_EQ(anyOf<SceneKehShop>(), nullptr);
        EXPECT_EQ(profile()->getGems(), gems) << "no stay was bought";
    }

protected:
    int64_t now_ = 0;
    test_support::CapturedLog log_;
    test_support::FreshSingletons fresh_;
};

TEST_P(EventDaysPlay, PlayedByMouseToItsEnd) {
    const EventDay& day = GetParam();
    {
        test_support::ScopedEnv start("FORNALIA_START_SCENE", std::string(day.scene));
        Harness::runScene(SplashScene::createScene());
        ASSERT_TRUE(PlayDriver::waitFor(day.opens, 20.0f)) << day.scene << " opens on " << day.opens;
    }
    (this->*day.play)();
    if (HasFatalFailure()) return;
    PlayDriver::pass(1.0f);
    EXPECT_EQ(engine::ArtLibrary::getInstance()->getPlaceholderNames(), std::vector<std::string>{});
    std::vector<std::string> complaints;
    for (const std::string& line : log_.lines)
        for (const char* word : {"missing", "Missing", "no picture", "not found", "nknown", "before its sheet",
                                 "cannot", "failed", "Wrong", "doesn't"})
            if (line.find(word) != std::string::npos) {
                complaints.push_back(line);
                break;
            }
    EXPECT_EQ(complaints, std::vector<std::string>{}) << "the log of " << day.scene;
}

// Noon of a date in each event's season (UTC).
constexpr int64_t kEasterNoon = 1680868800;     // 7 April 2023
constexpr int64_t kHalloweenNoon = 1698408000;  // 27 October 2023
constexpr int64_t kSummerNoon = 1690200000;     // 24 July 2023
constexpr int64_t kWinterNoon = 1671537600;     // 20 December 2022
constexpr int64_t kAutumnNoon = 1695211200;     // 20 September 2023

const EventDay kDays[] = {
    {"generic_event", kEasterNoon, "genericEvent2Popup", &EventDaysPlay::claimABox},
    {"egg_hunt", kEasterNoon, "eggHunt", &EventDaysPlay::findTheEggs},
    {"castle_night", kHalloweenNoon, "castleCounter", &EventDaysPlay::winACastleNight},
    {"food_truck", kSummerNoon, "foodTruckCounter", &EventDaysPlay::serveTheTruck},
    {"winter_festival", kWinterNoon, "winterEventRewards", &EventDaysPlay::openAGift},
    {"time_attack_session", kAutumnNoon, "timeAttackSession", &EventDaysPlay::playATimedSession},
    {"keh_shop", kAutumnNoon, "kehShop", &EventDaysPlay::sealWithKeh},
};

INSTANTIATE_TEST_SUITE_P(Seasons, EventDaysPlay, ::testing::ValuesIn(kDays),
                         [](const ::testing::TestParamInfo<EventDay>& info) { return std::string(info.param.scene); });

}  // namespace
