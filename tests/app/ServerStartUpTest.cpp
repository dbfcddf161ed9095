// The start-up against the development server's answers over real HTTP on this machine: a new player's splash
// asks for the configuration and the version, the title's age gate (an age picked by mouse) signs in with the
// store account, and no connection notice drops down; a returning player's title ("returning" start scene)
// follows what the configuration switches on: the winter street and the time-attack button.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "AppTestSupport.h"
#include "app/GameDataLoading.h"
#include "app/SplashScene.h"
#include "core/RemoteConfigTransport.h"
#include "core/StorePlatform.h"
#include "engine/network/HttpClient.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/net/ServerAPI.h"
#include "game/net/ServerConnection.h"
#include "game/net/ServerMessageKinds.h"
#include "platform/GameSettings.h"
#include "platform/StoreClient.h"
#include "support/LoopbackServer.h"
#include "support/ScopedEnv.h"
#include "title/AgeGate.h"

namespace {

using engine::testing::Harness;

class ServerStartUp : public app_test::StartUpTest {
protected:
    void SetUp() override {
        StartUpTest::SetUp();
        // Real HTTP this time, to the development server's answers on a free port.
        ServerConnection::getInstance()->setExchange(nullptr);
        server_.options.clock = [] { return app_test::kNoon; };
        server_.start();
        setenv("FORNALIA_SERVER_URL", server_.url("/game").c_str(), 1);
        setenv("FORNALIA_SECONDARY_SERVER_URL", server_.url("/analytics").c_str(), 1);
        // As the start-up does: the settings, the profile, and the configuration asking through the connection.
        loadSettingsAndSaves();
    }
    void TearDown() override {
        shutdownSteam();  // the next test starts with the store platform off, as a new run does
        StartUpTest::TearDown();
        RemoteConfigTransport::installDefault(nullptr);
        unsetenv("FORNALIA_SERVER_URL");
        unsetenv("FORNALIA_SECONDARY_SERVER_URL");
        platform::GameSettings::getInstance().load();
        server_.stop();
    }

    // The server answers in real time, the game's time moves only by the frames stepped: every request on its way
    // is answered (or given up by the client's own time-outs) before the next frame, so a busy machine never looks
    // to the game like a server that stays silent (the title's notice comes 0.6 s after an unanswered start).
    static void letAnswersArrive() {
        engine::network::HttpClient* client = engine::network::HttpClient::getInstance();
        while (client->getPendingCount() > 0) {
            client->pump();
            std::this_thread::yield();
        }
    }
    // Steps frames, the answers first, until `done` holds; false after `seconds` of the game's time.
    static bool stepUntil(const std::function<bool()>& done, float seconds = 20) {
        for (int frame = 0; !done(); ++frame) {
            if (frame > seconds / Harness::FRAME_SECONDS) return false;
            letAnswersArrive();
            Harness::stepFrames(1);
        }
        return true;
    }
    // Moves the game's time on by `seconds` in advance()'s frames, the answers first before each.
    static void advanceWithAnswers(float seconds) {
        constexpr float step = Harness::ADVANCE_STEP_SECONDS;
        for (int i = 0; i * step < seconds - 1e-4f; ++i) {
            letAnswersArrive();
            Harness::advance(std::min(step, seconds - i * step));
        }
    }
    static bool onTitle() { return Harness::findByName("intro") && !Harness::findByName("splash"); }
    // Whether any label on screen reads `text`.
    static bool shows(engine::Node* root, const std::string& text) {
        if (!root) return false;
        if (auto* label = dynamic_cast<engine::Label*>(root); label && label->getString() == text) return true;
        for (engine::Node* child : root->getChildren())
            if (shows(child, text)) return true;
        return false;
    }
    // Splash to title, then long enough for the title's connection notice to have dropped down.
    void splashToTitle() {
        Harness::runScene(SplashScene::createScene());
        ASSERT_TRUE(stepUntil(onTitle)) << "the splash hands over to the title";
        advanceWithAnswers(2.0f);
        EXPECT_FALSE(shows(Harness::runningScene(), "Server Connection Failed"));
        EXPECT_EQ(server_.logic().count(GetRemoteConfig::kMessageId), 1u);
        EXPECT_EQ(server_.logic().count(CheckVersionMessage::kMessageId), 1u);
    }

    test_support::LoopbackServer server_;
};

TEST_F(ServerStartUp, ANewPlayersAgeSignsInWithTheStoreAccount) {
    splashToTitle();
    advanceWithAnswers(0.5f);  // the gate's fade-in
    auto* gate = dynamic_cast<AgeGate*>(Harness::findByName("ageGate"));
    ASSERT_NE(gate, nullptr);
    engine::Node* line = gate->getLine();
    const float y = line->getContentSize().height / 2;
    input().drag({line->convertToWorldSpace(engine::Vec2(1, y)),
                  line->convertToWorldSpace(engine::Vec2(line->getContentSize().width * 0.5f, y))});
    ASSERT_GT(gate->getAge(), 16);
    input().click(engine::InputSimulator::nodeCentre(gate->getContinueButton()));
    ASSERT_TRUE(stepUntil([this] { return server_.logic().count(LoginWithSteamMessage::kMessageId) > 0; }));
    EXPECT_FALSE(shows(Harness::runningScene(), "Server Connection Failed"));
    // The store platform starts once the age is known, so the sign-in names this computer's store user (the
    // server refuses user 0 or a missing ticket) and a session comes back.
    EXPECT_TRUE(platform::StoreClient::getInstance().isRunning());
    EXPECT_NE(platform::StoreClient::getInstance().getUserId(), 0u);
    EXPECT_TRUE(stepUntil([] { return !ServerAPI::getInstance()->getSession().empty(); }));
}

TEST_F(ServerStartUp, WithTheStoreSwitchedOffTheAgeSignsInAsNobody) {
    test_support::ScopedEnv store("FORNALIA_STORE", "off");
    platform::GameSettings::getInstance().load();
    splashToTitle();
    advanceWithAnswers(0.5f);
    auto* gate = dynamic_cast<AgeGate*>(Harness::findByName("ageGate"));
    ASSERT_NE(gate, nullptr);
    engine::Node* line = gate->getLine();
    const float y = line->getContentSize().height / 2;
    input().drag({line->convertToWorldSpace(engine::Vec2(1, y)),
                  line->convertToWorldSpace(engine::Vec2(line->getContentSize().width * 0.5f, y))});
    input().click(engine::InputSimulator::nodeCentre(gate->getContinueButton()));
    advanceWithAnswers(2.0f);
    EXPECT_EQ(server_.logic().count(LoginWithSteamMessage::kMessageId), 0u) << "no store user, no store sign-in";
    EXPECT_TRUE(ServerAPI::getInstance()->getSession().empty());
}

TEST_F(ServerStartUp, AReturningPlayersTitleShowsWhatTheConfigurationSwitchesOn) {
    test_support::ScopedEnv start("FORNALIA_START_SCENE", "returning");
    splashToTitle();
    EXPECT_EQ(PlayerProfile::getInstance()->getDay(), 3u);
    EXPECT_EQ(Harness::findByName("ageGate"), nullptr) << "a grown-up who gave their age";
    EXPECT_NE(Harness::findByName("timeAttack"), nullptr) << "the recurring event is on from day 3";
    auto* backdrop = dynamic_cast<engine::Sprite*>(Harness::findByName("backdropPicture"));
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getTexture(), engine::TextureCache::getInstance()->addImage("titlescreen_backdrop_winter.ccz"))
        << "winter is on: the snowy street";
}

}  // namespace
