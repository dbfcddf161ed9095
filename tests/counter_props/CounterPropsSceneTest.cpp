// The counter props played by injected input on the day's counter of the counter_props profile: the delivery
// man's answer opens his box (the welcome letter with the tablet, put away by its close button), the tablet
// opens once for two quick taps, a visitor's note opens and closes with its callback, and the vase's bloom goes
// to the customer.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "app/CounterPropsProfile.h"
#include "counter/CounterSceneFixture.h"
#include "decor/CounterNotePaper.h"
#include "decor/CounterQuestTablet.h"
#include "decor/DecorItemFrames.h"
#include "decor/CounterVase.h"
#include "decor/SpecialDeliveryLayer.h"
#include "decor/SpecialNoteLayer.h"
#include "engine/render/SpriteFrame.h"
#include "quests/MypadLayer.h"
#include "quests/TutorialSystem.h"
#include "support/PlayDriver.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace counter_props_scene_test {
namespace {

using engine::testing::Harness;

// The day's counter, counting the tablet app's openings instead of pushing the app.
class TabletCountingCounter : public CounterLayer {
public:
    bool openTablet(const std::string& startPage) override {
        opened.push_back(startPage);
        return true;
    }
    std::vector<std::string> opened;
};

class CounterPropsScene : public counter_test::CounterSceneTest {
protected:
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    template <class T>
    static T* popupOf(engine::Scene* scene) {
        for (engine::Node* child : scene->getChildren())
            if (auto* popup = dynamic_cast<T*>(child)) return popup;
        return nullptr;
    }
    static engine::Vec2 worldOf(engine::Node* node, engine::Vec2 local = engine::Vec2()) {
        return node->convertToWorldSpace(local);
    }
    static MypadLayer* runningTablet() {
        engine::Scene* scene = running();
        return scene ? popupOf<MypadLayer>(scene) : nullptr;
    }
    // Every letter of every label shown under `root` lies inside `box` (a label's own letters when it has them,
    // else its box): nothing a player reads runs out of its window.
    static void expectTextInside(engine::Node* root, const engine::Rect& box, const std::string& where) {
        std::function<void(engine::Node*)> visit = [&](engine::Node* node) {
            if (!node->isVisible()) return;
            if (auto* label = dynamic_cast<engine::Label*>(node); label && !label->getString().empty()) {
                bool any = false;
                for (int i = 0; i < label->getStringLength(); ++i) {
                    engine::Sprite* letter = label->getLetter(i);
                    if (!letter || !letter->isVisible() || letter->getContentSize().width <= 0) continue;
                    any = true;
                    const engine::Rect at = test_support::worldBox(letter);
                    EXPECT_TRUE(box.containsPoint(at.origin) &&
                                box.containsPoint(engine::Vec2(at.getMaxX(), at.getMaxY())))
                        << where << ": a letter of \"" << label->getString() << "\" runs out";
                    if (HasFailure()) return;
                }
                if (!any) {
                    const engine::Rect at = test_support::worldBox(label);
                    EXPECT_TRUE(box.containsPoint(engine::Vec2(at.getMidX(), at.getMidY())))
                        << where << ": \"" << label->getString() << "\" lies outside";
                }
            }
            for (engine::Node* child : node->getChildren()) visit(child);
        };
        visit(root);
    }
    // The box round a label's letters as drawn (its own box may be wider: a width to wrap at, a height to fill).
    static engine::Rect inkOf(engine::Label* label) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (int i = 0; label && i < label->getStringLength(); ++i) {
            engine::Sprite* letter = label->getLetter(i);
            if (!letter || !letter->isVisible() || letter->getContentSize().width <= 0) continue;
            const engine::Rect at = test_support::worldBox(letter);
            x0 = std::min(x0, at.getMinX()), y0 = std::min(y0, at.getMinY());
            x1 = std::max(x1, at.getMaxX()), y1 = std::max(y1, at.getMaxY());
        }
        return x1 < x0 ? engine::Rect() : engine::Rect(x0, y0, x1 - x0, y1 - y0);
    }
    // A tap on a node that shows, checked to reach it, then the game runs on a little.
    static void tapShown(engine::Node* node, float settle = 0.6f) {
        ASSERT_TRUE(test_support::PlayDriver::tap(node));
        engine::testing::Harness::advance(settle);
    }
    // A point of the node's picture that is on top (beside a lesson's pointing hand, say); false when none of
    // a grid of its points is.
    static bool visiblePointOf(engine::Node* node, engine::Vec2& point) {
        for (float fy : {0.5f, 0.3f, 0.7f, 0.2f})
            for (float fx : {0.5f, 0.3f, 0.7f}) {
                point = test_support::PlayDriver::pointOf(node, fx, fy);
                if (test_support::TopmostHit::reaches(node, point)) return true;
            }
        return false;
    }
};

