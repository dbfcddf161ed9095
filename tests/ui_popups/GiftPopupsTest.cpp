// The gift box of a currency gift, the festival's reward window, the account reminder and the night menu's
// sub-category count.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/LayerColor.h"
#include "engine/services/Director.h"
#include "game/ScreenLinks.h"
#include "game/decor/DecorManager.h"
#include "night/NightMenuCategoryButtons.h"
#include "ui/AdvButton.h"
#include "ui/FestivalRewardPopup.h"
#include "ui/GotFundsInformer.h"
#include "ui/SignUpReminderPopup.h"
#include "PopupsFixture.h"

namespace {

using engine::testing::Harness;

// Opens each popup in a running scene, then taps or clicks it and advances time to see what it
// shows, pays and calls back. The fixtures' helpers add the popup at z-order 100 and step one
// frame before handing it over, and a counter in the fixture records its callback. Balances are
// read from the shared player profile, so a test sets or notes them before the popup opens. The
// last test needs no popup and only counts the buttons of a night menu column.
class GotFundsTest : public popups_test::PopupsTest {
protected:
    GotFundsInformer* give(const std::string& currency, int amount, engine::Vec2 gemAt, engine::Vec2 moneyAt) {
        GotFundsInformer* informer = GotFundsInformer::create(gemAt, moneyAt, currency, amount, [this] { ++closed_; });
        EXPECT_NE(informer, nullptr);
        scene_->addChild(informer, 100);
        stepFrames(1);
        return informer;
    }
    static std::string shown(ResourceMeter* meter) {
        return meter && meter->getLabel() ? meter->getLabel()->getString() : "<none>";
    }
    int closed_ = 0;
};

TEST_F(GotFundsTest, TheGemMeterCountsUpFromBeforeTheGift) {
    // The balance must be set before the box is made: the meter starts at the balance less the
    // gift, 125 - 25 = 100.
    profile()->setGems(125);  // the gift of 25 is already booked
    GotFundsInformer* informer = give("PG", 25, engine::Vec2(900, 700), engine::Vec2::ZERO);
    EXPECT_EQ(informer->getMoneyMeter(), nullptr) << "no meter at (0, 0)";
    EXPECT_EQ(shown(informer->getGemMeter()), "100");
    Harness::advance(3);
    EXPECT_EQ(shown(informer->getGemMeter()), "100") << "nothing happens until the tap";

    input().tap(engine::Vec2(100, 100));
    EXPECT_TRUE(informer->isOpened());
    // Looks just after the take-off, while the one flight is still counted as running.
    Harness::advance(GotFundsInformer::kFlyAfter + 0.1f);
    EXPECT_EQ(informer->getGemMeter()->getAnimationCount(), 1) << "the gems are flying";
    Harness::advance(2.5f);
    EXPECT_EQ(shown(informer->getGemMeter()), "125");
    EXPECT_EQ(profile()->getGems(), 125) << "the box books nothing itself";
    // A new balance shows whether the gift is still held back: the meter would read 140 - 25 = 115
    // if it were.
    profile()->setGems(140);
    informer->getGemMeter()->refresh(0);
    EXPECT_EQ(shown(informer->getGemMeter()), "140") << "once landed the meter follows the balance";
}

// The box dims the screen once, and both its meters sit above that dimming: neither pill is greyed out.
TEST_F(GotFundsTest, TheScreenIsDimmedOnceUnderBothMeters) {
    GotFundsInformer* informer = give("VM", 500, engine::Vec2(1200, 700), engine::Vec2(1000, 700));
    std::vector<engine::LayerColor*> dims;
    // Walks the whole tree, so a second dimming layer hidden inside a meter would be found too. It
    // is a std::function because the lambda has to call itself.
    std::function<void(engine::Node*)> collect = [&](engine::Node* node) {
        if (auto* dim = dynamic_cast<engine::LayerColor*>(node)) dims.push_back(dim);
        for (engine::Node* child : node->getChildren()) collect(child);
    };
    collect(informer);
    ASSERT_EQ(dims.size(), 1u);
    EXPECT_EQ(dims.front()->getOpacity(), 216);
    // Z-orders only compare between siblings, so the dim and both meters must share the informer
    // as parent before the orders below mean anything.
    ASSERT_EQ(dims.front()->getParent(), informer);
    for (engine::Node* meter :
         {static_cast<engine::Node*>(informer->getGemMeter()), static_cast<engine::Node*>(informer->getMoneyMeter())}) {
        ASSERT_NE(meter, nullptr);
        EXPECT_EQ(meter->getParent(), informer);
        EXPECT_GT(meter->getLocalZOrder(), dims.front()->getLocalZOrder()) << meter->getName() << " under the dim";
    }
}

TEST_F(GotFundsTest, TapsAreSwallowedAndASecondOneDoesNothing) {
    int pressed = 0;
    AdvButton* under = AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_normal");
    ASSERT_NE(under, nullptr);
    under->setPosition(engine::Vec2(300, 300));
    // A tap sends several touch events; counting only ENDED makes one tap one press.
    under->setClickCallback([&pressed](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) ++pressed;
    });
    scene_->addChild(under);
    GotFundsInformer* informer = give("PG", 5, engine::Vec2(900, 700), engine::Vec2::ZERO);
    // Both taps land exactly on the button's position, so a press would be counted if the box let
    // either through.
    input().tap(engine::Vec2(300, 300));
    Harness::advance(1.0f);
    input().tap(engine::Vec2(300, 300));
    // This is kFlyAfter past the second tap, the moment a second flight would set off. At most one
    // is accepted, as the first may have landed by then.
    Harness::advance(GotFundsInformer::kFlyAfter);
    EXPECT_EQ(pressed, 0);
    EXPECT_LE(informer->getGemMeter()->getAnimationCount(), 1) << "one flight only";
}

