// The server API and the statistics client as the offline game meets them: with no session nothing is sent
// or posted, and a save upload answers at once; with a session the save's answer reaches the night's notice.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/DayReceipt.h"
#include "core/PlayerProfile.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "engine/testing/HarnessTest.h"
#include "game/net/Analytics.h"
#include "game/net/SaveUserDataResultMessage.h"
#include "game/net/ServerAPI.h"
#include "platform/GameSettings.h"
#include "ui/TouchEffectManager.h"
#include "game/net/ServerMessageKinds.h"
#include "support/ServerExchange.h"
#include "support/FreshSingletons.h"
#include "support/RunningSceneTest.h"

namespace {

// Each test runs with fresh singletons, a loaded profile and a ServerExchange in place of the
// network. What was sent is read from `sent`, and what the game was told is read from `notices`.
class OfflineServer : public test_support::RunningSceneTest {
protected:
    // The fresh singletons come before the base fixture and the profile's load, so that everything
    // fetched afterwards belongs to this test. TearDown undoes the steps in the opposite order.
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("net"));
        RunningSceneTest::SetUp();
        PlayerProfile::getInstance()->load();
        server = ServerAPI::getInstance();
        sent = test_support::ServerExchange::install();
        // Every "game saved" event is written down: "stored", "not-stored" or "null".
        listener_ = engine::EventListenerCustom::create(ServerAPI::kGameSavedEvent, [this](engine::EventCustom* e) {
            // The event's user data may be null, which is how a save that did not succeed is
            // announced, so the pointer is tested before isStored() is asked.
            auto* result = static_cast<SaveUserDataResultMessage*>(e->getUserData());
            notices.push_back(!result ? "null" : result->isStored() ? "stored" : "not-stored");
        });
        dispatcher()->addEventListenerWithFixedPriority(listener_, 1);
    }
    void TearDown() override {
        // The listener's callback captures this fixture, so it has to leave the dispatcher before
        // the fixture goes away.
        dispatcher()->removeEventListener(listener_);
        RunningSceneTest::TearDown();
        fresh_.end();
    }

    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    static void storeSession(const std::string& session) {
        engine::UserDefault::getInstance()->setStringForKey(ServerAPI::kSessionDefaultKey, session);
    }

    // Starts a save and says what its callback got so far: nullopt while it has not run.
    std::optional<bool>* save(bool logout, bool notice) {
        // A new slot is made for every save, and its address is handed to the callback, which may
        // run frames later. The container is a std::list because its elements stay where they are
        // when more are added; a vector could move them and leave the callback writing through a
        // dangling pointer.
        results_.emplace_back();
        std::optional<bool>* slot = &results_.back();
        server->saveUserData(logout, notice, [slot](bool saved) { *slot = saved; });
        return slot;
    }

    ServerAPI* server = nullptr;
    // The exchange's state is shared: a test changes the prepared answers here and reads the sent
    // messages from the same object.
    std::shared_ptr<test_support::ServerExchange::State> sent;
    std::vector<std::string> notices;

private:
    test_support::FreshSingletons fresh_;
    engine::EventListenerCustom* listener_ = nullptr;
    std::list<std::optional<bool>> results_;
};

// The profile has money here, so the absent session is what stops the upload. The dlopen check at
// the end uses RTLD_NOLOAD, which returns a handle only if the library is already in the process;
// without that flag the check would load the library itself.
TEST_F(OfflineServer, WithoutASessionNothingIsSentOrPosted) {
    PlayerProfile::getInstance()->setFunds(5000);
    ASSERT_FALSE(server->hasSession());
    for (bool notice : {false, true}) {
        std::optional<bool>* saved = save(false, notice);
        ASSERT_TRUE(saved->has_value()) << "answered at once";
        // The first star reaches the optional in its slot, the second the bool inside it: the
        // callback did run, and it was told that nothing was saved.
        EXPECT_FALSE(**saved);
    }
    EXPECT_FALSE(server->isSavePending());
    EXPECT_FALSE(server->isEarlyAccess());
    // A long stretch of frames pings nobody.
    for (int i = 0; i < 4; ++i) server->update(100.0f);
    Analytics::getInstance()->update(100.0f);
    // Frames are stepped before looking, so that a message or event put off to a later frame would
    // show up too.
    stepFrames(2);
    EXPECT_TRUE(sent->sent.empty());
    EXPECT_TRUE(notices.empty());
    server->saveUserData(true, true, nullptr);  // an empty callback is allowed
    EXPECT_TRUE(sent->sent.empty());
    // The network library is opened by the first request only: offline it is never mapped.
    EXPECT_EQ(dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD), nullptr);
}

