// The hub's guided tour played by injected taps over a small stand-in of the hub (its three category buttons
// and the neighbour's rows, wired to the tour as the hub wires them) and the real shop visit: every step's
// banner, where it sits and what it highlights, from the first tap to the tour's end; a tour resumed half-way;
// and the chapter-5 hint at the bear's portrait.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputSimulator.h"
#include "quests/TutorialOverlay.h"
#include "social/FriendVisitLayer.h"
#include "social/SocialAvatarViewItem.h"
#include "social/SocialFriendViewItem.h"
#include "social/SocialTour.h"
#include "social_visits/VisitsFixture.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/FloatingTextLayer.h"

namespace visits_test {
namespace {

using engine::Vec2;
using engine::testing::Harness;

class SocialTourTest : public VisitsSceneTest {
protected:
    // The stand-in hub: Discover, Friends and Avatar buttons along the top, the neighbour's row of the discover
    // list (Add) and of the friends list (Visit), and the bear's row, each handed to the tour.
    void buildHub(bool startTutorial) {
        SocialTour::begin(startTutorial);
        hubScene_ = engine::Scene::create();
        hub_ = engine::Layer::create();
        hubScene_->addChild(hub_);
        tour_ = std::make_unique<SocialTour>(hub_);
        const struct {
            const char* name;
            SocialTour::Target target;
            SocialTour::Section section;
            float x;
        } tabs[] = {{"friends", SocialTour::Target::FriendsTab, SocialTour::Section::Friends, 200},
                    {"discover", SocialTour::Target::DiscoverTab, SocialTour::Section::Discover, 500},
                    {"avatar", SocialTour::Target::AvatarTab, SocialTour::Section::Avatar, 800}};
        for (const auto& tab : tabs) {
            AdvButton* button =
                AdvButton::create("ui/hudbutton_top_normal", "ui/hudbutton_top_pressed", "ui/hudbutton_top_normal");
            ASSERT_NE(button, nullptr);
            button->setName(tab.name);
            button->setPosition(Vec2(tab.x, 680));
            const SocialTour::Section section = tab.section;
            button->setClickCallback([this, section](engine::Ref*, engine::ui::Widget::TouchEventType type) {
                if (type == engine::ui::Widget::TouchEventType::ENDED) tour_->sectionShown(section);
            });
            hub_->addChild(button);
            tour_->setTarget(tab.target, button);
        }
        SocialPlayerInfo stranger = friends()->getNPC(SocialTour::kTourFriendId);
        stranger.relationship = SocialPlayerInfo::kNone;
        SocialPlayerInfo befriended = stranger;
        befriended.relationship = SocialPlayerInfo::kFriend;
        addRow(stranger, "addRow", 420, SocialTour::RowControl::AddButton, "add");
        addRow(befriended, "visitRow", 300, SocialTour::RowControl::VisitButton, "visit");
        SocialPlayerInfo bear = friends()->getNPC10004();
        bear.relationship = SocialPlayerInfo::kFriend;
        SocialFriendViewItem* bearRow = addRow(bear, "bearRow", 180, SocialTour::RowControl::VisitButton, "visit");
        if (bearRow && bearRow->getPortrait())
            tour_->setRowControl(SocialTour::RowControl::Portrait, bear.localNPCId, bearRow->getPortrait());
        engine::Director::getInstance()->pushScene(hubScene_);
        Harness::advance(0.2f);
        tour_->hubBuilt(startTutorial);
    }
    SocialFriendViewItem* addRow(const SocialPlayerInfo& player, const std::string& name, float y,
                                 SocialTour::RowControl control, const std::string& buttonName) {
        SocialFriendViewItem* row = SocialFriendViewItem::create(player, engine::Size(900, 90));
        if (!row) return nullptr;
        row->addButtonsForRelationship();
        row->setName(name);
        row->setAnchorPoint(Vec2::ZERO);
        row->setPosition(Vec2(200, y));
        hub_->addChild(row);
        tour_->setRowControl(control, player.localNPCId, Harness::findByName(row, buttonName));
        return row;
    }

    static int step() { return TutorialSystem::getInstance()->step; }
    // The banner on screen: its text, and whether it sits at the top; "(none)" without one.
    static std::string banner() {
        engine::Node* paper = Harness::findByName(SocialTour::kBannerName);
        if (!paper) return "(none)";
        auto* label = dynamic_cast<engine::Label*>(Harness::findByName(paper, "text"));
        const float screen = engine::Director::getInstance()->getVisibleSize().height;
        return std::string(paper->getPositionY() > 0.5f * screen ? "top: " : "bottom: ") +
               (label ? label->getString() : "");
    }
    static std::string line(const std::string& key) { return CSVManager::getInstance()->getPopupLine(key); }
    // Whether the highlight's cut-out lies on the node's centre (a full-screen dim has its cut-out far away).
    static bool highlights(const std::string& name) {
        auto* overlay = dynamic_cast<TutorialOverlay*>(Harness::findByName(SocialTour::kHighlightName));
        engine::Node* target = Harness::findByName(name);
        if (!overlay || !target || !overlay->getCutOut()) return false;
        const Vec2 cut = overlay->convertToWorldSpace(overlay->getCutOut()->getPosition());
        const Vec2 centre = engine::InputSimulator::nodeCentre(target);
        return std::abs(cut.x - centre.x) < 2 && std::abs(cut.y - centre.y) < 2;
    }
    // Lets the step's dim settle (it takes every touch for its first half second), then taps.
    static void tapAfterTheDim(const std::string& name) {
        Harness::advance(1.0f);
        if (name.empty()) {
            Harness::input().tap(Vec2(683, 560));
        } else {
            EXPECT_TRUE(Harness::input().tapNode(Harness::findByName(name))) << name;
        }
        Harness::advance(0.3f);
    }

