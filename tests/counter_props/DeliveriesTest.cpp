// The delivery man's box: the purchases drop into the shop one after another and the list is used up; the
// tablet arriving switches the tablet on; a preview changes nothing the player keeps.
#include <string>
#include <vector>

#include "counter_props/CounterPropsFixture.h"
#include "decor/CounterQuestTablet.h"
#include "game/net/Analytics.h"

namespace counter_props_test {
namespace {

// Each case records purchases in the player profile, builds a shop view and calls deliver(), which
// hands the purchases to the view and stores the duration it reports in landed. The case then
// steps the clock and looks at the placed nodes, the tablet and the profile. SetUp registers the
// pictures first, so the decorations can be built. The last case leaves the purchase list alone
// and swaps the counter plant directly, with durations that follow the same timing.
class Deliveries : public CounterPropsTest {
protected:
    void SetUp() override {
        CounterPropsTest::SetUp();
        // Plain pictures for the decorations the cases buy.
        for (const char* name :
             {"sprites/fern_pot", "sprites/hanging_lamp", "sprites/wall_clock", "sprites/roman_vase"})
            registerFrame(name, 80, 120);
    }
    // Gives null when no placed decoration has this id, so the cases use it to prove absence as
    // well as presence.
    engine::Node* placedNode(int id) {
        for (const PlacedDecor& placed : view->getPlacedDecor())
            if (placed.info.id == id) return placed.node;
        return nullptr;
    }
    // The default is an empty string, so a list that was used up and one that was never written
    // read the same.
    std::string recentPurchases() const {
        return PlayerProfile::getInstance()->getString(PlayerProfile::kRecentlyPurchasedKey, "");
    }
    // The callback runs before applyRecentlyPurchasedItems returns, which is why the cases read
    // landed without stepping the clock first. Collecting the values in a vector also shows how
    // many times it was called.
    void deliver() {
        view->applyRecentlyPurchasedItems([this](float d) { landed.push_back(d); });
    }
    ShopInteriorController* view = nullptr;
    std::vector<float> landed;
};

TEST_F(Deliveries, ThreePurchasesFallOneAfterAnotherAndTheListIsUsedUp) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    for (int id : {30, 34, 31}) profile->addRecentlyPurchasedDecor(id);
    view = buildView();
    ASSERT_NE(view, nullptr);
    deliver();
    ASSERT_EQ(landed.size(), 1u);
    // The box opens for 0.05 s and each purchase adds 1.19 s, so three give 0.05 + 3 * 1.19 =
    // 3.62.
    EXPECT_NEAR(landed[0], 3.62f, 1e-3f);
    EXPECT_EQ(recentPurchases(), "");

    engine::Node* first = placedNode(30);
    engine::Node* second = placedNode(34);
    engine::Node* third = placedNode(31);
    // All three nodes exist as soon as the delivery starts; they are only hidden until their turn
    // comes.
    ASSERT_TRUE(first && second && third);
    // Each shows 0.2 s after its puff of smoke, which starts 0.05 s, 1.24 s and 2.43 s after the opening.
    struct Moment {
        float at;
        bool first, second, third;
    };
    // The samples lie on both sides of each appearance: 0.05 + 0.2 = 0.25 falls between 0.2 and
    // 0.3, 1.24 + 0.2 = 1.44 between 1.4 and 1.5, and 2.43 + 0.2 = 2.63 between 2.6 and 2.7.
    const Moment moments[] = {{0.2f, false, false, false}, {0.3f, true, false, false}, {1.4f, true, false, false},
                              {1.5f, true, true, false},   {2.6f, true, true, false},  {2.7f, true, true, true}};
    float now = 0;
    for (const Moment& m : moments) {
        // The table holds times since the opening while advance takes the time to add, so going
        // from 0.3 to 1.4 steps 1.1 s.
        advance(m.at - now, 0.01f);
        now = m.at;
        EXPECT_EQ(first->isVisible(), m.first) << m.at;
        EXPECT_EQ(second->isVisible(), m.second) << m.at;
        EXPECT_EQ(third->isVisible(), m.third) << m.at;
    }
    for (int id : {30, 34, 31}) EXPECT_TRUE(profile->isDecorActivated(id)) << id;
}

TEST_F(Deliveries, AnEmptyBoxLandsAtOnceAndALaterPurchaseForTheSameSlotWins) {
    view = buildView();
    deliver();
    ASSERT_EQ(landed.size(), 1u);
    // With nothing to drop, only the opening time of 0.05 s is left.
    EXPECT_FLOAT_EQ(landed[0], 0.05f);

    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->addRecentlyPurchasedDecor(30);
    profile->addRecentlyPurchasedDecor(336);
    deliver();
    // Two purchases were recorded but only one drops, so the duration is 0.05 + 1.19 = 1.24. The
    // replaced item costs no time, is not placed and is not activated, yet its entry leaves the
    // list too.
    EXPECT_NEAR(landed.back(), 1.24f, 1e-3f);
    EXPECT_EQ(placedNode(30), nullptr);
    EXPECT_NE(placedNode(336), nullptr);
    EXPECT_FALSE(profile->isDecorActivated(30));
    EXPECT_EQ(recentPurchases(), "");
}

TEST_F(Deliveries, TheTabletArrivesSwitchedOnAndTapReady) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    view = buildView();
    ASSERT_NE(view->getMypadDevice(), nullptr);
    EXPECT_FALSE(view->getMypadDevice()->isVisible()) << "no tablet before it is delivered";
    // Logging a known point first makes sure that the 21 read below comes from this delivery and
    // not from an earlier test.
    Analytics::getInstance()->logFunnelPoint(0);
    profile->addRecentlyPurchasedUpgrade(24);
    deliver();
    EXPECT_TRUE(profile->isUpgradeActivated("MyPad"));
    EXPECT_EQ(Analytics::getInstance()->getLastFunnelPoint(), 21);
    // One delivery takes 1.24 s, so 1.5 s is enough for the tablet to have landed.
    advance(1.5f);
    EXPECT_TRUE(view->getMypadDevice()->isVisible());
    EXPECT_TRUE(view->getMypadDevice()->isTappable());
}

