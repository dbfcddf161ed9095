// The session signs the player in, so it is kept like a password: after a store sign-in, a save, a ping and a
// logout over real HTTP it is in no log line, no file in the clear, and its own file is sealed and readable by
// the player's user alone. A session an older build left in the user defaults moves into that file once.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "core/PlayerProfile.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "engine/testing/Harness.h"
#include "game/net/ServerAPI.h"
#include "platform/GameSettings.h"
#include "support/AnsweredSteps.h"
#include "support/CapturedLog.h"
#include "support/FreshSingletons.h"
#include "support/LoopbackServer.h"
#include "support/RunningSceneTest.h"

namespace {

using Harness = engine::testing::Harness;

class SessionSecrecyTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("session-secrecy"));
        RunningSceneTest::SetUp();
        engine::FileUtils::getInstance()->setWritablePath(fresh_.path());
        platform::GameSettings::getInstance().load();
        log_.start();
    }
    void TearDown() override {
        server_.stop();
        unsetenv("FORNALIA_SERVER_URL");
        RunningSceneTest::TearDown();
        log_.stop();
        fresh_.end();
    }

    static bool stepUntil(const std::function<bool()>& done, double seconds = 15.0) {
        return test_support::stepUntilAnswered(done, seconds, 1.0f / 30.0f);
    }
    // Every file of the writable folder that holds `secret` in the clear.
    std::vector<std::string> filesHolding(const std::string& secret) const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(fresh_.path())) {
            if (!entry.is_regular_file()) continue;
            std::ifstream file(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << file.rdbuf();
            if (bytes.str().find(secret) != std::string::npos) found.push_back(entry.path().filename().string());
        }
        return found;
    }

    test_support::FreshSingletons fresh_;
    test_support::LoopbackServer server_;
    test_support::CapturedLog log_;
};

TEST_F(SessionSecrecyTest, TheSessionIsInNoLogAndNoPlainFile) {
    server_.start();
    setenv("FORNALIA_SERVER_URL", server_.url("/game").c_str(), 1);
    platform::GameSettings::getInstance().load();
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->load();
    profile->setFunds(15000);
    profile->save();
    ServerAPI* server = ServerAPI::getInstance();
    server->setGameId("vexo");

    bool signedIn = false;
    server->loginWithSteam(
        "76561198000000001", "0a0b0c0d",
        [&signedIn](uint32_t revision, const std::map<std::string, std::string>& data) {
            ServerAPI::getInstance()->handleLoginData(data, revision);
            signedIn = true;
        },
        [](const std::string& text, int code) { ADD_FAILURE() << code << " " << text; });
    ASSERT_TRUE(stepUntil([&signedIn] { return signedIn; }));
    const std::string session = server->getSession();
    ASSERT_EQ(session.rfind("dev-session-", 0), 0u);
    ASSERT_TRUE(stepUntil([server] { return !server->isSavePending(); }));

    std::optional<bool> saved;
    server->saveUserData(false, false, [&saved](bool done) { saved = done; });
    ASSERT_TRUE(stepUntil([&saved] { return saved.has_value(); }));
    EXPECT_TRUE(*saved);
    bool pinged = false;
    server->ping([&pinged](ServerMessage*) { pinged = true; });
    ASSERT_TRUE(stepUntil([&pinged] { return pinged; }));

    const std::string keptFile = fresh_.path(platform::GameSettings::kSessionFileName);
    struct stat info {};
    ASSERT_EQ(stat(keptFile.c_str(), &info), 0) << "the session is kept on disk";
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "for the player's user alone";
    engine::UserDefault::getInstance()->flush();
    EXPECT_EQ(filesHolding(session), std::vector<std::string>{}) << "not in game.log, the defaults or its own file";

    // Logging out: the last save goes up, then the account leaves this computer.
    std::optional<bool> lastSave;
    server->saveUserData(true, false, [&lastSave](bool done) { lastSave = done; });
    ASSERT_TRUE(stepUntil([&lastSave] { return lastSave.has_value(); }));
    EXPECT_TRUE(*lastSave);
    server->resetLocalAccount(true);
    EXPECT_FALSE(server->hasSession());
    EXPECT_FALSE(std::filesystem::exists(keptFile));
    EXPECT_EQ(filesHolding(session), std::vector<std::string>{});
    EXPECT_FALSE(log_.contains(session)) << "no log line names the session";
    EXPECT_FALSE(log_.contains("0a0b0c0d")) << "nor the store ticket";
}

TEST_F(SessionSecrecyTest, AnOldPlainSessionMovesOnceAndADamagedFileIsNoSession) {
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    defaults->setStringForKey(ServerAPI::kSessionDefaultKey, "old-plain-session");
    defaults->flush();
    EXPECT_EQ(ServerAPI::getInstance()->getSession(), "old-plain-session");
    EXPECT_EQ(defaults->getStringForKey(ServerAPI::kSessionDefaultKey, "x"), "");
    EXPECT_EQ(filesHolding("old-plain-session"), std::vector<std::string>{});
    // A new run reads it back from its sealed file.
    test_support::resetSingletons();
    engine::FileUtils::getInstance()->setWritablePath(fresh_.path());
    platform::GameSettings::getInstance().load();
    EXPECT_EQ(ServerAPI::getInstance()->getSession(), "old-plain-session");

    // A file changed by a single bit is refused whole: the player signs in again.
    const std::string keptFile = fresh_.path(platform::GameSettings::kSessionFileName);
    std::string bytes;
    {
        std::ifstream file(keptFile, std::ios::binary);
        std::stringstream read;
        read << file.rdbuf();
        bytes = read.str();
    }
    ASSERT_GT(bytes.size(), 20u);
    bytes[bytes.size() / 2] ^= 0x01;
    std::ofstream(keptFile, std::ios::binary | std::ios::trunc) << bytes;
    test_support::resetSingletons();
    engine::FileUtils::getInstance()->setWritablePath(fresh_.path());
    platform::GameSettings::getInstance().load();
    EXPECT_EQ(ServerAPI::getInstance()->getSession(), "");
}

}  // namespace
