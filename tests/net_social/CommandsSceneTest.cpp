// The title signed in to the development server's demo account: its entry asks for the commands kept for the
// account and applies them once; the gift's notice shows the amount and a later entry applies nothing more.
#include <gtest/gtest.h>

#include <string>

#include "core/NumberFormat.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/services/Director.h"
#include "engine/testing/InputSimulator.h"
#include "game/GameManager.h"
#include "net_social/NetSocialFixture.h"
#include "title/IntroLayer.h"
#include "ui/AdvLabel.h"
#include "ui/GotFundsInformer.h"
#include "ui/MoneyMeter.h"

namespace {

using net_social_test::NetSocialTest;

class CommandsScene : public NetSocialTest {
public:
    CommandsScene() : NetSocialTest("commands-scene") { demo_ = true; }
    void SetUp() override {
        NetSocialTest::SetUp();
        api->setSession("dev-demo-session");
        profile->setPlayerBirthDate(int32_t(1686830400 - 30 * 365 * 86400LL));
        profile->setIntroCompleted(true);
        profile->setDay(5);
        profile->setFunds(12000);
        profile->setBrindlexId("demo");
        profile->save();
        GameManager::getInstance()->titlePopupsShown = true;
    }
    IntroLayer* openTitle() {
        engine::Scene* scene = IntroLayer::createScene();
        engine::testing::Harness::runScene(scene);
        return dynamic_cast<IntroLayer*>(engine::testing::Harness::findByName(scene, "intro"));
    }
    // The amount the gift box on the title shows; empty while there is none.
    static std::string giftShown() {
        engine::Node* title = engine::testing::Harness::findByName("intro");
        if (!title) return "";
        for (engine::Node* child : title->getChildren())
            if (dynamic_cast<GotFundsInformer*>(child))
                if (auto* amount = dynamic_cast<engine::Label*>(engine::testing::Harness::findByName(child, "amount")))
                    return amount->getString();
        return "";
    }
    // The gift box of one currency ("VM" funds, "PG" gems) over the title, or none.
    static GotFundsInformer* giftBox(bool funds) {
        engine::Node* title = engine::testing::Harness::findByName("intro");
        if (!title) return nullptr;
        const std::string fundsText = formatNumber(500, false);
        for (engine::Node* child : title->getChildren())
            if (auto* box = dynamic_cast<GotFundsInformer*>(child))
                if (auto* amount = dynamic_cast<engine::Label*>(engine::testing::Harness::findByName(box, "amount")))
                    if ((amount->getString() == fundsText) == funds) return box;
        return nullptr;
    }
    static void tapScreenCentre() {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        engine::testing::Harness::input().tap(engine::Vec2(0.5f * win.width, 0.5f * win.height));
    }
    int32_t savedFunds() {
        PlayerProfile::destroyInstance();
        profile = PlayerProfile::getInstance();
        profile->load();
        return profile->getFunds();
    }
};

// Entered as the game enters it: the loading screen builds the title behind itself and hands over later, so the
// answers come before the title is on stage. The typed write's return to the title waits for it, and the title
// it brings back is the one that shows the gifts.
TEST_F(CommandsScene, TheDemoGiftShowsOnceAndIsSavedOnce) {
    engine::RefPtr<engine::Scene> title(IntroLayer::createScene());
    // Both account answers applied behind the loading screen: the gift and the typed write.
    ASSERT_TRUE(stepUntil(
        [this] { return profile->getFunds() == 12000 + 500 && profile->getBool("zuzuz_pass_info_seen", false); }));
    engine::testing::Harness::runScene(title.get());
    ASSERT_TRUE(stepUntil([] { return !giftShown().empty(); })) << "the gift's notice never showed";
    EXPECT_EQ(giftShown(), formatNumber(500, false));
    EXPECT_EQ(received(GetServerCommandsByBrindlexID::kMessageId), 2u) << "the typed write brings the title back once";
    EXPECT_EQ(received(GetServerCommandsCustomByBrindlexID::kMessageId), 2u);
    EXPECT_TRUE(profile->getBool("zuzuz_pass_info_seen", false));
    EXPECT_EQ(savedFunds(), 12000 + 500);
    EXPECT_TRUE(GameManager::getInstance()->isToppingUnlockedById(6));

    // Every command was handed out once: a later entry applies nothing more and stays.
    GameManager::getInstance()->goToTitleScene();
    ASSERT_TRUE(stepUntil([this] { return received(GetServerCommandsByBrindlexID::kMessageId) == 3; }));
    engine::testing::Harness::advance(2.0f);
    EXPECT_EQ(received(GetServerCommandsByBrindlexID::kMessageId), 3u);
    EXPECT_EQ(savedFunds(), 12000 + 500);
}

// The gifts wait in their boxes; each tap opens the topmost, and its amount flies into the meter of its own
// currency, which counts up to the balance: the funds into a money meter beside the gem badge.
TEST_F(CommandsScene, EachOpenedGiftFliesIntoTheMeterOfItsCurrency) {
    ASSERT_NE(openTitle(), nullptr);
    ASSERT_TRUE(stepUntil([] { return giftBox(true) && giftBox(false); })) << "the two gifts never showed";
    const int32_t funds = profile->getFunds();
    const int32_t gems = profile->getGems();
    auto* moneyMeter = dynamic_cast<MoneyMeter*>(engine::testing::Harness::findByName(giftBox(true), "moneyMeter"));
    ASSERT_NE(moneyMeter, nullptr) << "a gift of funds has no money meter to fly into";
    EXPECT_EQ(engine::testing::Harness::findByName(giftBox(false), "moneyMeter"), nullptr);
    // Side by side along the top edge: the money meter's right edge is left of the gem badge.
    engine::Node* gemMeter = engine::testing::Harness::findByName(giftBox(false), "gemMeter");
    ASSERT_NE(gemMeter, nullptr);
    EXPECT_LT(moneyMeter->getPositionX(), gemMeter->getPositionX() - gemMeter->getBoundingBox().size.width);
    EXPECT_EQ(moneyMeter->getLabel()->getString(), formatNumber(funds - 500, false));

    // The gems' box came last and lies on top: the first tap opens it, and it goes after a few seconds.
    tapScreenCentre();
    engine::testing::Harness::advance(5.0f);
    EXPECT_EQ(giftBox(false), nullptr);
    ASSERT_NE(giftBox(true), nullptr) << "one tap opened both boxes";
    EXPECT_EQ(moneyMeter->getLabel()->getString(), formatNumber(funds - 500, false));

    tapScreenCentre();
    engine::testing::Harness::advance(3.5f);
    EXPECT_EQ(moneyMeter->getLabel()->getString(), formatNumber(funds, false));
    EXPECT_EQ(profile->getGems(), gems);
}

}  // namespace
