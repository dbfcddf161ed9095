// The chapter extras on the day's counter, played by injected input: the gadget seller's week-2 advert bought
// with the mouse (funds, the running ad, its poster, the seller going on and counted) or left open as the counter
// goes (the seller says nothing more), the contest's win popup paying on Claim, and Peppertiti's "Try Again!" at
// the next day's start.
#include <gtest/gtest.h>

#include "app/StoryExtrasStartScenes.h"
#include "counter/CounterSceneFixture.h"
#include "decor/ShopInteriorController.h"
#include "game/dialogue/DialogueSystem.h"
#include "story/Ch4PromoAdLayer.h"
#include "ui/MacroText.h"

namespace {

using engine::testing::Harness;

class CounterExtras : public counter_test::CounterSceneTest {
protected:
    CounterLayer* runStartScene(engine::Scene* scene) {
        if (!scene) return nullptr;
        Harness::runScene(scene);
        stepFrames(1);
        for (engine::Node* child : scene->getChildren())
            if (auto* counter = dynamic_cast<CounterLayer*>(child)) return counter;
        return nullptr;
    }
    void clickOn(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        input().click(screenCentre(node));
        step(0.1f);
    }
    void pressEscape() {
        input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
        step(0.5f);
    }
    std::string lineText(const std::string& id) {
        return macroText(DialogueSystem::getInstance()->getLine(id).text, false);
    }
};

TEST_F(CounterExtras, TheSellersAdvertBoughtWithTheMouseHangsItsPoster) {
    ownTheTablet();
    CounterLayer* counter = runStartScene(createPromoAdsStartScene());
    ASSERT_NE(counter, nullptr);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    AdvButton* showMe = nullptr;
    ASSERT_TRUE(stepUntil([&] { return (showMe = buttonCaptioned(scene, "Show me")) && shownOnScreen(showMe); }, 40.0f))
        << "the seller offers his advert";
    Character* seller = counter->getShopInterior()->getCurrentCustomer();
    ASSERT_NE(seller, nullptr);
    EXPECT_EQ(seller->getVisit().appearance, "Price");
    clickOn(showMe);
    auto* chooser = dynamic_cast<Ch4PromoAdLayer*>(Harness::findByName("promoAds"));
    ASSERT_NE(chooser, nullptr);
    const int32_t funds = profile->getFunds();
    step(0.5f);
    clickOn(chooser->getCard(0)->getButton());
    step(1.0f);
    EXPECT_EQ(Harness::findByName("promoAds"), nullptr);
    EXPECT_EQ(profile->getFunds(), funds - 5000);
    EXPECT_EQ(profile->getString("promo_current_ad", ""), "2_2_0");
    engine::Node* poster = counter->getShopInterior()->getChildByName("promo_poster");
    ASSERT_NE(poster, nullptr);
    EXPECT_TRUE(poster->isVisible());
    EXPECT_EQ(seller->transcript.back(), lineText("Price_Visit2_9"));
    // The advert seen and closed, the seller's last answer counts his visit: next week brings the next advert.
    EXPECT_EQ(profile->getCharacterCounter("Price"), 1u);
    AdvButton* okay = nullptr;
    ASSERT_TRUE(stepUntil([&] { return (okay = buttonCaptioned(scene, "Okay")) && shownOnScreen(okay); }, 10.0f));
    clickOn(okay);
    EXPECT_EQ(profile->getCharacterCounter("Price"), 2u);
}

TEST_F(CounterExtras, TheSellersChooserStillOpenWhenTheCounterGoesLeavesTheSellerSilent) {
    ownTheTablet();
    CounterLayer* counter = runStartScene(createPromoAdsStartScene());
    ASSERT_NE(counter, nullptr);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    AdvButton* showMe = nullptr;
    ASSERT_TRUE(
        stepUntil([&] { return (showMe = buttonCaptioned(scene, "Show me")) && shownOnScreen(showMe); }, 40.0f));
    engine::RefPtr<Character> seller(counter->getShopInterior()->getCurrentCustomer());
    ASSERT_NE(seller.get(), nullptr);
    clickOn(showMe);
    ASSERT_NE(Harness::findByName("promoAds"), nullptr);
    const size_t said = seller->transcript.size();
    // The day ends under the open chooser: the counter, its shop and the chooser go together.
    Harness::runScene(engine::Scene::create());
    stepFrames(3);
    EXPECT_EQ(Harness::findByName("promoAds"), nullptr);
    EXPECT_EQ(seller->transcript.size(), said) << "the seller, gone with the shop, says nothing more";
}

TEST_F(CounterExtras, TheContestWinPaysOnClaimOnce) {
    ownTheTablet();
    CounterLayer* counter = openCounter(30);
    ASSERT_NE(counter, nullptr);
    holdArrivals(counter);
    const int32_t funds = profile->getFunds();
    counter->showPaloozaReward();
    step(0.2f);
    engine::Scene* win = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(Harness::findByName("paloozaWin"), nullptr);
    pressEscape();  // no close button: Escape does nothing
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), win);
    clickOn(Harness::findByName("okay"));
    AdvButton* claim = dynamic_cast<AdvButton*>(Harness::findByName("claim"));
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(profile->getFunds(), funds);
    // Two clicks before the popup has gone: the prize comes once.
    input().click(screenCentre(claim));
    input().click(screenCentre(claim));
    step(0.5f);
    EXPECT_EQ(profile->getFunds(), funds + 20000);
    EXPECT_TRUE(profile->isDecorUnlocked(116));
    EXPECT_TRUE(profile->isDecorUnlocked(117));
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), win);
}

TEST_F(CounterExtras, PeppertitisRetryShowsOncePerFailure) {
    ownTheTablet();
    profile->setPeppertitiFailed(true);
    CounterLayer* counter = openCounter(30);
    ASSERT_NE(counter, nullptr);
    holdArrivals(counter);
    engine::Node* popup = Harness::findByName("peppertitiFailPopup");
    ASSERT_NE(popup, nullptr);
    pressEscape();
    EXPECT_NE(Harness::findByName("peppertitiFailPopup"), nullptr);
    step(1.0f);
    clickOn(Harness::findByName(popup, "okay"));
    step(1.0f);
    EXPECT_EQ(Harness::findByName("peppertitiFailPopup"), nullptr);
    // The next day's start shows nothing more.
    counter = openCounter(31);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(Harness::findByName("peppertitiFailPopup"), nullptr);
}

}  // namespace