TEST_F(Deliveries, BrokenEntriesOfACloudSaveAreSkippedAndTheGoodOnesArrive) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The broken entries are a kind without an id, an id that is no number, an unknown kind, an
    // unknown item, another upgrade, a negative id and an empty entry. D30 stands behind most of
    // them, so it arrives only if reading goes on after a bad entry.
    profile->setString(PlayerProfile::kRecentlyPurchasedKey, "D;Dx;Q30;D99999;U7;D-1;D30;;D34", true);
    view = buildView();
    deliver();
    EXPECT_NE(placedNode(30), nullptr);
    EXPECT_EQ(placedNode(99999), nullptr);
    EXPECT_FALSE(profile->isUpgradeActivated("MyPad"));
    EXPECT_EQ(recentPurchases(), "");
}

TEST_F(Deliveries, ATabletCaseInAPreviewChangesTheCaseButNoOwnership) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->unlockDecor(21, WriteMode::Persistent);
    // Case 21 is in use before the preview, so there is something that a real delivery of case 23
    // could replace.
    profile->activateDecor(21, WriteMode::Persistent);
    profile->addRecentlyPurchasedDecor(23);
    view = buildView(true);
    deliver();
    // The preview shows the new case by name although the profile still has 21 activated and 23
    // not.
    EXPECT_EQ(profile->getCurrentMyPadCase(false), "Leafy Case");
    EXPECT_TRUE(profile->isDecorActivated(21)) << "a look at the shop deactivates nothing";
    EXPECT_FALSE(profile->isDecorActivated(23));
}

TEST_F(Deliveries, APlantSwapDropsTheNewPotInAndAPotThatCannotBeBuiltDropsNothing) {
    view = buildView();
    struct Case {
        const char* name;
        int item;
        bool picture;
        float duration;
        bool potStands;
    };
    // The cases share one view and run in order: the first leaves a pot standing, so the second
    // also proves that the old pot goes when the new one cannot be built.
    const Case cases[] = {
        {"the cactus", 64, true, 1.24f, true},
        {"a cactus without its picture", 64, false, 0.05f, false},
        {"no such item", 99999, true, 0.05f, false},
    };
    for (const Case& c : cases) {
        // The first case registered the picture, so it has to be removed for the second. The third
        // gets it back, which leaves the unknown id as its only reason to fail.
        if (c.picture) registerFrame("sprites/counter_cactus", 110, 110);
        else engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("sprites/counter_cactus");
        // No case expects a negative duration, so a callback that never runs fails the check.
        float duration = -1;
        view->replaceCounterPlantItem(c.item, [&duration](float d) { duration = d; });
        EXPECT_NEAR(duration, c.duration, 1e-3f) << c.name;
        EXPECT_EQ(view->getPlantPot() != nullptr, c.potStands) << c.name;
    }
}

}  // namespace
}  // namespace counter_props_test
