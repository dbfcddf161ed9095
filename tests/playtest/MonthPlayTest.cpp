// A month of play by mouse from a fresh profile, as a new player plays it: the splash, the title's age gate, the
// intro straight into day 1's counter; every customer listened to, the order read off the speech bubble (asking
// "What?" and for a hint when the words do not say it; a visitor's free pizza read off the ticket), made in the
// drawer's kitchen and handed over; the night's receipt, pepperoni bought on the first night, the news show.
// One table gives each of the thirty days its seed, how it is played (most days well, some badly: a topping
// left off, pizzas burnt; one with a customer left to walk out) and what else is done: the pause menu, the
// recipe book and every tablet app opened at the counter; a topping, an upgrade or a decoration bought at night
// (the decoration comes with the next day's delivery). The game is launched anew through the splash twice on
// the same writable folder, and the festival's last day leads through its reward to the title, where the new
// chapter's button starts it. Each day the test checks the running scene, the day, that every customer orders
// what the words say and only toppings the shop has, the money against the receipt and the saved profile, the
// toppings owned, the visits the quest table schedules, the art and the log. It acts only on what shows (nodes
// found by name, taps that must reach the node they aim at, drags), and prints the longest frame of each scene
// and of entering it.
//
// The month is played in stretches of days that CTest runs side by side (playtest_month_1, _2, ...). The first
// starts from a fresh profile; each later one starts from the writable folder as the stretch before it left it
// after its last night (tests/data/playtest/month/day-<N>), through a new launch of the game, as a player who
// comes back the next day. Those folders are what the stretches themselves save: `make playtest-starts` plays
// the stretches one after another, each starting from what the one before just saved, and writes them anew.
// Do that when the game's rules change what a day leaves behind.
//
// The player's hands are the shared ones of tests/support (PlayDriverDay for the counter, PlayDriverNight,
// PlayDriverNews, PlayDriverTablet and the launches of PlayFixture), which the story walk plays with too; this
// file holds the month's plan and what it checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/KeyValueStorage.h"
#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "engine/render/ArtLibrary.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "game/money/DayLedger.h"
#include "game/orders/OrderQueue.h"
#include "game/quests/QuestManager.h"
#include "kitchen/RecipeBook.h"
#include "quests/MypadLayer.h"
#include "quests/TutorialSystem.h"
#include "support/PlayDriver.h"
#include "support/PlayDriverDay.h"
#include "support/PlayDriverNews.h"
#include "support/PlayDriverNight.h"
#include "support/PlayDriverTablet.h"
#include "support/PlayFixture.h"
#include "support/PlayOpening.h"
#include "support/ShownText.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/PauseMenuLayer.h"

