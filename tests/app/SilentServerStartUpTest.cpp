// The start-up against a server that takes the connection and never answers (a socket on 127.0.0.1 that is
// listened on and never read): the loading shows the activity indicator while it waits, stops waiting within
// its one allowance and hands over to the title offline, the stored session and the progress left as they were.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "AppTestSupport.h"
#include "app/GameDataLoading.h"
#include "app/SplashScene.h"
#include "core/RemoteConfigTransport.h"
#include "engine/base/Utils.h"
#include "game/net/ServerAPI.h"
#include "game/net/ServerConnection.h"
#include "platform/GameSettings.h"
#include "ui/ActivityIndicator.h"

namespace {

using engine::testing::Harness;

// A listening socket nobody accepts on: the system completes the connection, the request goes out, and no
// byte ever comes back.
class SilentServer {
public:
    bool start() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd_ < 0) return false;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd_, 64) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return false;
        port_ = ntohs(address.sin_port);
        return true;
    }
    ~SilentServer() {
        if (fd_ >= 0) ::close(fd_);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    int fd_ = -1;
    int port_ = 0;
};

class SilentServerStartUp : public app_test::StartUpTest {
protected:
    void SetUp() override {
        StartUpTest::SetUp();
        ServerConnection::getInstance()->setExchange(nullptr);
        ASSERT_TRUE(server_.start());
        setenv("FORNALIA_SERVER_URL", server_.url("/game").c_str(), 1);
        setenv("FORNALIA_SECONDARY_SERVER_URL", server_.url("/analytics").c_str(), 1);
        loadSettingsAndSaves();
    }
    void TearDown() override {
        StartUpTest::TearDown();
        RemoteConfigTransport::installDefault(nullptr);
        unsetenv("FORNALIA_SERVER_URL");
        unsetenv("FORNALIA_SECONDARY_SERVER_URL");
        platform::GameSettings::getInstance().load();
    }
    static bool onTitle() { return Harness::findByName("intro") && !Harness::findByName("splash"); }

    SilentServer server_;
};

TEST_F(SilentServerStartUp, TheLoadingWaitsOneAllowanceThenGoesOnOffline) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setIntroCompleted(true);
    profile->setDay(12);
    profile->save();
    ServerAPI::getInstance()->setSession("s3ss10n");
    const double startedAt = Harness::elapsedSeconds();
    Harness::runScene(SplashScene::createScene());
    bool indicatorShown = false;
    while (!onTitle() && Harness::elapsedSeconds() - startedAt < SplashScene::kMostServerWaitSeconds + 5.0) {
        stepFrames(1);
        if (ActivityIndicator::getShown() && Harness::findByName("splash")) indicatorShown = true;
    }
    ASSERT_TRUE(onTitle()) << "the title comes without the server";
    EXPECT_LE(Harness::elapsedSeconds() - startedAt, SplashScene::kMostServerWaitSeconds + 0.5);
    EXPECT_TRUE(indicatorShown) << "the player sees that the loading waits on the server";
    EXPECT_EQ(ActivityIndicator::getShown(), nullptr) << "and no longer once the title is there";
    EXPECT_EQ(profile->getDay(), 12u);
    EXPECT_EQ(ServerAPI::getInstance()->getSession(), "s3ss10n") << "the session stays for the next start";
}

// On a slow machine a headless run still steps each frame as one short interval while the frame takes far
// longer: the wait is counted on the clock, so ten seconds of it end the wait, not ten seconds of frames.
TEST_F(SilentServerStartUp, TheWaitCountsTheClockNotTheFrames) {
    constexpr double kClockPerFrameTime = 30.0;  // each stepped second took thirty on the clock
    engine::utils::setTimeSource([&] {
        return engine::testing::Harness::kClockStartMs +
               int64_t(Harness::elapsedSeconds() * 1000.0 * kClockPerFrameTime);
    });
    const double startedAt = Harness::elapsedSeconds();
    Harness::runScene(SplashScene::createScene());
    auto* splash = dynamic_cast<SplashScene*>(Harness::findByName("splash"));
    ASSERT_NE(splash, nullptr);
    while (!splash->hasGivenUpOnServer() && Harness::elapsedSeconds() - startedAt < SplashScene::kMostServerWaitSeconds)
        stepFrames(1);
    ASSERT_TRUE(splash->hasGivenUpOnServer());
    const double clockSeconds = (Harness::elapsedSeconds() - startedAt) * kClockPerFrameTime;
    EXPECT_GE(clockSeconds, SplashScene::kMostServerWaitSeconds - 1.0);
    EXPECT_LE(clockSeconds, SplashScene::kMostServerWaitSeconds + 1.0);
    stepFrames(int(SplashScene::kMinimumDisplaySeconds / Harness::FRAME_SECONDS) + 200);
    EXPECT_TRUE(onTitle()) << "the title comes offline";
}

}  // namespace
