// A week of play by mouse from a fresh profile, held against a golden file: the splash, the age gate and the
// intro, then seven counter days and their nights, every customer answered, made for off the kitchen's ticket
// and handed the boxes. The week holds what moves money: tips, a day served badly (refunds), a customer left to
// walk out after paying, the rent, the night shop's purchases (pepperoni, the pizza warmer), a promo code
// redeemed from the night's settings against the loopback game server, a visitor's gift (the poet's), the
// robot helper asked for with its paid answer (a gem), and delivery-app orders taken on the tablet: one courier
// served well (paid once, at the offer), one handed burnt pizzas and its payment given back. The delivery app
// and the helper come with later chapters: after the fourth night the test sets the story flag that chapter
// sets and buys the warmer the app needs in the night shop, as a player would, and after the fifth it gives
// the helper as chapter 4 does. The courier's payment, the help's price and the gift are also checked against
// the day's postings, so that a seed or a table that loses one of them fails here. Every posting of the
// day's ledger (the kitchen's supply charges summed on the receipt instead) and of the wallet, each night's
// receipt line by line, and the funds and gems once the night is done are written as text and compared with
// golden_week.txt beside this file, so a change to a money rule shows as a diff of that file. A courier's lines
// name the rule that books them: the card's offer paid as the order is taken, the tip at the hand-over.
//
// To write the file anew on purpose (after a change that is meant to move money), run the suite with
// FORNALIA_REWRITE_GOLDEN=1 and read the diff before committing it:
//     cd build && FORNALIA_REWRITE_GOLDEN=1 ctest -R '^playtest_week$'
// ctest hands the suite FORNALIA_SOURCE_DIR, where the file lives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/SplashScene.h"
#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/DayReceipt.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SharedConstants.h"
#include "decor/SpecialDeliveryLayer.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/testing/HarnessTest.h"
#include "engine/ui/TextInputHub.h"
#include "engine/ui/Widget.h"
#include "game/quests/DeliveryManager.h"
#include "game/DeliveryOrder.h"
#include "game/GameManager.h"
#include "game/dialogue/AnswerPrices.h"
#include "game/money/DayLedger.h"
#include "game/money/Wallet.h"
#include "kitchen/KitchenLayer.h"
#include "night/NightLayer.h"
#include "platform/GameSettings.h"
#include "quests/MypadLayer.h"
#include "quests/TutorialOverlay.h"
#include "support/CapturedLog.h"
#include "support/FreshSingletons.h"
#include "support/LoopbackServer.h"
#include "support/PlayDriver.h"
#include "support/PlayDriverKitchen.h"
#include "support/PlayOpening.h"
#include "support/SilentAudioPlayer.h"
#include "title/AgeGate.h"
#include "title/IntroLayer.h"
#include "tools/dev-server/DevSocial.h"
#include "ui/AdvLabel.h"
#include "ui/PromoCodePopup.h"
#include "core/CSVManager.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace {

using engine::Vec2;
using engine::testing::Harness;
using test_support::PlayDriver;
using test_support::PlayDriverKitchen;

// Noon on 15 June 2023 (UTC, as the tests run).
constexpr int64_t kWeekStartNoon = 1686830400;
constexpr int32_t kPepperoniId = 3;

// How a day is played, and what else it holds.
enum class Play { Well, Badly, LeaveOneUnserved, BurnTheCourierOrder };
enum Extra : unsigned {
    kNothingElse = 0,
    kPromoCode = 1,      // at night: a promo code redeemed in the settings
    kLaterChapters = 2,  // at night: the delivery app unlocked, and the warmer it needs bought
    kDeliveryOrder = 4,  // at the counter: a delivery-app order accepted on the tablet before the first customer
    kTheHelper = 8,      // at night: the robot helper, as its chapter gives it
    kAskForHelp = 16,    // at the counter: the first customer who may have help gets it, for its gem price
    kAGift = 32,         // at the counter: a visitor hands over a gift (the day's seed brings the poet)
};
struct WeekDay {
    uint32_t seed;
    Play play;
    unsigned extras = kNothingElse;
};
constexpr WeekDay kWeek[] = {
    {20230615, Play::Well},                              // day 1: pepperoni is bought that night
    {11, Play::Well, kPromoCode},                        // day 2
    {4242, Play::Well},                                  // day 3
    {46, Play::Well, kLaterChapters},                    // day 4
    {5150, Play::Badly, kDeliveryOrder | kTheHelper},    // day 5: refunds; the courier served well
    {16, Play::LeaveOneUnserved, kAskForHelp | kAGift},  // day 6: help paid in gems; a paid order given back
    {90210, Play::BurnTheCourierOrder, kDeliveryOrder},  // day 7: the courier's pizzas burnt, paid back
};
constexpr int kDays = int(std::size(kWeek));
// Marks a line of the record that heads a day's or a night's section rather than a posting in it.
constexpr const char* kHeader = "#";