TEST_F(GotFundsTest, CandyAndCoinsFlyNowhereAndTheBoxGoesAtFourPointThreeSeconds) {
    for (const char* currency : {"WM", "PC"}) {
        SCOPED_TRACE(currency);
        closed_ = 0;
        // The reference keeps the box alive after it leaves the scene, so its parent can still be
        // asked for and the test decides when it is destroyed.
        engine::RefPtr<GotFundsInformer> informer(give(currency, 30, engine::Vec2(900, 700), engine::Vec2(700, 700)));
        input().tap(engine::Vec2(100, 100));
        Harness::advance(GotFundsInformer::kFlyAfter + 0.5f);
        EXPECT_EQ(informer->getGemMeter()->getAnimationCount(), 0);
        EXPECT_EQ(informer->getMoneyMeter()->getAnimationCount(), 0);
        // Together with the step before, this comes to kGoneAfter - 0.2, since kFlyAfter cancels
        // out. The next 0.4 s then passes the 4.3 s mark.
        Harness::advance(GotFundsInformer::kGoneAfter - GotFundsInformer::kFlyAfter - 0.7f);
        EXPECT_NE(informer->getParent(), nullptr) << "still there at 4.1 s";
        Harness::advance(0.4f);
        EXPECT_EQ(informer->getParent(), nullptr) << "gone by 4.5 s";
        EXPECT_EQ(closed_, 0) << "runs when destroyed";
        // Lets go of the last reference the test holds; the callback is tied to the box's end and
        // not to its leaving the scene.
        informer = nullptr;
        stepFrames(2);
        EXPECT_EQ(closed_, 1);
    }
}

class FestivalRewardTest : public popups_test::PopupsTest {
protected:
    FestivalRewardPopup* open(int day) {
        FestivalRewardPopup* popup = FestivalRewardPopup::create("Final Day", day, [this] { ++calls_; });
        EXPECT_NE(popup, nullptr);
        scene_->addChild(popup, 100);
        stepFrames(1);
        return popup;
    }
    // Taking the sounds empties their list, so each call counts only the fanfares since the one
    // before.
    int fanfares() {
        const std::string sounds = takeSounds();
        int count = 0;
        for (size_t at = sounds.find(FestivalRewardPopup::FANFARE); at != std::string::npos;
             at = sounds.find(FestivalRewardPopup::FANFARE, at + 1))
            ++count;
        return count;
    }
    int calls_ = 0;
};

TEST_F(FestivalRewardTest, TheDaysRewards) {
    struct Case {
        int day;
        std::string icon;
        int poster;
    };
    // A poster of -1 marks a day that pays gems, and the gem icon goes with it. Days 9, 4 and 19
    // each pair a poster's picture with its id.
    for (const Case& c : {Case{22, "ui/gem_icon_bigger", -1}, Case{9, "Sausage_Poster", 203},
                          Case{4, "Half_Poster", 202}, Case{19, "O_Poster", 205}, Case{1, "ui/gem_icon_bigger", -1}}) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(FestivalRewardPopup::iconForDay(c.day), c.icon);
        EXPECT_EQ(FestivalRewardPopup::posterForDay(c.day), c.poster);
    }
}

TEST_F(FestivalRewardTest, AGemDayPaysTenGemsForGoodOnce) {
    const int32_t gems = profile()->getSavedGems();
    FestivalRewardPopup* popup = open(22);
    EXPECT_EQ(fanfares(), 1);
    EXPECT_EQ(popup->getActivateButton(), nullptr);
    // Passes both when there is no close button and when there is one that is hidden.
    EXPECT_EQ(popup->getCloseButton() && popup->getCloseButton()->isVisible(), false);
    popup->getCollectButton()->performClick();
    // The second click comes before the popup has gone; it must neither pay again, which would
    // make 20 gems, nor call back again.
    popup->getCollectButton()->performClick();
    EXPECT_EQ(calls_, 1);
    EXPECT_EQ(profile()->getGems(), gems + 10);
    // Dropping the profile and loading a new one leaves only what was written to storage, so gems
    // held in memory alone would be missing here.
    PlayerProfile::destroyInstance();
    PlayerProfile::getInstance()->load();
    EXPECT_EQ(profile()->getGems(), gems + 10) << "saved, not left in the day's storage";
    Harness::advance(0.6f);
    EXPECT_EQ(Harness::findByName("festivalReward"), nullptr);
    EXPECT_EQ(fanfares(), 0);
}