TEST_F(CounterPropsScene, TheDeliveryTheTabletTheNoteAndTheBloomByTouch) {
    seedCounterPropsProfile();
    profile->addRecentlyPurchasedUpgrade(24);
    TabletCountingCounter* counter = openCounter<TabletCountingCounter>();
    ASSERT_NE(counter, nullptr);
    engine::Scene* counterScene = running();
    ShopInteriorController* shop = counter->getShopInterior();

    // The delivery man comes first with his box; his answer opens it.
    AdvButton* thanks = nullptr;
    ASSERT_TRUE(stepUntil(
        [&] {
            thanks = shop->getDeliveryBoxSprite()->isVisible() ? buttonCaptioned(counterScene, "Thanks!") : nullptr;
            return thanks && shownOnScreen(thanks);
        },
        30.0f));
    // His box has risen behind the counter: the top of its drawn part shows above the counter's far edge.
    advance(1.0f);
    engine::Sprite* deliveryBox = shop->getDeliveryBoxSprite();
    const engine::SpriteFrame* boxFrame = deliveryBox->getSpriteFrame();
    ASSERT_NE(boxFrame, nullptr);
    const engine::Size boxSize = deliveryBox->getContentSize();
    const engine::Vec2 boxMiddle = engine::Vec2(0.5f * boxSize.width, 0.5f * boxSize.height) + boxFrame->getOffset();
    const engine::Vec2 nearBoxTop =
        worldOf(deliveryBox, boxMiddle + engine::Vec2(0, 0.5f * boxFrame->getRect().size.height - 12.0f));
    engine::Sprite* counterPicture = shop->getCounter();
    const float counterTopY = worldOf(counterPicture, engine::Vec2(0, counterPicture->getContentSize().height)).y;
    EXPECT_GT(nearBoxTop.y, counterTopY) << "the box hides behind the counter";
    input().tap(screenCentre(thanks));
    ASSERT_TRUE(stepUntil([&] { return running() != counterScene; }, 5.0f)) << "the welcome letter";
    SpecialDeliveryLayer* letter = popupOf<SpecialDeliveryLayer>(running());
    ASSERT_NE(letter, nullptr);
    advance(1.0f);
    // Its close button shows on top and puts it away.
    ASSERT_TRUE(test_support::PlayDriver::tap(test_support::PlayDriver::shown("close", letter)));
    ASSERT_TRUE(stepUntil([&] { return running() == counterScene; }, 2.0f));
    advance(4.0f);
    EXPECT_EQ(profile->getString(PlayerProfile::kRecentlyPurchasedKey, ""), "");
    EXPECT_TRUE(profile->isDecorActivated(51));
    EXPECT_TRUE(profile->isDecorActivated(409));

    // The delivery man leaves; the tablet's stories lesson points at it.
    ASSERT_TRUE(stepUntil([&] { return shop->getCustomerQueue().empty(); }, 20.0f)) << "the delivery man leaves";

    EXPECT_EQ(TutorialSystem::getInstance()->step, 86);
    // Two quick taps on the tablet open its app once.
    CounterQuestTablet* tablet = shop->getMypadDevice();
    ASSERT_TRUE(tablet && tablet->isVisible());
    // Its picture lies on the worktop (from the counter's near edge at 0.424 of its height to the far edge at
    // the picture's top), and its box is its picture, so a tap at its middle reaches it.
    const engine::Rect picture = test_support::worldBox(tablet->getDevice());
    const engine::Rect box = test_support::worldBox(tablet);
    engine::Sprite* counterTop = shop->getCounter();
    const float nearEdge = worldOf(counterTop, engine::Vec2(0, 0.424f * counterTop->getContentSize().height)).y;
    const float farEdge = worldOf(counterTop, engine::Vec2(0, counterTop->getContentSize().height)).y;
    EXPECT_GE(picture.getMinY(), nearEdge - 1.0f) << "the tablet hangs over the counter's face";
    EXPECT_LE(picture.getMaxY(), farEdge + 1.0f) << "the tablet reaches over the floor";
    EXPECT_NEAR(box.getMidX(), picture.getMidX(), 1.0f);
    EXPECT_NEAR(box.getMidY(), picture.getMidY(), 1.0f);
    EXPECT_NEAR(box.size.width, picture.size.width, 1.0f);
    EXPECT_NEAR(box.size.height, picture.size.height, 1.0f);
    const engine::Vec2 onTablet = screenCentre(tablet);
    input().tap(onTablet);
    step(0.1f);
    input().tap(onTablet);
    EXPECT_EQ(counter->opened.size(), 1u);
    // The app takes the lesson over from here.
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    tutorial->clearOverlayNodes();
    tutorial->step = 0;
    tutorial->active = false;

    // A visitor's note: a tap opens it, a tap beside it closes it and the visit goes on.
    int noteClosed = 0;
    shop->placeCounterNote("SpecialNote", "Back at noon.", [&noteClosed] { ++noteClosed; });
    advance(1.0f);
    input().tap(screenCentre(shop->getCounterNote()));
    ASSERT_TRUE(stepUntil([&] { return running() != counterScene; }, 2.0f)) << "the opened note";
    ASSERT_NE(popupOf<SpecialNoteLayer>(running()), nullptr);
    advance(1.0f);
    input().tap(engine::Vec2(4, 4));
    ASSERT_TRUE(stepUntil([&] { return running() == counterScene; }, 2.0f));
    EXPECT_EQ(noteClosed, 1);

    // The bloom goes to the next customer once at the counter (taken as an ordinary guest).
    Character* guest = nullptr;
    ASSERT_TRUE(stepUntil(
        [&] {
            guest = shop->getCurrentCustomer();
            return guest && !guest->entering;
        },
        30.0f));
    guest->visit.isStoryVisit = false;
    const std::string name = shop->getCurrentCustomerName();
    const int32_t points = profile->getRelationshipPoints(name);
    auto* vase = dynamic_cast<CounterVase*>(shop->getFlowerVase());
    ASSERT_NE(vase, nullptr);
    ASSERT_EQ(vase->getStage(), CounterVase::kBloomStage);
    // On the vase's body, below the flower.
    input().tap(worldOf(vase, engine::Vec2(0, -0.3f * vase->getContentSize().height)));
    EXPECT_EQ(profile->getPlantState(CounterVase::kPlantName), 0u);
    EXPECT_EQ(profile->getRelationshipPoints(name), std::min(points + 10, 100));
}