// An amount in hundredths as the receipt writes it: "12.34", "-0.50".
std::string money(int64_t hundredths) {
    char text[32];
    const int64_t whole = (hundredths < 0 ? -hundredths : hundredths);
    std::snprintf(text, sizeof text, "%s%lld.%02lld", hundredths < 0 ? "-" : "", static_cast<long long>(whole / 100),
                  static_cast<long long>(whole % 100));
    return text;
}

class GoldenWeekPlayTest : public engine::testing::HarnessTest {
protected:
    void SetUp() override {
        HarnessTest::SetUp();
        ASSERT_TRUE(fresh_.begin("goldenweek"));
        engine::resetLogOnce();
        setRandomSeed(kWeek[0].seed);
        setLocalClock([this] { return now_; });
        setServerClockOffset(0);
        unsetenv("FORNALIA_STORE");
        unsetenv("FORNALIA_SERVER_URL");
        platform::GameSettings::getInstance().load();
        AudioManager::getInstance()->setPlayer(std::make_unique<test_support::SilentAudioPlayer>());
        Wallet::setRecorder([this](Wallet::Posting posting, const char* currency, int32_t change) {
            std::string amount = std::string(currency) == "gems" ? std::to_string(change) : money(change);
            if (change > 0) amount = "+" + amount;
            postings_.push_back(std::string("wallet ") + Wallet::nameOf(posting) + ": " + currency + " " + amount);
        });
        DayLedger::setRecorder([this](const char* posting, int32_t change) {
            std::string line = std::string("ledger ") + posting + ": " + (change > 0 ? "+" : "") + money(change);
            // The courier's lines say which rule books them: the offer paid as the order is taken, the tip at
            // the hand-over as every customer's.
            if (courierAtTheCounter_ && std::string(posting) == "price") line += " (the courier pays the offer)";
            if (courierAtTheCounter_ && std::string(posting) == "tip") line += " (the courier's tip, at the hand-over)";
            postings_.push_back(line);
        });
        log_.start();
    }
    void TearDown() override {
        Wallet::setRecorder(nullptr);
        DayLedger::setRecorder(nullptr);
        customer_ = nullptr;
        leftUnserved_ = nullptr;
        Harness::reset();
        log_.stop();
        unsetenv("FORNALIA_SERVER_URL");
        platform::GameSettings::getInstance().load();
        setLocalClock(nullptr);
        HarnessTest::TearDown();
        fresh_.end();
    }

