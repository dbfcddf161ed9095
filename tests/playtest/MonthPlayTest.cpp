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
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameDataLoading.h"
#include "app/SplashScene.h"
#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/KeyValueStorage.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SharedConstants.h"
#include "counter/CounterLayer.h"
#include "decor/CounterQuestTablet.h"
#include "decor/ShopInteriorController.h"
#include "decor/SpecialDeliveryLayer.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ArtLibrary.h"
#include "engine/scene/Label.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/HarnessTest.h"
#include "engine/ui/Widget.h"
#include "game/GameManager.h"
#include "game/orders/OrderQueue.h"
#include "game/money/DayLedger.h"
#include "game/quests/QuestManager.h"
#include "kitchen/RecipeBook.h"
#include "night/NightShopRow.h"
#include "platform/GameSettings.h"
#include "quests/MypadLayer.h"
#include "quests/TutorialOverlay.h"
#include "quests/TutorialSystem.h"
#include "support/CapturedLog.h"
#include "support/FreshSingletons.h"
#include "support/NodeBounds.h"
#include "support/PlayDriver.h"
#include "support/PlayOpening.h"
#include "support/PlayDriverKitchen.h"
#include "support/SilentAudioPlayer.h"
#include "support/SpokenOrder.h"
#include "support/TopmostHit.h"
#include "support/WiredLayers.h"
#include "title/AgeGate.h"
#include "title/IntroLayer.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/ExpandMenuButton.h"
#include "ui/PauseMenuLayer.h"
#include "core/CSVManager.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace {

using engine::Vec2;
using engine::testing::Harness;
using test_support::PlayDriver;
using test_support::PlayDriverKitchen;

// Plays nothing; ids count up so that music can be stopped.
using MutePlayer = test_support::SilentAudioPlayer;

// Noon on 15 June 2023 (UTC, as the tests run).
constexpr int64_t kFirstDayNoon = 1686830400;
constexpr int32_t kPepperoniId = 3;
// The lesson that comes with the tablet: its hand points at the tablet, then (the next step) at the Story app.
constexpr int kTabletLessonStep = 86;
// How a day is played.
enum class Play { Well, Badly, LeaveOneUnserved };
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
// The day a visitor shows the tablet's quests app, and the steps of that lesson.
constexpr int kQuestsLessonDay = 8;
constexpr int kQuestsLessonFirstStep = 14;
constexpr int kQuestsLessonLastStep = 16;

// Where the stretches' starting folders are read: $FORNALIA_MONTH_STARTS when set (then each stretch also saves
// the folder it leaves there, for the next one), else the committed ones under the test data.
std::filesystem::path monthStarts() {
    if (const char* rewrite = std::getenv("FORNALIA_MONTH_STARTS"); rewrite && *rewrite) return rewrite;
    const char* data = std::getenv("FORNALIA_TEST_DATA");
    return std::filesystem::path(data ? data : "tests/data") / "playtest" / "month";
}
bool rewritingStarts() {
    const char* rewrite = std::getenv("FORNALIA_MONTH_STARTS");
    return rewrite && *rewrite;
}
std::filesystem::path startOfDay(int day) { return monthStarts() / ("day-" + std::to_string(day)); }

class MonthPlayTest : public engine::testing::HarnessTest, public ::testing::WithParamInterface<Stretch> {
protected:
    void SetUp() override {
        HarnessTest::SetUp();
        ASSERT_TRUE(fresh_.begin("playtest"));
        engine::resetLogOnce();
        setRandomSeed(kMonth[0].seed);
        setLocalClock([this] { return now_; });
        setServerClockOffset(0);
        unsetenv("FORNALIA_STORE");
        unsetenv("FORNALIA_SERVER_URL");
        platform::GameSettings::getInstance().load();
        AudioManager::getInstance()->setPlayer(std::make_unique<MutePlayer>());
        log_.start();
        PlayDriver::meter() = {};
        PlayDriver::meter().on = true;
        PlayDriver::meter().label = [] {
            KitchenLayer* kitchen = PlayDriverKitchen::kitchenOnScreen();
            if (kitchen && kitchen->isKitchenOpen()) return std::string("kitchen");
            if (engine::Node* scene = Harness::runningScene())
                for (engine::Node* child : scene->getChildren())
                    if (dynamic_cast<MypadLayer*>(child)) return std::string("tablet");
            return PlayDriver::firstNamedChild();
        };
    }
    void TearDown() override {
        PlayDriver::meter().print();
        PlayDriver::meter() = {};
        customer_ = nullptr;
        leftUnserved_ = nullptr;
        Harness::reset();
        log_.stop();
        setLocalClock(nullptr);
        HarnessTest::TearDown();
        fresh_.end();
    }

    static PlayerProfile* profile() { return PlayerProfile::getInstance(); }
    static bool onScreen(const std::string& name) { return PlayDriver::shown(name) != nullptr; }

