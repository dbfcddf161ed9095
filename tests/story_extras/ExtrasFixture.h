#pragma once
// The chapter extras' suites: a fresh profile in a temporary folder with the shipped tables (the promotional
// ads and the lines the boards show), and, for the scene tests, a running scene with the toolkit's sheet. A
// short word list written by listeners lets a test compare what was heard, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "game/dialogue/DialogueSystem.h"
#include "quests/TutorialSystem.h"
#include "support/FreshSingletons.h"
#include "support/RunningSceneTest.h"
#include "support/WiredLayers.h"

namespace story_extras_test {

// Loads what the extras read from the shipped data.
inline void loadExtrasTables() {
    CSVManager* tables = CSVManager::getInstance();
    tables->loadPromoAds();
    tables->loadPromoAdChances();
    tables->loadChapter4PromoAds();
    tables->loadLineTables();
}

class ExtrasRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("story_extras"));
        profile = PlayerProfile::getInstance();
        profile->load();
        loadExtrasTables();
    }
    void TearDown() override { fresh_.end(); }

    // Writes a word into the list each time the event is heard.
    void hear(const std::string& event) {
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            event, [this, event](engine::EventCustom*) { heard_.push_back(event); });
    }
    std::string takeHeard() {
        std::string joined;
        for (const std::string& word : heard_) joined += (joined.empty() ? "" : " ") + word;
        heard_.clear();
        return joined;
    }

    PlayerProfile* profile = nullptr;
    std::vector<std::string> heard_;

private:
    test_support::FreshSingletons fresh_;
};

class ExtrasSceneTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("story_extras"));
        RunningSceneTest::SetUp();
        profile = PlayerProfile::getInstance();
        profile->load();
        loadExtrasTables();
        GameManager::getInstance()->readSpriteSheetTable();
        DialogueSystem::getInstance()->loadStories("stories.csv");
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        cache->addSpriteFramesWithFile("UI Sprites#0.ccz");
        cache->addSpriteFramesWithFile("UI Sprites#1.ccz");
    }
    void TearDown() override {
        TutorialSystem::getInstance()->step = 0;
        TutorialSystem::getInstance()->active = false;
        RunningSceneTest::TearDown();
        fresh_.end();
    }

    static engine::Node* find(const std::string& name) { return engine::testing::Harness::findByName(name); }
    static engine::Node* find(engine::Node* root, const std::string& name) {
        return root ? engine::testing::Harness::findByName(root, name) : nullptr;
    }
    static std::string text(engine::Node* node) {
        auto* label = dynamic_cast<engine::Label*>(node);
        return label ? label->getString() : std::string("<none>");
    }
    // Clicks the middle of a node with the mouse, as the player would, and lets a frame pass.
    void click(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        input().click(engine::InputSimulator::nodeCentre(node));
        step(0.1f);
    }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

    PlayerProfile* profile = nullptr;

private:
    test_support::FreshSingletons fresh_;
};

}  // namespace story_extras_test