    static PlayerProfile* profile() { return PlayerProfile::getInstance(); }
    static bool onScreen(const std::string& name) { return PlayDriver::shown(name) != nullptr; }
    static std::string textOf(engine::Node* node) {
        if (auto* label = dynamic_cast<AdvLabel*>(node)) return label->getString();
        if (auto* label = dynamic_cast<engine::Label*>(node)) return label->getString();
        return "";
    }
    void note(const std::string& line) { postings_.push_back(line); }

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
    // Taps an answer of the bubble that shows: Okay when offered (the order is taken), else a free order, else
    // the first answer. On the day help is asked for, the first customer who offers it gets the paid help answer
    // instead.
    bool answerBubble() {
        const std::vector<engine::Node*> answers = PlayDriver::shownWithPrefix("answer_");
        if (answers.empty()) return false;
        const auto answerOf = [&](int kind) -> engine::Node* {
            for (engine::Node* answer : answers)
                if (answer->getTag() == kind) return answer;
            return nullptr;
        };
        Character* speaker = characterOf(answers.front());
        // The helper's courier brings the boxes of the customer who asked for help: they still go to that customer.
        const bool helperCourier = speaker && speaker->getVisit().dialogueId.rfind("duvire_come_megabyte", 0) == 0;
        if (speaker && !helperCourier && askForHelp_ && !helpAsked_ && !speaker->getVisit().isStoryVisit) {
            // The help is offered with the order's plainest words: the customer is asked "What?" and for a hint
            // until they show.
            engine::Node* again = answerOf(Character::KindWhat);
            if (!again) again = answerOf(Character::KindHint);
            if (again) {
                PlayDriver::tap(again);
                PlayDriver::pass(0.3f);
                return true;
            }
            if (askForHelp(speaker)) return true;
        }
        engine::Node* chosen = answerOf(Character::KindOkay);
        if (!chosen) chosen = answerOf(Character::KindFreeOrder);
        if (!chosen) chosen = answers.front();
        if (speaker && !helperCourier) customer_ = speaker;
        if (speaker && !helperCourier) courierAtTheCounter_ = speaker->getVisit().hasTag("duvire");
        if (speaker && !helperCourier && speaker->getVisit().hasTag("duvire")) {
            ++couriers_;
            note("the delivery-app courier answered");
        }
        PlayDriver::tap(chosen);
        PlayDriver::pass(0.3f);
        return true;
    }
    // The paid help answer waits on the bubble's second page: the page is turned, and the answer tapped when the
    // customer offers it, else the page is turned back.
    bool askForHelp(Character* speaker) {
        engine::Node* swap = PlayDriver::shown("swap_button", speaker->getBubble());
        if (!swap) return false;
        PlayDriver::tap(swap);
        PlayDriver::pass(0.2f);
        for (engine::Node* answer : PlayDriver::shownWithPrefix("answer_", speaker->getBubble())) {
            if (answer->getTag() != Character::KindHelpPaid) continue;
            helpAsked_ = true;
            customer_ = speaker;
            note("help asked for at " + std::to_string(AnswerPrices::getInstance().helpPriceGems) + " gem(s)");
            PlayDriver::tap(answer);
            PlayDriver::pass(0.3f);
            return true;
        }
        PlayDriver::tap(swap);
        PlayDriver::pass(0.2f);
        return false;
    }
    // Makes what the kitchen's ticket asks for once the drawer is open. On a bad day each pizza is spoilt (a
    // topping left off, or burnt), the courier's excepted; on the day one customer is left, that customer's order
    // is never made; on the last day the courier's pizzas are burnt.
    bool makeOrder() {
        KitchenLayer* kitchen = PlayDriverKitchen::kitchenOnScreen();
        if (!kitchen) return false;
        if (!kitchen->isKitchenOpen()) orderDone_ = false;
        if (orderDone_ || kitchen->getOrders().empty() || !kitchen->isKitchenOpen()) return false;
        if (PlayDriverKitchen::newestPizza()) return false;
        const Vec2 spot = PlayDriver::middleOf(PlayDriver::shown("zuzuzSpot_0"));
        if (spot.y < 0 || spot.y > PlayDriver::windowSize().height) return false;  // still coming up
        orderDone_ = true;
        if (play_ == Play::LeaveOneUnserved && !leftUnserved_ && customer_ && !customer_->getVisit().isStoryVisit) {
            leftUnserved_ = customer_;  // the drawer stays open until this customer's patience runs out
            return true;
        }
        ++ordersMade_;
        using Flaw = PlayDriverKitchen::Flaw;
        const bool courier = customer_ && customer_->getVisit().hasTag("duvire");
        Flaw flaw =
            play_ != Play::Badly || courier ? Flaw::None : (ordersMade_ % 2 ? Flaw::MissingTopping : Flaw::Burnt);
        if (play_ == Play::BurnTheCourierOrder && customer_ && customer_->getVisit().hasTag("duvire")) {
            flaw = Flaw::Burnt;
            burntForCourier_ = true;
        }
        EXPECT_TRUE(PlayDriverKitchen::makeOrder(kitchen, kitchen->getOrders(), flaw)) << "order " << ordersMade_;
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
    // The welcome letter that comes with the tablet, closed.
    static bool closeLetter() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return false;
        for (engine::Node* child : scene->getChildren()) {
            auto* letter = dynamic_cast<SpecialDeliveryLayer*>(child);
            if (!letter || letter->isClosing()) continue;
            EXPECT_TRUE(PlayDriver::tap(PlayDriver::shown("close", letter)));
            PlayDriver::pass(0.3f);
            return true;
        }
        return false;
    }
    static bool passLessons() {
        if (!onScreen("tapOverlay")) return false;
        PlayDriverKitchen::passLessons();
        return true;
    }

