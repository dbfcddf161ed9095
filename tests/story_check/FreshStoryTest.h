#pragma once
// The start both story tests share: a writable folder of their own, the shared generator seeded, a fresh English
// profile from its first day and the game's rules loaded, as a new game starts.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "game/GameManager.h"
#include "game/loading/GameDataLoad.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"

namespace story_check {

class FreshStoryTest : public test_support::RunningSceneTest {
protected:
    explicit FreshStoryTest(std::string folderName) : folderName_(std::move(folderName)) {}

    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(folder_.create(folderName_));
        setRandomSeed(96);
        profile = PlayerProfile::getInstance();
        profile->load();
        profile->setCurrentLanguage("en");
        profile->resetProgress(true);
        manager = GameManager::getInstance();
        ASSERT_NO_THROW(GameDataLoad::getInstance()->load());
    }
    void TearDown() override {
        RunningSceneTest::TearDown();
        folder_.remove();
    }

    PlayerProfile* profile = nullptr;
    GameManager* manager = nullptr;

private:
    std::string folderName_;
    test_support::TempWritableFolder folder_;
};

}  // namespace story_check
