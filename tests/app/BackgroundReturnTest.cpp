// Going to the background and coming back: after more than an hour away (or a clock moved back as far) the
// game starts again at the splash scene; a ping goes out when the absence reaches the next ping, and its
// answer restarts the game when the session turns out to be gone.
#include "AppTestSupport.h"
#include "app/AppDelegate.h"
#include "engine/services/Director.h"
#include "game/net/ServerAPI.h"

namespace {

using engine::testing::Harness;

class BackgroundReturn : public app_test::StartUpTest {
protected:
    static bool restartAsked() {
        engine::Scene* next = engine::Director::getInstance()->getNextScene();
        return next && next->getChildByName("splash") != nullptr;
    }
    // Away for `seconds` of the calendar clock (negative: the clock moved back).
    void goAway(AppDelegate& app, int64_t seconds) {
        app.onEnterBackground();
        now_ += seconds;
        app.onEnterForeground();
    }
};

TEST_F(BackgroundReturn, MoreThanAnHourAwayRestartsAtTheSplash) {
    struct Case {
        int64_t away;
        bool restart;
    };
    const Case cases[] = {{60, false}, {3600, false}, {3601, true}, {-3600, false}, {-3601, true}};
    for (const Case& c : cases) {
        Harness::runScene(engine::Scene::create());
        AppDelegate app;
        goAway(app, c.away);
        EXPECT_EQ(restartAsked(), c.restart) << c.away << " s away";
        EXPECT_FALSE(app.isPaused());
        EXPECT_TRUE(engine::Director::getInstance()->isAnimating()) << "frames run again";
    }
}

TEST_F(BackgroundReturn, APingGoesOutWhenTheAbsenceReachesTheNextPing) {
    storeSession("s3ss10n");
    struct Case {
        int64_t away;
        size_t pings;
    };
    // With 100 s on the ping timer the next ping is 150 s away.
    const Case cases[] = {{150, 0}, {151, 1}};
    for (const Case& c : cases) {
        server_->sent.clear();
        ServerAPI* server = ServerAPI::getInstance();
        server->ping(nullptr);  // restarts the timer
        server->update(100.0f);
        server_->sent.clear();
        AppDelegate app;
        goAway(app, c.away);
        EXPECT_EQ(server_->count(ServerAPI::kPingMessageId), c.pings) << c.away << " s away";
    }
}

TEST_F(BackgroundReturn, APingAnsweredSessionGoneRestarts) {
    storeSession("s3ss10n");
    struct Case {
        int errorCode;  // 0: the server's plain success
        bool restart;
        const char* what;
    };
    const Case cases[] = {
        {4, true, "session invalid"},
        {7, true, "active in another game"},
        {8, false, "no answer"},
        {0, false, "the ping's own answer"},
    };
    for (const Case& c : cases) {
        Harness::runScene(engine::Scene::create());
        server_->answers[ServerAPI::kPingMessageId] = [&c](const ServerMessage&) -> std::unique_ptr<ServerMessage> {
            if (c.errorCode) return std::make_unique<ErrorMessage>(c.errorCode, "");
            auto pong = std::make_unique<StatisticsResult>();
            pong->setNumber(0, 1);
            return pong;
        };
        AppDelegate app;
        goAway(app, 300);
        EXPECT_FALSE(restartAsked()) << c.what << ": nothing before the answer";
        stepFrames(1);
        const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        const bool restarted = restartAsked() || (running && running->getChildByName("splash"));
        EXPECT_EQ(restarted, c.restart) << c.what;
    }
}

TEST_F(BackgroundReturn, ForegroundWithoutBackgroundNeitherPingsNorRestarts) {
    storeSession("s3ss10n");
    ServerAPI::getInstance()->update(249.0f);
    AppDelegate app;
    now_ += 7200;
    app.onEnterForeground();
    EXPECT_EQ(server_->count(ServerAPI::kPingMessageId), 0u);
    EXPECT_FALSE(restartAsked());
}

}  // namespace