    // The text of a label (engine or game label) found by name on screen; "" when none shows.
    static std::string textOf(engine::Node* node) {
        if (auto* label = dynamic_cast<AdvLabel*>(node)) return label->getString();
        if (auto* label = dynamic_cast<engine::Label*>(node)) return label->getString();
        return "";
    }
    static std::string hudDay() { return textOf(PlayDriver::shown("dayLabel")); }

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
    // The first showing node of that kind on the running scene, depth first.
    template <class T>
    static T* showing() {
        T* found = nullptr;
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            if (found || !node->isVisible()) return;
            if (auto* hit = dynamic_cast<T*>(node); hit && PlayDriver::showing(node)) {
                found = hit;
                return;
            }
            for (engine::Node* child : node->getChildren()) walk(child);
        };
        if (engine::Node* scene = Harness::runningScene()) walk(scene);
        return found;
    }
    // Follows the guide while it shows: its lessons tapped through, and a tap where its dimmed overlay's cut-out
    // points.
    static void followGuide() {
        for (int i = 0; i < 12; ++i) {
            if (PlayDriver::shown("tapOverlay")) {
                PlayDriverKitchen::passLessons();
                continue;
            }
            auto* overlay = dynamic_cast<TutorialOverlay*>(PlayDriver::shown("tutorial_overlay"));
            if (!overlay) return;
            PlayDriverKitchen::waitOutGuideOverlay();
            PlayDriver::tapAt(PlayDriver::middleOf(overlay->getCutOut()));
            PlayDriver::pass(1.0f);
        }
    }
    // At the counter before the first customer: the pause menu and its recipe book (a page turned, closed); then
    // the tablet, its guide followed, every app opened and left, and a tap beside the device back to the counter.
    void lookAround() {
        SCOPED_TRACE("the pause menu, the recipe book and the tablet");
        ASSERT_TRUE(PlayDriver::tap("menuButton")) << "the counter's menu button";
        PlayDriver::pass(0.6f);
        auto* menu = showing<PauseMenuLayer>();
        ASSERT_NE(menu, nullptr) << "the pause menu opens";
        ASSERT_TRUE(PlayDriver::tap(PlayDriver::shown(PauseMenuLayer::RECIPE_BOOK_BUTTON, menu)));
        PlayDriver::pass(1.5f);
        auto* book = showing<RecipeBook>();
        ASSERT_NE(book, nullptr) << "the recipe book opens; the screen shows " << PlayDriver::screenOutline();
        EXPECT_TRUE(PlayDriver::tap(PlayDriver::shown("rightArrow", book))) << "a page turned";
        PlayDriver::pass(1.5f);
        ASSERT_TRUE(PlayDriver::tap(book->getCloseButton())) << "the book's close button";
        PlayDriver::pass(1.5f);
        // The menu left as the book opened: the book hands the counter back.
        EXPECT_EQ(showing<RecipeBook>(), nullptr) << "the book closes";
        EXPECT_EQ(showing<PauseMenuLayer>(), nullptr) << "the menu left with the book";
        ASSERT_TRUE(onScreen("counter"));

        ASSERT_TRUE(PlayDriver::tap("tabletButton"));
        PlayDriver::pass(1.5f);
        // An app that opens a screen of its own (the story app) is left with its close button; one that opens a
        // page of the tablet, with the tablet's home button.
        const auto leaveApp = [] {
            if (engine::Node* bar = PlayDriver::shown("status_bar")) {
                if (!PlayDriver::tap(PlayDriver::shown("close", bar))) return false;
                PlayDriver::pass(1.5f);
                return true;
            }
            MypadLayer* pad = showing<MypadLayer>();
            if (!pad || !PlayDriver::tap(PlayDriver::shown("home", pad))) return false;
            PlayDriver::pass(1.5f);
            return true;
        };
        ASSERT_NE(showing<MypadLayer>(), nullptr)
            << "the tablet opens; the screen shows " << PlayDriver::screenOutline();
        followGuide();
        if (!showing<MypadLayer>()) {
            EXPECT_TRUE(leaveApp()) << "the guide's app hands the tablet back";
        }
        MypadLayer* tablet = showing<MypadLayer>();
        ASSERT_NE(tablet, nullptr) << "the tablet shows; the screen shows " << PlayDriver::screenOutline();
        int apps = 0;
        for (int id : {MypadLayer::kPieChart, MypadLayer::kDuVire, MypadLayer::kQuests, MypadLayer::kAchievement,
                       MypadLayer::kStory, MypadLayer::kCollection}) {
            followGuide();
            tablet = showing<MypadLayer>();
            ASSERT_NE(tablet, nullptr);
            AdvButton* icon = tablet->getIcon(id);
            if (!icon || !PlayDriver::showing(icon) || !icon->isEnabled()) continue;
            ASSERT_TRUE(PlayDriver::tap(icon));
            PlayDriver::pass(1.5f);
            ++apps;
            followGuide();
            ASSERT_TRUE(leaveApp()) << "app " << id << " is left; the screen shows " << PlayDriver::screenOutline();
        }
        tablet = showing<MypadLayer>();
        ASSERT_NE(tablet, nullptr);
        EXPECT_GE(apps, 3) << "the tablet's apps; the screen shows " << PlayDriver::screenOutline(6);
        const engine::Rect body = tablet->getDeviceBody()->getBoundingBox();
        PlayDriver::tapAt(Vec2(body.getMinX() / 2, body.getMinY() / 2));
        PlayDriver::pass(1.5f);
        EXPECT_EQ(showing<MypadLayer>(), nullptr) << "a tap beside the device puts the tablet away";
        EXPECT_TRUE(onScreen("counter"));
    }

    // ---- the counter ------------------------------------------------------------------------------------------
    // The character whose figure or speech bubble holds the node.
    static Character* characterOf(engine::Node* node) {
        std::vector<Character*> characters;
        std::function<void(engine::Node*)> collect = [&](engine::Node* at) {
            if (auto* character = dynamic_cast<Character*>(at)) characters.push_back(character);
            for (engine::Node* child : at->getChildren()) collect(child);
        };
        collect(Harness::runningScene());
        for (engine::Node* at = node; at; at = at->getParent())
            for (Character* character : characters)
                if (at == character || at == character->getBubble()) return character;
        return nullptr;
    }
    // The words of the speech bubble that shows on the character, as the player reads them.
    static std::string bubbleText(Character* speaker) {
        engine::Node* bubble = speaker ? speaker->getBubble() : nullptr;
        if (!bubble) return "";
        std::vector<engine::Node*> places = bubble->getChildren();
        // A right-to-left language shows the line in clipped copies, one per row.
        if (engine::Node* row = PlayDriver::shown("line_0", bubble)) places = row->getChildren();
        for (engine::Node* place : places) {
            if (!dynamic_cast<AdvLabel*>(place)) continue;
            std::string text = textOf(place);
            text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c > 0 && c < ' ' && c != '\n'; }),
                       text.end());
            if (!text.empty()) return text;
        }
        return "";
    }
    // Taps an answer of the bubble that shows. While the guide dims the counter (the refusal lesson points at
    // the answers' second page and then at Refuse), the tap goes where its cut-out shows. An ordinary customer
    // is asked "What?" and then for a hint until the words say the whole order; the visitor whose order is
    // unclear ("What Tutorial") is asked "What?" once; then "Okay" when offered, else the first answer. Notes
    // the visit of whoever speaks and what was heard.
    bool answerBubble() {
        const std::vector<engine::Node*> answers = PlayDriver::shownWithPrefix("answer_");
        if (answers.empty()) return false;
        if (PlayDriver::shown("tutorial_overlay")) {
            PlayDriverKitchen::waitOutGuideOverlay();
            auto* overlay = dynamic_cast<TutorialOverlay*>(PlayDriver::shown("tutorial_overlay"));
            if (!overlay) return true;
            PlayDriver::tapAt(PlayDriver::middleOf(overlay->getCutOut()));
            PlayDriver::pass(0.3f);
            ++guidedTaps_;
            return true;
        }
        Character* speaker = characterOf(answers.front());
        const auto answerOf = [&](int kind) -> engine::Node* {
            for (engine::Node* answer : answers)
                if (answer->getTag() == kind) return answer;
            return nullptr;
        };
        engine::Node* chosen = nullptr;
        if (speaker) {
            const CustomerVisit visit = speaker->getVisit();
            if (visit.isStoryVisit && (visits_.empty() || visits_.back() != visit.auxText))
                visits_.push_back(visit.auxText);
            customer_ = speaker;
            heard_ = bubbleText(speaker);
            if (!visit.isStoryVisit) chosen = answerOf(Character::KindHint);
            if (!chosen && !visit.isStoryVisit && !askedOrdinary_.count(visit.dialogueId))
                chosen = answerOf(Character::KindWhat);
            if (chosen) askedOrdinary_[visit.dialogueId] = true;
            if (!chosen && visit.auxText == "What Tutorial" && !askedWhat_) {
                chosen = answerOf(Character::KindWhat);
                askedWhat_ = chosen != nullptr;
            }
            if (!chosen && answerOf(Character::KindOkay)) {
                // The order is taken: what was heard last is what the customer wants.
                EXPECT_FALSE(heard_.empty()) << "a customer orders with an empty bubble";
                orderHeard_ = heard_;
                orderOnTicket_ = false;
                if (!visit.orders.empty()) {
                    clockAtOrders_.push_back(textOf(PlayDriver::shown("clockLabel")));
                    ++ordersTaken_;
                }
                if (!visit.isStoryVisit) {
                    EXPECT_FALSE(visit.orders.empty()) << "a customer without an order says: " << heard_;
                    ++ordinaryOrders_;
                }
            }
        }
        if (!chosen) chosen = answerOf(Character::KindOkay);
        // Someone asking for a free pizza says no toppings: the kitchen's ticket tells what to make.
        if (!chosen && (chosen = answerOf(Character::KindFreeOrder))) {
            orderOnTicket_ = true;
            ++ordersTaken_;
        }
        if (!chosen) chosen = answers.front();
        PlayDriver::tap(chosen);
        PlayDriver::pass(0.3f);
        return true;
    }
    // Makes the order the customer asked for once the drawer is open on the kitchen. The pizzas follow the
    // words heard at the counter; the kitchen's ticket only tells that an order is on.
    bool makeOrder() {
        KitchenLayer* kitchen = PlayDriverKitchen::kitchenOnScreen();
        if (!kitchen) return false;
        // An order is made once; the next one comes after the drawer has closed.
        if (!kitchen->isKitchenOpen()) orderDone_ = false;
        if (orderDone_ || kitchen->getOrders().empty() || !kitchen->isKitchenOpen()) return false;
        if (PlayDriverKitchen::newestPizza()) return false;
        const engine::Size window = PlayDriver::windowSize();
        const Vec2 spot = PlayDriver::middleOf(PlayDriver::shown("zuzuzSpot_0"));
        if (spot.y < 0 || spot.y > window.height) return false;  // the drawer is still coming up
        orderDone_ = true;
        const std::vector<ZuzuzOrder> asked =
            orderOnTicket_ ? kitchen->getOrders() : test_support::SpokenOrder::read(orderHeard_);
        if (customer_) expectMakeable(customer_->getVisit().orders);
        if (customer_ && !customer_->getVisit().orders.empty() && !orderOnTicket_)
            expectSameOrder(asked, customer_->getVisit().orders, orderHeard_);
        if (play_ == Play::LeaveOneUnserved && !leftUnserved_ && customer_ && !customer_->getVisit().isStoryVisit) {
            // This customer gets nothing: the drawer is left open until the patience runs out.
            leftUnserved_ = customer_;
            return true;
        }
        ++ordersMade_;
        using Flaw = PlayDriverKitchen::Flaw;
        const Flaw flaw = play_ != Play::Badly ? Flaw::None : (ordersMade_ % 2 ? Flaw::MissingTopping : Flaw::Burnt);
        EXPECT_TRUE(PlayDriverKitchen::makeOrder(kitchen, asked, flaw))
            << "order " << ordersMade_ << ": " << orderHeard_;
        return true;
    }
    // Every topping a customer asks for is one the shop has.
    static void expectMakeable(const std::vector<ZuzuzOrder>& orders) {
        GameManager* manager = GameManager::getInstance();
        for (const ZuzuzOrder& order : orders)
            for (const std::vector<int32_t>* half : {&order.firstHalf, &order.secondHalf})
                for (int32_t id : *half) {
                    if (id == ToppingInfo::kSauceGroup || id >= ToppingInfo::kNoTopping) continue;
                    EXPECT_TRUE(PlayerToppings(*manager, *PlayerProfile::getInstance()).isAvailable(id))
                        << "an order asks for topping " << id << ", which the shop does not have";
                }
    }
    // What the words said is what the customer wants: the same pizzas, halves, slices and bake.
    static void expectSameOrder(const std::vector<ZuzuzOrder>& heard, const std::vector<ZuzuzOrder>& wanted,
                                const std::string& words) {
        const auto toppings = [](const std::vector<int32_t>& half) {
            std::vector<int32_t> ids;
            for (int32_t id : half) ids.push_back(id == ToppingInfo::kSauceGroup ? ToppingInfo::kTomatoSauce : id);
            std::sort(ids.begin(), ids.end());
            ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
            return ids;
        };
        ASSERT_EQ(heard.size(), wanted.size()) << words;
        for (size_t i = 0; i < heard.size(); ++i) {
            EXPECT_EQ(toppings(heard[i].firstHalf), toppings(wanted[i].firstHalf)) << words;
            EXPECT_EQ(toppings(heard[i].secondHalf), toppings(wanted[i].secondHalf)) << words;
            EXPECT_EQ(heard[i].slices, wanted[i].slices) << words;
            EXPECT_EQ(heard[i].wellDone, wanted[i].wellDone) << words;
        }
    }
    // Drags the boxes on the counter onto the customer who ordered.
    bool handOverBox() {
        const std::vector<engine::Node*> boxes = PlayDriver::shownWithPrefix("counterBox_");
        if (boxes.empty() || !customer_) return false;
        for (engine::Node* box : boxes)
            if (box->getNumberOfRunningActions() > 0) return false;  // still sliding onto the counter
        engine::Node* body = PlayDriver::shown("characterBody", customer_.get());
        if (!body) return false;
        PlayDriver::drag(PlayDriver::middleOf(boxes.front()), PlayDriver::middleOf(body), 10);
        PlayDriver::pass(0.5f);
        return true;
    }
    // The welcome letter that comes with the tablet: read, then put away with its close button.
    bool closeLetter() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return false;
        for (engine::Node* child : scene->getChildren()) {
            auto* letter = dynamic_cast<SpecialDeliveryLayer*>(child);
            if (!letter || letter->isClosing()) continue;
            EXPECT_TRUE(PlayDriver::tap(PlayDriver::shown("close", letter))) << "the letter's close button shows";
            PlayDriver::pass(0.3f);
            return true;
        }
        return false;
    }
    // Taps a point of the node that is on top, beside a lesson's pointing hand; false when none of a grid of its
    // points is.
    static bool tapBesideHand(engine::Node* node) {
        for (float fy : {0.5f, 0.3f, 0.7f, 0.2f})
            for (float fx : {0.5f, 0.3f, 0.7f}) {
                const Vec2 point = PlayDriver::pointOf(node, fx, fy);
                if (!test_support::TopmostHit::reaches(node, point)) continue;
                PlayDriver::tapAt(point);
                return true;
            }
        return false;
    }
    // The tablet's first lesson, on the evening it comes: the player follows the hand to the tablet on the
    // counter (once the guide's shade lets taps through) and on to the Story app, as a newcomer does.
    bool followTabletLesson() {
        const int step = TutorialSystem::getInstance()->step;
        if (step == kTabletLessonStep && !tabletLessonTapped_ && PlayDriver::shown("tutorial_hand")) {
            CounterLayer* counter = showing<CounterLayer>();
            CounterQuestTablet* device = counter ? counter->getShopInterior()->getMypadDevice() : nullptr;
            if (!device) return false;
            PlayDriverKitchen::waitOutGuideOverlay();
            tabletLessonTapped_ = true;
            EXPECT_TRUE(tapBesideHand(device->getDevice())) << "the tablet shows beside the lesson's hand";
            PlayDriver::pass(1.5f);
            return true;
        }
        MypadLayer* tablet = step == kTabletLessonStep + 1 ? showing<MypadLayer>() : nullptr;
        if (tablet && storyAppOpenedAt_ < 0) {
            PlayDriverKitchen::waitOutGuideOverlay();
            EXPECT_TRUE(tapBesideHand(tablet->getIcon(MypadLayer::kStory))) << "the lesson's app shows";
            storyAppOpenedAt_ = Harness::elapsedSeconds();
            PlayDriver::pass(0.5f);
            return true;
        }
        return false;
    }
    // The quests lesson a visitor begins: a tap where the guide's cut-out shows (the tablet on the counter, its
    // quests app, a reward to claim); once it ends, a tap beside the device puts the tablet away.
    bool followQuestsLesson() {
        const int step = TutorialSystem::getInstance()->step;
        if (step >= kQuestsLessonFirstStep && step <= kQuestsLessonLastStep) {
            auto* overlay = dynamic_cast<TutorialOverlay*>(PlayDriver::shown("tutorial_overlay"));
            if (!overlay) return false;
            PlayDriverKitchen::waitOutGuideOverlay();
            PlayDriver::tapAt(PlayDriver::middleOf(overlay->getCutOut()));
            PlayDriver::pass(1.0f);
            ++guidedTaps_;
            questsLessonFollowed_ = true;
            return true;
        }
        MypadLayer* tablet = questsLessonFollowed_ ? showing<MypadLayer>() : nullptr;
        if (!tablet) return false;
        questsLessonFollowed_ = false;
        const engine::Rect body = tablet->getDeviceBody()->getBoundingBox();
        PlayDriver::tapAt(Vec2(body.getMinX() / 2, body.getMinY() / 2));
        PlayDriver::pass(1.5f);
        return true;
    }
    bool passLessons() {
        if (!onScreen("tapOverlay")) return false;
        PlayDriverKitchen::passLessons();
        return true;
    }

    // Plays the counter until the night shows.
    void playCounterDay(int day, Play play = Play::Well) {
        SCOPED_TRACE("day " + std::to_string(day));
        visits_.clear();
        askedWhat_ = false;
        guidedTaps_ = 0;
        questsLessonFollowed_ = false;
        play_ = play;
        leftUnserved_ = nullptr;
        ordinaryOrders_ = 0;
        ordersTaken_ = 0;
        clockAtOrders_.clear();
        ASSERT_TRUE(PlayDriver::waitFor("counter", 30.0f)) << "the day opens at the counter";
        EXPECT_EQ(hudDay(), "DAY: " + std::to_string(day));
        EXPECT_EQ(profile()->getDay(), uint32_t(day));
        EXPECT_FALSE(OrderQueue::getInstance()->dayQueue().empty()) << "the day's customers have orders to ask for";
        if (kMonth[day - 1].extras & kLookAround) {
            lookAround();
            if (HasFatalFailure()) return;
        }
        fundsAtDayStart_ = profile()->getFunds();
        const bool reachedNight = PlayDriver::dayLoop(
            {[this] { return answerBubble(); }, [this] { return closeLetter(); },
             [this] { return followTabletLesson(); }, [this] { return followQuestsLesson(); },
             [this] { return passLessons(); }, [this] { return makeOrder(); }, [this] { return handOverBox(); }},
            [] { return onScreen("night"); }, 1800.0f);
        ASSERT_TRUE(reachedNight) << "the day ends and the night opens; the screen shows "
                                  << PlayDriver::screenOutline();
        if (day == 1) {
            // The lesson ends in the Story app after closing time, and the night follows it there: the player
            // need not find the app's close button first.
            ASSERT_GE(storyAppOpenedAt_, 0.0) << "the tablet's lesson led to the Story app";
            EXPECT_LT(Harness::elapsedSeconds() - storyAppOpenedAt_, 5.0) << "the night follows the lesson";
        }
        if (decorBought_ > 0) {
            EXPECT_TRUE(profile()->isDecorActivated(decorBought_))
                << "last night's decoration came and stands in the shop";
            decorBought_ = 0;
        }
        if (play == Play::LeaveOneUnserved) {
            EXPECT_TRUE(leftUnserved_) << "a customer was left unserved";
        }
        // The delivery man comes by the counter's own rule (the tablet at day 1's closing), not by the table.
        std::vector<std::string> scheduled;
        for (const std::string& id : visits_)
            if (id != "Delivery Man") scheduled.push_back(id);
        if (day <= 3) {
            EXPECT_EQ(scheduled, scheduledVisits(day, fundsAtDayStart_)) << "the story visits of day " << day;
        }
        if (day == 1) {
            EXPECT_EQ(visits_.back(), "Delivery Man") << "the tablet comes at closing";
        }
        if (day <= 3) {
            // The first days' clock moves with the customers: several orders, each taken in the afternoon.
            EXPECT_GE(clockAtOrders_.size(), 3u) << "orders taken on day " << day;
            for (const std::string& clock : clockAtOrders_) {
                const int hour = std::atoi(clock.c_str()) % 12;
                EXPECT_LT(hour, 9) << "an order taken at " << clock << ", closing time";
            }
        }
        if (day >= 4) {
            std::string spoke;
            for (const std::string& id : visits_) spoke += id + "; ";
            // A day served badly bakes every second pizza three times over: fewer customers fit into it.
            EXPECT_GE(ordersTaken_, play == Play::Badly ? 2 : 3)
                << "customers ordered through the day (visitors: " << spoke << "ordinary orders " << ordinaryOrders_
                << ")";
        }
    }

    // ---- the night --------------------------------------------------------------------------------------------
    // An amount as the receipt writes it ("12.34", "-5.00", "7") in hundredths; false for none or a rounded one.
    static bool parseAmount(const std::string& text, int32_t& amount) {
        std::string digits;
        for (char c : text)
            if ((c >= '0' && c <= '9') || c == '-') digits += c;
        if (digits.empty() || digits == "-" || text.find('K') != std::string::npos) return false;
        amount = std::stoi(digits);
        if (text.find('.') == std::string::npos) amount *= 100;
        return true;
    }
    // The amount of the receipt's line `key` ("total", "rent", "refunds"), found as the line "receipt_<key>" with
    // its "money", or as a "receiptLine<n>" whose caption reads `caption`; false when no such line shows.
    static bool readReceiptLine(const std::string& key, const std::string& caption, int32_t& amount) {
        if (engine::Node* line = PlayDriver::shown("receipt_" + key))
            return parseAmount(textOf(PlayDriver::shown("money", line)), amount);
        for (engine::Node* line : PlayDriver::shownWithPrefix("receiptLine")) {
            if (textOf(PlayDriver::shown("caption", line)) == caption)
                return parseAmount(textOf(PlayDriver::shown("amount", line)), amount);
        }
        return false;
    }

    // The ids of the toppings the shop owns.
    static std::vector<int32_t> ownedToppingIds() {
        std::vector<int32_t> ids;
        for (const ToppingInfo& topping : GameManager::getInstance()->getToppingList())
            if (PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance()).isOwned(topping.id))
                ids.push_back(topping.id);
        return ids;
    }
    static int32_t ownedToppings() {
        GameManager* manager = GameManager::getInstance();
        const std::vector<ToppingInfo> toppings = manager->getToppingList();
        return int32_t(std::count_if(toppings.begin(), toppings.end(), [&](const ToppingInfo& topping) {
            return PlayerToppings(*manager, *PlayerProfile::getInstance()).isOwned(topping.id);
        }));
    }
    static int32_t fundsPrice(const ToppingInfo& topping) {
        int32_t funds = 0;
        for (const auto& entry : topping.purchasePrice)
            if (entry.first == Price::kFunds) funds += entry.second;
        return funds;
    }
    // Buys the topping of the night's row with its buy button and the purchase card's pay button; what it cost.
    // The topping is owned afterwards: the stock of toppings grows by it.
    int32_t buyTopping(engine::Node* row, int32_t toppingId) {
        if (!row) {
            ADD_FAILURE() << "no row for topping " << toppingId;
            return 0;
        }
        const int32_t toppingsBefore = ownedToppings();
        EXPECT_TRUE(PlayDriver::tap(PlayDriver::shown("buyButton", row)));
        PlayDriver::pass(0.5f);
        if (!PlayDriver::waitFor("purchasePreview", 3.0f)) {
            ADD_FAILURE() << "the purchase card of topping " << toppingId;
            return 0;
        }
        engine::Node* card = PlayDriver::shown("purchasePreview");
        engine::Node* pay = PlayDriver::shown("priceButton", card);
        if (!pay) pay = PlayDriver::shown("buyButton", card);
        EXPECT_TRUE(PlayDriver::tap(pay));
        PlayDriver::pass(1.0f);
        EXPECT_TRUE(PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance()).isOwned(toppingId))
            << "topping " << toppingId << " is owned";
        EXPECT_EQ(ownedToppings(), toppingsBefore + 1) << "the stock of toppings grows by one";
        const int32_t price = fundsPrice(GameManager::getInstance()->getToppingById(toppingId));
        EXPECT_GT(price, 0);
        return price;
    }

    static int32_t fundsOf(const std::vector<std::pair<int32_t, int32_t>>& price) {
        int32_t funds = 0;
        for (const auto& entry : price) {
            if (entry.first == Price::kFunds) funds += entry.second;
            else if (entry.second > 0) return -1;  // gems as well: not what this player spends
        }
        return funds;
    }
    // Pays on the purchase card when one comes up: the topping's or upgrade's card, or the picture of the shop
    // with the decoration in place.
    static void payOnCard() {
        PlayDriver::waitUntil([] { return onScreen("purchasePreview") || onScreen("interiorPreview"); }, 1.0f);
        engine::Node* pay = nullptr;
        if (engine::Node* card = PlayDriver::shown("purchasePreview")) {
            pay = PlayDriver::shown("priceButton", card);
            if (!pay) pay = PlayDriver::shown("buyButton", card);
        } else if (engine::Node* shop = PlayDriver::shown("interiorPreview")) {
            pay = PlayDriver::shown("previewButton", shop);
        } else {
            return;
        }
        EXPECT_TRUE(PlayDriver::tap(pay)) << "the purchase card's pay button";
        PlayDriver::pass(1.0f);
    }
    // Opens a category of the night's shop (a sub-category through its parent) and returns its panel.
    static engine::Node* openShopPanel(const std::string& parent, const std::string& category) {
        if (!parent.empty()) {
            EXPECT_TRUE(PlayDriver::tap(parent)) << "the " << parent << " tab";
            PlayDriver::pass(1.0f);
        }
        EXPECT_TRUE(PlayDriver::tap(category)) << "the " << category << " tab";
        PlayDriver::pass(1.0f);
        return PlayDriver::shown("panel_" + category);
    }
    // The first decoration of the shop's list the money covers, bought with its buy button; it is placed in the
    // shop at once or comes with the next morning's delivery (`decorBought_` is checked then). What it cost.
    int32_t buyDecoration() {
        SCOPED_TRACE("a decoration bought");
        engine::Node* panel = openShopPanel("DECORATIONS", "DECORATION");
        if (!panel) {
            ADD_FAILURE() << "the decorations list shows; the screen shows " << PlayDriver::screenOutline(4);
            return 0;
        }
        const int32_t funds = profile()->getFunds();
        for (engine::Node* node : PlayDriver::shownWithPrefix("", panel)) {
            auto* row = dynamic_cast<NightShopRow*>(node);
            if (!row || row->owned) continue;
            const DecorItemInfo item = row->getItem();
            const int32_t price = fundsOf(item.costs);
            engine::Node* buy = PlayDriver::shown("buyButton", node);
            if (item.id <= 0 || price <= 0 || price > funds || !buy || profile()->isDecorUnlocked(item.id)) continue;
            // Only a row wholly inside the list's window can be pressed.
            const Vec2 middle = PlayDriver::middleOf(buy);
            if (!test_support::worldBox(panel).containsPoint(middle)) continue;
            EXPECT_TRUE(PlayDriver::tap(buy));
            PlayDriver::pass(1.0f);
            payOnCard();
            EXPECT_TRUE(profile()->isDecorUnlocked(item.id)) << "decoration " << item.id << " is owned";
            EXPECT_TRUE(profile()->isDecorActivated(item.id) || row->awaitingDelivery)
                << "decoration " << item.id << " is placed or on its way";
            decorBought_ = item.id;
            return price;
        }
        ADD_FAILURE() << "no decoration the money covers";
        return 0;
    }
    // The first upgrade of the shop's list not owned yet that the money covers, bought. What it cost.
    int32_t buyUpgrade() {
        SCOPED_TRACE("an upgrade bought");
        engine::Node* panel = openShopPanel("", "UPGRADES");
        if (!panel) {
            ADD_FAILURE() << "the upgrades list shows; the screen shows " << PlayDriver::screenOutline(4);
            return 0;
        }
        const int32_t funds = profile()->getFunds();
        for (engine::Node* node : PlayDriver::shownWithPrefix("", panel)) {
            if (!dynamic_cast<NightShopRow*>(node) ||
                PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has(node->getName()))
                continue;
            const UpgradeInfo upgrade =
                PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).byName(node->getName());
            const int32_t price = fundsOf(upgrade.price);
            engine::Node* buy = PlayDriver::shown("buyButton", node);
            if (upgrade.name.empty() || price <= 0 || price > funds || !buy) continue;
            if (!test_support::worldBox(panel).containsPoint(PlayDriver::middleOf(buy))) continue;
            EXPECT_TRUE(PlayDriver::tap(buy));
            PlayDriver::pass(1.0f);
            payOnCard();
            EXPECT_TRUE(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has(upgrade.name))
                << "upgrade " << upgrade.name << " is owned";
            return price;
        }
        ADD_FAILURE() << "no upgrade the money covers";
        return 0;
    }

    // The night after `day`: the receipt, pepperoni on the first night, Next Day; the money checked.
    void playNight(int day) {
        SCOPED_TRACE("night " + std::to_string(day));
        ASSERT_TRUE(PlayDriver::waitFor("night", 10.0f));
        now_ += 86400;  // the calendar moves on one day per night
        ASSERT_TRUE(PlayDriver::waitFor("okayButton", 30.0f)) << "the receipt plays to its end";
        EXPECT_EQ(engine::ArtLibrary::getInstance()->getPlaceholderNames(), std::vector<std::string>{})
            << "nothing drawn as a placeholder up to night " << day;
        int32_t total = 0;
        ASSERT_TRUE(readReceiptLine("total", "Total", total)) << "the receipt shows its total";
        int32_t rent = 0;
        if (!readReceiptLine("rent", "Rent", rent)) rent = 0;  // a receipt may leave out a line of nothing
        // The landlord lets the rent wait while the shop finds its feet: nothing is charged in the first week.
        if (day <= 7) {
            EXPECT_EQ(rent, 0) << "no rent in the first week";
        }
        int32_t refunds = 0;
        readReceiptLine("refunds", "Refunds", refunds);
        if (play_ == Play::Well) {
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
            purchases += buyTopping(PlayDriver::shown("topping_PEPPERONI"), kPepperoniId);
            EXPECT_GT(purchases, 0);
        }
        if (kMonth[day - 1].extras & kBuyTopping) {
            // The first topping of the list not owned yet whose price the money covers.
            const int32_t funds = profile()->getFunds();
            int32_t bought = 0;
            for (const ToppingInfo& topping : GameManager::getInstance()->getToppingList()) {
                engine::Node* row = PlayDriver::shown("topping_" + topping.keyName);
                if (!row ||
                    PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance()).isOwned(topping.id) ||
                    fundsPrice(topping) <= 0 || fundsPrice(topping) > funds || !PlayDriver::shown("buyButton", row))
                    continue;
                bought = buyTopping(row, topping.id);
                break;
            }
            EXPECT_GT(bought, 0) << "a topping was bought on night " << day;
            purchases += bought;
        }
        if (kMonth[day - 1].extras & kDecorate) {
            purchases += buyDecoration();
            if (HasFatalFailure()) return;
        }
        if (kMonth[day - 1].extras & kUpgrade) {
            purchases += buyUpgrade();
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(PlayDriver::waitFor("dayButton", 5.0f)) << "Next Day shows";
        const int32_t fundsAfter = profile()->getFunds();
        // A break-in takes its loss from the till as the counter opens, before the day's start was read; the
        // receipt lists it all the same, so it is counted once here.
        const int32_t breakIn = DayLedger::getInstance().receipt().theftLoss;
        EXPECT_EQ(fundsAfter, fundsAtDayStart_ + total + breakIn - purchases)
            << "the day's start + the receipt (less the morning's break-in) - purchases";
        velmora::KeyValueStorage saved("profile.dat");
        EXPECT_EQ(saved.getLong("funds", -1), fundsAfter) << "the saved funds";
        EXPECT_EQ(saved.getLong("day", 0), day + 1) << "the saved day";
        // The next day opens on its seed of the table.
        if (day < kDays) setRandomSeed(kMonth[day].seed);
        ASSERT_TRUE(PlayDriver::tap("dayButton"));
        PlayDriver::pass(1.0f);
    }

    // The newest chapter's play button on the title (the highest chapter shown), or null.
    static engine::Node* newestChapterButton() {
        for (int chapter = 6; chapter >= 1; --chapter)
            if (engine::Node* button = PlayDriver::shown("chapter" + std::to_string(chapter))) return button;
        return nullptr;
    }
    // From Next Day to the counter: the morning news tapped through; when a chapter starts instead, its reward
    // collected, the account reminder closed, the title's popups closed and the new chapter's play button
    // pressed (`chapterSteps_` counts those).
    void watchNews(int day) {
        SCOPED_TRACE("news of day " + std::to_string(day));
        const engine::Size window = PlayDriver::windowSize();
        // Taps the popup's button while it still listens (a popup fading out has switched its buttons off).
        const auto closeOf = [](const std::string& popup, const std::string& button) {
            engine::Node* shownPopup = PlayDriver::shown(popup);
            auto* widget =
                dynamic_cast<engine::ui::Widget*>(shownPopup ? PlayDriver::shown(button, shownPopup) : nullptr);
            if (!widget || !widget->isEnabled()) return false;
            PlayDriver::tap(widget);
            PlayDriver::pass(0.6f);
            return true;
        };
        bool sawNews = false;
        const bool atCounter = PlayDriver::dayLoop(
            {[&] { return closeOf("signUpReminder", "close"); }, [&] { return closeOf("festivalReward", "collect"); },
             [&] { return closeOf("titlePopups", "close"); },
             [&] {
                 if (!onScreen("intro") || onScreen("titlePopups")) return false;
                 engine::Node* play = newestChapterButton();
                 if (!play || !PlayDriver::tap(play)) return false;
                 ++chapterSteps_;
                 PlayDriver::pass(1.0f);
                 return true;
             },
             [&] {
                 if (!onScreen("news")) return false;
                 sawNews = true;
                 if (!PlayDriver::tap("skip")) PlayDriver::tapAt(Vec2(window.width * 0.5f, window.height * 0.5f));
                 PlayDriver::pass(0.1f);
                 return true;
             }},
            [] { return onScreen("counter"); }, 120.0f);
        ASSERT_TRUE(atCounter) << "the news leads to the counter; the screen shows " << PlayDriver::screenOutline();
        EXPECT_TRUE(sawNews) << "the day opens with the news";
    }

    // A new launch on the same folder: the splash loads the saves, the title opens on `day` with the age known,
    // the start-up popups are closed in turn and the play button opens the day. `offersDue`: the title has offers
    // to show (the table's launches do; a stretch's own launch may come too soon after another for any).
    void relaunch(int day, bool offersDue = true) {
        SCOPED_TRACE("new launch on day " + std::to_string(day));
        const int32_t fundsKept = profile()->getFunds();
        const std::vector<int32_t> toppingsKept = ownedToppingIds();
        customer_ = nullptr;
        leftUnserved_ = nullptr;
        askedOrdinary_.clear();
        Harness::reset();
        engine::FileUtils::getInstance()->setWritablePath(fresh_.path());
        loadSettingsAndSaves();
        AudioManager::getInstance()->setPlayer(std::make_unique<MutePlayer>());
        setRandomSeed(kMonth[day - 1].seed);
        Harness::runScene(SplashScene::createScene());
        // The first chapter's button plays on; once the new chapter has started, the title shows only its button.
        const auto playButton = [] {
            engine::Node* first = PlayDriver::shown("chapter1");
            return first ? first : newestChapterButton();
        };
        ASSERT_TRUE(PlayDriver::waitUntil([&] { return playButton() != nullptr; }, 15.0f)) << "the title opens";
        EXPECT_FALSE(onScreen("ageGate")) << "the age is known";
        auto* play = dynamic_cast<AdvButton*>(playButton());
        ASSERT_NE(play, nullptr);
        ASSERT_NE(play->getCaption(), nullptr);
        EXPECT_EQ(play->getCaption()->getString(), "Day " + std::to_string(day));
        EXPECT_EQ(profile()->getFunds(), fundsKept) << "the money is kept";
        EXPECT_TRUE(
            PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance()).isAvailable(kPepperoniId))
            << "the pepperoni is kept";
        // Every topping owned is kept (the title's start-up hands the truffle out on every start as well).
        const std::vector<int32_t> owned = ownedToppingIds();
        for (int32_t id : toppingsKept)
            EXPECT_NE(std::find(owned.begin(), owned.end(), id), owned.end()) << "topping " << id << " is kept";
        // The run's first title shows its start-up popups: each is closed in turn.
        int startUpPopups = 0;
        for (; startUpPopups < 6; ++startUpPopups) {
            engine::Node* series = PlayDriver::shown("titlePopups");
            engine::Node* close = series ? PlayDriver::shown("close", series) : nullptr;
            if (!close) break;
            ASSERT_TRUE(PlayDriver::tap(close));
            PlayDriver::pass(0.5f);
        }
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
        const std::filesystem::path from = startOfDay(day);
        ASSERT_TRUE(std::filesystem::is_directory(from))
            << from << " is missing: `make playtest-starts` writes the stretches' starting folders";
        std::filesystem::copy(
            from, fresh_.path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        now_ = kFirstDayNoon + int64_t(day - 1) * 86400;
        loadSettingsAndSaves();
        ASSERT_EQ(profile()->getDay(), uint32_t(day)) << "the saved folder " << from << " opens on its day";
        const bool tableLaunch =
            std::find(std::begin(kRelaunchAfter), std::end(kRelaunchAfter), day - 1) != std::end(kRelaunchAfter);
        relaunch(day, tableLaunch);
    }

    // Saves the writable folder, after the game has let go of it as a new launch does, as the start of `day`.
    void saveStartOf(int day) {
        customer_ = nullptr;
        leftUnserved_ = nullptr;
        Harness::reset();
        const std::filesystem::path to = startOfDay(day);
        std::filesystem::remove_all(to);
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy(fresh_.path(), to, std::filesystem::copy_options::recursive);
        std::filesystem::remove(to / "game.log");  // the run's log, not a save
    }

    int64_t now_ = kFirstDayNoon;
    bool tabletLessonTapped_ = false;  // the tablet was tapped as its lesson's hand showed
    double storyAppOpenedAt_ = -1;     // when the lesson's Story app was tapped, in the harness's seconds
    int32_t fundsAtDayStart_ = 0;
    std::vector<std::string> visits_;  // the ids of the story visits that spoke, in turn
    bool askedWhat_ = false;
    int guidedTaps_ = 0;                 // taps where the counter's guide pointed today
    bool questsLessonFollowed_ = false;  // the quests lesson was followed and its tablet is still to be put away
    bool orderDone_ = false;
    int ordersMade_ = 0;
    int ordinaryOrders_ = 0;  // ordinary customers of the day who ordered
    int ordersTaken_ = 0;     // orders taken today, from ordinary customers and visitors
    Play play_ = Play::Well;
    engine::RefPtr<Character> leftUnserved_;
    std::vector<std::string> clockAtOrders_;     // the clock's reading at each order taken today
    std::string heard_;                          // the last words read off a bubble
    std::string orderHeard_;                     // the words the last order was taken on
    int32_t decorBought_ = 0;                    // the decoration bought last night, to be placed by morning
    int chapterSteps_ = 0;                       // chapters started from the title between two days
    bool orderOnTicket_ = false;                 // the last order was taken without words: read off the ticket
    std::map<std::string, bool> askedOrdinary_;  // by the opening line of each ordinary visit
    engine::RefPtr<Character> customer_;
    test_support::CapturedLog log_;
    test_support::FreshSingletons fresh_;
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
            EXPECT_GE(ordersMade_, 4) << "every day-1 customer was served by hand";
        }
        if (day == 2) {
            EXPECT_TRUE(askedWhat_) << "the What tutorial's customer was asked once";
        }
        if (day == kCriticDay) {
            // The critic tastes the shop and keeps his verdict for tomorrow's news, which reads it from here.
            EXPECT_NE(std::find(visits_.begin(), visits_.end(), "Food Critic"), visits_.end()) << "the critic came";
            EXPECT_GT(profile()->getFloat("last_critic_score", -1.0f), 0.0f) << "the critic's verdict is kept";
        }
        if (day == kQuestsLessonDay) {
            // The guide leads to the tablet, its quests app and the log-in reward the opening reached.
            EXPECT_NE(std::find(visits_.begin(), visits_.end(), "Tablet Tasks"), visits_.end()) << "the visitor came";
            EXPECT_GE(guidedTaps_, 3) << "the quests lesson was followed";
            EXPECT_EQ(profile()->getDailyQuestState(0), QuestManager::kClaimed) << "a reward was claimed";
            EXPECT_EQ(TutorialSystem::getInstance()->step, 0) << "the lesson ended";
            EXPECT_FALSE(TutorialSystem::getInstance()->active);
        }
        if (day == kRefusalLessonDay) {
            // The lesson's guide leads to the answers' second page and to Refuse: two taps where it points.
            EXPECT_GE(guidedTaps_, 2) << "the refusal lesson was followed";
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
    if (rewritingStarts() && stretch.lastDay < kDays) saveStartOf(stretch.lastDay + 1);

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