    // The tablet from the counter's button, the delivery app, the first offered order accepted, and a tap
    // beside the device back to the counter.
    void acceptADeliveryOrder() {
        SCOPED_TRACE("a delivery-app order");
        ASSERT_TRUE(PlayDriver::tap("tabletButton"));
        PlayDriver::pass(1.5f);
        MypadLayer* tablet = tabletOnScreen();
        ASSERT_NE(tablet, nullptr) << "the tablet opens";
        followGuide();
        // The guide may lead into an app with a screen of its own: it is left with its close button.
        if (engine::Node* bar = PlayDriver::shown("status_bar")) {
            ASSERT_TRUE(PlayDriver::tap(PlayDriver::shown("close", bar)));
            PlayDriver::pass(1.5f);
            followGuide();
        }
        tablet = tabletOnScreen();
        ASSERT_NE(tablet, nullptr) << "the tablet shows; the screen shows " << PlayDriver::screenOutline();
        if (!PlayDriver::shown("duvire_scroll", tablet)) {
            ASSERT_TRUE(PlayDriver::tap(tablet->getIcon(MypadLayer::kDuVire)))
                << "the delivery app's icon; the screen shows " << PlayDriver::screenOutline(6);
            PlayDriver::pass(1.5f);
            followGuide();
        }
        engine::Node* accept = nullptr;
        for (engine::Node* button : PlayDriver::shownWithPrefix("accept", tablet))
            if (button->getName() == "accept" && !accept) accept = button;
        ASSERT_NE(accept, nullptr) << "an order's Accept; the screen shows " << PlayDriver::screenOutline(6);
        // What the order's card offers, as the player reads it.
        engine::Node* card = accept;
        while (card && !PlayDriver::shown("reward", card)) card = card->getParent();
        ASSERT_NE(card, nullptr) << "the order's card";
        const std::string shown = textOf(PlayDriver::shown("amount", PlayDriver::shown("reward", card)));
        ASSERT_TRUE(PlayDriver::tap(accept));
        PlayDriver::pass(1.0f);
        const std::optional<DeliveryOrder> taken = DeliveryManager::getInstance()->getRunningOrder();
        ASSERT_TRUE(taken.has_value()) << "the order is taken";
        offer_ = taken->payment;
        EXPECT_EQ(money(offer_), shown + ".00") << "the card shows what the order pays";
        note("delivery app: the card offers " + shown + ", the order pays " + money(offer_));
        const engine::Rect body = tablet->getDeviceBody()->getBoundingBox();
        PlayDriver::tapAt(Vec2(body.getMinX() / 2, body.getMinY() / 2));
        PlayDriver::pass(1.5f);
        EXPECT_EQ(tabletOnScreen(), nullptr) << "a tap beside the device puts the tablet away";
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
    // One step of the guide at the counter: a tap where its dimmed overlay's cut-out points.
    static bool followGuideStep() {
        auto* overlay = dynamic_cast<TutorialOverlay*>(PlayDriver::shown("tutorial_overlay"));
        if (!overlay) return false;
        PlayDriverKitchen::waitOutGuideOverlay();
        PlayDriver::tapAt(PlayDriver::middleOf(overlay->getCutOut()));
        PlayDriver::pass(1.0f);
        return true;
    }
    // Where the guide led into the tablet (the tablet's first day): an app with a screen of its own is left with
    // its close button, the tablet with a tap beside the device.
    static bool putTheTabletAway() {
        if (engine::Node* bar = PlayDriver::shown("status_bar")) {
            if (!PlayDriver::tap(PlayDriver::shown("close", bar))) return false;
            PlayDriver::pass(1.5f);
            return true;
        }
        MypadLayer* tablet = tabletOnScreen();
        if (!tablet || PlayDriver::shown("tutorial_overlay")) return false;
        const engine::Rect body = tablet->getDeviceBody()->getBoundingBox();
        PlayDriver::tapAt(Vec2(body.getMinX() / 2, body.getMinY() / 2));
        PlayDriver::pass(1.5f);
        return true;
    }
    static MypadLayer* tabletOnScreen() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* tablet = dynamic_cast<MypadLayer*>(child); tablet && PlayDriver::showing(tablet)) return tablet;
        return nullptr;
    }

    void playCounterDay(int day) {
        SCOPED_TRACE("day " + std::to_string(day));
        play_ = kWeek[day - 1].play;
        leftUnserved_ = nullptr;
        couriers_ = 0;
        courierAtTheCounter_ = false;
        burntForCourier_ = false;
        askForHelp_ = (kWeek[day - 1].extras & kAskForHelp) != 0;
        helpAsked_ = false;
        ASSERT_TRUE(PlayDriver::waitFor("counter", 30.0f)) << "the day opens at the counter";
        ASSERT_EQ(profile()->getDay(), uint32_t(day));
        note(kHeader + std::string("day ") + std::to_string(day));
        dayStart_ = postings_.size();
        if (kWeek[day - 1].extras & kDeliveryOrder) {
            acceptADeliveryOrder();
            if (HasFatalFailure()) return;
        }
        const bool reachedNight = PlayDriver::dayLoop(
            {[] { return followGuideStep(); }, [] { return putTheTabletAway(); }, [this] { return answerBubble(); },
             [] { return closeLetter(); }, [] { return passLessons(); }, [this] { return makeOrder(); },
             [this] { return handOverBox(); }},
            [] { return onScreen("night"); }, 1800.0f);
        ASSERT_TRUE(reachedNight) << "the day ends and the night opens; the screen shows "
                                  << PlayDriver::screenOutline(4);
        if (play_ == Play::LeaveOneUnserved) {
            EXPECT_TRUE(leftUnserved_) << "a customer was left unserved";
        }
        if (play_ == Play::BurnTheCourierOrder) {
            EXPECT_TRUE(burntForCourier_) << "the courier's pizzas were burnt";
        }
        if (kWeek[day - 1].extras & kDeliveryOrder) {
            EXPECT_EQ(couriers_, 1) << "the delivery app's courier came";
        }
        if (askForHelp_) {
            EXPECT_TRUE(helpAsked_) << "a customer offered help, and it was asked for";
        }
        checkTheDaysPostings(kWeek[day - 1].extras);
    }
    // What the day's extras must have booked, read from the day's postings: the courier's order paid once, at
    // the amount the tablet's card offered, as the courier takes it; the help's gem price; a visitor's gift.
    void checkTheDaysPostings(unsigned extras) const {
        const auto from = postings_.begin() + std::ptrdiff_t(dayStart_);
        const auto after = [&](const std::string& line) {
            const auto at = std::find(from, postings_.end(), line);
            return at == postings_.end() || at + 1 == postings_.end() ? std::string() : *(at + 1);
        };
        if (extras & kDeliveryOrder) {
            EXPECT_EQ(after("the delivery-app courier answered"),
                      "ledger price: +" + money(offer_) + " (the courier pays the offer)")
                << "the courier pays what the tablet offered when it takes the order";
        }
        if (extras & kAskForHelp) {
            EXPECT_EQ(after("help asked for at 1 gem(s)"), "wallet answer price: gems -1");
        }
        if (extras & kAGift) {
            EXPECT_TRUE(std::any_of(from, postings_.end(), [](const std::string& line) {
                return line.rfind("ledger gift: +", 0) == 0;
            })) << "a visitor's gift is booked";
        }
    }

    // ---- the night --------------------------------------------------------------------------------------------
    // The night's receipt, one line per posting, in the receipt's order; supplies by topping.
    void writeReceipt(const DayReceipt& receipt) {
        const auto line = [this](const std::string& name, int32_t amount, bool always = false) {
            if (amount != 0 || always) note("receipt " + name + ": " + money(amount));
        };
        line("revenue", receipt.revenue, true);
        line("other income", receipt.otherIncome);
        line("tips", receipt.tips, true);
        line("break-in", -receipt.theftLoss);
        line("infestation", -receipt.infestationFine);
        line("investments", -receipt.investments);
        line("salaries", -receipt.salaries);
        line("refunds", -receipt.refunds, true);
        GameManager* manager = GameManager::getInstance();
        for (const auto& [id, cost] : receipt.supplyCosts) {
            const std::string key = manager->getToppingById(id).keyName;
            const std::string name = id == ToppingInfo::kNoTopping ? "DOUGH" : key.empty() ? std::to_string(id) : key;
            line("supplies " + name, -cost);
        }
        line("rent", -receipt.rent, true);
        line("total", receipt.getTotal(), true);
        note("customers served: " + std::to_string(receipt.customersServed));
    }

    static int32_t fundsPrice(const ToppingInfo& topping) {
        int32_t funds = 0;
        for (const auto& entry : topping.purchasePrice)
            if (entry.first == Price::kFunds) funds += entry.second;
        return funds;
    }
    // Buys the topping of the night's row with its buy button and the purchase card's pay button.
    void buyTopping(engine::Node* row, const ToppingInfo& topping) {
        ASSERT_NE(row, nullptr) << "no row for topping " << topping.keyName;
        const int32_t funds = profile()->getFunds();
        ASSERT_TRUE(PlayDriver::tap(PlayDriver::shown("buyButton", row)));
        PlayDriver::pass(0.5f);
        ASSERT_TRUE(PlayDriver::waitFor("purchasePreview", 3.0f)) << "the purchase card of " << topping.keyName;
        engine::Node* card = PlayDriver::shown("purchasePreview");
        engine::Node* pay = PlayDriver::shown("priceButton", card);
        if (!pay) pay = PlayDriver::shown("buyButton", card);
        ASSERT_TRUE(PlayDriver::tap(pay));
        PlayDriver::pass(1.0f);
        EXPECT_TRUE(PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance()).isOwned(topping.id))
            << topping.keyName << " is owned; funds " << profile()->getFunds() << "; the screen shows "
            << PlayDriver::screenOutline(3);
        note("night shop: topping " + topping.keyName + " " + money(profile()->getFunds() - funds));
    }
    // The pizza warmer, from the night shop's upgrades, with its buy button and the purchase card.
    void buyTheWarmer() {
        SCOPED_TRACE("the warmer bought");
        ASSERT_TRUE(PlayDriver::tap("UPGRADES")) << "the upgrades tab";
        PlayDriver::pass(1.0f);
        engine::Node* panel = PlayDriver::shown("panel_UPGRADES");
        ASSERT_NE(panel, nullptr) << "the upgrades list shows; the screen shows " << PlayDriver::screenOutline(4);
        engine::Node* row = PlayDriver::shown("ZuzuzWarmer", panel);
        ASSERT_NE(row, nullptr) << "the warmer's row";
        const int32_t funds = profile()->getFunds();
        ASSERT_TRUE(PlayDriver::tap(PlayDriver::shown("buyButton", row)));
        PlayDriver::pass(1.0f);
        if (PlayDriver::waitFor("purchasePreview", 1.0f)) {
            engine::Node* card = PlayDriver::shown("purchasePreview");
            engine::Node* pay = PlayDriver::shown("priceButton", card);
            if (!pay) pay = PlayDriver::shown("buyButton", card);
            ASSERT_TRUE(PlayDriver::tap(pay));
            PlayDriver::pass(1.0f);
        }
        ASSERT_TRUE(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has("ZuzuzWarmer"))
            << "the warmer is owned";
        note("night shop: upgrade ZuzuzWarmer " + money(profile()->getFunds() - funds));
    }

    // The night menu's settings, the promo sticker, the development server's gem code typed and redeemed against
    // the loopback server; the popup closes itself once the gems are granted, and the settings are left.
    void redeemPromoCode() {
        SCOPED_TRACE("a promo code");
        test_support::LoopbackServer server;
        server.start();
        setenv("FORNALIA_SERVER_URL", server.url("/game").c_str(), 1);
        platform::GameSettings::getInstance().load();
        engine::Node* menu = PlayDriver::shown("menu");
        ASSERT_TRUE(PlayDriver::tap(menu)) << "the night's menu button";
        PlayDriver::pass(0.6f);
        ASSERT_TRUE(PlayDriver::tap(PlayDriver::shown("settings", menu))) << "the menu's settings";
        ASSERT_TRUE(PlayDriver::waitFor("promoSticker", 3.0f)) << "the settings show the promo sticker";
        ASSERT_TRUE(PlayDriver::tap("promoSticker"));
        ASSERT_TRUE(PlayDriver::waitFor("codePanel", 3.0f)) << "the promo popup opens";
        PlayDriver::pass(1.0f);  // it grows in over the settings
        ASSERT_TRUE(PlayDriver::tap("codePanel"));
        engine::ui::TextInputHub::getInstance()->insertText(dev_server::kGemsPromoCode);
        ASSERT_TRUE(PlayDriver::tap("redeem"));
        auto* popup = dynamic_cast<PromoCodePopup*>(PlayDriver::shown("promoCode"));
        ASSERT_NE(popup, nullptr);
        PlayDriver::pass(PromoCodePopup::kSendDelay + 0.1f);
        // The loopback server answers in its own time: frames pass until the answer is in, with a limit.
        for (int frames = 0; popup->isWaiting() && frames < 20000; ++frames) PlayDriver::frames(1);
        ASSERT_FALSE(popup->isWaiting()) << "the server answered";
        EXPECT_TRUE(profile()->isPromoCodeUsed(dev_server::kGemsPromoCode));
        ASSERT_TRUE(PlayDriver::waitUntil([] { return !onScreen("promoCode"); }, 10.0f)) << "the popup closes";
        unsetenv("FORNALIA_SERVER_URL");
        platform::GameSettings::getInstance().load();
        server.stop();
        // The settings are left with their close button.
        ASSERT_TRUE(PlayDriver::tap(PlayDriver::shown("close", PlayDriver::shown("settings"))))
            << "the settings' close button";
        ASSERT_TRUE(PlayDriver::waitUntil([] { return onScreen("night") && !onScreen("promoSticker"); }, 5.0f))
            << "back at the night";
    }

    // The night after `day`: the receipt written down, the night's extras, Next Day.
    void playNight(int day) {
        SCOPED_TRACE("night " + std::to_string(day));
        ASSERT_TRUE(PlayDriver::waitFor("night", 10.0f));
        now_ += 86400;  // the calendar moves on one day per night
        auto* night = dynamic_cast<NightLayer*>(PlayDriver::shown("night"));
        ASSERT_NE(night, nullptr);
        note(kHeader + std::string("night ") + std::to_string(day));
        writeReceipt(night->getReceipt());
        ASSERT_TRUE(PlayDriver::waitFor("okayButton", 30.0f)) << "the receipt plays to its end";
        ASSERT_TRUE(PlayDriver::tap("okayButton"));
        PlayDriver::pass(1.0f);
        if (day == 1) {
            ASSERT_TRUE(PlayDriver::waitFor("topping_PEPPERONI", 5.0f)) << "the toppings tab shows pepperoni";
            buyTopping(PlayDriver::shown("topping_PEPPERONI"),
                       GameManager::getInstance()->getToppingById(kPepperoniId));
            if (HasFatalFailure()) return;
        }
        if (kWeek[day - 1].extras & kLaterChapters) {
            // What a later chapter would have given by now: the delivery app.
            profile()->setDuvireUnlocked();
            profile()->setDuvireHasSeenTutorial();
            buyTheWarmer();
            if (HasFatalFailure()) return;
        }
        if (kWeek[day - 1].extras & kTheHelper) {
            // What chapter 4 would have given by now: the robot helper, its free help already used.
            profile()->setChapter4GotMegabyte(true);
            ASSERT_EQ(profile()->getFreeMegabyteHelp(), 0);
        }
        if (kWeek[day - 1].extras & kPromoCode) {
            redeemPromoCode();
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(PlayDriver::waitFor("dayButton", 5.0f)) << "Next Day shows";
        note("after the night: funds " + money(profile()->getFunds()) + ", gems " +
             std::to_string(profile()->getGems()));
        if (day < kDays) setRandomSeed(kWeek[day].seed);
        ASSERT_TRUE(PlayDriver::tap("dayButton"));
        PlayDriver::pass(1.0f);
    }

    // From Next Day to the counter: the morning news tapped through.
    static void watchNews() {
        const engine::Size window = PlayDriver::windowSize();
        const bool atCounter = PlayDriver::dayLoop(
            {[&] {
                if (!onScreen("news")) return false;
                if (!PlayDriver::tap("skip")) PlayDriver::tapAt(Vec2(window.width * 0.5f, window.height * 0.5f));
                PlayDriver::pass(0.1f);
                return true;
            }},
            [] { return onScreen("counter"); }, 120.0f);
        ASSERT_TRUE(atCounter) << "the news leads to the counter; the screen shows " << PlayDriver::screenOutline();
    }

    // The week's record against the golden file, or written anew when asked for.
    void compareWithGolden() {
        std::string record;
        for (const std::string& line : postings_)
            record += line.rfind(kHeader, 0) == 0 ? line.substr(std::strlen(kHeader)) + "\n" : "  " + line + "\n";
        const char* source = std::getenv("FORNALIA_SOURCE_DIR");
        ASSERT_NE(source, nullptr) << "the suite runs with FORNALIA_SOURCE_DIR set";
        const std::string path = std::string(source) + "/tests/playtest_week/golden_week.txt";
        const char* rewrite = std::getenv("FORNALIA_REWRITE_GOLDEN");
        if (rewrite && std::string(rewrite) == "1") {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << record;
            ASSERT_TRUE(out.good()) << "cannot write " << path;
            std::printf("[ golden ] wrote %s\n", path.c_str());
            return;
        }
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in.good()) << path << " is missing: run the suite with FORNALIA_REWRITE_GOLDEN=1 to write it";
        std::stringstream golden;
        golden << in.rdbuf();
        EXPECT_EQ(record, golden.str()) << "the week's money differs from " << path
                                        << "; if the change is meant, rewrite it with FORNALIA_REWRITE_GOLDEN=1";
    }

    int64_t now_ = kWeekStartNoon;
    Play play_ = Play::Well;
    bool orderDone_ = false;
    int couriers_ = 0;
    // The customer answered last is a delivery-app courier: its ledger lines say their rule.
    bool courierAtTheCounter_ = false;
    bool burntForCourier_ = false;
    bool askForHelp_ = false;
    size_t dayStart_ = 0;
    int32_t offer_ = 0;
    bool helpAsked_ = false;
    int ordersMade_ = 0;
    std::vector<std::string> postings_;
    engine::RefPtr<Character> customer_;
    engine::RefPtr<Character> leftUnserved_;
    test_support::CapturedLog log_;
    test_support::FreshSingletons fresh_;
};

TEST_F(GoldenWeekPlayTest, SevenDaysOfMoneyMatchTheGoldenFile) {
    test_support::passTheGateAndTheIntro();
    if (HasFatalFailure()) return;
    for (int day = 1; day <= kDays; ++day) {
        if (day > 1) {
            watchNews();
            if (HasFatalFailure()) return;
        }
        playCounterDay(day);
        if (HasFatalFailure()) return;
        playNight(day);
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(profile()->getDay(), uint32_t(kDays + 1)) << "the week is played through";
    compareWithGolden();
}

}  // namespace