namespace {

using engine::testing::Harness;
using test_support::PlayDriver;
using test_support::PlayDriverTablet;
using Night = test_support::PlayDriverNight;
// How a day is played.
using Play = test_support::PlayDriverDay::Play;

constexpr int32_t kPepperoniId = 3;
// What else is done on a day besides serving: the pause menu, the recipe book and the tablet's apps opened at
// the counter before the first customer; a topping, a decoration or an upgrade bought at night.
enum Extra : unsigned { kNothingElse = 0, kLookAround = 1, kBuyTopping = 2, kDecorate = 4, kUpgrade = 8 };
// Each day of the month: the generator's seed it opens on, how it is played and what else is done.
struct DayPlan {
    uint32_t seed;
    Play play;
    unsigned extras = kNothingElse;
};
constexpr DayPlan kMonth[] = {
    {20230615, Play::Well},                    // day 1
    {11, Play::Well},                          // day 2
    {4242, Play::Well, kLookAround},           // day 3
    {46, Play::Well},                          // day 4
    {5150, Play::Badly},                       // day 5
    {777, Play::LeaveOneUnserved},             // day 6
    {90210, Play::Well},                       // day 7
    {808, Play::Well, kBuyTopping},            // day 8
    {1234, Play::Well},                        // day 9
    {31337, Play::Badly},                      // day 10
    {2024, Play::Well, kDecorate},             // day 11
    {99, Play::Well, kBuyTopping},             // day 12
    {5, Play::Well},                           // day 13
    {60606, Play::Well},                       // day 14
    {7070, Play::Badly},                       // day 15
    {161, Play::Well, kLookAround},            // day 16
    {1717, Play::Well},                        // day 17
    {18, Play::Well},                          // day 18
    {1999, Play::Well, kBuyTopping},           // day 19
    {2020, Play::Badly},                       // day 20
    {21, Play::Well, kUpgrade},                // day 21
    {2222, Play::Well},                        // day 22
    {23, Play::Well, kLookAround},             // day 23
    {2424, Play::Well},                        // day 24
    {25, Play::Badly},                         // day 25
    {26262, Play::Well},                       // day 26
    {27, Play::Well},                          // day 27
    {2828, Play::Well, kDecorate | kUpgrade},  // day 28
    {29, Play::Well},                          // day 29
    {3030, Play::Badly},                       // day 30
};
constexpr int kDays = int(std::size(kMonth));
// The nights after which the game is launched anew.
constexpr int kRelaunchAfter[] = {4, 17};
// The stretches of days the month is played in; each later one starts with a new launch. The nights above end
// two of them, so the month has no more launches than it needs: every launch's title spends some of the offers
// a later one shows. A decoration bought at night is checked the next morning, so no stretch ends on a night
// that buys one.
struct Stretch {
    int firstDay;
    int lastDay;
};
constexpr Stretch kStretches[] = {{1, 4}, {5, 10}, {11, 17}, {18, 24}, {25, 30}};
// The morning the festival's reward leads to the title and the new chapter starts.
constexpr int kNewChapterDay = 22;
// The day the food critic comes to taste the shop.
constexpr int kCriticDay = 4;
// The day the refusal lesson's visitor asks for more than any kitchen could make.
constexpr int kRefusalLessonDay = 9;
// The day a visitor shows the tablet's quests app.
constexpr int kQuestsLessonDay = 8;

std::filesystem::path startOfDay(int day) {
    return test_support::PlayFixture::startsFolder("FORNALIA_MONTH_STARTS", "month") / ("day-" + std::to_string(day));
}

class MonthPlayTest : public test_support::PlayFixture, public ::testing::WithParamInterface<Stretch> {
protected:
    MonthPlayTest() : PlayFixture("playtest") {}

    void SetUp() override {
        PlayFixture::SetUp();
        setRandomSeed(kMonth[0].seed);
    }
    void forgetNodes() override { hands_.forget(); }

    static bool onScreen(const std::string& name) { return PlayDriver::shown(name) != nullptr; }
    static std::string hudDay() { return test_support::shownText(PlayDriver::shown("dayLabel")); }

    // The scheduled visits of a day as quests.csv lists them: the id of each row whose days column names exactly
    // that day, in the table's order.
    static std::vector<std::string> scheduledVisits(int day, int32_t fundsAtDayStart) {
        const char* source = std::getenv("FORNALIA_SOURCE_DIR");
        std::ifstream table(std::string(source ? source : ".") + "/data/tables/quests.csv");
        std::vector<std::string> ids;
        std::string line;
        std::getline(table, line);  // the header
        while (std::getline(table, line)) {
            std::vector<std::string> cells;
            std::stringstream row(line);
            for (std::string cell; std::getline(row, cell, '#');) cells.push_back(cell);
            if (cells.size() < 3 || cells[2] != std::to_string(day)) continue;
            // The food truck's and the castle's rows carry a session's number there, not a day.
            if (cells.size() > 7 && (cells[7] == "bonfyre_fest" || cells[7] == "dracula_castle")) continue;
            // A visit kept for a poor till (the first day's top-up) comes only while the funds are below the mark.
            if (cells.size() > 7 && cells[7].rfind("funds<", 0) == 0 &&
                fundsAtDayStart >= std::atoi(cells[7].c_str() + 6))
                continue;
            ids.push_back(cells[0]);
        }
        return ids;
    }

