// The cloud save and the account's requests: what a save carries, how the data revision moves, what counts as
// saved, the keep-alive ping, and logging out, resetting, deleting and erasing.
#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/DataBuffer.h"
#include "core/KeyValueStorage.h"
#include "core/PlayerProfile.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/Harness.h"
#include "game/decor/DecorManager.h"
#include "game/loading/GameDataLoad.h"
#include "game/net/SaveUserDataResultMessage.h"
#include "game/net/ServerAPI.h"
#include "game/net/ServerMessageKinds.h"
#include "platform/GameSettings.h"
#include "support/FreshSingletons.h"
#include "support/RunningSceneTest.h"
#include "support/ServerExchange.h"

namespace {

using Harness = engine::testing::Harness;

// Drives ServerAPI against a scripted exchange instead of a network: a test puts answers into the
// exchange by message id, makes a request, and reads what was sent from the same shared state. A
// request whose id has no answer set counts as a lost connection. Answers to saves arrive while
// Harness::step runs a frame, so a save's callback is read only after a step. The fixture also
// listens for the game-saved event and notes its notices, so a test can compare what the caller
// was told with what the player is shown.
class SaveUploadTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("save-upload"));
        RunningSceneTest::SetUp();
        // The harness's reset made a new file access: it writes into this test's folder too.
        engine::FileUtils::getInstance()->setWritablePath(fresh_.path());
        platform::GameSettings::getInstance().load();
        PlayerProfile::getInstance()->load();
        exchange_ = test_support::ServerExchange::install();
        // The event tells its outcome by its user data alone: a null pointer means the save was
        // not stored.
        listener_ = engine::EventListenerCustom::create(ServerAPI::kGameSavedEvent, [this](engine::EventCustom* e) {
            notices_.push_back(e->getUserData() ? "saved" : "not saved");
        });
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener_, 1);
    }
    void TearDown() override {
        // The listener's lambda holds a pointer to this fixture, so it has to leave the dispatcher
        // before the fixture goes.
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
        RunningSceneTest::TearDown();
        fresh_.end();
    }

    // Starts a save; the slot holds the callback's answer once it came.
    std::optional<bool>* save(bool showNotice = true) {
        // The slots live in a list because a list does not move its elements when it grows: a slot
        // handed to an earlier save stays valid when a later one is added.
        results_.emplace_back();
        std::optional<bool>* slot = &results_.back();
        ServerAPI::getInstance()->saveUserData(false, showNotice, [slot](bool saved) { *slot = saved; });
        return slot;
    }
    // Scripts the answer to the saves that follow. The status goes into the answer's number 0; it
    // is copied into the lambda, which outlives this call.
    void answerSavesWith(uint32_t status) {
        exchange_->answers[ServerAPI::kSaveUserDataMessageId] = [status](const ServerMessage&) {
            auto result = std::make_unique<SaveUserDataResultMessage>();
            result->setNumber(0, status);
            return result;
        };
    }
    // Null when the last message under this id is not a save, so callers assert on the pointer
    // before they read fields.
    const SaveUserDataMessage* lastSave() const {
        return dynamic_cast<const SaveUserDataMessage*>(exchange_->last(ServerAPI::kSaveUserDataMessageId));
    }
    static void withSession() { ServerAPI::getInstance()->setSession("s-save"); }

    test_support::FreshSingletons fresh_;
    std::shared_ptr<test_support::ServerExchange::State> exchange_;
    std::vector<std::string> notices_;
    std::list<std::optional<bool>> results_;
    engine::EventListenerCustom* listener_ = nullptr;
};

