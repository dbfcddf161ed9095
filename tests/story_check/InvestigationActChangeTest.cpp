// The collection app at the turns of chapter 5's acts, played from the chapter's start. At the second act's
// start (N has told of the theft) the player opens the app as the tablet does and taps through it: the photo N
// handed over is on the Evidence tab, Revovure and N carry call buttons, and calling Revovure books her as the
// counter's next customer. At the third act's start the app lists what the second act turned up.
#include <gtest/gtest.h>

#include "core/PlayerProfile.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "story/Ch5InvestigationLayer.h"
#include "story_check/FreshStoryTest.h"
#include "story_check/StoryPlayer.h"
#include "ui/AdvButton.h"
#include "game/story/ChapterSetUp.h"

namespace {

// Days the first act takes at most (the fig challenge alone may take sixteen).
constexpr int kFirstActDays = 40;
// Days the second act takes at most.
constexpr int kSecondActDays = 40;

class InvestigationActChange : public story_check::FreshStoryTest {
protected:
    InvestigationActChange() : FreshStoryTest("investigation-act-change") {}

    static engine::Node* find(const std::string& name) { return engine::testing::Harness::findByName(name); }
    static bool shown(const engine::Node* node) {
        if (!node) return false;
        for (; node; node = node->getParent())
            if (!node->isVisible()) return false;
        return true;
    }
    static engine::Node* find(engine::Node* root, const std::string& name) {
        return root ? engine::testing::Harness::findByName(root, name) : nullptr;
    }
    void tap(engine::Node* node, const std::string& name) {
        ASSERT_NE(node, nullptr) << name;
        input().tapNode(node);
        step(0.1f);
    }
    void tap(const std::string& name) { tap(find(name), name); }

    // The app pushed over the counter's scene, as the tablet opens it.
    Ch5InvestigationLayer* openApp() {
        // Whatever the story's pictures left over the counter, the tablet opens over the counter's scene.
        engine::Director::getInstance()->replaceScene(scene_);
        step(0.1f);
        engine::Scene* appScene = Ch5InvestigationLayer::createScene("9:00");
        if (!appScene) return nullptr;
        engine::Director::getInstance()->pushScene(appScene);
        step(0.1f);
        return dynamic_cast<Ch5InvestigationLayer*>(appScene->getChildren().front());
    }
};

TEST_F(InvestigationActChange, EachActsEvidenceAndCallsShowInTheApp) {
    ChapterSetUp(*manager, *PlayerProfile::getInstance()).setUp(5);
    story_check::StoryPlayer player;
    for (int day = 0; day < kFirstActDays && profile->getStoryProgress("Ch5") != "act2_revovure_request"; ++day)
        player.playDay();
    ASSERT_EQ(profile->getStoryProgress("Ch5"), "act2_revovure_request");
    ASSERT_EQ(profile->getChapter5CurrentAct(), 2);
    Ch5InvestigationLayer* app = openApp();
    ASSERT_NE(app, nullptr);

    tap("tab_evidence");
    EXPECT_TRUE(shown(find("evidence_card_photo_revovure")));
    tap("tab_character");
    EXPECT_TRUE(shown(find("card_revovure")));
    // The card's own button (the profile page, hidden, has one too).
    engine::Node* card = find("card_revovure");
    EXPECT_NE(find(find("card_N"), "call_N"), nullptr);
    EXPECT_EQ(find(card, "visit_revovure"), nullptr) << "no figs yet: Revovure is only called";
    tap(find(card, "call_revovure"), "call_revovure");
    EXPECT_EQ(profile->getString("ch5_character_appointment", "none"), "Ch5_act2_revovure_conv1");
    tap(app->getCloseButton(), "close");
    step(0.1f);

    for (int day = 0; day < kSecondActDays && profile->getChapter5CurrentAct() < 3; ++day) player.playDay();
    ASSERT_EQ(profile->getChapter5CurrentAct(), 3);
    ASSERT_NE(openApp(), nullptr);
    tap("tab_evidence");
    for (const char* found :
         {"photo_revovure", "photo_cicero", "photo_keh", "security_photo", "lockpick", "zuzuz_cutter"})
        EXPECT_TRUE(shown(find(std::string("evidence_card_") + found))) << found;
}

}  // namespace