    // ---- the shop's other screens ------------------------------------------------------------------------------
    // At the counter before the first customer: the pause menu and its recipe book (a page turned, closed); then
    // the tablet, its guide followed, every app opened and left, and a tap beside the device back to the counter.
    void lookAround() {
        SCOPED_TRACE("the pause menu, the recipe book and the tablet");
        ASSERT_TRUE(PlayDriver::tap("menuButton")) << "the counter's menu button";
        PlayDriver::pass(0.6f);
        auto* menu = PlayDriver::shownOfKind<PauseMenuLayer>();
        ASSERT_NE(menu, nullptr) << "the pause menu opens";
        ASSERT_TRUE(PlayDriver::tap(PlayDriver::shown(PauseMenuLayer::RECIPE_BOOK_BUTTON, menu)));
        PlayDriver::pass(1.5f);
        auto* book = PlayDriver::shownOfKind<RecipeBook>();
        ASSERT_NE(book, nullptr) << "the recipe book opens; the screen shows " << PlayDriver::screenOutline();
        EXPECT_TRUE(PlayDriver::tap(PlayDriver::shown("rightArrow", book))) << "a page turned";
        PlayDriver::pass(1.5f);
        ASSERT_TRUE(PlayDriver::tap(book->getCloseButton())) << "the book's close button";
        PlayDriver::pass(1.5f);
        // The menu left as the book opened: the book hands the counter back.
        EXPECT_EQ(PlayDriver::shownOfKind<RecipeBook>(), nullptr) << "the book closes";
        EXPECT_EQ(PlayDriver::shownOfKind<PauseMenuLayer>(), nullptr) << "the menu left with the book";
        ASSERT_TRUE(onScreen("counter"));

        ASSERT_TRUE(PlayDriver::tap("tabletButton"));
        PlayDriver::pass(1.5f);
        ASSERT_NE(PlayDriverTablet::tablet(), nullptr)
            << "the tablet opens; the screen shows " << PlayDriver::screenOutline();
        PlayDriverTablet::followGuide();
        if (!PlayDriverTablet::tablet()) {
            EXPECT_TRUE(PlayDriverTablet::leaveApp()) << "the guide's app hands the tablet back";
        }
        ASSERT_NE(PlayDriverTablet::tablet(), nullptr)
            << "the tablet shows; the screen shows " << PlayDriver::screenOutline();
        int apps = 0;
        for (int id : {MypadLayer::kPieChart, MypadLayer::kDuVire, MypadLayer::kQuests, MypadLayer::kAchievement,
                       MypadLayer::kStory, MypadLayer::kCollection}) {
            PlayDriverTablet::followGuide();
            ASSERT_NE(PlayDriverTablet::tablet(), nullptr);
            if (!PlayDriverTablet::openApp(id)) continue;
            ++apps;
            PlayDriverTablet::followGuide();
            ASSERT_TRUE(PlayDriverTablet::leaveApp())
                << "app " << id << " is left; the screen shows " << PlayDriver::screenOutline();
        }
        ASSERT_NE(PlayDriverTablet::tablet(), nullptr);
        EXPECT_GE(apps, 3) << "the tablet's apps; the screen shows " << PlayDriver::screenOutline(6);
        PlayDriverTablet::putAway();
        EXPECT_EQ(PlayDriverTablet::tablet(), nullptr) << "a tap beside the device puts the tablet away";
        EXPECT_TRUE(onScreen("counter"));
    }

