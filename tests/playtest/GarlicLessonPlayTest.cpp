// The plant lady's garlic lesson played by mouse, as a new player follows it: on a chapter-4 counter whose
// garlic slot is bare the lesson points at the garden button; from there every tap goes where the lesson's hand
// points (the cut-out of its dimming overlay, the highlighted offer's buy button in the seed sale), or anywhere on
// a hint that only talks: through the garden and the bed close-up (the shovel, the seed bag), the garden's seed
// sale, planting, the timer (tapped where it is highlighted), the free skip and the harvest, back to the counter.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "counter/CounterLayer.h"
#include "engine/base/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "game/ToppingStock.h"
#include "game/loading/GameDataLoad.h"
#include "garden/CounterGardenLayer.h"
#include "garden/GardenBedLayer.h"
#include "core/ToppingInfo.h"
#include "kitchen/KitchenHostScene.h"
#include "night/NMVItem.h"
#include "ui/AdvButton.h"
#include "quests/TutorialOverlay.h"
#include "quests/TutorialSystem.h"
#include "support/FreshSingletons.h"
#include "support/RunningSceneTest.h"
#include "support/SilentAudioPlayer.h"

namespace {

using engine::testing::Harness;

// Noon on 15 June 2023, UTC.
constexpr int64_t kNoon = 1686830400;
// Past the chapter-4 step that opens the garden.
constexpr uint32_t kGardenChapterProgress = 12;
// The lesson's step in the garden's seed sale.
constexpr int kSeedSaleStep = 34;

class GarlicLessonPlayTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(fresh_.begin("playtest_garlic"));
        engine::resetLogOnce();
        setLocalClock([this] { return now_; });
        setServerClockOffset(0);
        PlayerProfile::getInstance()->load();
        GameDataLoad::getInstance()->load();
        AudioManager::getInstance()->setPlayer(std::make_unique<test_support::SilentAudioPlayer>());
    }
    void TearDown() override {
        TutorialSystem::getInstance()->clearOverlayNodes();
        TutorialSystem::getInstance()->step = 0;
        TutorialSystem::getInstance()->active = false;
        Harness::reset();
        fresh_.end();
        setLocalClock(nullptr);
        RunningSceneTest::TearDown();
    }

    // The lesson's topmost showing overlay on the running scene, or nullptr.
    static TutorialOverlay* shownOverlay() {
        TutorialOverlay* top = nullptr;
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            if (!node->isVisible()) return;
            if (auto* overlay = dynamic_cast<TutorialOverlay*>(node)) top = overlay;
            for (engine::Node* child : node->getChildren()) walk(child);
        };
        if (engine::Scene* scene = Harness::runningScene()) walk(scene);
        return top;
    }
    // Where the lesson's hand points: the middle of the cut-out, on the screen; the screen's middle for a hint
    // that only talks (any tap moves it on).
    static engine::Vec2 pointedAt(TutorialOverlay* overlay) {
        const engine::Rect box = overlay->getCutOut()->getBoundingBox();
        if (box.size.width <= 1 || box.size.height <= 1) {
            const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
            return engine::Vec2(screen.width / 2, screen.height / 2);
        }
        return overlay->getClipper()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    }

    // Where the player taps: the highlighted row's buy button in the seed sale (the hand taps it), else where
    // the lesson points.
    static engine::Vec2 tapPoint(TutorialOverlay* overlay) {
        if (TutorialSystem::getInstance()->step == kSeedSaleStep)
            if (auto* row = dynamic_cast<NMVItem*>(Harness::findByName("gardenOfferRow")); row && row->getBuyButton())
                return engine::InputSimulator::nodeCentre(row->getBuyButton());
        return pointedAt(overlay);
    }

    int64_t now_ = kNoon;
    test_support::FreshSingletons fresh_;
};

TEST_F(GarlicLessonPlayTest, TheGarlicLessonLeadsFromTheCounterThroughTheGardenBedAndSeedSaleBackToTheCounter) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setDay(40);
    profile->setChapter4Progress(kGardenChapterProgress);
    KitchenHostScene::giveStartingKit();
    Harness::runScene(CounterLayer::createScene(false, false));
    Harness::step(1.0f);
    engine::Scene* counterScene = Harness::runningScene();
    CounterLayer* counter = nullptr;
    for (engine::Node* child : counterScene->getChildren())
        if ((counter = dynamic_cast<CounterLayer*>(child))) break;
    ASSERT_NE(counter, nullptr);

    // The plant lady's last line sends the player into the garden.
    counter->startGarlicGardenTutorial();
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    ASSERT_TRUE(tutorial->active);
    std::set<int> steps;
    bool sawGarden = false, sawBed = false;
    const int garlicBefore = ToppingStock::amount(*PlayerProfile::getInstance(), ToppingInfo::kGarlic);
    for (int turn = 0; turn < 200 && tutorial->active; ++turn) {
        steps.insert(tutorial->step);
        Harness::step(0.6f);  // past the overlay's guard against early taps
        engine::Scene* running = Harness::runningScene();
        for (engine::Node* child : running->getChildren()) {
            sawGarden = sawGarden || dynamic_cast<CounterGardenLayer*>(child) != nullptr;
            sawBed = sawBed || dynamic_cast<GardenBedLayer*>(child) != nullptr;
        }
        if (TutorialOverlay* overlay = shownOverlay()) input().tap(tapPoint(overlay));
    }
    Harness::step(1.0f);

    std::string visited;
    for (int step : steps) visited += std::to_string(step) + " ";
    EXPECT_TRUE(sawGarden) << "the lesson passes through the garden";
    EXPECT_TRUE(sawBed) << "and the bed's close-up";
    EXPECT_FALSE(tutorial->active) << "the lesson ran to its end; steps: " << visited;
    EXPECT_EQ(tutorial->step, 0);
    std::set<int> expected;
    for (int step = 27; step <= 44; ++step) expected.insert(step);
    EXPECT_EQ(steps, expected) << "each step waited for the player, the seed sale and the timer too";
    EXPECT_EQ(Harness::runningScene(), counterScene) << "back at the counter";
    EXPECT_GT(ToppingStock::amount(*PlayerProfile::getInstance(), ToppingInfo::kGarlic), garlicBefore)
        << "the harvest went into the stock";
    EXPECT_TRUE(profile->getBool("CHAPTER4_GARLIC_TUTORIAL_STARTED", false));
}

}  // namespace
