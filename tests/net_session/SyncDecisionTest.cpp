// Which progress the game goes on with after a sign-in: this computer's (uploaded to the account), the cloud
// copy (with this computer's game kept aside), or the player's choice. The chooser and the title
// are stood in for here; the real chooser is clicked in CloudChooserSceneTest.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/KeyValueStorage.h"
#include "core/PlayerProfile.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/Harness.h"
#include "game/net/RemoteProfileSummary.h"
#include "game/net/ServerAPI.h"
#include "game/net/ServerMessageKinds.h"
#include "platform/GameSettings.h"
#include "support/FreshSingletons.h"
#include "support/RunningSceneTest.h"
#include "support/ServerExchange.h"
#include "support/WiredLayers.h"
#include "tools/dev-server/DevAccounts.h"

namespace {

using Harness = engine::testing::Harness;

class SyncDecisionTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("sync"));
        RunningSceneTest::SetUp();
        // The harness's reset made a new file access: it writes into this test's folder too.
        engine::FileUtils::getInstance()->setWritablePath(fresh_.path());
        platform::GameSettings::getInstance().load();
        PlayerProfile::getInstance()->load();
        ServerAPI::getInstance()->setGameId("vexo");
        exchange_ = test_support::ServerExchange::install();
        // Accepts any save and gives back the revision the request carried in number 1, as a
        // server that stored it under that number would.
        exchange_->answers[ServerAPI::kSaveUserDataMessageId] = [](const ServerMessage& request) {
            return std::make_unique<SaveUserDataResultMessage>(
                true, static_cast<const SaveUserDataMessage&>(request).number(1));
        };
        links_.slots.syncConflictScene = [this](const std::function<void(bool)>& choose) {
            // Keeps the callback for the test to call later. A choose_ that is still null means
            // the chooser was never opened, which is why tests set it to null before a case.
            choose_ = choose;
            engine::Scene* scene = engine::Scene::create();
            scene->setName("chooser");
            return scene;
        };
        links_.slots.titleScene = [] {
            engine::Scene* scene = engine::Scene::create();
            scene->setName("title");
            return scene;
        };
        links_.slots.floatingText = [this](const std::string& text) { notices_.push_back(text); };
        // The slots are filled first and applied together, before any test can bring up a scene.
        links_.apply();
        listener_ = engine::EventListenerCustom::create(ServerAPI::kAccountChangedEvent,
                                                        [this](engine::EventCustom*) { ++accountChanged_; });
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener_, 1);
    }
    void TearDown() override {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
        RunningSceneTest::TearDown();
        fresh_.end();
    }

    // An empty account id with revision 0 describes a computer on which no account has signed in
    // yet.
    struct Local {
        const char* accountId;
        uint32_t revision;
        uint32_t day;
    };
    // A revision of 0 stands for an account without a cloud save: loginData then leaves the packed
    // profile empty.
    struct Remote {
        const char* accountId;
        uint32_t revision;
        int32_t day;
        bool damaged = false;
    };
    // A fresh game on this computer as `local` describes it, with a session and money to upload.
    void makeLocal(const Local& local) {
        PlayerProfile* profile = PlayerProfile::getInstance();
        // Starts from empty storage so that nothing set or adopted in the case before shows
        // through.
        profile->useEmptyStorage();
        profile->setDay(local.day);
        profile->setFunds(20000);
        profile->setBrindlexId(local.accountId);
        profile->setDataRevision(local.revision);
        profile->save();
        ServerAPI::getInstance()->setSession("s-1");
        // Games kept aside by earlier cases are deleted, so a copy found after the sign-in was
        // made by this case, and -1 from localCopyDay means that this case replaced nothing.
        for (const std::string& kept : ServerAPI::keptReplacedGames()) std::filesystem::remove(kept);
    }
    static std::map<std::string, std::string> loginData(const Remote& remote) {
        // The summary gives funds in whole hundreds, so "480" stands for 48000. The account, the
        // day and the figures come beside the packed game, and the sign-in can compare the two.
        std::map<std::string, std::string> data = {{"player_id", remote.accountId},
                                                   {"progress1", std::to_string(remote.day)},
                                                   {"progress2", "480"},
                                                   {"progress3", "35"},
                                                   {"username", "Cloud Cook"}};
        // Damage wins over the revision. The length of 8 counts the one byte written as \x04 and
        // the seven letters after it; the escape ends there because g is not a hex digit.
        data["profile"] = remote.damaged    ? std::string("\x04garbage", 8)
                          : remote.revision ? dev_server::packedDemoProfile(static_cast<uint32_t>(remote.day))
                                            : std::string();
        return data;
    }
    // The day of the newest game kept aside; -1 when none is.
    int32_t localCopyDay() const {
        const std::vector<std::string> kept = ServerAPI::keptReplacedGames();
        if (kept.empty()) return -1;
        // The storage is opened by bare file name, so the folder is cut off the path. A path
        // without a slash would pass whole, since npos + 1 is 0.
        velmora::KeyValueStorage copy(kept.back().substr(kept.back().find_last_of('/') + 1));
        // The default of -2 keeps a copy that has no day apart from -1, which means that there is
        // no copy.
        return copy.getInt("day", -2);
    }
    // Long enough for the answers and for the fade into the title.
    void settle() {
        // Four frames of half a second, 2 s in all.
        for (int i = 0; i < 4; ++i) Harness::step(0.5f);
    }

    test_support::FreshSingletons fresh_;
    test_support::ScopedScreenLinks links_;
    std::shared_ptr<test_support::ServerExchange::State> exchange_;
    std::function<void(bool)> choose_;
    std::vector<std::string> notices_;
    int accountChanged_ = 0;
    engine::EventListenerCustom* listener_ = nullptr;
};