    // ---- the counter ------------------------------------------------------------------------------------------
    // Plays the counter until the night shows.
    void playCounterDay(int day, Play play = Play::Well) {
        SCOPED_TRACE("day " + std::to_string(day));
        hands_.beginDay(play);
        ASSERT_TRUE(PlayDriver::waitFor("counter", 30.0f)) << "the day opens at the counter";
        EXPECT_EQ(hudDay(), "DAY: " + std::to_string(day));
        EXPECT_EQ(profile()->getDay(), uint32_t(day));
        EXPECT_FALSE(OrderQueue::getInstance()->dayQueue().empty()) << "the day's customers have orders to ask for";
        if (kMonth[day - 1].extras & kLookAround) {
            lookAround();
            if (HasFatalFailure()) return;
        }
        fundsAtDayStart_ = profile()->getFunds();
        const std::string stalled = hands_.playUntilNight(day);
        ASSERT_EQ(stalled, "") << "the day ends and the night opens";
        if (day == 1) {
            // The lesson ends in the Story app after closing time, and the night follows it there: the player
            // need not find the app's close button first.
            ASSERT_GE(hands_.storyAppOpenedAt, 0.0) << "the tablet's lesson led to the Story app";
            EXPECT_LT(Harness::elapsedSeconds() - hands_.storyAppOpenedAt, 5.0) << "the night follows the lesson";
        }
        if (decorBought_ > 0) {
            EXPECT_TRUE(profile()->isDecorActivated(decorBought_))
                << "last night's decoration came and stands in the shop";
            decorBought_ = 0;
        }
        if (play == Play::LeaveOneUnserved) {
            EXPECT_TRUE(hands_.leftUnserved) << "a customer was left unserved";
        }
        const std::vector<std::string>& visits = hands_.visits;
        // The delivery man comes by the counter's own rule (the tablet at day 1's closing), not by the table.
        std::vector<std::string> scheduled;
        for (const std::string& id : visits)
            if (id != "Delivery Man") scheduled.push_back(id);
        if (day <= 3) {
            EXPECT_EQ(scheduled, scheduledVisits(day, fundsAtDayStart_)) << "the story visits of day " << day;
        }
        if (day == 1) {
            EXPECT_EQ(visits.back(), "Delivery Man") << "the tablet comes at closing";
        }
        if (day <= 3) {
            // The first days' clock moves with the customers: several orders, each taken in the afternoon.
            EXPECT_GE(hands_.clockAtOrders.size(), 3u) << "orders taken on day " << day;
            for (const std::string& clock : hands_.clockAtOrders) {
                const int hour = std::atoi(clock.c_str()) % 12;
                EXPECT_LT(hour, 9) << "an order taken at " << clock << ", closing time";
            }
        }
        if (day >= 4) {
            std::string spoke;
            for (const std::string& id : visits) spoke += id + "; ";
            // A day served badly bakes every second pizza three times over: fewer customers fit into it.
            EXPECT_GE(hands_.ordersTaken, play == Play::Badly ? 2 : 3)
                << "customers ordered through the day (visitors: " << spoke << "ordinary orders "
                << hands_.ordinaryOrders << ")";
        }
    }

