// The save-failure notice on screen: a save that fails before any scene runs is told on the first one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ProgressNotice.h"
#include "core_save/SaveFolderFixture.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "support/SaveFaults.h"
#include "support/ShownText.h"
#include "ui/DropDownPopupManager.h"

namespace {

using test_support::FullDiskForSaves;
using test_support::UnwritableFolder;

using SaveFailureNotice = SaveFolderFixture;

// The words of the save-failure notice over the running scene; empty when none shows.
std::string saveFailureNoticeShown() {
    engine::Scene* scene = engine::testing::Harness::runningScene();
    engine::Node* notice = scene ? engine::testing::Harness::findByName(scene, "saveFailedNotice") : nullptr;
    if (!notice) return "";
    std::string words;
    std::vector<engine::Node*> open = {notice};
    while (!open.empty()) {
        engine::Node* node = open.back();
        open.pop_back();
        words += test_support::shownText(node);
        for (engine::Node* child : node->getChildren()) open.push_back(child);
    }
    return words.empty() ? "(a notice without words)" : words;
}

// The start-up saves before any scene runs: a folder that cannot be written is told on the first screen, in
// words that say progress is not being kept, and told again when a later save fails after a good one.
TEST_F(SaveFailureNotice, ASaveFailedAtStartUpIsToldOnTheFirstScreen) {
    engine::testing::Harness::reset();
    engine::FileUtils::getInstance()->setWritablePath(fresh_.path());
    ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
    wireSaveFailureNotice();
    PlayerProfile* profile = startGame();
    {
        UnwritableFolder shut(engine::FileUtils::getInstance()->getWritablePath());
        ASSERT_TRUE(shut.holds()) << "the folder still takes new files";
        EXPECT_FALSE(profile->save());
    }
    engine::testing::Harness::runScene(engine::Scene::create());
    engine::testing::Harness::stepFrames(10);
    const std::string first = saveFailureNoticeShown();
    EXPECT_NE(first.find("not being kept"), std::string::npos) << first;

    engine::testing::Harness::advance(2 * DropDownPopupManager::SLIDE_TIME + DropDownPopupManager::STAY_TIME + 1.0f);
    EXPECT_EQ(saveFailureNoticeShown(), "") << "the notice has gone";
    ASSERT_TRUE(profile->save());
    {
        FullDiskForSaves full;
        EXPECT_FALSE(profile->save());
    }
    engine::testing::Harness::stepFrames(10);
    const std::string again = saveFailureNoticeShown();
    EXPECT_NE(again, "") << "a later failure after a good save is told again";
    EXPECT_EQ(again.find("not being kept"), std::string::npos) << "a full disk is no read-only folder: " << again;
}

}  // namespace
