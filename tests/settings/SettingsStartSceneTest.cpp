// The settings start scene played by injected input, as a player would: the music slider dragged to the left,
// then the erase asked twice, with Escape on the second question keeping the game and the red answer erasing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/StartScene.h"
#include "support/ScopedEnv.h"
#include "title/SettingsLayer.h"
#include "ui/PromptLayer.h"
#include "SettingsFixture.h"

namespace {

using engine::testing::Harness;
using settings_test::SettingsTest;

TEST_F(SettingsTest, TheSettingsStartSceneByHand) {
    test_support::ScopedEnv start("FORNALIA_START_SCENE", "settings");
    Harness::runScene(makeStartScene());
    Harness::step(1.0f);
    ASSERT_NE(found<SettingsLayer>("settings"), nullptr) << "Settings opens over the title";
    EXPECT_EQ(profile()->getDay(), 12u);
    EXPECT_EQ(textOf("musicLevel"), "7");

    auto* track = found<engine::Node>("musicTrack");
    ASSERT_NE(track, nullptr);
    const float middle = track->getContentSize().height / 2;
    input().touchDown(track->convertToWorldSpace(engine::Vec2(track->getContentSize().width / 2, middle)));
    input().touchMove(track->convertToWorldSpace(engine::Vec2(-400, middle)));
    Harness::stepFrames(1);
    EXPECT_FLOAT_EQ(AudioManager::getInstance()->getMusicVolume(), 0.0f) << "silence while dragging";
    input().touchUp(track->convertToWorldSpace(engine::Vec2(-400, middle)));
    Harness::stepFrames(1);
    EXPECT_FLOAT_EQ(profile()->getMusicVolume(), 0.0f) << "kept on release";

    // Erase, Erase, then Escape on the second question: the game stays.
    tapName("eraseButton");
    tapName("eraseAnswer");
    ASSERT_NE(found<PromptLayer>("eraseAgainPrompt"), nullptr);
    pressEscape();
    EXPECT_EQ(found<PromptLayer>("eraseAgainPrompt"), nullptr);
    EXPECT_EQ(profile()->getDay(), 12u);

    // Erase, Erase, Erase everything: a new game on the title.
    tapName("eraseButton");
    tapName("eraseAnswer");
    auto* prompt = found<PromptLayer>("eraseAgainPrompt");
    ASSERT_NE(prompt, nullptr);
    input().tapNode(prompt->getDeclineButton());
    Harness::step(2.0f);
    EXPECT_EQ(profile()->getDay(), 1u);
    EXPECT_EQ(found<SettingsLayer>("settings"), nullptr);
    for (const char* page : {"FORNALIA_SOCIAL_NETWORK_URL", "FORNALIA_FRIENDS_PAGE_URL", "FORNALIA_VIDEO_PAGE_URL",
                             "FORNALIA_FORUM_URL", "FORNALIA_COMMUNITY_URL"})
        unsetenv(page);
}

}  // namespace