    // ---- the night --------------------------------------------------------------------------------------------
    // The night after `day`: the receipt, pepperoni on the first night, Next Day; the money checked.
    void playNight(int day) {
        SCOPED_TRACE("night " + std::to_string(day));
        ASSERT_TRUE(PlayDriver::waitFor("night", 10.0f));
        nextCalendarDay();
        ASSERT_TRUE(PlayDriver::waitFor("okayButton", 30.0f)) << "the receipt plays to its end";
        EXPECT_EQ(engine::ArtLibrary::getInstance()->getPlaceholderNames(), std::vector<std::string>{})
            << "nothing drawn as a placeholder up to night " << day;
        int32_t total = 0;
        ASSERT_TRUE(Night::readReceiptLine("total", "Total", total)) << "the receipt shows its total";
        int32_t rent = 0;
        if (!Night::readReceiptLine("rent", "Rent", rent)) rent = 0;  // a receipt may leave out a line of nothing
        // The landlord lets the rent wait while the shop finds its feet: nothing is charged in the first week.
        if (day <= 7) {
            EXPECT_EQ(rent, 0) << "no rent in the first week";
        }
        int32_t refunds = 0;
        Night::readReceiptLine("refunds", "Refunds", refunds);
        if (kMonth[day - 1].play == Play::Well) {
            EXPECT_EQ(refunds, 0) << "no refunds on a day served well";
        } else {
            // A poor pizza and a customer walking out after paying are both paid back on the Refunds line.
            EXPECT_LT(refunds, 0) << "the money given back shows as refunds";
        }
        ASSERT_TRUE(PlayDriver::tap("okayButton"));
        PlayDriver::pass(1.0f);

        int32_t purchases = 0;
        if (day == 1) {
            EXPECT_FALSE(onScreen("dayButton")) << "Next Day waits for pepperoni";
            ASSERT_TRUE(PlayDriver::waitFor("topping_PEPPERONI", 5.0f)) << "the toppings tab shows pepperoni";
            EXPECT_FALSE(onScreen("dayButton"));
            purchases += Night::buyTopping(PlayDriver::shown("topping_PEPPERONI"), kPepperoniId);
            EXPECT_GT(purchases, 0);
        }
        if (kMonth[day - 1].extras & kBuyTopping) {
            // The first topping of the list not owned yet whose price the money covers.
            const int32_t funds = profile()->getFunds();
            int32_t bought = 0;
            for (const ToppingInfo& topping : GameManager::getInstance()->getToppingList()) {
                engine::Node* row = PlayDriver::shown("topping_" + topping.keyName);
                if (!row || Night::toppings().isOwned(topping.id) || Night::fundsPrice(topping) <= 0 ||
                    Night::fundsPrice(topping) > funds || !PlayDriver::shown("buyButton", row))
                    continue;
                bought = Night::buyTopping(row, topping.id);
                break;
            }
            EXPECT_GT(bought, 0) << "a topping was bought on night " << day;
            purchases += bought;
        }
        if (kMonth[day - 1].extras & kDecorate) {
            const Night::Bought decoration = Night::buyDecoration();
            purchases += decoration.price;
            decorBought_ = decoration.id;
            if (HasFatalFailure()) return;
        }
        if (kMonth[day - 1].extras & kUpgrade) {
            purchases += Night::buyUpgrade();
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(PlayDriver::waitFor("dayButton", 5.0f)) << "Next Day shows";
        const int32_t fundsAfter = profile()->getFunds();
        // A break-in takes its loss from the till as the counter opens, before the day's start was read; the
        // receipt lists it all the same, so it is counted once here.
        const int32_t breakIn = DayLedger::getInstance().receipt().theftLoss;
        // An infestation's fine stands on the receipt from the morning on, but leaves the till only when the
        // pest control's spray is bought that day.
        const DayReceipt& receipt = DayLedger::getInstance().receipt();
        const int32_t unpaidFine =
            receipt.infestationDay && profile()->getLastBugsprayUse() != uint32_t(day) ? receipt.infestationFine : 0;
        EXPECT_EQ(fundsAfter, fundsAtDayStart_ + total + breakIn + unpaidFine - purchases)
            << "the day's start + the receipt (less the morning's break-in and a fine left unpaid) - purchases";
        velmora::KeyValueStorage saved("profile.dat");
        EXPECT_EQ(saved.getLong("funds", -1), fundsAfter) << "the saved funds";
        EXPECT_EQ(saved.getLong("day", 0), day + 1) << "the saved day";
        // The next day opens on its seed of the table.
        if (day < kDays) setRandomSeed(kMonth[day].seed);
        ASSERT_TRUE(PlayDriver::tap("dayButton"));
        PlayDriver::pass(1.0f);
    }

    // From Next Day to the counter: the morning news tapped through; when a chapter starts instead, its reward
    // collected, the account reminder closed, the title's popups closed and the new chapter's play button
    // pressed (`chapterSteps_` counts those).
    void watchNews(int day) {
        SCOPED_TRACE("news of day " + std::to_string(day));
        const test_support::PlayDriverNews::Morning morning = test_support::PlayDriverNews::toCounter();
        chapterSteps_ += morning.chapterSteps;
        ASSERT_TRUE(morning.atCounter) << "the news leads to the counter; the screen shows "
                                       << PlayDriver::screenOutline();
        EXPECT_TRUE(morning.sawNews) << "the day opens with the news";
    }

    // A new launch on the same folder: the splash loads the saves, the title opens on `day` with the age known,
    // the start-up popups are closed in turn and the play button opens the day. `offersDue`: the title has offers
    // to show (the table's launches do; a stretch's own launch may come too soon after another for any).
    void relaunch(int day, bool offersDue = true) {
        SCOPED_TRACE("new launch on day " + std::to_string(day));
        const int32_t fundsKept = profile()->getFunds();
        const std::vector<int32_t> toppingsKept = Night::ownedToppingIds();
        engine::Node* playButton = launchToTitle(kMonth[day - 1].seed);
        ASSERT_NE(playButton, nullptr) << "the title opens";
        EXPECT_FALSE(onScreen("ageGate")) << "the age is known";
        auto* play = dynamic_cast<AdvButton*>(playButton);
        ASSERT_NE(play, nullptr);
        ASSERT_NE(play->getCaption(), nullptr);
        EXPECT_EQ(play->getCaption()->getString(), "Day " + std::to_string(day));
        EXPECT_EQ(profile()->getFunds(), fundsKept) << "the money is kept";
        EXPECT_TRUE(Night::toppings().isAvailable(kPepperoniId)) << "the pepperoni is kept";
        // Every topping owned is kept (the title's start-up hands the truffle out on every start as well).
        const std::vector<int32_t> owned = Night::ownedToppingIds();
        for (int32_t id : toppingsKept)
            EXPECT_NE(std::find(owned.begin(), owned.end(), id), owned.end()) << "topping " << id << " is kept";
        // The run's first title shows its start-up popups: each is closed in turn.
        const int startUpPopups = closeStartUpPopups();
        if (offersDue) {
            EXPECT_GE(startUpPopups, 1) << "a shop past its first days gets its offers";
            EXPECT_FALSE(onScreen("titlePopups")) << "the last close hands the title back";
        } else {
            // A launch soon after another may find every offer seen: the empty series leaves by itself.
            EXPECT_TRUE(PlayDriver::waitUntil([] { return !onScreen("titlePopups"); }, 3.0f))
                << "the start-up popups hand the title back";
        }
        ASSERT_TRUE(PlayDriver::tap(play));
        PlayDriver::pass(1.0f);
    }

    // A later stretch starts from the folder the one before left after the night before `day`: its files put in
    // the writable folder and read as the start-up reads them, the calendar on that day, and a new launch.
    void startFromSave(int day) {
        ASSERT_TRUE(loadSavedFolder(startOfDay(day), day, "make playtest-starts"));
        const bool tableLaunch =
            std::find(std::begin(kRelaunchAfter), std::end(kRelaunchAfter), day - 1) != std::end(kRelaunchAfter);
        relaunch(day, tableLaunch);
    }

    // Saves the writable folder, after the game has let go of it as a new launch does, as the start of `day`.
    void saveStartOf(int day) { saveFolderAs(startOfDay(day)); }

    test_support::PlayDriverDay hands_{test_support::PlayDriverDay::Player::Month};
    int32_t fundsAtDayStart_ = 0;
    int32_t decorBought_ = 0;  // the decoration bought last night, to be placed by morning
    int chapterSteps_ = 0;     // chapters started from the title between two days
};

TEST_P(MonthPlayTest, Days) {
    const Stretch stretch = GetParam();
    if (stretch.firstDay == 1) {
        test_support::passTheGateAndTheIntro();
    } else {
        startFromSave(stretch.firstDay);
    }
    if (HasFatalFailure()) return;
    // 3. The month, day by day: the news (from day 2), the counter, the night; a new launch after the nights the
    // table names.
    for (int day = stretch.firstDay; day <= stretch.lastDay; ++day) {
        if (day > 1) {
            watchNews(day);
            if (HasFatalFailure()) return;
        }
        if (day == 2) {
            EXPECT_TRUE(
                PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance()).isAvailable(kPepperoniId))
                << "pepperoni is unlocked";
        }
        if (day >= 2) {
            EXPECT_TRUE(PlayDriver::waitFor("tabletButton", 5.0f)) << "the tablet is owned on day " << day;
        }
        playCounterDay(day, kMonth[day - 1].play);
        if (HasFatalFailure()) return;
        if (day == 1) {
            EXPECT_GE(hands_.ordersMade, 4) << "every day-1 customer was served by hand";
        }
        if (day == 2) {
            EXPECT_TRUE(hands_.askedWhat) << "the What tutorial's customer was asked once";
        }
        if (day == kCriticDay) {
            // The critic tastes the shop and keeps his verdict for tomorrow's news, which reads it from here.
            EXPECT_NE(std::find(hands_.visits.begin(), hands_.visits.end(), "Food Critic"), hands_.visits.end())
                << "the critic came";
            EXPECT_GT(profile()->getFloat("last_critic_score", -1.0f), 0.0f) << "the critic's verdict is kept";
        }
        if (day == kQuestsLessonDay) {
            // The guide leads to the tablet, its quests app and the log-in reward the opening reached.
            EXPECT_NE(std::find(hands_.visits.begin(), hands_.visits.end(), "Tablet Tasks"), hands_.visits.end())
                << "the visitor came";
            EXPECT_GE(hands_.guidedTaps, 3) << "the quests lesson was followed";
            EXPECT_EQ(profile()->getDailyQuestState(0), QuestManager::kClaimed) << "a reward was claimed";
            EXPECT_EQ(TutorialSystem::getInstance()->step, 0) << "the lesson ended";
            EXPECT_FALSE(TutorialSystem::getInstance()->active);
        }
        if (day == kRefusalLessonDay) {
            // The lesson's guide leads to the answers' second page and to Refuse: two taps where it points.
            EXPECT_GE(hands_.guidedTaps, 2) << "the refusal lesson was followed";
            EXPECT_TRUE(profile()->isRefuseTutorialDone()) << "the lesson's visitor was turned down";
            EXPECT_EQ(profile()->getRefuseTokenAmount(), 0) << "the lesson's token was spent on it";
        }
        playNight(day);
        if (HasFatalFailure()) return;
        // The last night of a stretch leads to the next stretch's own launch.
        if (day < stretch.lastDay &&
            std::find(std::begin(kRelaunchAfter), std::end(kRelaunchAfter), day) != std::end(kRelaunchAfter)) {
            relaunch(day + 1);
            if (HasFatalFailure()) return;
        }
    }
    EXPECT_EQ(profile()->getDay(), uint32_t(stretch.lastDay + 1)) << "the days are played through";
    if (stretch.firstDay <= kNewChapterDay && kNewChapterDay <= stretch.lastDay) {
        EXPECT_GE(chapterSteps_, 1) << "a new chapter was started from the title";
    }
    if (rewriting("FORNALIA_MONTH_STARTS") && stretch.lastDay < kDays) saveStartOf(stretch.lastDay + 1);

    // Nothing on the way was drawn as a placeholder, and our data named nothing unknown.
    for (const std::string& entry : log_.lines) {
        EXPECT_EQ(entry.find("Wrong topping"), std::string::npos) << entry;
        EXPECT_EQ(entry.find("no dialog of the day's queue"), std::string::npos) << entry;
        EXPECT_EQ(entry.find("no order of the dialog table"), std::string::npos) << entry;
        const bool unknownCondition =
            entry.find("ondition") != std::string::npos && entry.find("nknown") != std::string::npos;
        EXPECT_FALSE(unknownCondition) << entry;
    }
}

INSTANTIATE_TEST_SUITE_P(Month, MonthPlayTest, ::testing::ValuesIn(kStretches),
                         [](const ::testing::TestParamInfo<Stretch>& info) {
                             return "day" + std::to_string(info.param.firstDay) + "to" +
                                    std::to_string(info.param.lastDay);
                         });

}  // namespace
