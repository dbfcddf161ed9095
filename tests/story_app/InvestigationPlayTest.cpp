// The collection app played by injected touches on the seeded chapter-5 profile: the Evidence tab, the locked
// diary's page, Examine, the wheels to 9-2-0, the got-item screen of the photo inside closed by a tap, back in
// the app the diary among the used evidence, and closing writes back what is still unread.
#include <string>

#include "StoryAppFixture.h"
#include "app/InvestigationProfile.h"

namespace {

class InvestigationPlay : public story_app_test::StorySceneTest {
protected:
    void SetUp() override {
        StorySceneTest::SetUp();
        CSVManager::getInstance()->loadLineTables();
    }
    void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        input().tapNode(node);
        step(0.1f);
    }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
};

TEST_F(InvestigationPlay, TheDiaryOpensAtNineTwoZeroAndIsUsedUp) {
    engine::Scene* appScene = createInvestigationStartScene();
    ASSERT_NE(appScene, nullptr);
    engine::Director::getInstance()->pushScene(appScene);
    step(0.1f);
    auto* app = dynamic_cast<Ch5InvestigationLayer*>(appScene->getChildren().front());
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->getCurrentTab(), Ch5InvestigationLayer::kEvidenceTab);

    tap(find("evidence_card_diary_entry"));
    tap(find(find("evidence_panel_diary_entry"), "button"));
    engine::Scene* puzzle = running();
    ASSERT_NE(find(puzzle, "diaryPuzzle"), nullptr);
    for (int i = 0; i < 9; ++i) tap(find(puzzle, "zone_0"));
    tap(find(puzzle, "zone_1"));
    tap(find(puzzle, "zone_1"));
    EXPECT_EQ(profile->getCh5EvidenceStep("diary_entry"), -2);
    EXPECT_EQ(profile->getCh5EvidenceStep("pomperonii_photo"), 0);

    // The photo's got-item screen lies over the puzzle; a tap anywhere returns to it.
    ASSERT_NE(find(running(), "gotItem"), nullptr);
    input().tap(engine::Vec2(20, 20));
    step(0.1f);
    EXPECT_EQ(running(), puzzle);
    tap(find(puzzle, "back"));
    step(0.1f);
    EXPECT_EQ(running(), appScene);

    // The rebuilt Evidence page: the diary stands among the used evidence, the photo among the new.
    EXPECT_EQ(app->getCurrentTab(), Ch5InvestigationLayer::kEvidenceTab);
    engine::Node* separator = find(app, "separator");
    engine::Node* diary = find(app, "evidence_card_diary_entry");
    ASSERT_NE(separator, nullptr);
    ASSERT_NE(diary, nullptr);
    EXPECT_GT(diary->getPositionX(), separator->getPositionX());
    ASSERT_NE(find(app, "evidence:pomperonii_photo"), nullptr);
    EXPECT_TRUE(find(app, "evidence:pomperonii_photo")->isVisible());

    // Closing on the Evidence tab uses its news up; the fact and the item still wait.
    tap(app->getCloseButton());
    step(0.1f);
    EXPECT_EQ(running(), scene_);
    EXPECT_EQ(profile->getCollectionAppNotifBuffer(), "description:keh_1,item:3");
}

}  // namespace
