#pragma once
// The popup tests' set-up: a running empty scene, a temporary writable folder, a fixed clock, the settings and
// the profile loaded as the start-up loads them, the game's tables and rules ready, and every sound written
// down. PromoServer is the loopback game server the promo popup talks to over HTTP: it answers each code with
// the answer a test gives and writes down what it was sent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "game/net/ServerMessageKinds.h"
#include "game/loading/GameDataLoad.h"
#include "platform/GameSettings.h"
#include "support/AnsweredSteps.h"
#include "support/CapturedLog.h"
#include "support/LoopbackServer.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"
#include "support/WiredLayers.h"
#include "ui/FloatingTextLayer.h"
#include "ui/UiTestSupport.h"

namespace popups_test {

// Noon on 15 June 2023 (UTC, as the tests run).
constexpr int64_t kNoon = 1686830400;

class PromoServer {
public:
    PromoServer() {
        server_.start();
        server_.logic().overrideAnswer(RedeemPromoCodeRequest::kMessageId,
                                       [this](const ServerMessage& request) -> std::unique_ptr<ServerMessage> {
                                           const auto& redeem = static_cast<const RedeemPromoCodeRequest&>(request);
                                           std::lock_guard<std::mutex> lock(mutex_);
                                           received_.push_back(redeem.text(1));
                                           tags_.push_back(redeem.text(0));
                                           const auto found = answers_.find(redeem.text(1));
                                           return answerFor(found == answers_.end() ? "error 9" : found->second);
                                       });
    }
    std::string url() const { return server_.url("/game"); }
    // "reward <list>" answers the reward list, "error <code>" an error of that code; any other line an answer of
    // another kind.
    void answer(const std::string& code, const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_[code] = line;
    }
    // The codes received so far, " | "-separated; clears the list.
    std::string takeReceived() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::string joined;
        for (const std::string& code : received_) joined += (joined.empty() ? "" : " | ") + code;
        received_.clear();
        return joined;
    }
    std::vector<std::string> tags() {
        std::lock_guard<std::mutex> lock(mutex_);
        return tags_;
    }

private:
    static std::unique_ptr<ServerMessage> answerFor(const std::string& line) {
        if (line.rfind("reward ", 0) == 0) {
            auto reward = std::make_unique<RedeemPromoCodeResponse>();
            reward->setText(0, line.substr(7));
            return reward;
        }
        if (line.rfind("error ", 0) == 0) return std::make_unique<ErrorMessage>(std::atoi(line.c_str() + 6), "");
        return std::make_unique<StatisticsResult>();
    }

    test_support::LoopbackServer server_;
    std::mutex mutex_;
    std::map<std::string, std::string> answers_;
    std::vector<std::string> received_, tags_;
};

class PopupsTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(folder_.create("popups"));
        engine::resetLogOnce();
        setLocalClock([] { return kNoon; });
        setServerClockOffset(0);
        unsetenv("FORNALIA_SERVER_URL");
        platform::GameSettings::getInstance().load();
        PlayerProfile::getInstance()->load();
        GameDataLoad::getInstance()->load();
        AudioManager::getInstance()->setPlayer(std::make_unique<ui_test::RecordingAudioPlayer>(sounds_));
        log_.start();
    }
    void TearDown() override {
        engine::testing::Harness::reset();
        log_.stop();
        unsetenv("FORNALIA_SERVER_URL");
        setLocalClock(nullptr);
        RunningSceneTest::TearDown();
    }

    static PlayerProfile* profile() { return PlayerProfile::getInstance(); }
    static CSVManager* lines() { return CSVManager::getInstance(); }

    // Points the game at the loopback server (or at none, with an empty address).
    static void useServer(const std::string& url) {
        if (url.empty()) unsetenv("FORNALIA_SERVER_URL");
        else setenv("FORNALIA_SERVER_URL", url.c_str(), 1);
        platform::GameSettings::getInstance().load();
    }

    // Steps frames until `done` holds, sleeping a little between them: the loopback server answers in real time.
    static bool stepUntil(const std::function<bool()>& done, double seconds = 10) {
        return test_support::stepUntilAnswered(done, seconds, engine::testing::Harness::FRAME_SECONDS);
    }

    bool logged(const std::string& part) const {
        for (const std::string& line : log_.lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::string takeSounds() { return ui_test::takeJournal(*sounds_); }

    test_support::TempWritableFolder folder_;
    test_support::CapturedLog log_;
    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace popups_test
