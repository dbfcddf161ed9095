// The splash scene in the running engine with a fake server: it shows for at least 2.2 s and then hands over
// to the title; a closed store holds the hand-over until the player has acknowledged it; the login's
// failures each take their own way; the version check's answers; and the average loading time it keeps.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/AppDelegate.h"
#include "app/ProgressNotice.h"
#include "app/SplashScene.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "game/net/ServerAPI.h"
#include "support/SaveFaults.h"
#include "support/ShownText.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/PopupView.h"
#include "ui/PromptLayer.h"

namespace {

using engine::testing::Harness;

class Splash : public app_test::StartUpTest {
protected:
    void start() {
        startedAt_ = Harness::elapsedSeconds();
        Harness::runScene(SplashScene::createScene());
    }
    // Seconds since the splash scene was made.
    double age() const { return Harness::elapsedSeconds() - startedAt_; }
    void stepUntil(double seconds) {
        while (age() < seconds) stepFrames(1);
    }
    static bool showing(const std::string& name) { return Harness::findByName(name) != nullptr; }
    static bool onTitle() { return showing("intro") && !showing("splash"); }
    // A player past the intro: the title then keeps the profile as the splash left it (a new player's first
    // title starts a clean game).
    static void makeReturningPlayer() {
        PlayerProfile::getInstance()->setIntroCompleted(true);
        PlayerProfile::getInstance()->save();
    }

