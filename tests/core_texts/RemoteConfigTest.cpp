#include <gtest/gtest.h>

#include "TextsFixture.h"
#include "core/RemoteConfig.h"
#include "core/RemoteConfigTransport.h"

using Answer = RemoteConfigTransport::Answer;

namespace {

// A server stand-in: answers each request with the next prepared answer and counts the requests.
class FakeTransport : public RemoteConfigTransport {
public:
    explicit FakeTransport(int* requests, Answer answer) : requests_(requests), answer_(std::move(answer)) {}
    void requestConfig(int timeout, AnswerCallback onAnswer) override {
        ++*requests_;
        EXPECT_EQ(timeout, 10);
        onAnswer(answer_);
    }

private:
    int* requests_;
    Answer answer_;
};

Answer configAnswer(uint32_t serverTime) {
    Answer answer;
    answer.kind = Answer::Kind::Config;
    answer.serverTime = serverTime;
    answer.values["HALLOWEEN_ENABLED"] = engine::Value(true);
    answer.values["HALLOWEEN_START_DATE"] = engine::Value("10/20");
    answer.values["OFF_SWITCH"] = engine::Value(false);
    answer.values["DAILY_LIMIT"] = engine::Value(12);
    answer.values["RATE"] = engine::Value(0.25f);
    answer.values["WELCOME"] = engine::Value(std::string("Hi \xC3\xA9t\xC3\xA9!"));
    return answer;
}

}  // namespace

class RemoteConfigTest : public texts_test::TextsTest {
protected:
    // Requests once through a fake answering `answer`; returns the completion's flag.
    bool requestWith(const Answer& answer) {
        RemoteConfig::getInstance()->setTransport(std::make_unique<FakeTransport>(&requests_, answer));
        bool result = false, called = false;
        RemoteConfig::getInstance()->request([&](bool ok) {
            called = true;
            result = ok;
        });
        EXPECT_TRUE(called);
        return result;
    }
    // Starts the game again: a new configuration object reads "rc.dat".
    RemoteConfig* restart() {
        RemoteConfig::destroyInstance();
        RemoteConfig* config = RemoteConfig::getInstance();
        config->load();
        return config;
    }
    int requests_ = 0;
};

TEST_F(RemoteConfigTest, AnswersEmptyUntilAConfigurationArrives) {
    auto* config = RemoteConfig::getInstance();
    EXPECT_TRUE(config->isEmpty());
    EXPECT_EQ(getRemoteConfigString("HALLOWEEN_START_DATE"), "");
    EXPECT_FALSE(getRemoteConfigBool("HALLOWEEN_ENABLED"));

    // No server yet: the default transport answers nothing at all.
    bool result = true;
    config->request([&](bool ok) { result = ok; });
    EXPECT_FALSE(result);
    EXPECT_TRUE(config->isEmpty());
    EXPECT_EQ(getServerTime(), uint32_t(texts_test::kNow));

    EXPECT_TRUE(requestWith(configAnswer(uint32_t(texts_test::kNow))));
    EXPECT_FALSE(config->isEmpty());
    EXPECT_TRUE(getRemoteConfigBool("HALLOWEEN_ENABLED"));
    EXPECT_FALSE(getRemoteConfigBool("OFF_SWITCH"));
    EXPECT_EQ(getRemoteConfigString("HALLOWEEN_START_DATE"), "10/20");
    EXPECT_EQ(getRemoteConfigString("DAILY_LIMIT"), "12");
    EXPECT_EQ(getRemoteConfigString("absent"), "");
    EXPECT_FALSE(getRemoteConfigBool("absent"));
    EXPECT_NE(std::find(log_.lines.begin(), log_.lines.end(), "Config updated!"), log_.lines.end());

    // An error answer completes with true but leaves the configuration empty.
    config->clearValues();
    Answer error;
    error.kind = Answer::Kind::Error;
    error.errorCode = 8;
    EXPECT_TRUE(requestWith(error));
    EXPECT_TRUE(config->isEmpty());

    EXPECT_EQ(getPlatformName(), "win32");
    EXPECT_EQ(getAppVersionString(), FORNALIA_VERSION_TEXT);  // the build's project version and build number
}

