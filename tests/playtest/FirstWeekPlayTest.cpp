// The first three days played by mouse from a fresh profile, as a new player plays them: the splash, the title's
// age gate, the intro straight into day 1's counter, every customer answered and every order made in the drawer's
// kitchen and handed over, the night's receipt, pepperoni bought on the first night, the news show, day 2 and day
// 3 the same way, and a restart that opens the title on day 4. The test acts only on what shows (nodes found by
// name, taps and drags) and checks the running scene, the day, the money against the receipt and the saved
// profile, the visits the quest table schedules, the art and the log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/SplashScene.h"
#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/KeyValueStorage.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SharedConstants.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ArtLibrary.h"
#include "engine/scene/Label.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/HarnessTest.h"
#include "game/GameManager.h"
#include "platform/GameSettings.h"
#include "support/SilentAudioPlayer.h"
#include "support/CapturedLog.h"
#include "support/FreshSingletons.h"
#include "support/PlayDriver.h"
#include "support/PlayDriverKitchen.h"
#include "support/WiredLayers.h"
#include "title/AgeGate.h"
#include "title/IntroLayer.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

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

class ThreeDaysPlayTest : public engine::testing::HarnessTest {
protected:
    void SetUp() override {
        HarnessTest::SetUp();
        ASSERT_TRUE(fresh_.begin("playtest"));
        engine::resetLogOnce();
        setRandomSeed(20230615);
        setLocalClock([this] { return now_; });
        setServerClockOffset(0);
        unsetenv("FORNALIA_STORE");
        unsetenv("FORNALIA_SERVER_URL");
        platform::GameSettings::getInstance().load();
        AudioManager::getInstance()->setPlayer(std::make_unique<MutePlayer>());
        log_.start();
    }
    void TearDown() override {
        customer_ = nullptr;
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
    static std::vector<std::string> scheduledVisits(int day) {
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
            ids.push_back(cells[0]);
        }
        return ids;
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
    // Taps an answer of the bubble that shows: "What?" once for the visitor whose order is unclear ("What
    // Tutorial"), else "Okay" when offered, else the first answer. Notes the visit of whoever speaks.
    bool answerBubble() {
        const std::vector<engine::Node*> answers = PlayDriver::shownWithPrefix("answer_");
        if (answers.empty()) return false;
        Character* speaker = characterOf(answers.front());
        if (speaker) {
            const CustomerVisit visit = speaker->getVisit();
            if (visit.isStoryVisit && (visits_.empty() || visits_.back() != visit.auxText))
                visits_.push_back(visit.auxText);
            customer_ = speaker;
        }
        engine::Node* chosen = nullptr;
        const bool unclearOrder = speaker && speaker->getVisit().auxText == "What Tutorial";
        for (engine::Node* answer : answers)
            if (answer->getTag() == Character::KindWhat && unclearOrder && !askedWhat_) chosen = answer;
        if (chosen) askedWhat_ = true;
        for (engine::Node* answer : answers)
            if (!chosen && answer->getTag() == Character::KindOkay) chosen = answer;
        if (!chosen) chosen = answers.front();
        PlayDriver::tap(chosen);
        PlayDriver::pass(0.3f);
        return true;
    }
    // Makes the kitchen's order once the drawer is open on it.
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
        ++ordersMade_;
        EXPECT_TRUE(PlayDriverKitchen::makeOrder(kitchen)) << "order " << ordersMade_;
        orderDone_ = true;
        return true;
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
    bool passLessons() {
        if (!onScreen("tapOverlay")) return false;
        PlayDriverKitchen::passLessons();
        return true;
    }

    // Plays the counter until the night shows.
    void playCounterDay(int day) {
        SCOPED_TRACE("day " + std::to_string(day));
        visits_.clear();
        askedWhat_ = false;
        ASSERT_TRUE(PlayDriver::waitFor("counter", 30.0f)) << "the day opens at the counter";
        EXPECT_EQ(hudDay(), "DAY: " + std::to_string(day));
        EXPECT_EQ(profile()->getDay(), uint32_t(day));
        fundsAtDayStart_ = profile()->getFunds();
        const bool reachedNight = PlayDriver::dayLoop(
            {[this] { return answerBubble(); }, [this] { return passLessons(); }, [this] { return makeOrder(); },
             [this] { return handOverBox(); }},
            [] { return onScreen("night"); }, 1800.0f);
        ASSERT_TRUE(reachedNight) << "the day ends and the night opens";
        // The delivery man comes by the counter's own rule (the tablet at day 1's closing), not by the table.
        std::vector<std::string> scheduled;
        for (const std::string& id : visits_)
            if (id != "Delivery Man") scheduled.push_back(id);
        EXPECT_EQ(scheduled, scheduledVisits(day)) << "the story visits of day " << day;
        if (day == 1) {
            EXPECT_EQ(visits_.back(), "Delivery Man") << "the tablet comes at closing";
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

    // The night after `day`: the receipt, pepperoni on the first night, Next Day; the money checked.
    void playNight(int day) {
        SCOPED_TRACE("night " + std::to_string(day));
        ASSERT_TRUE(PlayDriver::waitFor("night", 10.0f));
        now_ += 86400;  // the calendar moves on one day per night
        ASSERT_TRUE(PlayDriver::waitFor("okayButton", 30.0f)) << "the receipt plays to its end";
        int32_t total = 0;
        ASSERT_TRUE(readReceiptLine("total", "Total", total)) << "the receipt shows its total";
        int32_t rent = 0;
        if (!readReceiptLine("rent", "Rent", rent)) rent = 0;  // a receipt may leave out a line of nothing
        if (day == 1) {
            EXPECT_EQ(rent, 0) << "the first night charges no rent";
        } else {
            EXPECT_EQ(rent, -GameManager::getInstance()->getRatingFundsThreshold())
                << "from the second night on the rent follows the overall rating";
        }
        int32_t refunds = 0;
        if (readReceiptLine("refunds", "Refunds", refunds)) {
            EXPECT_EQ(refunds, 0) << "no refunds on the first days";
        }
        ASSERT_TRUE(PlayDriver::tap("okayButton"));
        PlayDriver::pass(1.0f);

        int32_t purchases = 0;
        if (day == 1) {
            EXPECT_FALSE(onScreen("dayButton")) << "Next Day waits for pepperoni";
            ASSERT_TRUE(PlayDriver::waitFor("topping_PEPPERONI", 5.0f)) << "the toppings tab shows pepperoni";
            EXPECT_FALSE(onScreen("dayButton"));
            engine::Node* row = PlayDriver::shown("topping_PEPPERONI");
            ASSERT_TRUE(PlayDriver::tap(PlayDriver::shown("buyButton", row)));
            PlayDriver::pass(0.5f);
            ASSERT_TRUE(PlayDriver::waitFor("purchasePreview", 3.0f)) << "the purchase card";
            engine::Node* card = PlayDriver::shown("purchasePreview");
            engine::Node* pay = PlayDriver::shown("priceButton", card);
            if (!pay) pay = PlayDriver::shown("buyButton", card);
            ASSERT_TRUE(PlayDriver::tap(pay));
            PlayDriver::pass(1.0f);
            const PriceList& price = GameManager::getInstance()->getToppingById(kPepperoniId).purchasePrice;
            for (const auto& entry : price)
                if (entry.first == Price::kFunds) purchases += entry.second;
            EXPECT_GT(purchases, 0);
        }
        ASSERT_TRUE(PlayDriver::waitFor("dayButton", 5.0f)) << "Next Day shows";
        const int32_t fundsAfter = profile()->getFunds();
        EXPECT_EQ(fundsAfter, fundsAtDayStart_ + total - purchases) << "the day's start + the receipt - purchases";
        velmora::KeyValueStorage saved("profile.dat");
        EXPECT_EQ(saved.getLong("funds", -1), fundsAfter) << "the saved funds";
        EXPECT_EQ(saved.getLong("day", 0), day + 1) << "the saved day";
        ASSERT_TRUE(PlayDriver::tap("dayButton"));
        PlayDriver::pass(1.0f);
    }

    // The morning news, tapped through to the counter.
    void watchNews(int day) {
        SCOPED_TRACE("news of day " + std::to_string(day));
        ASSERT_TRUE(PlayDriver::waitFor("news", 10.0f)) << "the day opens with the news";
        const engine::Size window = PlayDriver::windowSize();
        const bool atCounter = PlayDriver::dayLoop(
            {[] { return PlayDriver::tap("skip"); },
             [&] {
                 PlayDriver::tapAt(Vec2(window.width * 0.5f, window.height * 0.5f));
                 PlayDriver::pass(0.1f);
                 return true;
             }},
            [] { return onScreen("counter"); }, 120.0f);
        ASSERT_TRUE(atCounter) << "the news leads to the counter";
    }

    int64_t now_ = kFirstDayNoon;
    int32_t fundsAtDayStart_ = 0;
    std::vector<std::string> visits_;  // the ids of the story visits that spoke, in turn
    bool askedWhat_ = false;
    bool orderDone_ = false;
    int ordersMade_ = 0;
    engine::RefPtr<Character> customer_;
    test_support::CapturedLog log_;
    test_support::FreshSingletons fresh_;
};

TEST_F(ThreeDaysPlayTest, DaysOneToThreeByMouseFromAFreshProfile) {
    // 1. The splash, then the title with the age gate.
    Harness::runScene(SplashScene::createScene());
    ASSERT_TRUE(PlayDriver::waitFor("ageGate", 15.0f)) << "a fresh profile meets the age gate";
    EXPECT_TRUE(onScreen("intro"));
    PlayDriver::pass(0.5f);
    auto* gate = dynamic_cast<AgeGate*>(PlayDriver::shown("ageGate"));
    ASSERT_NE(gate, nullptr);
    engine::Node* line = PlayDriver::shown("line", gate);
    engine::Node* knob = PlayDriver::shown("knob", gate);
    ASSERT_TRUE(line && knob);
    // The knob is dragged along the line until the digits read 30.
    float low = 0.0f, high = 1.0f;
    for (int i = 0; i < 20 && gate->getShownText() != "30"; ++i) {
        const float at = (low + high) * 0.5f;
        PlayDriver::drag(PlayDriver::middleOf(knob), PlayDriver::pointOf(line, at, 0.5f), 6);
        const std::string shown = gate->getShownText();
        const int age = shown == "--" ? 0 : std::atoi(shown.c_str());
        if (age < 30) low = at;
        else high = at;
    }
    ASSERT_EQ(gate->getShownText(), "30");
    ASSERT_TRUE(PlayDriver::tap("continue"));

    // 2. Offline, the intro starts by itself and day 1 opens at the counter.
    playCounterDay(1);
    if (HasFatalFailure()) return;
    EXPECT_GE(ordersMade_, 4) << "every day-1 customer was served by hand";

    // 3. Night 1.
    playNight(1);
    if (HasFatalFailure()) return;

    // 4. Day 2 and its night.
    watchNews(2);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(GameManager::getInstance()->isToppingAvailable(kPepperoniId)) << "pepperoni is unlocked";
    EXPECT_TRUE(PlayDriver::waitFor("tabletButton", 5.0f)) << "the tablet is owned";
    playCounterDay(2);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(askedWhat_) << "the What tutorial's customer was asked once";
    playNight(2);
    if (HasFatalFailure()) return;

    // 5. Day 3 and its night, to day 4's counter.
    watchNews(3);
    if (HasFatalFailure()) return;
    playCounterDay(3);
    if (HasFatalFailure()) return;
    playNight(3);
    if (HasFatalFailure()) return;
    watchNews(4);
    if (HasFatalFailure()) return;
    EXPECT_EQ(hudDay(), "DAY: 4");

    // Nothing on the way was drawn as a placeholder, and our data named nothing unknown.
    EXPECT_EQ(engine::ArtLibrary::getInstance()->getPlaceholderNames(), std::vector<std::string>{});
    for (const std::string& entry : log_.lines) {
        EXPECT_EQ(entry.find("Wrong topping"), std::string::npos) << entry;
        const bool unknownCondition =
            entry.find("ondition") != std::string::npos && entry.find("nknown") != std::string::npos;
        EXPECT_FALSE(unknownCondition) << entry;
    }

    // 6. A restart: the singletons go, the profile is read from the folder, and the title opens on day 4.
    customer_ = nullptr;
    Harness::reset();
    engine::FileUtils::getInstance()->setWritablePath(fresh_.path());
    platform::GameSettings::getInstance().load();
    AudioManager::getInstance()->setPlayer(std::make_unique<MutePlayer>());
    PlayerProfile::getInstance()->load();
    ASSERT_NO_THROW(GameManager::getInstance()->init());
    Harness::runScene(IntroLayer::createScene());
    PlayDriver::pass(1.0f);
    ASSERT_TRUE(onScreen("intro"));
    EXPECT_FALSE(onScreen("ageGate")) << "the age is known";
    auto* play = dynamic_cast<AdvButton*>(PlayDriver::shown("chapter1"));
    ASSERT_NE(play, nullptr);
    ASSERT_NE(play->getCaption(), nullptr);
    EXPECT_EQ(play->getCaption()->getString(), "Day 4");
}

}  // namespace