// The opposite of the test above: there is a session, but saved funds below 1 stop the upload. The
// callback still gets its false at once, and no notice is posted although one was asked for.
TEST_F(OfflineServer, ASessionWithoutSavedMoneyIsNotUploaded) {
    storeSession("s-1");
    PlayerProfile::getInstance()->setFunds(0);
    ASSERT_LT(PlayerProfile::getInstance()->getSavedFunds(), 1);
    std::optional<bool>* saved = save(false, true);
    ASSERT_TRUE(saved->has_value());
    EXPECT_FALSE(**saved);
    stepFrames(2);
    EXPECT_TRUE(sent->sent.empty());
    EXPECT_TRUE(notices.empty());
}

// Each case follows one upload from the request to its end: pending at first, then the callback's
// result and the notice. Only a result that says stored counts as a save; a refusal, an error and
// silence all give false and a "null" notice.
TEST_F(OfflineServer, TheSaveAnswerReachesTheNoticeAndTheCallback) {
    storeSession("s-1");
    PlayerProfile::getInstance()->setFunds(5000);
    ASSERT_GE(PlayerProfile::getInstance()->getSavedFunds(), 1);
    struct Case {
        const char* what;
        std::function<std::unique_ptr<ServerMessage>()> answer;  // none: no answer comes
        bool notice;
        bool saved;
        std::vector<std::string> notices;
    };
    auto stored = [] { return std::make_unique<SaveUserDataResultMessage>(true); };
    auto refused = [] { return std::make_unique<SaveUserDataResultMessage>(false); };
    auto error = [] { return std::make_unique<ErrorMessage>(4, ""); };
    const std::vector<Case> cases = {
        {"stored, with the notice", stored, true, true, {"stored"}},
        {"stored, no notice", stored, false, true, {}},
        {"the result says not stored: not a save", refused, true, false, {"null"}},
        {"no answer", nullptr, true, false, {"null"}},
        {"an error", error, true, false, {"null"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so the records of the previous case are emptied; a leftover
        // answer would otherwise serve the case in which none comes.
        notices.clear();
        sent->sent.clear();
        sent->answers.clear();
        // An empty function means that no answer is registered for the upload, and the save must
        // still come to an end within the two frames stepped below.
        if (c.answer)
            sent->answers[ServerAPI::kSaveUserDataMessageId] = [a = c.answer](const ServerMessage&) { return a(); };
        std::optional<bool>* saved = save(true, c.notice);
        EXPECT_FALSE(saved->has_value()) << "the answer comes later";
        EXPECT_TRUE(server->isSavePending());
        // A second save while the first is in flight is skipped at once.
        std::optional<bool>* second = save(false, true);
        // The skipped save asked for a notice, yet posts none: in the case "stored, no notice" the
        // list is still empty at the end.
        ASSERT_TRUE(second->has_value());
        EXPECT_FALSE(**second);
        // One message for two calls shows that the second save did not reach the exchange. The
        // logout flag checked below is "true", which is the first call's argument.
        ASSERT_EQ(sent->sent.size(), 1u);
        const auto& upload = dynamic_cast<const SaveUserDataMessage&>(*sent->sent[0]);
        EXPECT_EQ(upload.text(0), "s-1");
        EXPECT_EQ(upload.field(2).texts.at("logout"), "true");
        // The answer is delivered while frames run, so the callback, the notice and the end of the
        // pending state are checked only after this.
        stepFrames(2);
        ASSERT_TRUE(saved->has_value());
        EXPECT_EQ(**saved, c.saved);
        EXPECT_EQ(notices, c.notices);
        EXPECT_FALSE(server->isSavePending());
    }
}

TEST_F(OfflineServer, EarlyAccessFollowsTheLoginAnswer) {
    struct Step {
        std::map<std::string, std::string> answer;
        bool earlyAccess;
    };
    // The order matters, as each step starts from the flag the last one left. Step two keeps the
    // true of step one, step three clears it, and step four sets it again so that clearAccount()
    // below has something to clear.
    const std::vector<Step> steps = {
        {{{"early_access", "1"}}, true},
        {{{"email", "1"}}, true},  // an answer that does not name it leaves it
        {{{"early_access", "0"}}, false},
        {{{"early_access", "1"}}, true},
    };
    server->setGameId("vexo");
    for (const Step& step : steps) {
        // The login answer itself sets the flags, before any screen passes its data on.
        std::map<std::string, std::string> data = step.answer;
        data["profile0"] = "";
        // The data is captured by copy because the answer is built after the request has been
        // made.
        sent->answers[ServerAPI::kLoginWithSessionMessageId] = [data](const ServerMessage&) {
            return std::make_unique<LoginResultMessage>("s-1", 0, data);
        };
        // The callback writes to this local by reference, so the frames that deliver the answer
        // must be stepped before the iteration ends.
        bool answered = false;
        server->loginWithSession(
            "s-1", [&answered](uint32_t, const std::map<std::string, std::string>&) { answered = true; },
            [](const std::string&, int) { ADD_FAILURE() << "the login failed"; });
        stepFrames(2);
        ASSERT_TRUE(answered);
        EXPECT_EQ(server->isEarlyAccess(), step.earlyAccess);
    }
    server->clearAccount();
    EXPECT_FALSE(server->isEarlyAccess());
}

// The first four rows each break one condition and the last row meets them all. An age of -1 or 15
// is refused where 30 is accepted with the same address.
TEST_F(OfflineServer, StatisticsArePostedOnlyWithConsentAndAnAddress) {
    struct Case {
        const char* address;
        int age;
        bool optOut;
        bool mayPost;
    };
    const std::vector<Case> cases = {
        {"", 30, false, false},  // the offline game
        {"http://127.0.0.1:9/", -1, false, false},
        {"http://127.0.0.1:9/", 15, false, false},
        {"http://127.0.0.1:9/", 30, true, false},
        {"http://127.0.0.1:9/", 30, false, true},
    };
    PlayerProfile* profile = PlayerProfile::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.address) + " age " + std::to_string(c.age));
        setenv("FORNALIA_SECONDARY_SERVER_URL", c.address, 1);
        // The address is set in the environment first and the settings are loaded after it, so
        // that mayPost() judges the case's own address.
        platform::GameSettings::getInstance().load();
        profile->setInt("player_age", c.age, true);
        profile->setDataCollectionOptOut(c.optOut);
        EXPECT_EQ(Analytics::mayPost(), c.mayPost);
    }
    // The environment belongs to the whole process, so the address is taken out and the settings
    // are loaded again; later tests then start without it.
    unsetenv("FORNALIA_SECONDARY_SERVER_URL");
    platform::GameSettings::getInstance().load();
}

