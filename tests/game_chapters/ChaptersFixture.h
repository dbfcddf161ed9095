#pragma once
// The chapter rules' tests: the day rules' fixture (fresh manager, profile and registry in a temporary folder,
// the shipped topping catalogue), small chapter-5 tables served from texts, and the chapter hooks replaced by
// fakes that record what the rules showed, whom they unfriended and what they announced. The scenes the rules
// push land on the Director's stack, which is emptied after each test.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "game/ChapterLinks.h"
#include "game_days/DaysFixture.h"

namespace chapters_test {

// Two evidence groups (the stone slab and a letter), each with its first piece of evidence numbered 0.
inline const char* kInvestigationText =
    "two heading lines\n"
    "group#name#number#r#rv#k#kv#c#cv#f#fv#o#ov#n#nv#h#hv#tags#picture#description\n"
    "stone_slab#Stone Slab#0################slab_icon#A carved slab in seven pieces.\n"
    "letter#Torn Letter#0################letter_icon#Half a letter, unsigned.\n"
    "#Torn Letter, page two#1################letter_icon_2#The other half.\n";
inline const char* kCollectablesText =
    "number#name#description#category#flag#x#y#w#h#picture#sound\n"
    "5#Brass Key#key_icon#tools##0#0#0#0#pic#Heavy and warm.\n"
    "13#Note#note_icon#papers##0#0#0#0#pic#Meet me at midnight.\n";
inline const char* kCharacterInfoText =
    "name#display#title#portrait#shop#intro#outro#order#colour\n"
    "revovure#Revovure#t#p#s#i#o#1#c\n"
    "keh#Keh#t#p#s#i#o#2#c\n";
inline const char* kDescriptionsText =
    "name#character#text#u3#u4#unlock#picture\n"
    "revovure_1#revovure#Runs the antique shop.####p\n";
inline const char* kAppointmentsText =
    "name#line#variant#reply\n"
    "revovure#What is it?#default#Thanks.\n";

class ChaptersTest : public days_test::DaysTest {
protected:
    void SetUp() override {
        DaysTest::SetUp();
        setRegistryTable("ch5Investigation.csv", kInvestigationText);
        setRegistryTable("ch5CollectableItems.csv", kCollectablesText);
        setRegistryTable("ch5CharacterInfo.csv", kCharacterInfoText);
        setRegistryTable("ch5CharacterDescriptions.csv", kDescriptionsText);
        setRegistryTable("ch5Appointment.csv", kAppointmentsText);
        chapter_links::Hooks hooks;
        hooks.makeItemScene = [this](const std::string& name, const std::string& description, const std::string& icon,
                                     const chapter_links::CloseCallback&) {
            shown.push_back("item|" + name + "|" + description + "|" + icon);
            return engine::Scene::create();
        };
        hooks.makeNoteScene = [this](const std::string& name, const std::string& note,
                                     const chapter_links::CloseCallback&) {
            shown.push_back("note|" + name + "|" + note);
            return engine::Scene::create();
        };
        hooks.makeStonePieceScene = [this](int piece, const chapter_links::CloseCallback&) {
            shown.push_back("stone|" + std::to_string(piece));
            return engine::Scene::create();
        };
        hooks.npcRelationship = [this](int32_t id) { return relationships[id]; };
        hooks.removeNpcFriend = [this](int32_t id) { unfriended.push_back(id); };
        hooks.showFloatingText = [this](const std::string& text) { notices.push_back(text); };
        hooks.equipDecorItem = [this](int32_t id) { equipped.push_back(id); };
        chapter_links::setHooks(std::move(hooks));
        scenesAtStart = engine::Director::getInstance()->getSceneStackSize();
    }
    void TearDown() override {
        // The pushed scenes never ran; they leave with the Director's stack.
        engine::Director::getInstance()->reset();
        DaysTest::TearDown();  // puts the game's hooks back
    }

    void loadChapter5Tables() {
        CSVManager* tables = CSVManager::getInstance();
        tables->loadCh5Investigation();
        tables->loadCh5CollectableItems();
        tables->loadCh5CharacterInfo();
        tables->loadCh5CharacterDescriptions();
        tables->loadCh5Appointments();
    }
    void enterChapter5() { profile->setStoryProgress("Ch5", "act1_peppertiti_conv1"); }
    size_t scenesPushed() const { return engine::Director::getInstance()->getSceneStackSize() - scenesAtStart; }

    std::vector<std::string> shown;
    std::map<int32_t, int32_t> relationships;
    std::vector<int32_t> unfriended;
    std::vector<std::string> notices;
    std::vector<int32_t> equipped;
    size_t scenesAtStart = 0;
};

}  // namespace chapters_test
