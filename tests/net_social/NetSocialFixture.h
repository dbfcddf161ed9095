#pragma once
// The fixture of the server API's social, news and command suites: a fresh game over the shipped tables, the
// development server on a loopback port with the game pointed at it, and a session for the player. A test
// scripts the server's answer to a kind with answer(), sends through the server API and steps the main loop
// until its callback ran.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/Harness.h"
#include "game/net/ServerAPI.h"
#include "game/net/ServerMessageKinds.h"
#include "platform/GameSettings.h"
#include "support/AnsweredSteps.h"
#include "support/FreshCounterGame.h"
#include "support/LoopbackServer.h"

namespace net_social_test {

// Public, so the tables of cases can reach the fixture through a reference.
class NetSocialTest : public ::testing::Test {
public:
    explicit NetSocialTest(std::string tag = "net-social") : tag_(std::move(tag)) {}

    void SetUp() override {
        ASSERT_TRUE(fresh_.begin(tag_));
        // The harness's reset makes a new file access: it is pointed at this test's folder again before the game
        // reads its profile.
        engine::testing::Harness::reset();
        engine::testing::Harness::runScene(engine::Scene::create());
        engine::FileUtils::getInstance()->setWritablePath(fresh_.path());
        ASSERT_NO_THROW(test_support::openFreshGame());
        server_.options.demo = demo_;
        server_.start();
        setenv("FORNALIA_SERVER_URL", server_.url("/game").c_str(), 1);
        platform::GameSettings::getInstance().load();
        platform::GameSettings::getInstance().keepSessionInMemory();
        api = ServerAPI::getInstance();
        api->setSession(kSession);
        profile = PlayerProfile::getInstance();
    }
    void TearDown() override {
        server_.stop();
        unsetenv("FORNALIA_SERVER_URL");
        test_support::closeFreshGame();
        fresh_.end();
    }

    // The server answers every request of `kind` with what `make` returns for it.
    void answer(uint8_t kind, std::function<std::unique_ptr<ServerMessage>(const ServerMessage&)> make) {
        server_.logic().overrideAnswer(kind, std::move(make));
    }
    // The plain result answer, 1 for success.
    static std::unique_ptr<ServerMessage> result(uint32_t value) {
        auto answer = std::make_unique<StatisticsResult>();
        answer->setNumber(0, value);
        return answer;
    }
    // Steps the main loop until `done`, at most a few seconds of real time.
    static bool stepUntil(const std::function<bool()>& done, double seconds = 10.0) {
        return test_support::stepUntilAnswered(done, seconds, 1.0f / 30.0f);
    }
    // Points the game at another address (a port nothing listens on: no answer comes).
    void pointAt(const std::string& url) {
        setenv("FORNALIA_SERVER_URL", url.c_str(), 1);
        platform::GameSettings::getInstance().load();
        platform::GameSettings::getInstance().keepSessionInMemory();
        api->setSession(kSession);
    }
    size_t received(uint8_t kind) { return server_.logic().count(kind); }

    static constexpr const char* kSession = "net-social-session";
    ServerAPI* api = nullptr;
    PlayerProfile* profile = nullptr;
    test_support::LoopbackServer server_;
    bool demo_ = false;

private:
    std::string tag_;
    test_support::FreshSingletons fresh_;
};

}  // namespace net_social_test
