// The pizza pass's screen as the player sees it: the bar, the plates, the divider and its price for where the
// tokens stand, the shrunk tracks of a narrow window, the explanation on the first visit, no season, claiming
// by taps (one box, Claim All), the congratulations of a decoration, buying a level, and the counter's button.
#include <algorithm>

#include "counter/CounterEventButtonLayer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "events/ZuzuzPassLayer.h"
#include "events_pass/PassFixture.h"
#include "game/art/CounterSheets.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "support/CaptionedButton.h"
#include "support/CapturedLog.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace {

using events_pass_test::findNamed;
using events_pass_test::PassScreen;
using events_pass_test::textOf;
using Track = ZuzuzPassLayer::Track;

// Opens the pass on the fixture's scene and reads it back by node name. A node that is absent or
// of another type yields "(none)" or false, so a test fails on the expectation that names it.
class PassScreenTest : public PassScreen {
protected:
    // The pass's screen over the test's scene, as a layer.
    ZuzuzPassLayer* openPass() {
        // create may return null, which is passed on for the caller's ASSERT_NE to report. The
        // half second lets the new layer enter the scene before anything is read or tapped.
        ZuzuzPassLayer* pass = ZuzuzPassLayer::create(engine::Vec2(600, 740), engine::Vec2(400, 740));
        if (pass) scene_->addChild(pass);
        engine::testing::Harness::advance(0.5f);
        return pass;
    }
    // "" means a button whose caption has no text, while "(none)" means no such button or no
    // caption on it. The token case past the last level relies on this difference.
    static std::string captionOf(engine::Node* root, const std::string& name) {
        auto* button = dynamic_cast<AdvButton*>(findNamed(root, name));
        return button && button->getCaption() ? button->getCaption()->getString() : "(none)";
    }
    static std::string frameOf(engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : "(none)";
    }
    // A missing box, a box without that mark and a hidden mark all give false, so an EXPECT_FALSE
    // alone does not prove that the box exists.
    static bool markShown(engine::Node* box, const char* mark) {
        engine::Node* child = box ? box->getChildByName(mark) : nullptr;
        return child && child->isVisible();
    }
    // Matches by substring, so a logged line may carry more than the name, and it counts once
    // however often the name occurs in it.
    int countSounds(const std::string& name) {
        int count = 0;
        for (const std::string& line : *sounds_) count += line.find(name) != std::string::npos;
        return count;
    }
};

