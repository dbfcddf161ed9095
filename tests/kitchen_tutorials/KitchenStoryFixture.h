#pragma once
// The set-up of the kitchen's story tests (seal cutscene, chapter-3 dust, day reviews): a fresh game in a
// temporary folder on day 10, a review table of our own with one recognisable line per case, an empty review
// history, a running scene with a window the size of the screen, and a kitchen built in that window as the
// drawer shows it, with a delegate that answers as the day's counter does and writes down the order results.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "game/art/CounterScale.h"
#include "game/decor/DecorManager.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "game/reviews/ZuzuzRecipe.h"
#include "game/StoryRunFlags.h"
#include "kitchen/KitchenDelegate.h"
#include "support/QuietKitchenDelegate.h"
#include "kitchen/KitchenLayer.h"
#include "game/reviews/ReviewSystem.h"
#include "game/loading/GameDataLoad.h"
#include "support/KitchenOnScreen.h"
#include "support/MemoryTables.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"
#include "ui/UiTestSupport.h"

namespace kitchen_story_test {

class StoryDelegate : public test_support::QuietKitchenDelegate {
public:
    int ordersFinished = 0;

    void onZuzuzFinished(std::vector<RatingEntry>) override { ++ordersFinished; }
};

class KitchenStoryTest : public test_support::RunningSceneTest {
protected:
    static constexpr int kToday = 10;

    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(folder_.create("kitchen_story"));
        setRandomSeed(7);
        profile = PlayerProfile::getInstance();
        profile->load();
        profile->setCurrentLanguage("en");
        manager = GameManager::getInstance();
        ASSERT_NO_THROW(GameDataLoad::getInstance()->load());
        DecorManager::getInstance()->loadData();
        profile->setDay(kToday);
        DecorManager::getInstance()->resetShopSkinsToDefault();
        profile->setHasTopping("TOMATO_SAUCE", true, WriteMode::Active);
        profile->setHasTopping("CHEESE", true, WriteMode::Active);
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        cache->addSpriteFramesWithFile("UI Sprites#0.ccz");
        cache->addSpriteFramesWithFile("UI Sprites#1.ccz");
        AudioManager::getInstance()->setPlayer(std::make_unique<ui_test::RecordingAudioPlayer>(sounds_));

        // Two lines per case (a line never comes twice in a row), each case with a reviewer to tell it by.
        tables.members["reviews.csv"] =
            "score#text#reviewer_name#character_id#variant#kind_and_conditions\n"
            "3#The story line.#Story R.#Revovure##\n"
            "3#The other story line.#Story R.#Revovure##\n"
            "5#The mascot line.#Mascot M.#Mascot##\n"
            "5#The other mascot line.#Mascot M.#Mascot##\n"
            "2#A two-star line.#Two T.###\n"
            "2#Another two-star line.#Two T.###\n"
            "4#A four-star line.#Four F.###\n"
            "4#Another four-star line.#Four F.###\n"
            "5#A five-star line.#Five F.###\n"
            "5#Another five-star line.#Five F.###\n"
            "1#A burnt line.#Burnt B.###burnt_zuzuz\n"
            "1#Another burnt line.#Burnt B.###burnt_zuzuz\n";
        ReviewSystem::getInstance()->setTableSource(tables.source());
        ReviewSystem::getInstance()->loadReviews("reviews.csv");
        ZuzuzReviewHistory::getInstance()->records.clear();
        StoryRunFlags::getInstance().vialAvailable = false;
        window = engine::Node::create();
        window->setContentSize(engine::Director::getInstance()->getVisibleSize());
        scene_->addChild(window);
    }
    void TearDown() override {
        if (kitchen) kitchen->removeFromParent();
        kitchen = nullptr;
        // The harness's reset destroys every singleton (the manager, the review table and history with it):
        // the next test starts from fresh ones, and nothing of theirs may be touched after it.
        RunningSceneTest::TearDown();
        manager = nullptr;
        profile = nullptr;
        folder_.remove();
    }

    KitchenLayer* build(KitchenOptions options = KitchenOptions()) {
        kitchen = KitchenLayer::create(&delegate, {}, options);
        EXPECT_NE(kitchen, nullptr);
        if (!kitchen) return nullptr;
        kitchen->setAnchorPoint(engine::Vec2(0, 0));
        kitchen->setScale(CounterScale::getInstance().scale(*manager) * 0.93f);
        window->addChild(kitchen);
        kitchen->scrollToStart();
        kitchen->setOpen(true);
        return kitchen;
    }

    using View = test_support::KitchenOnScreen;
    static void step(float seconds) { engine::testing::Harness::step(seconds); }
    static int countNamed(engine::Node* root, const std::string& name) { return View::countNamed(root, name); }

    PlayerProfile* profile = nullptr;
    GameManager* manager = nullptr;
    StoryDelegate delegate;
    KitchenLayer* kitchen = nullptr;
    engine::Node* window = nullptr;
    test_support::MemoryTables tables;
    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();

private:
    test_support::TempWritableFolder folder_;
};

}  // namespace kitchen_story_test