// The painted part of the picture a sprite shows, on screen.
engine::Rect paintedOnScreen(const engine::Sprite* sprite) {
    const engine::Rect rect = decor_item::opaqueRect(sprite->getSpriteFrame());
    const engine::Vec2 a = sprite->convertToWorldSpace(rect.origin);
    const engine::Vec2 b = sprite->convertToWorldSpace(engine::Vec2(rect.getMaxX(), rect.getMaxY()));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

TEST_F(CounterPropsScene, TheBloomAndTheNoteStayInSightUnderWhatPointsAtThem) {
    seedCounterPropsProfile();
    CounterLayer* counter = openCounter<CounterLayer>();
    ASSERT_NE(counter, nullptr);
    ShopInteriorController* shop = counter->getShopInterior();
    advance(1.0f);

    // The basket bubble of a bloom floats above the flower.
    auto* vase = dynamic_cast<CounterVase*>(shop->getFlowerVase());
    ASSERT_NE(vase, nullptr);
    ASSERT_EQ(vase->getStage(), CounterVase::kBloomStage);
    ASSERT_TRUE(vase->getReadyIcon()->isVisible());
    const engine::Rect bloom = paintedOnScreen(vase->getFlower());
    for (int i = 0; i < 20; ++i) {  // through its pulse
        EXPECT_GE(paintedOnScreen(vase->getReadyIcon()).getMinY(), bloom.getMaxY() - 3.0f)
            << "the bubble hides the bloom";
        advance(0.1f);
    }

    // The hand that points at a visitor's note taps its corner and leaves the envelope on it in sight.
    shop->placeCounterNote("SpecialNote", "Back at noon.", nullptr);
    auto* note = dynamic_cast<CounterNotePaper*>(shop->getCounterNote());
    ASSERT_NE(note, nullptr);
    int seen = 0;
    for (int i = 0; i < 50; ++i) {
        advance(0.1f);
        engine::Sprite* hand = note->getHand();
        ASSERT_NE(hand, nullptr);
        if (hand->getDisplayedOpacity() < 40) continue;
        ++seen;
        const engine::Rect paper = test_support::worldBox(note);
        EXPECT_FALSE(paintedOnScreen(hand).containsPoint(engine::Vec2(paper.getMidX(), paper.getMidY())))
            << "the hand covers the note";
    }
    EXPECT_GT(seen, 0) << "the hand points";
}

// A new game's second day played with the mouse: the tablet bought on the first day comes with the delivery
// man; his answer opens the box, the welcome letter is read and closed by its button, the tablet stands on
// the counter and a tap on it opens it; the quest page opens by its icon, home again, and a tap beside the
// device puts it away. Every button tapped is the picture on top where it is tapped, and every text read lies
// inside its window.
TEST_F(CounterPropsScene, ANewGamesSecondDayByMouse) {
    // Bought at the first day's closing, as the counter does it, and not yet brought; the day's story
    // visitors stay away, so he is the first to come.
    useVisitTable(counter_test::visitRow("elsewhere", "99", "day"));
    PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).buy(WriteMode::Active, "MyPad");
    profile->addRecentlyPurchasedUpgrade(
        PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).byName("MyPad").id);
    CounterLayer* counter = openCounter(2);
    ASSERT_NE(counter, nullptr);
    engine::Scene* counterScene = running();
    ShopInteriorController* shop = counter->getShopInterior();

    // He says his line ("Thanks!" or "Right here" answers it).
    engine::Node* answer = nullptr;
    ASSERT_TRUE(stepUntil(
        [&] {
            const std::vector<engine::Node*> answers = test_support::PlayDriver::shownWithPrefix("answer_");
            answer = shop->getDeliveryBoxSprite()->isVisible() && !answers.empty() ? answers.front() : nullptr;
            return answer != nullptr;
        },
        30.0f))
        << "the delivery man with his box";
    advance(1.0f);
    tapShown(answer, 0.0f);
    ASSERT_TRUE(stepUntil([&] { return running() != counterScene; }, 5.0f)) << "the welcome letter";
    SpecialDeliveryLayer* letter = popupOf<SpecialDeliveryLayer>(running());
    ASSERT_NE(letter, nullptr);
    advance(1.0f);
    ASSERT_TRUE(letter->getWindow());
    expectTextInside(letter->getWindow(), test_support::worldBox(letter->getWindow()), "the letter");
    // The words stand clear of the association's seal and of one another.
    const engine::Rect seal = test_support::worldBox(Harness::findByName(letter, "logo"));
    const engine::Rect lines[] = {inkOf(letter->getGreeting()), inkOf(letter->getBody()),
                                  inkOf(letter->getSignature())};
    for (size_t i = 0; i < std::size(lines); ++i) {
        EXPECT_FALSE(test_support::overlaps(lines[i], seal)) << "text " << i << " over the seal";
        for (size_t j = i + 1; j < std::size(lines); ++j)
            EXPECT_FALSE(test_support::overlaps(lines[i], lines[j])) << "texts " << i << " and " << j;
    }
    tapShown(test_support::PlayDriver::shown("close", letter));
    ASSERT_TRUE(stepUntil([&] { return running() == counterScene; }, 2.0f)) << "the letter puts itself away";
    ASSERT_TRUE(stepUntil([&] { return shop->getCustomerQueue().empty(); }, 20.0f)) << "the delivery man leaves";
    advance(2.0f);

    CounterQuestTablet* device = shop->getMypadDevice();
    ASSERT_TRUE(device && shownOnScreen(device)) << "the tablet stands on the counter";
    // The lesson's hand points at it; the player taps the tablet beside the hand.
    EXPECT_TRUE(test_support::PlayDriver::shown("tutorial_hand")) << "the lesson points at the tablet";
    engine::Vec2 onDevice;
    ASSERT_TRUE(visiblePointOf(device->getDevice(), onDevice)) << "the tablet shows under the lesson's shade";
    input().tap(onDevice);
    MypadLayer* tablet = nullptr;
    ASSERT_TRUE(stepUntil([&] { return (tablet = runningTablet()) != nullptr; }, 3.0f)) << "a tap opens it";
    advance(1.5f);
    const engine::Rect screen = test_support::worldBox(Harness::findByName(tablet, "screen"));
    for (AdvButton* icon : tablet->getIconsInOrder()) expectTextInside(icon, screen, "the home screen");
    // The lesson goes on to the stories app: its icon shows through the shade, the others wait under it.
    engine::Vec2 onStories;
    EXPECT_TRUE(visiblePointOf(tablet->getIcon(MypadLayer::kStory), onStories)) << "the lesson's icon";
    EXPECT_FALSE(test_support::TopmostHit::reaches(
        tablet->getIcon(MypadLayer::kQuests), engine::InputSimulator::nodeCentre(tablet->getIcon(MypadLayer::kQuests))))
        << "the other icons wait under the lesson's shade";
    // The stories lesson is played with the timeline's own scene; here it ends and the player looks around.
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    tutorial->clearOverlayNodes();
    tutorial->step = 0;
    tutorial->active = false;
    for (AdvButton* icon : tablet->getIconsInOrder()) {
        SCOPED_TRACE(icon->getName());
        std::string why;
        EXPECT_TRUE(test_support::TopmostHit::reaches(icon, engine::InputSimulator::nodeCentre(icon), &why)) << why;
    }

    tapShown(tablet->getIcon(MypadLayer::kQuests), 1.0f);
    engine::Node* quests = tablet->getPage(MypadLayer::kQuests);
    ASSERT_TRUE(quests && shownOnScreen(quests)) << "the quest page";
    for (engine::ui::Scale9Sprite* row : tablet->getQuestRows()) {
        const engine::Rect box = test_support::worldBox(row);
        if (box.getMinY() < screen.getMinY() || box.getMaxY() > screen.getMaxY()) continue;  // scrolled out
        expectTextInside(row, box, row->getName());
    }
    tapShown(Harness::findByName(quests, "home"), 1.0f);
    EXPECT_FALSE(shownOnScreen(quests)) << "home again";

    const engine::Rect body = test_support::worldBox(tablet->getDeviceBody());
    input().tap(engine::Vec2(body.getMinX() / 2, body.getMidY()));
    ASSERT_TRUE(stepUntil([&] { return running() == counterScene; }, 3.0f)) << "a tap beside it closes the tablet";
    EXPECT_TRUE(shownOnScreen(shop->getMypadDevice()));
}

}  // namespace
}  // namespace counter_props_scene_test
