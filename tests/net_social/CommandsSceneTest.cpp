// The title signed in to the development server's demo account: its entry asks for the commands kept for the
// account and applies them once; the gift's notice shows the amount and a later entry applies nothing more.
#include <gtest/gtest.h>

#include <string>

#include "core/NumberFormat.h"
#include "engine/scene/Label.h"
#include "game/GameManager.h"
#include "net_social/NetSocialFixture.h"
#include "title/IntroLayer.h"
#include "ui/GotFundsInformer.h"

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
    int32_t savedFunds() {
        PlayerProfile::destroyInstance();
        profile = PlayerProfile::getInstance();
        profile->load();
        return profile->getFunds();
    }
};

TEST_F(CommandsScene, TheDemoGiftShowsOnceAndIsSavedOnce) {
    ASSERT_NE(openTitle(), nullptr);
    ASSERT_TRUE(stepUntil([] { return !giftShown().empty(); })) << "the gift's notice never showed";
    EXPECT_EQ(giftShown(), formatNumber(500, false));
    EXPECT_GE(received(GetServerCommandsByBrindlexID::kMessageId), 1u);
    EXPECT_EQ(savedFunds(), 12000 + 500);
    EXPECT_TRUE(GameManager::getInstance()->isToppingUnlockedById(6));

    // Every command was handed out once: a later entry applies nothing more.
    const size_t asked = received(GetServerCommandsByBrindlexID::kMessageId);
    ASSERT_NE(openTitle(), nullptr);
    ASSERT_TRUE(stepUntil([this, asked] { return received(GetServerCommandsByBrindlexID::kMessageId) > asked; }));
    engine::testing::Harness::step(0.5f);
    EXPECT_EQ(savedFunds(), 12000 + 500);
}

}  // namespace