TEST_F(RemoteConfigTest, AsksTheServerAtMostOnceAnHour) {
    ASSERT_TRUE(requestWith(configAnswer(uint32_t(texts_test::kNow))));
    ASSERT_EQ(requests_, 1);
    setNow(texts_test::kNow + 3599);
    requestWith(configAnswer(uint32_t(texts_test::kNow + 3599)));
    EXPECT_EQ(requests_, 1);  // still fresh: answered at once
    setNow(texts_test::kNow + 3600);
    requestWith(configAnswer(uint32_t(texts_test::kNow + 3600)));
    EXPECT_EQ(requests_, 2);
    RemoteConfig::getInstance()->clearValues();  // a long absence: ask again even when fresh
    requestWith(configAnswer(uint32_t(texts_test::kNow + 3600)));
    EXPECT_EQ(requests_, 3);
}

TEST_F(RemoteConfigTest, FollowsTheServerClock) {
    // The server is 1000 s ahead: from its answer on the game runs on the server's time.
    ASSERT_TRUE(requestWith(configAnswer(uint32_t(texts_test::kNow + 1000))));
    EXPECT_EQ(getServerClockOffset(), 1000);
    EXPECT_EQ(getServerTime(), uint32_t(texts_test::kNow + 1000));
    setNow(texts_test::kNow + 10);
    EXPECT_EQ(getServerTime(), uint32_t(texts_test::kNow + 1010));

    // A later answer corrects the drift (here the server is now 30 s behind the local clock).
    RemoteConfig::getInstance()->clearValues();
    ASSERT_TRUE(requestWith(configAnswer(uint32_t(texts_test::kNow - 20))));
    EXPECT_EQ(getServerClockOffset(), -30);
    EXPECT_EQ(getServerTime(), uint32_t(texts_test::kNow - 20));

    // A negative offset larger than the local time itself is not applied.
    setServerClockOffset(-100);
    setNow(50);
    EXPECT_EQ(getServerTime(), 50u);
    setNow(101);
    EXPECT_EQ(getServerTime(), 1u);
}

TEST_F(RemoteConfigTest, CachesTheConfigurationForAnHour) {
    ASSERT_TRUE(requestWith(configAnswer(uint32_t(texts_test::kNow))));
    ASSERT_TRUE(std::filesystem::exists(path("rc.dat")));

    setNow(texts_test::kNow + 3600);
    RemoteConfig* config = restart();
    ASSERT_FALSE(config->isEmpty());
    EXPECT_EQ(config->getLastAnswerTime(), uint32_t(texts_test::kNow));
    EXPECT_TRUE(config->getBool("HALLOWEEN_ENABLED"));
    EXPECT_FALSE(config->getBool("OFF_SWITCH"));
    EXPECT_EQ(config->getValues().at("OFF_SWITCH").getType(), engine::Value::Type::BOOLEAN);
    EXPECT_EQ(config->getValues().at("DAILY_LIMIT").asInt(), 12);
    EXPECT_FLOAT_EQ(config->getValues().at("RATE").asFloat(), 0.25f);
    EXPECT_EQ(config->getString("WELCOME"), "Hi \xC3\xA9t\xC3\xA9!");
    EXPECT_EQ(config->getString("HALLOWEEN_START_DATE"), "10/20");

    setNow(texts_test::kNow + 3601);
    EXPECT_TRUE(restart()->isEmpty());  // stale
    setNow(texts_test::kNow - 1);
    EXPECT_TRUE(restart()->isEmpty());  // from the future counts as stale too
}

TEST_F(RemoteConfigTest, IgnoresADamagedCache) {
    ASSERT_TRUE(requestWith(configAnswer(uint32_t(texts_test::kNow))));
    auto* files = engine::FileUtils::getInstance();
    const std::vector<uint8_t> good = files->getDataFromFile(path("rc.dat"));
    ASSERT_GT(good.size(), 20u);

    struct Damage {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> apply;
    };
    const std::vector<Damage> damages = {
        {"empty file", [](auto& b) { b.clear(); }},
        {"shorter than its header", [](auto& b) { b.resize(6); }},
        {"flipped body byte", [](auto& b) { b[b.size() / 2] ^= 0x40; }},
        {"wrong checksum", [](auto& b) { b[0] ^= 1; }},
        {"cut short", [](auto& b) { b.erase(b.end() - 3, b.end()); }},
        {"enciphered with another key", [](auto& b) { b[8] ^= 0xFF; }},
    };
    for (const auto& damage : damages) {
        auto bytes = good;
        damage.apply(bytes);
        ASSERT_TRUE(files->writeDataToFile(bytes, path("rc.dat")));
        EXPECT_TRUE(restart()->isEmpty()) << damage.what;
    }
    ASSERT_TRUE(files->writeDataToFile(good, path("rc.dat")));
    EXPECT_FALSE(restart()->isEmpty());
}
