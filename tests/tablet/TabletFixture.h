#pragma once
// The tablet's set-up: a running scene under the tablet, a fresh profile in a temporary folder, the sprite-sheet
// table and the toolkit's sheet, the game's screen links (the social hub, the collection app and the pass are
// still empty hooks there), the two quest tables held in memory, and helpers that open the tablet over the
// scene and read what the player sees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScreenWiring.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/ProfileWriteMode.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "game/quests/DeliveryManager.h"
#include "game/GameManager.h"
#include "game/quests/QuestManager.h"
#include "game/reviews/ZuzuzRecipe.h"
#include "quests/MypadLayer.h"
#include "quests/TutorialSystem.h"
#include "support/FreshSingletons.h"
#include "support/MemoryTables.h"
#include "support/RunningSceneTest.h"
#include "ui/AdvButton.h"

namespace tablet_test {

// Regular rows: the log-in quest, three kinds of work and a tip quest; the three premium rows of the truffle
// season's extra slots.
inline const char* kRegularQuests =
    "1#LOG_IN#1#0#1#login#quest_log_in#SC:0#SC:500#\n"
    "2#FINISH_QUESTS#3#0#1#finish_quests#quest_finish_quests#SC:0#HC:2#\n"
    "3#FINISH_QUESTS#3#3#1#finish_quests#quest_finish_quests#SC:0#HC:2#\n"
    "4#SERVE_CUSTOMERS#5#1#30#serve_customers#quest_serve_customers#SC:0#SC:800#\n"
    "5#EARN_TIP#1500#2#30#earn_tip#quest_earn_tip#SC:0#HC:3#\n"
    "6#MAKE_CUTS#20#1#30#make_cuts#quest_make_cuts#SC:0#SC:600#\n"
    "7#PUT_CHEESE#10#4#30#put_cheese#quest_put_cheese#SC:0#HC:1#\n";
inline const char* kPremiumQuests =
    "101#SERVE_CUSTOMERS#25#20/25/30/35/40#4#30#serve_customers#quest_premium_serve#HC:3#\n"
    "102#PUT_CHEESE#25#20/25/30/35/40#5#30#put_cheese#quest_premium_serve#HC:3#\n";

class TabletTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("tablet"));
        RunningSceneTest::SetUp();
        wireScreenLinks();
        profile = PlayerProfile::getInstance();
        profile->load();
        game = GameManager::getInstance();
        game->readSpriteSheetTable();
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        cache->addSpriteFramesWithFile("UI Sprites#0.ccz");
        cache->addSpriteFramesWithFile("UI Sprites#1.ccz");
        tables.members["myPadQuests.csv"] =
            std::string("id#type#target#rarity#weight#icon#text#price#reward#conditions\n") + kRegularQuests;
        tables.members["myPadPremiumQuests.csv"] =
            std::string("id#type#target#chapters#rarity#weight#icon#text#reward#conditions\n") + kPremiumQuests;
        CSVManager::getInstance()->setTableSource(tables.source());
        CSVManager::getInstance()->loadMyPadQuests();
        CSVManager::getInstance()->loadMyPadPremiumQuests();
        quests = QuestManager::getInstance();
        quests->rebuildQuestIndex();
        ZuzuzReviewHistory::getInstance()->records.clear();
        // A new player in chapter 1: no reviews, delivery or collection app yet, no pizza warmer.
        profile->setChapter2Progress(0);
        profile->setBool("duvire_unlocked", false, false);
        profile->setCollectionAppUnlocked(false);
        profile->deactivateUpgrade("ZuzuzWarmer", WriteMode::Active);
    }
    void TearDown() override {
        TutorialSystem::getInstance()->step = 0;
        RunningSceneTest::TearDown();
        fresh_.end();
    }

    // Every regular slot holds a quest of the table, running with nothing done.
    void fillSlots() {
        const char* types[] = {"LOG_IN", "SERVE_CUSTOMERS", "EARN_TIP", "MAKE_CUTS", "FINISH_QUESTS"};
        const int rarities[] = {0, 1, 2, 1, 3};
        const uint32_t totals[] = {1, 5, 1500, 20, 3};
        for (int slot = 0; slot < 5; ++slot) profile->setDailyQuest(slot, rarities[slot], types[slot], totals[slot]);
    }

    // Opens the tablet over the running scene as an opener does and steps it on stage.
    MypadLayer* open(const std::string& startPage = "", bool restricted = false, bool fromPass = false,
                     bool demo = false) {
        engine::Scene* tablet = MypadLayer::createScene(
            nullptr, demo, "10:30", engine::Vec2(1200, 740), engine::Vec2(1000, 740), [this] { ++closedCount; },
            startPage, restricted, fromPass);
        if (!tablet) return nullptr;
        engine::Director::getInstance()->pushScene(tablet);
        engine::testing::Harness::stepFrames(1);
        return tabletIn(tablet);
    }
    static MypadLayer* tabletIn(engine::Scene* scene) {
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<MypadLayer*>(child)) return layer;
        return nullptr;
    }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

    // The names of the home screen's icons, in their order.
    static std::vector<std::string> iconNames(const MypadLayer* tablet) {
        std::vector<std::string> names;
        for (AdvButton* icon : tablet->getIconsInOrder()) names.push_back(icon->getName());
        return names;
    }
    // The count on an icon's badge; 0 without one.
    static int badgeOf(const MypadLayer* tablet, int pageId) {
        AdvButton* icon = tablet->getIcon(pageId);
        engine::Node* badge = icon ? icon->getChildByTag(MypadLayer::kBadgeTag) : nullptr;
        auto* count = badge ? dynamic_cast<engine::Label*>(badge->getChildByName("count")) : nullptr;
        return count ? std::stoi(count->getString()) : 0;
    }
    // Taps the centre of a node as the player would.
    static void tapNode(const engine::Node* node) { input().tapNode(node); }

    PlayerProfile* profile = nullptr;
    GameManager* game = nullptr;
    QuestManager* quests = nullptr;
    test_support::MemoryTables tables;
    int closedCount = 0;

private:
    test_support::FreshSingletons fresh_;
};

}  // namespace tablet_test