TEST_F(OfflineServer, EveryStatisticsCallOfTheDayIsSafeOffline) {
    unsetenv("FORNALIA_SECONDARY_SERVER_URL");
    platform::GameSettings::getInstance().load();
    // An age of 30 may share data, as the table above shows, so it is not the age that keeps this
    // client quiet.
    PlayerProfile::getInstance()->setInt("player_age", 30, true);
    Analytics* analytics = Analytics::getInstance();
    analytics->startStatsSession();
    // 500 seconds is longer than both batch intervals, so the timers run out and the client comes
    // to the point where it would post.
    analytics->update(500.0f);
    analytics->logFunnelPoint(3);
    analytics->logZuzuzScore(90, 1, 8, 0, 20, 0, "en", "en");
    analytics->logCurrencySpent(Price::kFunds, 100);
    analytics->logCurrencyEarned(Price::kGems, 2);
    analytics->logToppingBought(1, Price{{Price::kFunds, 500}}, "pepperoni");
    analytics->recordDayResults(DayReceipt{});
    analytics->closeDayIfChanged();
    analytics->finishDay(100, 2);
    analytics->flushDayEvents();
    analytics->activate();
    analytics->sendResetDataLog("LOG_OUT", "", 1);
    analytics->saveCache();
    analytics->saveFastCache();
    // The funnel point is remembered by the client even though nothing about it leaves the game.
    EXPECT_EQ(analytics->getLastFunnelPoint(), 3);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const char* name : {Analytics::kCacheFile, Analytics::kFastCacheFile})
        EXPECT_FALSE(files->isFileExist(files->getWritablePath() + name)) << name << ": no statistics file offline";
    stepFrames(2);
    EXPECT_TRUE(sent->sent.empty());
}

}  // namespace

namespace {

// At the game's end the Director makes a new dispatcher before the singletons go, while something (the
// window) may still hold the old one: the server's and the touch ripple's listeners leave the dispatcher they
// were added to, so the old one holds nothing of them and they do not outlive the end.
class SingletonListenersAtTheEnd : public engine::testing::HarnessTest {};

TEST_F(SingletonListenersAtTheEnd, LeaveTheDispatcherTheyWereAddedTo) {
    // This reference plays the part of the window: it keeps the old dispatcher alive past the
    // reset.
    engine::RefPtr<engine::EventDispatcher> kept(engine::Director::getInstance()->getEventDispatcher());
    engine::RefPtr<engine::Node> node(engine::Node::create());
    ServerAPI::getInstance();
    TouchEffectManager::getInstance()->attach(node.get());
    // The node is let go before the reset, so it is not held by this test when the live objects
    // are counted.
    node = nullptr;
    engine::testing::Harness::reset();
    ASSERT_NE(engine::Director::getInstance()->getEventDispatcher(), kept.get());
    const long withOld = engine::Ref::liveObjectCount();
    kept = nullptr;
    // Releasing the last reference must lower the count by exactly one, the dispatcher itself. Had
    // it still held a listener that nothing else kept, that listener would have gone with it and
    // the count would have dropped by two or more.
    EXPECT_EQ(engine::Ref::liveObjectCount(), withOld - 1) << "the old dispatcher went alone, holding no listener";
}

}  // namespace