TEST_F(PassScreenTest, TheScreenShowsWhereTheTokensStand) {
    const float box = engine::SpriteFrameCache::getInstance()
                          ->getSpriteFrameForSprite("ZuzuzPass/rewardbox_base")
                          ->getOriginalSize()
                          .width;
    struct Case {
        const char* what;
        int32_t effective;
        std::string bar;
        std::string level;
        bool divider;
        int32_t dividerLevel;  // the divider stands half a level left of this one
        std::string skip;
        int completedPlates;
    };
    // The columns follow from each other. At 233 tokens the bar reads 28/35, so level 6 began at
    // 205 and seven tokens are missing; at 4 gems a token the skip costs 28. The other rows agree:
    // 15 missing cost 60, one costs 4. The level shown also equals the number of completed plates.
    const Case cases[] = {
        {"stored 0: level 0's 100 reached", 100, "0/15", "1", true, 1, "60 [gem]", 1},
        {"one below level 0", 99, "99/100", "0", true, 0, "4 [gem]", 0},
        {"seven short of level 6", 233, "28/35", "6", true, 6, "28 [gem]", 6},
        {"past the last level", 1200, "Max", "19", false, 19, "", 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events_pass_test::setEffectiveTokens(c.effective);
        ZuzuzPassLayer* pass = openPass();
        ASSERT_NE(pass, nullptr);
        EXPECT_EQ(textOf(pass, "topProgressLabel"), c.bar);
        EXPECT_EQ(textOf(pass, "currentLevelLabel"), c.level);
        EXPECT_EQ(textOf(findNamed(pass, "levelPlate7"), "levelNumber"), "7");
        int completed = 0;
        for (int i = 0; i < 20; ++i)
            completed += frameOf(findNamed(pass, "levelPlate" + std::to_string(i))) == "ZuzuzPass/level_bg_completed";
        EXPECT_EQ(completed, c.completedPlates);
        engine::Node* divider = findNamed(pass, "divider");
        ASSERT_NE(divider, nullptr);
        EXPECT_EQ(divider->isVisible(), c.divider);
        if (c.divider) {
            // Levels stand 1.25 box widths apart, scaled with the track. For level 6 this gives
            // 5.5 * 1.25 + 0.75 = 7.625 boxes, for level 0 it gives -0.625 + 0.75 = 0.125 of a
            // box.
            EXPECT_FLOAT_EQ(divider->getPositionX(),
                            ((float(c.dividerLevel) - 0.5f) * 1.25f + 0.75f) * box * pass->getTrackScale());
        }
        EXPECT_EQ(captionOf(pass, "skipButton"), c.skip);
        pass->removeFromParent();
    }
}

TEST_F(PassScreenTest, ANarrowWindowShrinksTheTracksAndAWideOneKeepsThemWhole) {
    engine::Director* director = engine::Director::getInstance();
    // The director outlives the test, so the window size is kept here and put back at the end for
    // the tests that follow.
    const engine::Size before = director->getWinSize();
    const float box = engine::SpriteFrameCache::getInstance()
                          ->getSpriteFrameForSprite("ZuzuzPass/rewardbox_base")
                          ->getOriginalSize()
                          .width;
    const float title = engine::SpriteFrameCache::getInstance()
                            ->getSpriteFrameForSprite("ZuzuzPass/pass_box_base")
                            ->getOriginalSize()
                            .width;
    // The width at which the tracks fit unshrunk: six levels at 1.25 boxes each, plus the title
    // box.
    const float fits = 1.25f * 6 * box + title;
    for (float width : {fits * 0.7f, fits + 200.0f}) {
        SCOPED_TRACE(width);
        director->setWinSize(engine::Size(width, 768));
        ZuzuzPassLayer* pass = openPass();
        ASSERT_NE(pass, nullptr);
        // The first width gives 0.7. The second would give more than 1 and is capped, because the
        // tracks shrink but do not grow.
        const float expected = std::min(1.0f, width / fits);
        EXPECT_NEAR(pass->getTrackScale(), expected, 1e-4f);
        // The scale is read from a box too, since a right answer from getTrackScale alone would
        // not show that the boxes use it.
        EXPECT_NEAR(findNamed(pass, "freeBox0")->getScale(), expected, 1e-4f);
        pass->removeFromParent();
    }
    director->setWinSize(before);
}

TEST_F(PassScreenTest, TheExplanationOpensByItselfOnlyOnTheFirstVisit) {
    // Puts the flag back to unseen so the first opening is a first visit. Nothing in the test sets
    // it afterwards, so the second pass staying without the popup shows that the first one
    // recorded the visit.
    profile->setBool("zuzuz_pass_info_seen", false, false);
    ZuzuzPassLayer* first = openPass();
    EXPECT_NE(findNamed(first, "eventInfoPopup"), nullptr);
    first->removeFromParent();
    ZuzuzPassLayer* second = openPass();
    EXPECT_EQ(findNamed(second, "eventInfoPopup"), nullptr);
}

TEST_F(PassScreenTest, WithoutASeasonTheScreenOnlySaysSoAndCloses) {
    events_pass_test::configureTruffleSeason(false);
    ZuzuzPassLayer* pass = openPass();
    ASSERT_NE(pass, nullptr);
    EXPECT_FALSE(pass->hasSeason());
    EXPECT_NE(textOf(pass, "noSeasonNotice"), "(none)");
    EXPECT_EQ(findNamed(pass, "tracks"), nullptr);
    EXPECT_EQ(findNamed(pass, "claimAllButton"), nullptr);
    ASSERT_TRUE(input().tapNode(findNamed(pass, "closeButton")));
    engine::testing::Harness::advance(0.3f);
    // Searched from the scene and not through the pass, whose pointer must not be used once the
    // layer has left the scene.
    EXPECT_EQ(findNamed(scene_, "zuzuzPassLayer"), nullptr);
}

TEST_F(PassScreenTest, ClosingReturnsToWhereThePassWasOpened) {
    // Over the title's start-up series: the layer goes and the series goes on, once.
    int closed = 0;
    ZuzuzPassLayer* layer = ZuzuzPassLayer::create(engine::Vec2(600, 740), engine::Vec2(400, 740));
    ASSERT_NE(layer, nullptr);
    layer->setOnClose([&closed] { ++closed; });
    scene_->addChild(layer, 1000);
    engine::testing::Harness::advance(0.3f);
    ASSERT_TRUE(input().tapNode(findNamed(layer, "closeButton")));
    engine::testing::Harness::advance(0.3f);
    EXPECT_EQ(findNamed(scene_, "zuzuzPassLayer"), nullptr);
    EXPECT_EQ(closed, 1);

    // From the tablet's quests: back past the tablet.
    engine::Director* director = engine::Director::getInstance();
    // The empty scene takes the tablet's place in the stack, which is then scene_, tablet, pass.
    director->pushScene(engine::Scene::create());
    engine::testing::Harness::advance(0.1f);
    engine::Scene* fromTablet = ZuzuzPassLayer::createSceneFromTablet(engine::Vec2(600, 740), engine::Vec2(400, 740));
    director->pushScene(fromTablet);
    engine::testing::Harness::advance(0.3f);
    ASSERT_TRUE(input().tapNode(findNamed(fromTablet, "closeButton")));
    engine::testing::Harness::advance(0.3f);
    // A single pop would leave the empty scene running, so scene_ running again shows that both
    // scenes above it were removed.
    EXPECT_EQ(director->getRunningScene(), scene_);
}

TEST_F(PassScreenTest, TappingAReachedBoxClaimsItAndLeavesTheOtherTrack) {
    // 130 tokens reach levels 0 to 2, so both boxes of level 1 wait to be claimed, and only one of
    // them is tapped.
    events_pass_test::setEffectiveTokens(130);
    ZuzuzPassLayer* pass = openPass();
    engine::Node* free = findNamed(pass, "freeBox1");
    engine::Node* chef = findNamed(pass, "chefBox1");
    ASSERT_TRUE(markShown(free, "RewardNotif"));
    const int32_t gems = profile->getGems();
    takeSounds();
    ASSERT_TRUE(input().tapNode(free));  // 2 gems
    engine::testing::Harness::advance(1.0f);
    EXPECT_TRUE(markShown(free, "CheckMark"));
    EXPECT_FALSE(markShown(free, "RewardNotif"));
    EXPECT_TRUE(markShown(chef, "RewardNotif"));
    EXPECT_EQ(profile->getGems(), gems + 2);
    EXPECT_EQ(countSounds("Buying upgrades"), 1);
    EXPECT_EQ(findNamed(scene_, "rewardPopup"), nullptr) << "gems need no congratulations";
    // The tap still lands on the box, which must ignore it. The balance is compared with the same
    // starting value plus 2, so a second payment would show as plus 4.
    ASSERT_TRUE(input().tapNode(free));
    engine::testing::Harness::advance(0.5f);
    EXPECT_EQ(profile->getGems(), gems + 2) << "a claimed box pays once";
}

TEST_F(PassScreenTest, ClaimAllTakesEveryReachedRewardWithOneSoundAndOneCheck) {
    events_pass_test::setEffectiveTokens(130);  // levels 0 to 2
    ZuzuzPassLayer* pass = openPass();
    int checks = 0;
    // Counts the event in a local variable captured by reference, so the listener has to come off
    // again before the test returns.
    engine::EventListenerCustom* listener =
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            ZuzuzPassLayer::kCheckEvent, [&checks](engine::EventCustom*) { ++checks; });
    auto* claimAll = dynamic_cast<AdvButton*>(findNamed(pass, "claimAllButton"));
    ASSERT_NE(claimAll, nullptr);
    EXPECT_TRUE(claimAll->isEnabled());
    takeSounds();
    ASSERT_TRUE(input().tapNode(claimAll));
    engine::testing::Harness::advance(1.0f);
    int claimed = 0;
    for (int i = 0; i < 20; ++i)
        for (const char* track : {"freeBox", "chefBox"})
            claimed += markShown(findNamed(pass, track + std::to_string(i)), "CheckMark");
    // Three reached levels on two tracks give six marks. The loop looks at all 40 boxes, so a mark
    // on an unreached level would push the count past six.
    EXPECT_EQ(claimed, 6);
    EXPECT_EQ(countSounds("Buying upgrades"), 1);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(findNamed(scene_, "rewardPopup"), nullptr);
    EXPECT_FALSE(claimAll->isEnabled());
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(PassScreenTest, ADecorationSaysCongratulationsAndWhatItStillNeeds) {
    // Free level 14 gives the leafy tablet case, which needs the tablet; level 5 the aquarium, usable at once.
    events_pass_test::setEffectiveTokens(700);
    ZuzuzPassLayer* pass = openPass();
    ASSERT_TRUE(input().tapNode(findNamed(pass, "freeBox14")));
    engine::testing::Harness::advance(0.5f);
    EXPECT_TRUE(markShown(findNamed(pass, "freeBox14"), "CheckMark"));
    engine::Node* popup = findNamed(scene_, "rewardPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(test_support::buttonCaptioned(popup, "Collect"), nullptr);
    EXPECT_EQ(test_support::buttonCaptioned(popup, "Activate"), nullptr);
    bool says = false;
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            // rfind with position 0 matches only at the start of the text, so a label that merely
            // contains the word further on does not count.
            if (auto* label = dynamic_cast<engine::Label*>(child))
                says = says || label->getString().rfind("Requires ", 0) == 0;
            walk(child);
        }
    };
    walk(popup);
    EXPECT_TRUE(says);
    ASSERT_TRUE(input().tapNode(test_support::buttonCaptioned(popup, "Collect")));
    engine::testing::Harness::advance(1.0f);
    EXPECT_EQ(findNamed(scene_, "rewardPopup"), nullptr);

    pass->removeFromParent();
    // 205 is the total that completes level 5, since at 233 the bar stands 28 tokens into level 6.
    // The pass is opened again so that it is built with the new total.
    events_pass_test::setEffectiveTokens(205);  // level 5 in view
    ZuzuzPassLayer* again = openPass();
    ASSERT_TRUE(input().tapNode(findNamed(again, "freeBox5")));
    engine::testing::Harness::advance(0.5f);
    popup = findNamed(scene_, "rewardPopup");
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(test_support::buttonCaptioned(popup, "Collect"), nullptr);
    ASSERT_TRUE(input().tapNode(test_support::buttonCaptioned(popup, "Activate")));
    engine::testing::Harness::advance(1.0f);
    EXPECT_TRUE(DecorManager::getInstance()->getItemOfSubtype("DECORATION", 45).inUse);
}

