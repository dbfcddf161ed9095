// The plant lady's garlic lesson played by mouse, as a new player follows it: on a chapter-4 counter whose
// garlic slot is bare the lesson points at the garden button; from there every tap goes where the lesson's hand
// points (the cut-out of its dimming overlay), or anywhere on a hint that only talks, through the garden and the
// bed close-up (the shovel, the seed bag) into the garden's seed sale.
// stand-in: the walk goes on through the seed sale's part of the lesson, planting, the timer and its skip, the
// harvest into the stock and back to the counter's return step (44), once the seed sale carries the lesson.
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
#include "garden/CounterGardenLayer.h"
#include "garden/GardenBedLayer.h"
#include "kitchen/KitchenHostScene.h"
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
// The lesson's step in the garden's seed sale, which the sale does not carry yet.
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
        GameManager::getInstance()->init();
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

    int64_t now_ = kNoon;
    test_support::FreshSingletons fresh_;
};

TEST_F(GarlicLessonPlayTest, TheGarlicLessonLeadsFromTheCounterThroughTheGardenAndBedToTheSeedSale) {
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
    for (int turn = 0; turn < 200 && tutorial->step != kSeedSaleStep; ++turn) {
        steps.insert(tutorial->step);
        Harness::step(0.6f);  // past the overlay's guard against early taps
        engine::Scene* running = Harness::runningScene();
        for (engine::Node* child : running->getChildren()) {
            sawGarden = sawGarden || dynamic_cast<CounterGardenLayer*>(child) != nullptr;
            sawBed = sawBed || dynamic_cast<GardenBedLayer*>(child) != nullptr;
        }
        if (TutorialOverlay* overlay = shownOverlay()) input().tap(pointedAt(overlay));
    }
    Harness::step(1.0f);

    std::string visited;
    for (int step : steps) visited += std::to_string(step) + " ";
    EXPECT_TRUE(sawGarden) << "the lesson passes through the garden";
    EXPECT_TRUE(sawBed) << "and the bed's close-up";
    EXPECT_EQ(tutorial->step, kSeedSaleStep) << "the seed bag opened the seed sale; steps: " << visited;
    EXPECT_EQ(steps, (std::set<int>{27, 28, 29, 31, 32, 33})) << visited;
    EXPECT_NE(Harness::runningScene(), counterScene);
    EXPECT_TRUE(profile->getBool("CHAPTER4_GARLIC_TUTORIAL_STARTED", false));
}

}  // namespace