    // The button captioned `caption` anywhere under `root`, or nullptr.
    static AdvButton* buttonCaptioned(engine::Node* root, const std::string& caption) {
        if (!root) return nullptr;
        if (auto* button = dynamic_cast<AdvButton*>(root)) {
            if (button->getCaption() && button->getCaption()->getString() == caption) return button;
        }
        for (engine::Node* child : root->getChildren())
            if (AdvButton* found = buttonCaptioned(child, caption)) return found;
        return nullptr;
    }
    bool press(const std::string& caption) {
        AdvButton* button = buttonCaptioned(Harness::runningScene(), caption);
        if (!button) return false;
        input().tapNode(button);
        stepFrames(1);
        return true;
    }
    std::string gameLog() const {
        std::ifstream file(folder_.path("game.log"));
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    void answerLoginWith(std::function<std::unique_ptr<ServerMessage>()> answer) {
        server_->answers[ServerAPI::kLoginWithSessionMessageId] = [answer](const ServerMessage&) { return answer(); };
    }
    static std::unique_ptr<ServerMessage> loggedIn() {
        return std::make_unique<LoginResultMessage>("s3ss10n", 12,
                                                    std::map<std::string, std::string>{{"email", "0"}, {"steam", "0"}});
    }
    static std::unique_ptr<ServerMessage> error(int code) { return std::make_unique<ErrorMessage>(code, ""); }
    // No version check: the last one is recent.
    void skipVersionCheck() { PlayerProfile::getInstance()->setUInt("last_update_check", uint32_t(now_), false); }

    double startedAt_ = 0;
};

TEST_F(Splash, ShowsAtLeastTheMinimumTimeThenTheTitle) {
    start();
    stepUntil(1.5);
    EXPECT_TRUE(showing("splash"));
    auto* label = dynamic_cast<AdvLabel*>(Harness::findByName("progressLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Preparing toppings...");
    stepUntil(1.8);
    EXPECT_EQ(label->getString(), "Warming up the oven...");
    stepUntil(2.15);
    EXPECT_TRUE(showing("splash")) << "no hand-over before 2.2 s, though every step is done";
    stepUntil(2.3);
    EXPECT_TRUE(onTitle());

    const std::string trace = gameLog();
    size_t at = 0;
    for (const char* line : {"Loading spritesheets...", "Preload sounds...", "Loading profile...", "Init analytics...",
                             "Loading translation file", "Done"}) {
        const size_t found = trace.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << " in order in game.log";
        if (found != std::string::npos) at = found;
    }
    EXPECT_EQ(ServerAPI::getInstance()->getGameId(), "vexo");
}

TEST_F(Splash, AClosedStoreHoldsTheHandOverUntilThePlayerAcknowledges) {
    struct Case {
        int32_t age;
        bool storeOn;
        bool prompt;
        const char* trace;
    };
    const Case cases[] = {
        {16, false, true, "Can't connect to Steam."},
        {16, true, false, "Connected to Steam!"},
        {15, false, false, nullptr},  // too young: the store is never started
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "age " << c.age << ", store " << (c.storeOn ? "on" : "off"));
        if (c.storeOn) unsetenv("FORNALIA_STORE");
        else switchStoreOff();
        platform::GameSettings::getInstance().load();
        PlayerProfile::getInstance()->setInt("player_age", c.age, true);
        std::filesystem::remove(folder_.path("game.log"));
        start();
        stepUntil(3.0);
        EXPECT_EQ(showing("storePrompt"), c.prompt);
        EXPECT_EQ(onTitle(), !c.prompt);
        if (c.prompt) {
            auto* prompt = dynamic_cast<PromptLayer*>(Harness::findByName("storePrompt"));
            ASSERT_NE(prompt, nullptr);
            input().tapNode(prompt->getAcceptButton());
            stepFrames(2);
            EXPECT_TRUE(onTitle());
        }
        const std::string trace = gameLog();
        if (c.trace) {
            EXPECT_NE(trace.find(c.trace), std::string::npos);
        } else {
            EXPECT_EQ(trace.find("Steam"), std::string::npos);
        }
    }
}

TEST_F(Splash, ActiveElsewhereRetriesFiveSecondsAfterTryAgain) {
    storeSession("s3ss10n");
    skipVersionCheck();
    int logins = 0;
    answerLoginWith([&logins] { return ++logins == 1 ? error(7) : loggedIn(); });
    start();
    stepUntil(2.5);
    EXPECT_TRUE(showing("loginProblem"));
    EXPECT_FALSE(onTitle());
    ASSERT_TRUE(press("Try Again"));
    advance(4.9f);
    EXPECT_EQ(server_->count(ServerAPI::kLoginWithSessionMessageId), 1u);
    EXPECT_FALSE(onTitle());
    step(0.2f);
    EXPECT_EQ(server_->count(ServerAPI::kLoginWithSessionMessageId), 2u);
    stepFrames(3);
    EXPECT_TRUE(onTitle());
}

TEST_F(Splash, AnInvalidSessionIsClearedButTheSaveStays) {
    storeSession("s3ss10n");
    skipVersionCheck();
    ASSERT_TRUE(PlayerProfile::getInstance()->save());
    answerLoginWith([] { return error(4); });
    start();
    stepUntil(2.5);
    EXPECT_TRUE(showing("loginProblem"));
    EXPECT_FALSE(ServerAPI::getInstance()->hasSession());
    EXPECT_TRUE(std::filesystem::exists(folder_.path("profile.dat")));
    ASSERT_TRUE(press("Login"));
    step(0.3f);
    EXPECT_TRUE(showing("login"));
    EXPECT_FALSE(onTitle()) << "the login popup holds the hand-over";
    // Closed without signing in: the game goes on with the progress on this computer.
    auto* login = dynamic_cast<PopupView*>(Harness::findByName("login"));
    ASSERT_NE(login, nullptr);
    input().tapNode(login->getCloseButton());
    step(0.3f);
    EXPECT_TRUE(onTitle());
    EXPECT_TRUE(std::filesystem::exists(folder_.path("profile.dat")));
}

TEST_F(Splash, LoginFailuresWithoutARetry) {
    struct Case {
        int code;
        const char* button;  // nullptr: no popup
    };
    const Case cases[] = {{1, "Okay"}, {8, nullptr}, {3, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "error " << c.code);
        storeSession("s3ss10n");
        skipVersionCheck();
        answerLoginWith([code = c.code] { return error(code); });
        start();
        stepUntil(2.5);
        EXPECT_EQ(showing("loginProblem"), c.button != nullptr);
        if (c.button) {
            EXPECT_FALSE(onTitle());
            ASSERT_TRUE(press(c.button));
            stepFrames(2);
        }
        EXPECT_TRUE(onTitle());
        EXPECT_TRUE(ServerAPI::getInstance()->hasSession()) << "only an invalid session is cleared";
    }
}

TEST_F(Splash, VersionStatuses) {
    struct Case {
        uint32_t status;
        bool notice;
        bool stored;
    };
    const Case cases[] = {{0, false, true}, {1, false, true}, {2, true, false}, {3, true, false}, {5, false, true}};
    makeReturningPlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.status);
        PlayerProfile::getInstance()->setUInt("last_update_check", 0, false);
        server_->answers[ServerAPI::kCheckVersionMessageId] = [&c](const ServerMessage&) {
            return std::make_unique<CheckVersionResult>(c.status, "");
        };
        start();
        stepUntil(2.5);
        EXPECT_EQ(showing("updateAvailable"), c.notice);
        EXPECT_EQ(onTitle(), !c.notice);
        EXPECT_EQ(PlayerProfile::getInstance()->getString("last_update_check", "0") != "0", c.stored);
        if (c.notice) {
            // "Later", the notice's underlined way out.
            engine::Node* later = Harness::findByName("decline");
            ASSERT_NE(later, nullptr);
            input().tapNode(later);
            step(0.5f);  // the notice fades out before the loading goes on
            EXPECT_TRUE(onTitle());
        }
    }
}

TEST_F(Splash, TheVersionIsCheckedOncePerDay) {
    struct Case {
        int64_t lastCheckAgo;
        size_t checks;
    };
    const Case cases[] = {{86400, 0}, {86401, 1}};
    for (const Case& c : cases) {
        server_->sent.clear();
        PlayerProfile::getInstance()->setUInt("last_update_check", uint32_t(now_ - c.lastCheckAgo), false);
        start();
        // The check comes once the loading's steps before it are through, well before the hand-over.
        stepUntil(1.5);
        EXPECT_EQ(server_->count(ServerAPI::kCheckVersionMessageId), c.checks) << c.lastCheckAgo << " s ago";
    }
}