TEST_F(PassScreenTest, TheSkipButtonBuysTheMissingTokensWithGems) {
    struct Case {
        const char* what;
        int32_t gems;
        int32_t gemsAfter;
        std::string levelAfter;
    };
    // Level 6 ends at 240, seven tokens above 233, at 4 gems each. A player one gem short is not
    // sold a part of the level: the gems stay at 27 and the level at 6.
    const Case cases[] = {
        {"28 gems buy the seven missing tokens", 28, 0, "7"},
        {"27 gems buy nothing", 27, 27, "6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events_pass_test::setEffectiveTokens(233);
        profile->setGems(c.gems);
        ZuzuzPassLayer* pass = openPass();
        ASSERT_TRUE(input().tapNode(findNamed(pass, "skipButton")));
        engine::testing::Harness::advance(0.5f);
        engine::Node* popup = findNamed(pass, "skipLevelPopup");
        ASSERT_NE(popup, nullptr);
        AdvButton* buy = test_support::buttonCaptioned(popup, "28 [gem]");
        EXPECT_EQ(captionOf(pass, "skipButton"), "28 [gem]") << "the price shown is the price charged";
        ASSERT_NE(buy, nullptr);
        ASSERT_TRUE(input().tapNode(buy));
        engine::testing::Harness::advance(1.0f);
        EXPECT_EQ(profile->getGems(), c.gemsAfter);
        EXPECT_EQ(textOf(pass, "currentLevelLabel"), c.levelAfter);
        // The popup closes after a refused purchase as well as after a paid one.
        EXPECT_EQ(findNamed(pass, "skipLevelPopup"), nullptr);
        pass->removeFromParent();
    }
}

TEST_F(PassScreenTest, TheCounterButtonShowsItsBadgeWhileARewardWaits) {
    events_pass_test::setEffectiveTokens(115);
    CounterEventButtonLayer* column = CounterEventButtonLayer::create();
    scene_->addChild(column);
    column->addZuzuzPassButton();
    engine::Node* button = column->findButton("ZUZUZ_PASS_ENTRANCE");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(column->hasNotification());
    // The claim goes through a separate pass while the column stays as it was, so the badge must
    // follow the claim without the column being rebuilt.
    ZuzuzPassLayer* pass = openPass();
    ASSERT_TRUE(input().tapNode(findNamed(pass, "claimAllButton")));
    engine::testing::Harness::advance(0.5f);
    EXPECT_FALSE(column->hasNotification());

    profile->setDay(6);
    CounterEventButtonLayer* early = CounterEventButtonLayer::create();
    scene_->addChild(early);
    early->addZuzuzPassButton();
    EXPECT_EQ(early->findButton("ZUZUZ_PASS_ENTRANCE"), nullptr);
}

// The day's counter keeps the pass's sheet exactly while it shows the pass's button, so the pass opened from
// it reads no sheet of its own.
TEST_F(PassScreenTest, TheDayKeepsThePassSheetWhileTheCounterShowsItsButton) {
    const struct {
        const char* what;
        int32_t day;
        bool season;
        bool shown;
    } cases[] = {
        {"day 8 in the season", 8, true, true},
        {"day 6 in the season", 6, true, false},
        {"day 8 with no season", 8, false, false},
    };
    SheetHolds* holds = SheetHolds::getInstance();
    for (const auto& c : cases) {
        events_pass_test::configureTruffleSeason(c.season);
        profile->setDay(uint32_t(c.day));
        CounterEventButtonLayer* column = CounterEventButtonLayer::create();
        scene_->addChild(column);
        column->addZuzuzPassButton();
        EXPECT_EQ(column->findButton("ZUZUZ_PASS_ENTRANCE") != nullptr, c.shown) << c.what;
        const std::vector<std::string> sheets = CounterSheets::forProfile();
        EXPECT_EQ(std::count(sheets.begin(), sheets.end(), ZuzuzPassLayer::kSheet), c.shown ? 1 : 0) << c.what;
        column->removeFromParent();
    }

    // The last row left the season switched off, so it is turned on again before the day's sheets
    // are worked out.
    events_pass_test::configureTruffleSeason(true);
    profile->setDay(8);
    holds->preload(SheetHolds::daySheets(), true);
    holds->preload(CounterSheets::forProfile(), true);
    // Works in slices until runPreload reports nothing left; the limit of 1000 keeps a preload
    // that never finishes from hanging the test. This has to come before the log starts, or these
    // loads would be taken for the pass's own.
    for (int slice = 0; slice < 1000 && holds->runPreload(0.05); ++slice) {}
    test_support::CapturedLog log;
    log.start();
    ZuzuzPassLayer* pass = openPass();
    log.stop();
    ASSERT_NE(pass, nullptr);
    EXPECT_FALSE(log.contains("Loading spritesheet")) << "the pass read a sheet the day did not keep";
    pass->removeFromParent();
    engine::testing::Harness::advance(0.1f);
    EXPECT_TRUE(holds->isLoaded(ZuzuzPassLayer::kSheet)) << "closing the pass keeps the day's sheet";
}

}  // namespace