    engine::Scene* hubScene_ = nullptr;
    engine::Layer* hub_ = nullptr;
    std::unique_ptr<SocialTour> tour_;
};

TEST_F(SocialTourTest, TheWholeTourByTaps) {
    int finished = 0;
    auto* listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        TutorialSystem::kSocialTutorialFinishedEvent, [&finished](engine::EventCustom*) { ++finished; });
    friends()->setStarsLeftToday(5);
    buildHub(true);

    struct Step {
        int step;
        std::string banner;
        std::string highlighted;  // empty: the whole screen is dimmed and a tap anywhere goes on
        std::string tap;
    };
    const std::vector<Step> tour = {
        {91, "bottom: " + line("multiplayer_tutorial_new_1"), "", ""},
        {92, "bottom: " + line("multiplayer_tutorial_new_2"), "discover", "discover"},
        {93, "bottom: " + line("multiplayer_tutorial_new_3"), "add", "add"},
        {94, "bottom: " + line("multiplayer_tutorial_new_5"), "friends", "friends"},
        {95, "bottom: " + line("multiplayer_tutorial_new_6"), "visit", "visit"},
        {96, "top: " + line("multiplayer_tutorial_new_7"), "giveStar", "giveStar"},
        {97, "bottom: " + line("multiplayer_tutorial_new_8"), "back", "back"},
        {98, "bottom: " + line("multiplayer_tutorial_new_9"), "avatar", "avatar"},
        {99, "bottom: " + line("multiplayer_tutorial_new_10"), "", ""},
    };
    for (const Step& s : tour) {
        SCOPED_TRACE(s.step);
        ASSERT_EQ(step(), s.step);
        EXPECT_EQ(banner(), s.banner);
        if (!s.highlighted.empty()) {
            EXPECT_TRUE(highlights(s.highlighted)) << s.highlighted;
        }
        tapAfterTheDim(s.tap);
        // The visit opens through a fade; the star flies for a moment before Back is offered.
        if (s.step == 95 || s.step == 96) Harness::advance(2.0f);
        if (s.step == 96) {
            auto* left = dynamic_cast<engine::Label*>(Harness::findByName(FriendVisitLayer::kStarsLeftName));
            EXPECT_EQ(left ? left->getString() : "", "4/5");
        }
    }
    EXPECT_EQ(step(), 0);
    EXPECT_FALSE(TutorialSystem::getInstance()->active);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(banner(), "(none)");
    EXPECT_EQ(friends()->getStarsLeftToday(), 4) << "the tour's star came from the day's five";
    EXPECT_EQ(friends()->getRelationship(SocialTour::kTourFriendId), SocialPlayerInfo::kFriend);
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(SocialTourTest, AHubOpenedHalfWayShowsItsStepAgain) {
    // Left at the Friends step: the next hub, opened without the tablet's start, picks the tour up there.
    TutorialSystem::getInstance()->step = 94;
    TutorialSystem::getInstance()->active = true;
    buildHub(false);
    EXPECT_EQ(step(), 94);
    EXPECT_EQ(banner(), "bottom: " + line("multiplayer_tutorial_new_5"));
    EXPECT_TRUE(highlights("friends"));
    tapAfterTheDim("friends");
    EXPECT_EQ(step(), 95);
    EXPECT_EQ(banner(), "bottom: " + line("multiplayer_tutorial_new_6"));

    // The tablet's start on a later visit resumes rather than starting over.
    SocialTour::begin(true);
    EXPECT_EQ(step(), 95);
}

TEST_F(SocialTourTest, TheBearHintPointsAtThePortraitOnce) {
    EXPECT_FALSE(SocialTour::listsOnlyBear());
    TutorialSystem::getInstance()->step = SocialTour::kBearListStep;
    TutorialSystem::getInstance()->active = true;
    EXPECT_TRUE(SocialTour::listsOnlyBear());
    buildHub(false);
    EXPECT_EQ(step(), 114) << "the hub's build moves the hint on and opens the friends section";
    EXPECT_TRUE(SocialTour::opensLocalFriendsPage(false));
    tour_->sectionShown(SocialTour::Section::Friends);
    EXPECT_EQ(step(), 115);
    EXPECT_EQ(banner(), "(none)") << "the hint has no banner";
    EXPECT_NE(Harness::findByName(SocialTour::kHandName), nullptr);
    EXPECT_FALSE(tour_->portraitPressed(SocialTour::kTourFriendId)) << "another portrait does nothing";
    EXPECT_TRUE(tour_->portraitPressed(SocialTour::kBearId));
    EXPECT_EQ(step(), 116);
    EXPECT_EQ(FloatingTextLayer::getShared()->getLabel()->getString(),
              CSVManager::getInstance()->getMiscLine("social_invite_correct_bear"));
    EXPECT_FALSE(tour_->portraitPressed(SocialTour::kBearId));
    EXPECT_EQ(Harness::findByName(SocialTour::kHandName), nullptr);
}

}  // namespace
}  // namespace visits_test
