#pragma once
// The chapter rules' tests: the day rules' fixture (fresh manager, profile and registry in a temporary folder,
// the shipped topping catalogue), small chapter-5 tables served from texts, and the story scenes and the
// floating notice replaced by stand-ins that record what the rules showed and announced. The scenes the rules
// push land on the Director's stack, which is emptied after each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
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
        using screen_links::CloseCallback;
        screenLinks_.slots.gotItemScene = [this](const std::string& name, const std::string& description,
                                                 const std::string& icon, const CloseCallback&) {
            shown.push_back("item|" + name + "|" + description + "|" + icon);
            return engine::Scene::create();
        };
        screenLinks_.slots.gotNoteScene = [this](const std::string& name, const std::string& note,
                                                 const CloseCallback&) {
            shown.push_back("note|" + name + "|" + note);
            return engine::Scene::create();
        };
        screenLinks_.slots.gotStonePieceScene = [this](int piece, const CloseCallback&) {
            shown.push_back("stone|" + std::to_string(piece));
            return engine::Scene::create();
        };
        screenLinks_.slots.floatingText = [this](const std::string& text) { notices.push_back(text); };
        screenLinks_.apply();
        scenesAtStart = engine::Director::getInstance()->getSceneStackSize();
    }
    void TearDown() override {
        // The pushed scenes never ran; they leave with the Director's stack.
        engine::Director::getInstance()->reset();
        DaysTest::TearDown();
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

    // The relationship the local friends keep in the profile (2: friends, 0: none).
    void setRelationship(int32_t npcId, int32_t relationship) {
        profile->setInt("SOCIAL_LOCAL_" + std::to_string(npcId) + "_RELATIONSHIP", relationship, false);
    }
    int32_t relationship(int32_t npcId) const {
        return profile->getInt("SOCIAL_LOCAL_" + std::to_string(npcId) + "_RELATIONSHIP", -1);
    }

    std::vector<std::string> shown;
    std::vector<std::string> notices;
    size_t scenesAtStart = 0;

private:
    test_support::ScopedScreenLinks screenLinks_;
};

}  // namespace chapters_test
