// The game without a server address: signing in fails at once as "no answer", a save is "not saved", nothing
// opens a socket, no statistics file appears, and the game on this computer is left as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "core/PlayerProfile.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/Harness.h"
#include "game/net/ServerAPI.h"
#include "game/net/ServerConnection.h"
#include "game/net/ServerMessageKinds.h"
#include "platform/GameSettings.h"
#include "support/FreshSingletons.h"
#include "support/RunningSceneTest.h"

namespace {

// Sends a sign-in, a save and an account deletion with no server address set, and checks that each
// reports failure through its callback while the session and the day stay as they were. The
// fixture begins a fresh folder, clears the two address variables and only then loads the settings
// and the profile. The test runs two frames between the requests and the checks, so an answer may
// come at once or in one of those frames.
class OfflineSessionTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("offline-session"));
        RunningSceneTest::SetUp();
        engine::FileUtils::getInstance()->setWritablePath(fresh_.path());
        // Cleared before load(), so that an address set in the shell that runs the tests does not
        // reach the settings.
        unsetenv("FORNALIA_SERVER_URL");
        unsetenv("FORNALIA_SECONDARY_SERVER_URL");
        platform::GameSettings::getInstance().load();
        PlayerProfile::getInstance()->load();
    }
    void TearDown() override {
        RunningSceneTest::TearDown();
        fresh_.end();
    }
    test_support::FreshSingletons fresh_;
};

TEST_F(OfflineSessionTest, NothingLeavesThisComputerAndTheGameStays) {
    ASSERT_TRUE(platform::GameSettings::getInstance().serverUrl().empty());
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setDay(6);
    profile->setFunds(9000);
    ServerAPI* server = ServerAPI::getInstance();
    server->setGameId("vexo");
    server->setSession("kept-from-an-earlier-run");

    // The results start empty, and an empty optional equals no value, so the checks below fail
    // both on a wrong answer and on a callback that never came.
    std::optional<int> loginCode;
    server->loginWithSession(
        server->getSession(), [](uint32_t, const std::map<std::string, std::string>&) { ADD_FAILURE(); },
        [&loginCode](const std::string&, int code) { loginCode = code; });
    std::optional<bool> saved;
    server->saveUserData(false, true, [&saved](bool done) { saved = done; });
    std::optional<bool> deleted;
    server->deletePlayer([&deleted](bool done) { deleted = done; });
    engine::testing::Harness::step(0.1f);
    engine::testing::Harness::step(0.1f);

    EXPECT_EQ(loginCode, ErrorMessage::kNoAnswerCode);
    EXPECT_EQ(saved, false);
    EXPECT_EQ(deleted, false) << "an account's deletion that did not reach the server is not done";
    EXPECT_EQ(ServerConnection::getInstance()->getPendingAnswerCount(), 0u);
    EXPECT_EQ(server->getSession(), "kept-from-an-earlier-run") << "no answer forgets nothing";
    EXPECT_EQ(profile->getDay(), 6u);
    EXPECT_EQ(server->getRemoteProfileSummary(), nullptr);
    for (const char* statistics : {"analytics.bin", "funnels.bin"})
        EXPECT_FALSE(std::filesystem::exists(fresh_.path(statistics))) << statistics;
}

}  // namespace
