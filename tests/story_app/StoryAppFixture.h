#pragma once
// The collection app's suites: a running scene with the toolkit's sheet, the profile in a temporary folder,
// and the shipped tables or small chapter-5 tables held in memory (a locked diary, the stone slab with its whole steps, the photo the
// diary holds, a letter with two steps and hint icons, a knife; three items; two characters). Helpers open
// the app as the tablet does, read what the player sees (visible nodes by name), and close it again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "quests/TutorialSystem.h"
#include "story/Ch5InvestigationLayer.h"
#include "support/FreshSingletons.h"
#include "support/MemoryTables.h"
#include "support/RunningSceneTest.h"
#include "support/WiredLayers.h"
#include "ui/AdvButton.h"

namespace story_app_test {

inline const char* kInvestigation =
    "heading one\nheading two\n"
    "diary_entry#Locked diary#0###########ch5_n_diary#0####diary_entry_locked#Held shut by three wheels.\n"
    "pomperonii_photo#Old photo#0###############photo#pomperonii_photo#An oven and a stone.\n"
    "stone_slab#Broken slab#0###############stone#stone_slab_incompleted#Seven pieces.\n"
    "#Whole slab#111111###############stone#stone_slab_completed#Whole again.\n"
    "#Whole slab#9111111###############stone#stone_slab_completed#Whole, Cicero locked up.\n"
    "letter#Torn letter#0###############paper#letter#Half a letter.\n"
    "#Torn letter, both halves#1###############paper:ink#letter_full#The other half.\n"
    "knife#Bread knife#0###############tool#knife#Sharp.\n";
inline const char* kItems =
    "id#name#icon#category#hotspot#w#h#x#y#unused#description\n"
    "3#Recipe card#recipe_card#Revovure#1#10#10#10#10##Half burnt.\n"
    "13#Cicero's note#ciceros_note#Cicero###0#0#0#0##Feed the cat.\n"
    "26#Medal#medal#ZArena#1#10#10#10#10##Bronze.\n";
inline const char* kCharacters =
    "id#name#caption#unused#birthday#zodiac#inches#cm#occupation\n"
    "keh#Keh#The Courier#p#8/3#leo#5' 11\"#180#Courier\n"
    "N#N#The Stranger#p#1/15#capricorn#5' 8\"#173#Unknown\n";
inline const char* kFacts =
    "id#character#text#u3#u4#caption#kind\n"
    "keh_1#keh#Knows every shortcut.####\n"
    "N_1#N#Leaves notes.####\n";
inline const char* kAppointments = "name#action#key#target\nkeh#NONE#default#\n";
inline const char* kMiscLines =
    "key#text\n"
    "evidence_available#Evidence\nevidence_used#Already shown\nexamine_text#Examine\n"
    "you_have_collected#You have collected\ntouch_to_close#Touch to close\n"
    "puzzle_stone_description#A piece of an old slab.\n";

// A running scene with the toolkit's sheet, the profile in a temporary folder and the sprite-sheet table read;
// the shipped tables, unless a fixture serves its own.
class StorySceneTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("story_app"));
        RunningSceneTest::SetUp();
        profile = PlayerProfile::getInstance();
        profile->load();
        GameManager::getInstance()->readSpriteSheetTable();
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        cache->addSpriteFramesWithFile("UI Sprites#0.ccz");
        cache->addSpriteFramesWithFile("UI Sprites#1.ccz");
    }
    void TearDown() override {
        TutorialSystem::getInstance()->step = 0;
        RunningSceneTest::TearDown();
        fresh_.end();
    }
    static engine::Node* find(const std::string& name) { return engine::testing::Harness::findByName(name); }
    static engine::Node* find(engine::Node* root, const std::string& name) {
        return root ? engine::testing::Harness::findByName(root, name) : nullptr;
    }

    PlayerProfile* profile = nullptr;

private:
    test_support::FreshSingletons fresh_;
};

// The same over the small chapter-5 tables above.
class StoryAppTest : public StorySceneTest {
protected:
    void SetUp() override {
        StorySceneTest::SetUp();
        tables_.members["ch5Investigation.csv"] = kInvestigation;
        tables_.members["ch5CollectableItems.csv"] = kItems;
        tables_.members["ch5CharacterInfo.csv"] = kCharacters;
        tables_.members["ch5CharacterDescriptions.csv"] = kFacts;
        tables_.members["ch5Appointment.csv"] = kAppointments;
        tables_.members["miscLines.csv"] = kMiscLines;
        for (const char* lines : {"popupLines.csv", "questAppLines.csv", "storyAppLines.csv"})
            tables_.members[lines] = "key#text\n";
        CSVManager* tables = CSVManager::getInstance();
        tables->setTableSource(tables_.source());
        tables->loadChapter5Tables();
        tables->loadLineTables();
    }

    // The app pushed over the running scene, as the tablet opens it.
    Ch5InvestigationLayer* openApp() {
        engine::Scene* scene = Ch5InvestigationLayer::createScene("10:30");
        if (!scene) return nullptr;
        engine::Director::getInstance()->pushScene(scene);
        step(0.1f);
        return dynamic_cast<Ch5InvestigationLayer*>(scene->getChildren().front());
    }
    // Closes the app by its button; it is gone (and has written the buffer) once the frame ends.
    void closeApp(Ch5InvestigationLayer* app) {
        input().tapNode(app->getCloseButton());
        step(0.1f);
        step(0.1f);
    }
    // The names of the side bar's tabs, in order.
    static std::string tabs(const Ch5InvestigationLayer* app) {
        std::string names;
        for (const AdvButton* button : app->getCategoryButtons())
            names += (names.empty() ? "" : " ") + button->getName();
        return names;
    }
    // Whether the node is on screen: it and every parent visible.
    static bool shown(const engine::Node* node) {
        if (!node) return false;
        for (; node; node = node->getParent())
            if (!node->isVisible()) return false;
        return true;
    }
    static bool shown(const std::string& name) { return shown(find(name)); }
    // The badge of a tab button, shown or not.
    static bool tabBadgeShown(const std::string& tab) { return shown(find(find(tab), "badge")); }

private:
    test_support::MemoryTables tables_;
};

}  // namespace story_app_test