TEST_F(Splash, TheAverageLoadingTimeAndTheTicketsFlight) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    makeReturningPlayer();
    // First run: no average yet; the ticket is at the end of its flight at once, the measured time is kept.
    start();
    engine::Node* background = Harness::findByName("loadingBackground");
    engine::Node* ticket = Harness::findByName("ticket");
    ASSERT_NE(ticket, nullptr);
    const engine::Size bg = background->getContentSize();
    stepFrames(1);
    EXPECT_NEAR(ticket->getPositionX(), bg.width * SplashScene::kTicketEndX, 0.5f);
    EXPECT_NEAR(ticket->getScale(), SplashScene::kTicketEndScale, 1e-3f);
    stepUntil(2.5);
    ASSERT_TRUE(onTitle());
    EXPECT_NEAR(profile->getAverageLoadingTime(), 2200.0f, 25.0f);

    // A stored 3000 ms and a measured 8000 ms give 4000 ms; the ticket flies 1.8 s.
    profile->setFloat("average_loading_time", 3000.0f, true);
    storeSession("s3ss10n");
    skipVersionCheck();
    answerLoginWith([] { return loggedIn(); });
    server_->hold = true;
    start();
    ticket = Harness::findByName("ticket");
    stepUntil(0.9);
    EXPECT_LT(ticket->getScale(), 0.99f);
    EXPECT_GT(ticket->getScale(), SplashScene::kTicketEndScale + 0.01f);
    stepUntil(7.99);
    EXPECT_FALSE(onTitle());
    server_->release();
    stepFrames(2);
    ASSERT_TRUE(onTitle());
    EXPECT_NEAR(profile->getAverageLoadingTime(), 4000.0f, 4.0f);
}

TEST_F(Splash, AnUnreadableDataArchiveEndsTheGameWithExitCode1) {
    std::ofstream(folder_.path("settings.ini")) << "FORNALIA_ARCHIVE_PASSWORD=" << std::string(32, 'x') << "\n";
    platform::GameSettings::getInstance().load();
    AppDelegate app;  // the application whose exit code the game sets
    start();
    // The loading's steps run a frame each; the tables' is the fourth.
    stepUntil(0.5);
    EXPECT_TRUE(engine::Director::getInstance()->isEndRequested());
    EXPECT_EQ(app.getExitCode(), 1);
    stepUntil(2.5);
    EXPECT_FALSE(onTitle()) << "nothing is played without the tables";
}

TEST(SplashRules, TicketFlightAndAverage) {
    EXPECT_EQ(SplashScene::ticketDurationFor(-1.0f), 0.0f);
    EXPECT_EQ(SplashScene::ticketDurationFor(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(SplashScene::ticketDurationFor(3000.0f), 1.8f);
    EXPECT_FLOAT_EQ(SplashScene::nextAverageLoadingTime(-1.0f, 2500.0f), 2500.0f);
    EXPECT_FLOAT_EQ(SplashScene::nextAverageLoadingTime(0.0f, 2500.0f), 2500.0f);
    EXPECT_FLOAT_EQ(SplashScene::nextAverageLoadingTime(3000.0f, 8000.0f), 4000.0f);
}

// A save folder that cannot be written from the launch on: the loading screen (dark at first, and gone moments
// later) says nothing; the title that follows says that progress is not being kept.
TEST_F(Splash, AnUnwritableFolderIsToldOnTheTitle) {
    wireSaveFailureNotice();
    skipVersionCheck();
    makeReturningPlayer();
    test_support::UnwritableFolder shut(folder_.path());
    ASSERT_TRUE(shut.holds()) << "the folder still takes new files";
    start();
    // As the launch does: its first save comes right after the loading screen is asked to run.
    EXPECT_FALSE(PlayerProfile::getInstance()->save());
    bool toldOnLoadingScreen = false;
    while (!onTitle() && age() < 10) {
        toldOnLoadingScreen = toldOnLoadingScreen || showing("saveFailedNotice");
        stepFrames(1);
    }
    ASSERT_TRUE(onTitle());
    EXPECT_FALSE(toldOnLoadingScreen);
    stepFrames(10);
    std::string words;
    std::vector<engine::Node*> open = {Harness::findByName("saveFailedNotice")};
    ASSERT_NE(open.front(), nullptr) << "no notice on the title";
    while (!open.empty()) {
        engine::Node* node = open.back();
        open.pop_back();
        words += test_support::shownText(node);
        for (engine::Node* child : node->getChildren()) open.push_back(child);
    }
    EXPECT_NE(words.find("progress is not being kept"), std::string::npos) << words;
}

}  // namespace