TEST_F(FestivalRewardTest, APosterDayOffersToPutThePosterUp) {
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    int reloads = 0;
    engine::EventListenerCustom* listener =
        events->addCustomEventListener("INTERIOR_RELOAD", [&reloads](engine::EventCustom*) { ++reloads; });
    const int32_t gems = profile()->getGems();
    FestivalRewardPopup* popup = open(9);
    ASSERT_NE(popup->getActivateButton(), nullptr);
    // One click has to do three things: activate poster 203, announce a single interior reload and
    // run the popup's callback.
    popup->getActivateButton()->performClick();
    EXPECT_TRUE(profile()->isDecorActivated(203));
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(calls_, 1);
    EXPECT_EQ(profile()->getGems(), gems) << "a poster day pays no gems";
    // The listener writes to a local variable, so it must be gone before this test returns.
    events->removeEventListener(listener);

    FestivalRewardPopup* again = open(9);
    again->getCollectButton()->performClick();
    EXPECT_EQ(profile()->getGems(), gems) << "Collect on a poster day credits nothing";
}

class SignUpReminderTest : public popups_test::PopupsTest {
protected:
    SignUpReminderPopup* open() {
        SignUpReminderPopup* reminder = SignUpReminderPopup::create([this] { ++continued_; });
        EXPECT_NE(reminder, nullptr);
        scene_->addChild(reminder, 100);
        stepFrames(1);
        return reminder;
    }
    int continued_ = 0;
};

TEST_F(SignUpReminderTest, DecliningTheConsentKeepsTheReminder) {
    // With data collection opted out, the sign-up button asks for consent before it leads to the
    // login.
    profile()->setDataCollectionOptOut(true);
    std::function<void(bool)> answer;
    test_support::ScopedScreenLinks links;
    // Takes the place of the consent popup and keeps the function it was handed, so the test can
    // give the answer itself, and more than once.
    links.slots.dataConsentPopup = [&answer](const std::function<void(bool)>& given) -> engine::Node* {
        answer = given;
        engine::Node* consent = engine::Node::create();
        consent->setName("consent");
        return consent;
    };
    links.apply();
    SignUpReminderPopup* reminder = open();
    reminder->getSignUpButton()->performClick();
    // Stops the test if the consent was not asked for, since calling an empty std::function
    // throws.
    ASSERT_TRUE(answer);
    EXPECT_NE(Harness::findByName("consent"), nullptr);
    answer(false);
    stepFrames(2);
    EXPECT_EQ(Harness::findByName("login"), nullptr);
    EXPECT_FALSE(reminder->isClosing());
    // The same question answered again, now with yes: the refusal has left the reminder open and
    // able to go on.
    answer(true);
    stepFrames(2);
    EXPECT_NE(Harness::findByName("login"), nullptr) << "agreeing leads on to the login";
}

TEST_F(SignUpReminderTest, FinishingTheLoginClosesTheReminderAndTheNightGoesOnOnce) {
    SignUpReminderPopup* reminder = open();
    reminder->getSignUpButton()->performClick();
    stepFrames(2);
    auto* login = dynamic_cast<PopupView*>(Harness::findByName("login"));
    ASSERT_NE(login, nullptr);
    // Closing the login is what counts as finishing it here. The reminder starts to close at once,
    // but its node is only expected to be gone a second later.
    login->getCloseButton()->performClick();
    EXPECT_TRUE(reminder->isClosing());
    Harness::advance(1);
    EXPECT_EQ(Harness::findByName("signUpReminder"), nullptr);
    EXPECT_EQ(continued_, 1);
}

using NightMenuColumnTest = popups_test::PopupsTest;

TEST_F(NightMenuColumnTest, AnUnknownCategoryHasNoSubButtons) {
    NightMenuCategoryButtons* column = NightMenuCategoryButtons::create(engine::Size(300, 500), 10, 1);
    ASSERT_NE(column, nullptr);
    scene_->addChild(column);
    // Both styles are set before any button is added, one for the categories and one for the
    // buttons under them.
    for (const int32_t style : {NightMenuCategoryButtons::CATEGORY_STYLE, NightMenuCategoryButtons::SUB_BUTTON_STYLE})
        column->setButtonStyle(style, "ui/greenbutton_normal", "ui/greenbutton_pressed", engine::Color3B(79, 23, 29),
                               engine::Color3B(79, 23, 29));
    column->addCategoryButton("toppings", "", "Toppings", false);
    column->addSubButton("sauces", "", "Sauces", false, "toppings");
    column->addSubButton("cheeses", "", "Cheeses", false, "toppings");
    EXPECT_EQ(column->getSubButtonCount("toppings"), 2);
    // An unknown name is answered with 0, just like a category that has no sub-buttons.
    EXPECT_EQ(column->getSubButtonCount("no such category"), 0);
}

}  // namespace
