// The popups reward granting puts up: a gifted decoration's gift popup over the running scene, and the
// information window of the resources that have a description.
#include <string>
#include <vector>

#include "decor/GotDecorPopup.h"
#include "decor/RewardCatalogue.h"
#include "decor/RewardManager.h"
#include "decor/RewardPopupsFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ArtLibrary.h"
#include "engine/scene/Sprite.h"
#include "ui/AdvLabel.h"
#include "ui/RewardInfoPopup.h"

namespace reward_popups_test {
namespace {

TEST_F(RewardPopups, AGiftedDecorationWithAPopupIsShownNotReportedAsCredited) {
    test_support::MemoryTables catalogue;
    reward_catalogue::load(catalogue);
    // The last argument asks for the popup. The result is then false even though the lamp is
    // unlocked, so a caller must not read false as nothing gained.
    EXPECT_FALSE(RewardManager::getInstance()->grantReward("LAMP", 501, true));
    EXPECT_TRUE(profile->isDecorUnlocked(501));
    GotDecorPopup* popup = nullptr;
    // grantReward hands back no pointer to the popup, so it is looked for by type among the
    // scene's children.
    for (engine::Node* child : scene_->getChildren())
        if (auto* gift = dynamic_cast<GotDecorPopup*>(child)) popup = gift;
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 1000);
    popup->removeFromParent();
    // The manager was given the local catalogue as its table source, so it is destroyed while that
    // local is still alive.
    DecorManager::destroyInstance();
}

TEST_F(RewardPopups, InformationWindowsForTheDescribedResourcesOnly) {
    struct Case {
        const char* kind;
        bool window;
    };
    for (const Case& c : {Case{"GEMS", true}, Case{"AVOCADO_PERMIT", true}, Case{"OVEN_BOOST", true},
                          Case{"TIP_BOOST", false}, Case{"SEED", false}, Case{"LAMP", false}}) {
        // The reference keeps the popup, and with it the hold on its sheet, alive while the
        // picture is examined; it is let go at the end of each round.
        engine::RefPtr<engine::Node> made = RewardManager::getInstance()->createRewardInfoPopup(c.kind, 501);
        // A null result and a popup of another type both cast to null, so a case without a window
        // accepts either.
        auto* info = dynamic_cast<RewardInfoPopup*>(made.get());
        EXPECT_EQ(info != nullptr, c.window) << c.kind;
        if (!info) continue;
        auto* picture = dynamic_cast<engine::Sprite*>(info->getWindow()->getChildByName("picture"));
        ASSERT_NE(picture, nullptr) << c.kind;
        // The frames are compared by pointer: the picture must use the very frame the cache holds
        // under the resource's name, such as RewardInfo/GEMS.
        EXPECT_EQ(picture->getSpriteFrame(),
                  engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(std::string("RewardInfo/") + c.kind))
            << c.kind;
    }
}

TEST_F(RewardPopups, DecoratedIconsOfTipBoostersGemsAndRefuseTokens) {
    struct Case {
        const char* kind;
        bool decorated;
        float scale;
        bool hoursLabel;
    };
    // Decoration changes the tip boost, gems and refuse tokens, each with its own scale, and
    // leaves funds at 1. The undecorated tip boost shows that the smaller size and the label come
    // from the flag and not from the kind.
    for (const Case& c :
         {Case{"TIP_BOOST", true, 0.8f, true}, Case{"TIP_BOOST", false, 1.0f, false}, Case{"GEMS", true, 1.23f, false},
          Case{"REFUSE", true, 1.23f, false}, Case{"FUNDS", true, 1.0f, false}}) {
        engine::RefPtr<engine::Sprite> icon =
            RewardManager::getInstance()->createRewardIcon(86400, c.decorated, c.kind, "GenericEvent/", "");
        ASSERT_NE(icon.get(), nullptr) << c.kind;
        EXPECT_FLOAT_EQ(icon->getScale(), c.scale) << c.kind << c.decorated;
        // Calling front on an empty list is undefined, so an icon without children is sorted out
        // first. The label is expected as the first child.
        auto* label = icon->getChildren().empty() ? nullptr : dynamic_cast<AdvLabel*>(icon->getChildren().front());
        EXPECT_EQ(label != nullptr, c.hoursLabel) << c.kind << c.decorated;
        if (label) {
            // 86400 seconds are 24 hours. Searching backwards from position 0 can match at the
            // very start only, so the text after the number is left open.
            EXPECT_EQ(label->getString().rfind("24", 0), 0u) << label->getString();
        }
    }
}

// Needs no scene or fixture, since the recipes are looked up in the art library without drawing
// anything.
TEST(RewardPopupPictures, EveryFrameThePopupsNameHasARecipeInTheSheetTheyLoad) {
    engine::ArtLibrary* art = engine::ArtLibrary::getInstance();
    struct Frame {
        std::string name;
        std::string sheet;
    };
    // Sheet names are compared in full, so "UI Sprites" and "UI Sprites#1" count as different
    // sheets.
    std::vector<Frame> frames = {{"ui/frames/rewardInfo_frame", "UI Sprites#1"},
                                 {"ui/frames/frame_giftbox", "UI Sprites#1"},
                                 {"ui/frames/share_frame", "UI Sprites#1"},
                                 {"ui/ui_window_thicker", "UI Sprites"},
                                 {"ui/lightyellowbutton_normal", "UI Sprites#1"},
                                 {"ui/lightyellowbutton_pressed", "UI Sprites#1"},
                                 {"ui/nightmenu_board_yellow_button_normal", "UI Sprites#1"},
                                 {"ui/nightmenu_board_yellow_button_pressed", "UI Sprites#1"}};
    // The information pictures must all lie in the one sheet the popup holds; a picture elsewhere
    // could be missing when the window opens.
    for (const char* kind : {"FUNDS", "GEMS", "OVEN_BOOST", "AD_TICKET", "AVOCADO_SEEDS", "AVOCADO_PERMIT"})
        frames.push_back({std::string("RewardInfo/") + kind, RewardInfoPopup::SHEET});
    for (const Frame& frame : frames) {
        const engine::ArtRecipe* recipe = art->findFrame(frame.name);
        ASSERT_NE(recipe, nullptr) << frame.name;
        EXPECT_EQ(recipe->sheet, frame.sheet) << frame.name;
    }
    // There is no fixture to tear down here, so the test destroys the library itself and leaves no
    // instance to the next test.
    engine::ArtLibrary::destroyInstance();
}

}  // namespace
}  // namespace reward_popups_test