TEST_F(SaveUploadTest, ASaveCarriesTheSavedGameInWholeHundreds) {
    withSession();
    answerSavesWith(1);
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setDay(7);
    profile->setGems(42);
    struct Case {
        int32_t funds;
        const char* progress2;  // nullptr: no save is made
    };
    // Funds go up divided by 100 and cut down, not rounded: 12345 gives 123, and 1 gives 0. Funds
    // of 1 still make a save, while funds of 0 make none, so the test for an empty purse looks at
    // the full figure and not at the hundreds.
    const Case cases[] = {{0, nullptr}, {1, "0"}, {12345, "123"}, {4000000, "40000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.funds);
        profile->setFunds(c.funds);
        // Emptied for each case, so that the count and the last save speak of this case only.
        exchange_->sent.clear();
        const int32_t revisionBefore = profile->getDataRevision();
        std::optional<bool>* saved = save();
        Harness::step(0.1f);
        // With funds of 0 the caller still gets its answer, and the answer is false; a caller
        // waiting for the callback is not left hanging.
        if (!c.progress2) {
            ASSERT_TRUE(saved->has_value());
            EXPECT_FALSE(**saved);
            EXPECT_EQ(exchange_->sent.size(), 0u);
            EXPECT_EQ(profile->getDataRevision(), revisionBefore) << "a save not made raises nothing";
            continue;
        }
        const SaveUserDataMessage* upload = lastSave();
        ASSERT_NE(upload, nullptr);
        const std::map<std::string, std::string>& entries = upload->field(2).texts;
        EXPECT_EQ(upload->text(0), "s-save");
        // The revision is raised before the message is filled: the upload carries the new number,
        // not the one the profile had when the save was asked for.
        EXPECT_EQ(upload->number(1), uint32_t(revisionBefore + 1));
        EXPECT_EQ(entries.at("progress2"), c.progress2);
        EXPECT_EQ(entries.at("progress1"), "7");
        EXPECT_EQ(entries.at("day"), "7");
        EXPECT_EQ(entries.at("progress3"), "42");
        ASSERT_EQ(entries.at("profile0").rfind("gz", 0), 0u);
        // The two letters "gz" are a mark in front of the packed bytes and are skipped. The first
        // byte after them is the version, which is taken out before the storage reads the rest of
        // the same buffer.
        DataBuffer packed(entries.at("profile0").data() + 2, unsigned(entries.at("profile0").size() - 2));
        const int version = packed.readByte();
        velmora::KeyValueStorage uploaded(packed, version);
        EXPECT_EQ(uploaded.status, velmora::KeyValueStorage::Ok);
        EXPECT_EQ(uploaded.getInt("day", 0), 7) << "the packed game itself";
        EXPECT_EQ(entries.at("interior"), DecorManager::getInstance()->getShopLayoutString());
        EXPECT_EQ(entries.at("chapter"), std::to_string(profile->getCurrentChapter()));
        // The entry is left out altogether for a plain save, which passes false as the first
        // argument.
        EXPECT_EQ(entries.count("logout"), 0u);
        const std::string& garden = entries.at("garden");
        size_t beds = 0;
        // The search goes on one character after the last hit, so it moves forward each time and
        // ends when no further "bed:" is found.
        for (size_t at = garden.find("bed:"); at != std::string::npos; at = garden.find("bed:", at + 1)) ++beds;
        EXPECT_EQ(beds, 24u) << "an empty garden still sends its 24 beds";
        EXPECT_NE(garden.find("bed:3:5:-1:"), std::string::npos);
        ASSERT_TRUE(saved->has_value());
        EXPECT_TRUE(**saved);
    }
}

TEST_F(SaveUploadTest, OnlyAStoredAnswerIsASave) {
    withSession();
    PlayerProfile::getInstance()->setFunds(5000);
    struct Case {
        const char* what;
        std::optional<uint32_t> status;  // none: the connection is lost
        bool saved;
        const char* notice;
    };
    const Case cases[] = {
        {"stored", 1u, true, "saved"},
        {"refused", 2u, false, "not saved"},
        {"an unknown status", 7u, false, "not saved"},
        {"the connection lost", std::nullopt, false, "not saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the answer of the case before would stay in place, and the lost connection
        // of the last case would be answered after all.
        exchange_->answers.clear();
        if (c.status) answerSavesWith(*c.status);
        notices_.clear();
        std::optional<bool>* saved = save();
        // Only one save may be on its way. The second is turned down inside the call, before any
        // frame runs, and leaves the first one pending. It raises no notice of its own either: the
        // list below holds the first save's notice alone.
        std::optional<bool>* second = save();
        ASSERT_TRUE(second->has_value()) << "a second save in the same frame answers at once";
        EXPECT_FALSE(**second);
        EXPECT_FALSE(saved->has_value());
        Harness::step(0.1f);
        ASSERT_TRUE(saved->has_value());
        EXPECT_EQ(**saved, c.saved);
        EXPECT_EQ(notices_, std::vector<std::string>{c.notice});
        // The pending mark has to go after a failure too, or the next case's first save would be
        // turned down like a second one.
        EXPECT_FALSE(ServerAPI::getInstance()->isSavePending());
    }
}

TEST_F(SaveUploadTest, TheRevisionStaysRaisedAfterALostConnection) {
    withSession();
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setFunds(5000);
    profile->setDataRevision(8);
    save(false);  // no answer set: the connection is lost
    Harness::step(0.1f);
    // The lost save took the revision from 8 to 9 and it is not taken back, so the next save goes
    // up as 10. Two uploads therefore never share a number here, even when the first one's answer
    // did not come.
    EXPECT_EQ(profile->getDataRevision(), 9);
    answerSavesWith(1);
    save(false);
    Harness::step(0.1f);
    ASSERT_NE(lastSave(), nullptr);
    EXPECT_EQ(lastSave()->number(1), 10u);
    EXPECT_EQ(exchange_->count(ServerAPI::kSaveUserDataMessageId), 2u);
}

TEST_F(SaveUploadTest, ThePingKeepsTheSessionAliveEvery250Seconds) {
    ServerAPI* server = ServerAPI::getInstance();
    // 300 s is well past the interval, so it is the missing session that holds the ping back and
    // not the timer.
    for (int i = 0; i < 300; ++i) server->update(1.0f);
    EXPECT_EQ(exchange_->count(ServerAPI::kPingMessageId), 0u) << "no session, no ping";
    withSession();
    auto fresh = std::make_unique<StatisticsResult>();
    fresh->setNumber(0, 1);
    // A good answer puts the timer at 0, whatever the 300 s above left in it, so the count to 250
    // starts from a known point. The answer is passed as a plain pointer and stays the test's own;
    // the same object is used again below.
    server->onGenericAnswer(fresh.get());
    EXPECT_EQ(server->secondsSinceLastPing(), 0.0f);
    // 250 s exactly is not above the interval; the frame that takes the timer past it sends the one ping.
    for (int i = 0; i < 250; ++i) server->update(1.0f);
    EXPECT_EQ(exchange_->count(ServerAPI::kPingMessageId), 0u);
    server->update(0.5f);
    EXPECT_EQ(exchange_->count(ServerAPI::kPingMessageId), 1u);
    EXPECT_EQ(server->secondsSinceLastPing(), 0.0f) << "the excess is dropped";
    EXPECT_EQ(dynamic_cast<const PingMessage*>(exchange_->last(ServerAPI::kPingMessageId))->text(0), "s-save");

    // A failed ping's answer brings the next one 15 s closer; a good one restarts the wait.
    StatisticsResult failed;
    failed.setNumber(0, 0);
    server->onGenericAnswer(&failed);
    // The constant is a place on the timer, not a length of wait. The 15.5 s frame below sends the
    // next ping, which needs a timer already above 234.5 s when the failure is noted.
    EXPECT_EQ(server->secondsSinceLastPing(), ServerAPI::kPingRetrySeconds);
    server->update(15.5f);
    EXPECT_EQ(exchange_->count(ServerAPI::kPingMessageId), 2u);
    server->onGenericAnswer(fresh.get());
    EXPECT_EQ(server->secondsSinceLastPing(), 0.0f);
}

TEST_F(SaveUploadTest, DeletingAndErasingAnswerOnlyWhatTheServerDid) {
    struct Case {
        const char* what;
        bool session;
        std::optional<uint32_t> result;  // the acknowledgement's result; none: no answer
        bool done;
        size_t sent;
    };
    // Without a session the deletion counts as done and sends nothing. With one, only an
    // acknowledgement whose result is 1 counts: a result of 0 and a missing answer both give
    // false, though the request went out.
    const Case cases[] = {
        {"no session: nothing to delete", false, std::nullopt, true, 0},
        {"acknowledged", true, 1u, true, 1},
        {"acknowledged with a failure", true, 0u, false, 1},
        {"no answer", true, std::nullopt, false, 1},
    };
    ServerAPI* server = ServerAPI::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->setSession(c.session ? "s-delete" : "");
        exchange_->sent.clear();
        exchange_->answers.clear();
        if (c.result) {
            const uint32_t value = *c.result;
            exchange_->answers[ServerAPI::kDeletePlayerMessageId] = [value](const ServerMessage&) {
                auto result = std::make_unique<StatisticsResult>();
                result->setNumber(0, value);
                return result;
            };
        }
        std::optional<bool> deleted;
        server->deletePlayer([&deleted](bool done) { deleted = done; });
        Harness::step(0.1f);
        // The callback has to come in the unanswered case too; a caller that waits for it would
        // otherwise never go on.
        ASSERT_TRUE(deleted.has_value());
        EXPECT_EQ(*deleted, c.done);
        EXPECT_EQ(exchange_->count(ServerAPI::kDeletePlayerMessageId), c.sent);
    }

    // Erasing asks the statistics server to forget the player and deletes the account at once after it.
    server->setSession("s-erase");
    exchange_->sent.clear();
    std::optional<bool> erased;
    server->removeAllUserData([&erased](bool done) { erased = done; });
    // Checked before any frame runs: both requests leave within the one call, so the deletion does
    // not wait for the statistics server's answer.
    ASSERT_EQ(exchange_->sent.size(), 2u);
    EXPECT_EQ(exchange_->sent[0]->getMessageId(), ServerAPI::kRemoveAllUserDataMessageId);
    EXPECT_EQ(exchange_->sent[1]->getMessageId(), ServerAPI::kDeletePlayerMessageId);
    Harness::step(0.1f);
    // The last case above left no answers set, so both requests go unanswered and the callback
    // must come all the same. Its value is left open here.
    EXPECT_TRUE(erased.has_value());

    // Resetting the social data: false without a session, the server's result with one.
    std::optional<bool> reset;
    server->resetSocialData([&reset](bool done) { reset = done; });
    Harness::step(0.1f);
    EXPECT_EQ(exchange_->count(ServerAPI::kResetSocialDataMessageId), 1u);
    server->setSession("");
    std::optional<bool> resetOffline;
    server->resetSocialData([&resetOffline](bool done) { resetOffline = done; });
    // Without a session the answer comes inside the call, so no frame is run before it is read.
    ASSERT_TRUE(resetOffline.has_value());
    EXPECT_FALSE(*resetOffline);
}

TEST_F(SaveUploadTest, LeavingTheAccountKeepsOrStartsTheGameAsAsked) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    GameDataLoad::connectAccountChanges();
    // Both ways of leaving clear the session, the account's id and email and the revision, and
    // both keep the birth date. They differ in the game itself: day 14 stays when the progress is
    // kept, and day 1 starts after a logout.
    for (bool logout : {false, true}) {
        SCOPED_TRACE(logout ? "log out" : "keep the progress here");
        PlayerProfile* profile = PlayerProfile::getInstance();
        profile->setDay(14);
        profile->setFunds(9000);
        profile->setPlayerBirthDate(19900101);
        profile->setBrindlexId("A");
        profile->setBrindlexEmail("cook@example.org");
        profile->setDataRevision(6);
        profile->save();
        // A second file beside the profile, so the test can see whether a logout removes the
        // copies as well as the current game.
        profile->saveCopyAs("last_day.dat");
        ServerAPI::getInstance()->setSession("s-leave");
        ServerAPI::getInstance()->resetLocalAccount(logout);
        // Fetched anew after the reset, so that the checks read the profile now in use and do not
        // lean on the earlier pointer.
        profile = PlayerProfile::getInstance();
        EXPECT_FALSE(ServerAPI::getInstance()->hasSession());
        EXPECT_EQ(profile->getBrindlexId(), "");
        EXPECT_EQ(profile->getBrindlexEmail(), "");
        EXPECT_EQ(profile->getDataRevision(), 0);
        EXPECT_EQ(profile->getPlayerBirthDate(), 19900101);
        EXPECT_EQ(profile->getDay(), logout ? 1u : 14u);
        EXPECT_EQ(files->isFileExist(fresh_.folder().path("last_day.dat")), !logout)
            << "a logout takes the account's game off this computer";
        if (logout) {
            // The new game after a logout is not a first start: the intro counts as seen and the
            // install as not fresh.
            EXPECT_TRUE(profile->isIntroCompleted());
            EXPECT_FALSE(profile->isFreshInstall());
        }
        EXPECT_TRUE(files->isFileExist(fresh_.folder().path("profile.dat")));
    }
}

}  // namespace
