// The resource meters count up as their flying icons land, the money meter launches one icon per started
// unit (ten at most) and turns red below zero; the HUD lines its nodes up along the top edge.
#include "UiTestSupport.h"
#include "core/NumberFormat.h"
#include "engine/services/Director.h"
#include "ui/CoinMeter.h"
#include "ui/HUDLayer.h"
#include "ui/MoneyMeter.h"

namespace {

// Each meter reads its total from the shared player profile. The tests set that total first, start
// a gain and then compare the label and the number of flying icons as time is stepped.
class MetersTest : public ui_test::UiTest {
protected:
    template <class Meter>
    Meter* placeMeter(Meter* meter) {
        meter->setPosition(engine::Vec2(1300, 760));
        scene_->addChild(meter);
        return meter;
    }
    // Every text the label shows until the last icon has landed, without repeats.
    static std::string countUp(ResourceMeter* meter) {
        std::string texts = meter->getLabel()->getString();
        // The limit of 600 frames ends the loop even if an animation never finishes; the test then
        // fails on its animation count instead of hanging.
        for (int frame = 0; frame < 600 && meter->getAnimationCount() > 0; ++frame) {
            stepFrames(1);
            const std::string now = meter->getLabel()->getString();
            // Compares the new text with the last word collected: after "100 102" another "102" is
            // skipped and "105" is added. This relies on the label's text having no spaces of its
            // own.
            if (texts.substr(texts.rfind(' ') == std::string::npos ? 0 : texts.rfind(' ') + 1) != now)
                texts += " " + now;
        }
        return texts;
    }
};

TEST_F(MetersTest, AGemGainCountsUpAsTheIconsLand) {
    struct Case {
        int amount;
        const char* texts;
        size_t icons;
        const char* sounds;
    };
    // 25 gems on ten icons are 2.5 each, and the label drops the fraction: 102.5 shows as 102,
    // then 105, then 107. A gain of 0 sends no icons but still plays the sound.
    const Case cases[] = {
        {25, "100 102 105 107 110 112 115 117 120 122 125", 10, "play Audio/plant_harvest.mp3 1"},
        {3, "122 123 124 125", 3, "play Audio/plant_harvest.mp3 1"},
        {0, "125", 0, "play Audio/plant_harvest.mp3 1"},
    };
    // The profile already holds the total after the gain, so the label starts at 125 minus the
    // amount: 100 for a gain of 25, 122 for a gain of 3.
    PlayerProfile::getInstance()->setGems(125);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        CoinMeter* meter = placeMeter(CoinMeter::create(false, true));
        // Drops sounds played before the gain, so that the next reading holds the gain's own.
        takeSounds();
        meter->playGainAnimation(c.amount, 200, 200);
        EXPECT_EQ(meter->getFlyingIconCount(), c.icons);
        EXPECT_EQ(takeSounds(), c.sounds);
        EXPECT_EQ(countUp(meter), c.texts);
        EXPECT_EQ(meter->getAnimationCount(), 0);
        EXPECT_EQ(meter->getFlyingIconCount(), 0u);
        meter->removeFromParent();
    }
}

TEST_F(MetersTest, AMoneyGainLaunchesAnIconPerStartedUnitAndTenAtMost) {
    struct Case {
        int amount;
        int icons;
    };
    // One icon per 100 started: 100 gives 1, 101 gives 2 and 250 gives 3. 999 reaches ten by
    // rounding up, while 55555 is held at ten by the limit.
    const Case cases[] = {{1, 1}, {100, 1}, {101, 2}, {250, 3}, {999, 10}, {1000, 10}, {55555, 10}};
    PlayerProfile::getInstance()->setFunds(100000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        MoneyMeter* meter = placeMeter(MoneyMeter::create(false, true));
        meter->playGainAnimation(c.amount, 200, 200);
        EXPECT_EQ(meter->getFlyingIconCount(), size_t(c.icons));
        // Before the first icon lands the label shows the funds without the gain, for example
        // 99750 for a gain of 250.
        EXPECT_EQ(meter->getLabel()->getString(), formatNumber(100000 - c.amount, false));
        advance(3.0f);
        EXPECT_EQ(meter->getAnimationCount(), 0);
        EXPECT_EQ(meter->getLabel()->getString(), formatNumber(100000, false));
        meter->removeFromParent();
    }
}

TEST_F(MetersTest, RefreshShowsNegativeFundsInRedAndWaitsForAnimations) {
    MoneyMeter* meter = placeMeter(MoneyMeter::create(false, true));
    PlayerProfile::getInstance()->setFunds(-250);
    meter->refresh(0);
    EXPECT_EQ(meter->getLabel()->getString(), formatNumber(-250, false));
    EXPECT_EQ(meter->getLabel()->getColor(), engine::Color3B(189, 40, 79));
    PlayerProfile::getInstance()->setFunds(300);
    meter->refresh(0);
    // Going back above zero must also restore the normal colour, as the label is reused.
    EXPECT_EQ(meter->getLabel()->getColor(), MoneyMeter::DAY_COLOR);

    PlayerProfile::getInstance()->setFunds(800);
    // The funds of 800 include the gain, so the count starts at 800 - 500 = 300. A refresh that
    // ignored the animation would show 800 at once.
    meter->playGainAnimation(500, 200, 200);
    meter->refresh(0);
    EXPECT_EQ(meter->getLabel()->getString(), formatNumber(300, false)) << "the count-up owns the label";
}

TEST_F(MetersTest, TheHudLinesUpTopRightNodesLeftwardsFromTheRightEdge) {
    HUDLayer* hud = HUDLayer::create();
    scene_->addChild(hud);
    const engine::Vec2 topRight(1, 1);
    AdvButton* menu = hud->addMenuButton(topRight);
    CoinMeter* gems = hud->addCoinMeter(topRight);
    MoneyMeter* money = hud->addMoneyMeter(topRight);
    // The positions are read after this call, which lays out all three nodes sharing the corner.
    hud->layoutAnchor(topRight);
    const float width = hud->getContentSize().width, height = hud->getContentSize().height;
    const float scale = hud->getUiScale(), spacing = hud->getSpacing();
    EXPECT_FLOAT_EQ(spacing, 0.02f * width);
    // The first node sits half a spacing in from the edge: with a width of 1000 the spacing is 20
    // and x is 990.
    float x = width - 0.5f * spacing;
    for (engine::Node* node :
         {static_cast<engine::Node*>(menu), static_cast<engine::Node*>(gems), static_cast<engine::Node*>(money)}) {
        EXPECT_FLOAT_EQ(node->getPositionX(), x);
        EXPECT_FLOAT_EQ(node->getPositionY(), height);
        EXPECT_FLOAT_EQ(node->getScale(), scale);
        // Each further node starts where the last one ends, its width taken after scaling, plus
        // one spacing. The nodes are visited in the order in which they were added.
        x -= scale * node->getContentSize().width + spacing;
    }
    EXPECT_FALSE(menu->hoverScaleEnabled);
}

}  // namespace