TEST_F(SyncDecisionTest, EachLoginEndsInOneOutcome) {
    // Adopt takes the cloud's game, Upload sends this computer's, Chooser waits for the player,
    // and Invalid leaves all as it was.
    enum Outcome { Adopt, Upload, Chooser, Invalid };
    struct Case {
        const char* what;
        Local local;
        Remote remote;
        Outcome outcome;
    };
    // For the same account the revision alone decides: 6 over 5 adopts, while 6 against 6 uploads
    // although the cloud is two days ahead. On a first sign-in the day decides: 12 over 10 adopts,
    // and a cloud that is not ahead asks, unless it has no save. The row with equal days asks
    // because the funds differ, 20000 here against 48000. Another account's game leads to the
    // chooser even when the cloud is empty.
    const Case cases[] = {
        {"same account, the cloud is newer", {"A", 5, 10}, {"A", 6, 12}, Adopt},
        {"same account, as new as the cloud", {"A", 6, 10}, {"A", 6, 12}, Upload},
        {"same account, newer than the cloud", {"A", 7, 10}, {"A", 6, 12}, Upload},
        {"first sign-in here, the cloud further", {"", 0, 10}, {"A", 4, 12}, Adopt},
        {"first sign-in here, this computer further", {"", 0, 12}, {"A", 4, 9}, Chooser},
        {"first sign-in here, equal days", {"", 0, 9}, {"A", 4, 9}, Chooser},
        {"first sign-in here, no cloud save", {"", 0, 12}, {"A", 0, 0}, Upload},
        {"another account's cloud save", {"B", 9, 20}, {"A", 3, 5}, Chooser},
        {"another account without a cloud save", {"B", 9, 20}, {"A", 0, 0}, Chooser},
        {"no account in the answer", {"A", 2, 10}, {"", 4, 12}, Invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeLocal(c.local);
        exchange_->sent.clear();
        accountChanged_ = 0;
        // Reset with the other records, as the end of the loop uses it to tell whether this case
        // opened the chooser.
        choose_ = nullptr;
        ServerAPI* server = ServerAPI::getInstance();
        server->handleLoginData(loginData(c.remote), c.remote.revision);
        settle();
        PlayerProfile* profile = PlayerProfile::getInstance();
        const size_t saves = exchange_->count(ServerAPI::kSaveUserDataMessageId);
        switch (c.outcome) {
        case Adopt:
            EXPECT_EQ(profile->getDay(), uint32_t(c.remote.day));
            EXPECT_EQ(profile->getBrindlexId(), c.remote.accountId);
            EXPECT_EQ(uint32_t(profile->getDataRevision()), c.remote.revision);
            // The game that was replaced has to be found again under its own day, so an adoption
            // never costs the player the local progress.
            EXPECT_EQ(localCopyDay(), int32_t(c.local.day)) << "this computer's game is kept";
            EXPECT_EQ(saves, 0u);
            // The account-changed event belongs to the upload path; adopting the cloud's game does
            // not raise it.
            EXPECT_EQ(accountChanged_, 0);
            break;
        case Upload:
            EXPECT_EQ(profile->getDay(), c.local.day);
            EXPECT_EQ(saves, 1u);
            EXPECT_EQ(accountChanged_, 1);
            // The profile takes over the account's id along with the upload, so on the next
            // sign-in it counts as the same account.
            EXPECT_EQ(profile->getBrindlexId(), c.remote.accountId);
            EXPECT_EQ(localCopyDay(), -1);
            break;
        case Chooser:
            EXPECT_TRUE(server->isSyncChoiceOpen());
            EXPECT_TRUE(choose_ != nullptr);
            EXPECT_EQ(saves, 0u) << "nothing goes up before the player chose";
            // While the choice is open the local game stays in place, so a player who never
            // answers has lost nothing.
            EXPECT_EQ(profile->getDay(), c.local.day);
            break;
        case Invalid:
            EXPECT_EQ(profile->getDay(), c.local.day);
            // An answer without a player id must not clear the id already stored, or the next
            // sign-in would look like the first.
            EXPECT_EQ(profile->getBrindlexId(), c.local.accountId);
            EXPECT_EQ(saves, 0u);
            EXPECT_EQ(accountChanged_, 0);
            break;
        }
        // The chooser is answered with this computer's game before the next case.
        if (choose_) {
            choose_(false);
            settle();
        }
    }
}

// Signing in on a computer whose game shows what the cloud shows (the same day, funds and gems as the server
// keeps them: funds in whole hundreds) asks nothing: the game goes up under the account. Another figure asks.
TEST_F(SyncDecisionTest, AFirstSignInWithTheCloudsOwnFiguresAsksNothing) {
    // The day is 9 on both sides in every row, so only funds and gems decide. 48099 is cut to 480
    // hundreds and matches the cloud, while 48100 gives 481 and asks. Gems are compared exactly:
    // 36 against 35 is enough.
    const struct {
        const char* what;
        int32_t funds;
        int32_t gems;
        bool chooser;
    } cases[] = {{"the same figures", 48000, 35, false},
                 {"funds apart by less than the server keeps", 48099, 35, false},
                 {"funds apart by a whole hundred", 48100, 35, true},
                 {"other gems", 48000, 36, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makeLocal({"", 0, 9});
        PlayerProfile* profile = PlayerProfile::getInstance();
        // Replaces the 20000 that makeLocal put in, which would differ from the cloud in every
        // row. Saved again so that the file and the profile in memory agree.
        profile->setFunds(c.funds);
        profile->setGems(c.gems);
        profile->save();
        exchange_->sent.clear();
        choose_ = nullptr;
        ServerAPI* server = ServerAPI::getInstance();
        server->handleLoginData(loginData({"A", 4, 9}), 4);
        settle();
        EXPECT_EQ(server->isSyncChoiceOpen(), c.chooser);
        EXPECT_EQ(exchange_->count(ServerAPI::kSaveUserDataMessageId), c.chooser ? 0u : 1u);
        EXPECT_EQ(profile->getDay(), 9u);
        if (choose_) {
            choose_(false);
            settle();
        }
    }
}

TEST_F(SyncDecisionTest, TheChoiceDecidesWhatGoesUpAndWhatIsKept) {
    for (bool useCloud : {false, true}) {
        SCOPED_TRACE(useCloud ? "Cloud" : "Local");
        // Account B here against A in the cloud always leads to the chooser, whatever the days and
        // revisions are.
        makeLocal({"B", 9, 20});
        exchange_->sent.clear();
        ServerAPI* server = ServerAPI::getInstance();
        server->handleLoginData(loginData({"A", 3, 5}), 3);
        settle();
        ASSERT_TRUE(choose_ != nullptr);
        choose_(useCloud);
        // Dropped once used, so that the assertion in the second round cannot pass on the first
        // round's callback.
        choose_ = nullptr;
        settle();
        PlayerProfile* profile = PlayerProfile::getInstance();
        EXPECT_FALSE(server->isSyncChoiceOpen());
        EXPECT_EQ(profile->getBrindlexId(), "A");
        // Both answers end in the title; the game is entered from there again with whichever
        // progress was chosen.
        EXPECT_EQ(Harness::runningScene()->getName(), "title");
        if (useCloud) {
            EXPECT_EQ(profile->getDay(), 5u);
            // The day-20 game that lost is kept aside. Choosing this computer's game replaces
            // nothing here, so the other branch expects no copy.
            EXPECT_EQ(localCopyDay(), 20);
            EXPECT_EQ(exchange_->count(ServerAPI::kSaveUserDataMessageId), 0u);
        } else {
            EXPECT_EQ(profile->getDay(), 20u);
            const auto* upload =
                dynamic_cast<const SaveUserDataMessage*>(exchange_->last(ServerAPI::kSaveUserDataMessageId));
            ASSERT_NE(upload, nullptr);
            // The larger of 9 and 3, plus one for the save itself, gives 10. An upload numbered
            // from the cloud's 3 alone would fall behind this computer's own count.
            EXPECT_EQ(upload->number(1), 10u) << "above both this computer's revision and the cloud's";
            EXPECT_EQ(localCopyDay(), -1);
        }
    }
}

TEST_F(SyncDecisionTest, ACloudCopyThatDoesNotReadKeepsThisComputersGame) {
    makeLocal({"", 0, 10});
    ServerAPI* server = ServerAPI::getInstance();
    // Day 12 against 10 on a first sign-in would adopt the cloud, so it is the unreadable copy
    // alone that stops it.
    server->handleLoginData(loginData({"A", 4, 12, true}), 4);
    settle();
    PlayerProfile* profile = PlayerProfile::getInstance();
    EXPECT_EQ(profile->getDay(), 10u);
    // The id and the revision stay as before the sign-in too. Had they been taken over from the
    // answer, the next try would count as the same account at revision 4 and no longer as a first
    // sign-in.
    EXPECT_EQ(profile->getBrindlexId(), "");
    EXPECT_EQ(profile->getDataRevision(), 0);
    EXPECT_EQ(notices_, std::vector<std::string>{"Loading data error, please try again."});
    EXPECT_EQ(exchange_->count(ServerAPI::kSaveUserDataMessageId), 0u);
    // The game on disk is this computer's still.
    velmora::KeyValueStorage onDisk("profile.dat");
    EXPECT_EQ(onDisk.getInt("day", 0), 10);
}

// A cloud copy packed as the server keeps it, with the figures given.
std::string packedCopy(uint32_t day, int32_t funds, int32_t gems) {
    // Built in a storage of its own, so that packing a made-up copy does not touch the profile the
    // test watches.
    velmora::KeyValueStorage storage;
    storage.setUInt("day", day);
    storage.setInt("funds", funds, true);
    storage.setInt("gems", gems, true);
    return storage.pack();
}

// A figure that no game can have refuses the whole answer, while figures that are possible but
// differ between summary and copy are put before the player.
TEST_F(SyncDecisionTest, ACloudAnswerThatHoldsNoGameIsRefusedAndOneThatDisagreesIsShown) {
    enum Outcome { Refused, Chooser };
    struct Case {
        const char* what;
        Local local;
        const char* summaryDay;
        const char* summaryFunds;
        const char* summaryGems;
        uint32_t copyDay;
        int32_t copyFunds;
        int32_t copyGems;
        Outcome outcome;
    };
    // The cloud is ahead in the refused rows, by day on a first sign-in or by revision 6 over 5,
    // so it would be adopted if the bad figure went unnoticed. 4294967297 is 2^32 + 1: cut to 32
    // bits it would become 1 and agree with the copy's day. The last two rows hold possible
    // figures that disagree, day 20 in the summary and day 1 or 3 in the copy, and these open the
    // chooser even for the same account.
    const Case cases[] = {
        {"summary day 99999 over a day-1 copy", {"", 0, 12}, "99999", "480", "35", 1, 48000, 35, Refused},
        {"summary day -1", {"", 0, 12}, "-1", "480", "35", 1, 48000, 35, Refused},
        {"summary day 0", {"", 0, 12}, "0", "480", "35", 1, 48000, 35, Refused},
        {"summary day past 32 bits", {"", 0, 12}, "4294967297", "480", "35", 1, 48000, 35, Refused},
        {"summary funds below 0", {"", 0, 12}, "20", "-1", "35", 20, 48000, 35, Refused},
        {"summary gems below 0", {"", 0, 12}, "20", "480", "-3", 20, 48000, 35, Refused},
        {"copy funds at the lowest int", {"", 0, 12}, "20", "480", "35", 20, INT32_MIN, 35, Refused},
        {"copy gems below 0", {"A", 5, 12}, "20", "480", "35", 20, 48000, -1, Refused},
        {"copy day 0", {"A", 5, 12}, "20", "480", "35", 0, 48000, 35, Refused},
        {"copy day 1 under a day-20 summary", {"", 0, 12}, "20", "480", "35", 1, 7700, 4, Chooser},
        {"same account, newer copy of another day", {"A", 5, 12}, "20", "480", "35", 3, 7700, 4, Chooser},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeLocal(c.local);
        exchange_->sent.clear();
        notices_.clear();
        accountChanged_ = 0;
        choose_ = nullptr;
        std::map<std::string, std::string> data = {{"player_id", "A"},
                                                   {"progress1", c.summaryDay},
                                                   {"progress2", c.summaryFunds},
                                                   {"progress3", c.summaryGems},
                                                   {"profile", packedCopy(c.copyDay, c.copyFunds, c.copyGems)}};
        ServerAPI* server = ServerAPI::getInstance();
        server->handleLoginData(data, 6);
        settle();
        PlayerProfile* profile = PlayerProfile::getInstance();
        // These three hold for both outcomes: until the player has chosen, the local game is
        // unchanged, nothing has gone up and nothing had to be kept aside.
        EXPECT_EQ(profile->getDay(), c.local.day);
        EXPECT_EQ(exchange_->count(ServerAPI::kSaveUserDataMessageId), 0u);
        EXPECT_EQ(localCopyDay(), -1);
        if (c.outcome == Refused) {
            EXPECT_FALSE(server->isSyncChoiceOpen());
            EXPECT_EQ(profile->getBrindlexId(), c.local.accountId);
            EXPECT_EQ(uint32_t(profile->getDataRevision()), c.local.revision);
            EXPECT_EQ(notices_, std::vector<std::string>{"Loading data error, please try again."});
            // Read from the file, because the profile in memory could be right while the game on
            // disk had already been overwritten.
            velmora::KeyValueStorage onDisk("profile.dat");
            EXPECT_EQ(onDisk.getInt("day", 0), int32_t(c.local.day));
            continue;
        }
        ASSERT_TRUE(server->isSyncChoiceOpen());
        const RemoteProfileSummary* shown = server->getRemoteProfileSummary();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->day, int32_t(c.copyDay)) << "the chooser shows the copy's own figures";
        // The summary shown holds funds in hundreds as well: the copy's 7700 becomes 77, not the
        // 480 the answer claimed.
        EXPECT_EQ(shown->funds, c.copyFunds / 100);
        EXPECT_EQ(shown->gems, c.copyGems);
        // Closes the open choice with this computer's game, so that the next case starts without
        // one.
        choose_(false);
        settle();
    }
}

TEST_F(SyncDecisionTest, EveryReplacedGameIsKeptUnderItsOwnNameAndOnlyTheNewestFew) {
    const uint32_t localDays[] = {11, 12, 13, 14, 15, 16, 17};
    for (uint32_t day : localDays) {
        // Set up by hand and not with makeLocal, which deletes the games kept aside and would
        // leave only the last one to count.
        PlayerProfile* profile = PlayerProfile::getInstance();
        profile->useEmptyStorage();
        profile->setDay(day);
        profile->setBrindlexId("A");
        // Revision 1 under the cloud's 2 for the same account, so each round adopts the cloud's
        // day 30 and sets one local game aside.
        profile->setDataRevision(1);
        profile->save();
        ServerAPI::getInstance()->handleLoginData(loginData({"A", 2, 30}), 2);
        settle();
        ASSERT_EQ(profile->getDay(), 30u);
    }
    const std::vector<std::string> kept = ServerAPI::keptReplacedGames();
    ASSERT_EQ(kept.size(), ServerAPI::kKeptReplacedGames);
    for (size_t i = 0; i < kept.size(); ++i) {
        velmora::KeyValueStorage copy(kept[i].substr(kept[i].find_last_of('/') + 1));
        // The list runs from the oldest to the newest. Seven games were replaced, and the offset
        // of 2 skips days 11 and 12, so days 13 to 17 are expected. The offset fits a limit of
        // five; whoever changes kKeptReplacedGames has to change it too, or the index no longer
        // lines up with the days.
        EXPECT_EQ(copy.getInt("day", 0), int32_t(localDays[i + 2])) << kept[i];
    }
}

}  // namespace
