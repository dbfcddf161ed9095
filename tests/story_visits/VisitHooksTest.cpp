// The dialogue's chapter-5 visit actions without a visit scene: inviting and sending away the bears, the
// finale's clean-up, and the search permission notices.
#include <string>

#include "VisitSceneFixture.h"
#include "game/achievements/AchievementSystem.h"
#include "ui/PopupView.h"

namespace {

using visits_test::VisitSceneTest;

// Sends action strings straight to a Keh figure standing in the fixture's plain scene and checks
// the results in the profile, the achievement variable and the popups. No shop is opened, so these
// actions must work with no visit running.
class VisitHooks : public VisitSceneTest {
protected:
    void SetUp() override {
        VisitSceneTest::SetUp();
        figure_ = Character::create("Keh", 7, 1.0f);
        ASSERT_NE(figure_, nullptr);
        scene_->addChild(figure_);
    }
    void run(const std::string& action) { figure_->performDialogueAction(nullptr, action); }

    Character* figure_ = nullptr;
};

TEST_F(VisitHooks, TheInvitedBearIsMetOnceAndTheWrongOneIsForgotten) {
    // The action puts the id back to -1, so the second run starts with nobody invited and the
    // count stays at 1.
    profile->setChapter5BearInvitedId(20011);
    run("do:invited_correct_bear");
    EXPECT_EQ(profile->getChapter5BearInvitedId(), -1);
    EXPECT_EQ(AchievementSystem::getInstance()->getVariableValue("meet_bear_friend"), 1);
    run("do:invited_correct_bear");
    EXPECT_EQ(AchievementSystem::getInstance()->getVariableValue("meet_bear_friend"), 1)
        << "the second run does nothing";

    // A wrong bear clears the invitation in the same way but adds nothing to the count of 1.
    profile->setChapter5BearInvitedId(20003);
    run("do:invited_wrong_bear");
    EXPECT_EQ(profile->getChapter5BearInvitedId(), -1);
    EXPECT_EQ(AchievementSystem::getInstance()->getVariableValue("meet_bear_friend"), 1);
}

TEST_F(VisitHooks, TheFinaleFinishesEveryoneButKeh) {
    CSVManager* tables = CSVManager::getInstance();
    if (tables->getCh5InvestigationKeys().empty()) tables->loadChapter5Tables();
    // Everyone starts at "request", so both outcomes show: the others must change to "finished"
    // while keh must keep exactly this step.
    for (const Ch5CharacterInfo& character : tables->getCh5CharacterInfoList())
        profile->setCh5CallCharacterStep(character.name, "request");
    // Locked beforehand, so that the final check proves the action opened it again.
    profile->setStoryContentLocked("bear_sequence_started", true);
    run("do:prep_for_ch5_finale");
    for (const Ch5CharacterInfo& character : tables->getCh5CharacterInfoList())
        EXPECT_EQ(profile->getCh5CallCharacterStep(character.name), character.name == "keh" ? "request" : "finished")
            << character.name;
    EXPECT_FALSE(profile->isStoryContentLocked("bear_sequence_started"));
}

TEST_F(VisitHooks, APermissionNoticeNamesItsHostAndOkayClosesItLikeItsCloseButton) {
    const std::pair<const char*, const char*> cases[] = {
        {"do:ch5_keh_visiting_popup", "Keh"},
        {"do:ch5_revovure_visiting_popup", "Revovure"},
        {"do:ch5_octavia_visiting_popup", "artifact room"},
    };
    // The three notices share one node name. Each pass must therefore close its own, or the next
    // lookup could find the old one.
    for (const auto& [action, named] : cases) {
        run(action);
        step(0.1f);
        auto* notice = dynamic_cast<PopupView*>(engine::testing::Harness::findByName(scene_, "permissionNotice"));
        ASSERT_NE(notice, nullptr) << action;
        // One matching text anywhere under the notice is enough. Octavia's notice is recognised by
        // the room, not by her name.
        bool mentions = false;
        for (const std::string& text : textsUnder(notice)) mentions = mentions || text.find(named) != std::string::npos;
        EXPECT_TRUE(mentions) << action;
        AdvButton* okay = buttonCaptioned(notice, "Okay!");
        ASSERT_NE(okay, nullptr) << action;
        input().tapNode(okay);
        // Gives the notice time to close before the lookup that must find nothing.
        advance(1.0f);
        EXPECT_EQ(engine::testing::Harness::findByName(scene_, "permissionNotice"), nullptr) << action;
    }
}

}  // namespace
