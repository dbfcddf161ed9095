#pragma once
// The visits' fixture: the social world of the social suite (fresh singletons, a fixed clock, the seeded
// generator, the shipped tables) with the decoration catalogue and the sheet table read, and, for the scene
// tests, a running scene and the in-process server with a session, so a test scripts the server's answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "game/decor/DecorManager.h"
#include "game/net/ServerAPI.h"
#include "game/net/SocialPlayerInfo.h"
#include "quests/TutorialSystem.h"
#include "social/SocialFixture.h"
#include "support/ServerExchange.h"

namespace visits_test {

// A server player as the server's lists carry them.
inline SocialPlayerInfo serverPlayer(uint32_t id, uint32_t stars, const std::string& garden = "") {
    SocialPlayerInfo player;
    player.playerId = id;
    player.username = "Player " + std::to_string(id);
    player.avatarString = "1,2,3,4,5,6,7,8,9,10";
    player.stars = stars;
    player.relationship = SocialPlayerInfo::kFriend;
    player.shopLayout = "f1;w2;b1;d1;d2;d3;";
    player.gardenLayout = garden;
    return player;
}

class VisitsRulesTest : public social_test::SocialRulesTest {
protected:
    void SetUp() override {
        SocialRulesTest::SetUp();
        DecorManager::getInstance()->loadData();
    }
};

class VisitsSceneTest : public social_test::SocialSceneTest {
protected:
    void SetUp() override {
        SocialSceneTest::SetUp();
        DecorManager::getInstance()->loadData();
        engine::Director::getInstance()->setWinSize(engine::Size(1366, 768));
        server = test_support::ServerExchange::install();
        platform::GameSettings::getInstance().keepSessionInMemory();
        ServerAPI::getInstance()->setSession("visits-session");
        loadShippedFriends();
    }
    void TearDown() override {
        TutorialSystem::getInstance()->clearOverlayNodes();
        TutorialSystem::getInstance()->step = 0;
        TutorialSystem::getInstance()->active = false;
        SocialSceneTest::TearDown();
    }
    // The players rated since the test began, in order ("PLAYER_RATED" payloads' stars).
    void listenForRatings() {
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "PLAYER_RATED", [this](engine::EventCustom* event) {
                if (auto* rated = static_cast<const SocialPlayerInfo*>(event->getUserData()))
                    log_.push_back("rated:" + std::to_string(rated->stars));
            });
    }

    std::shared_ptr<test_support::ServerExchange::State> server;
};

}  // namespace visits_test
