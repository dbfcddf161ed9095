// Which progress the game goes on with after a sign-in: this computer's (uploaded to the account), the cloud
// copy (with this computer's kept in "profile.local.dat"), or the player's choice. The chooser and the title
// are stood in for here; the real chooser is clicked in CloudChooserSceneTest.
#include <gtest/gtest.h>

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
        exchange_->answers[ServerAPI::kSaveUserDataMessageId] = [](const ServerMessage& request) {
            return std::make_unique<SaveUserDataResultMessage>(
                true, static_cast<const SaveUserDataMessage&>(request).number(1));
        };
        links_.slots.syncConflictScene = [this](const std::function<void(bool)>& choose) {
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

    struct Local {
        const char* accountId;
        uint32_t revision;
        uint32_t day;
    };
    struct Remote {
        const char* accountId;
        uint32_t revision;
        int32_t day;
        bool damaged = false;
    };
    // A fresh game on this computer as `local` describes it, with a session and money to upload.
    void makeLocal(const Local& local) {
        PlayerProfile* profile = PlayerProfile::getInstance();
        profile->useEmptyStorage();
        profile->setDay(local.day);
        profile->setFunds(20000);
        profile->setBrindlexId(local.accountId);
        profile->setDataRevision(local.revision);
        profile->save();
        ServerAPI::getInstance()->setSession("s-1");
        std::filesystem::remove(fresh_.folder().path(ServerAPI::kLocalCopyFileName));
    }
    static std::map<std::string, std::string> loginData(const Remote& remote) {
        std::map<std::string, std::string> data = {{"player_id", remote.accountId},
                                                   {"progress1", std::to_string(remote.day)},
                                                   {"progress2", "480"},
                                                   {"progress3", "35"},
                                                   {"username", "Cloud Cook"}};
        data["profile"] = remote.damaged    ? std::string("\x04garbage", 8)
                          : remote.revision ? dev_server::packedDemoProfile(static_cast<uint32_t>(remote.day))
                                            : std::string();
        return data;
    }
    // The day kept in "profile.local.dat"; -1 when there is no such file.
    int32_t localCopyDay() const {
        if (!std::filesystem::exists(fresh_.folder().path(ServerAPI::kLocalCopyFileName))) return -1;
        velmora::KeyValueStorage copy(ServerAPI::kLocalCopyFileName);
        return copy.getInt("day", -2);
    }
    // Long enough for the answers and for the fade into the title.
    void settle() {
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
    enum Outcome { Adopt, Upload, Chooser, Invalid };
    struct Case {
        const char* what;
        Local local;
        Remote remote;
        Outcome outcome;
    };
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
            EXPECT_EQ(localCopyDay(), int32_t(c.local.day)) << "this computer's game is kept";
            EXPECT_EQ(saves, 0u);
            EXPECT_EQ(accountChanged_, 0);
            break;
        case Upload:
            EXPECT_EQ(profile->getDay(), c.local.day);
            EXPECT_EQ(saves, 1u);
            EXPECT_EQ(accountChanged_, 1);
            EXPECT_EQ(profile->getBrindlexId(), c.remote.accountId);
            EXPECT_EQ(localCopyDay(), -1);
            break;
        case Chooser:
            EXPECT_TRUE(server->isSyncChoiceOpen());
            EXPECT_TRUE(choose_ != nullptr);
            EXPECT_EQ(saves, 0u) << "nothing goes up before the player chose";
            EXPECT_EQ(profile->getDay(), c.local.day);
            break;
        case Invalid:
            EXPECT_EQ(profile->getDay(), c.local.day);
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

TEST_F(SyncDecisionTest, TheChoiceDecidesWhatGoesUpAndWhatIsKept) {
    for (bool useCloud : {false, true}) {
        SCOPED_TRACE(useCloud ? "Cloud" : "Local");
        makeLocal({"B", 9, 20});
        exchange_->sent.clear();
        ServerAPI* server = ServerAPI::getInstance();
        server->handleLoginData(loginData({"A", 3, 5}), 3);
        settle();
        ASSERT_TRUE(choose_ != nullptr);
        choose_(useCloud);
        choose_ = nullptr;
        settle();
        PlayerProfile* profile = PlayerProfile::getInstance();
        EXPECT_FALSE(server->isSyncChoiceOpen());
        EXPECT_EQ(profile->getBrindlexId(), "A");
        EXPECT_EQ(Harness::runningScene()->getName(), "title");
        if (useCloud) {
            EXPECT_EQ(profile->getDay(), 5u);
            EXPECT_EQ(localCopyDay(), 20);
            EXPECT_EQ(exchange_->count(ServerAPI::kSaveUserDataMessageId), 0u);
        } else {
            EXPECT_EQ(profile->getDay(), 20u);
            const auto* upload =
                dynamic_cast<const SaveUserDataMessage*>(exchange_->last(ServerAPI::kSaveUserDataMessageId));
            ASSERT_NE(upload, nullptr);
            EXPECT_EQ(upload->number(1), 10u) << "above both this computer's revision and the cloud's";
            EXPECT_EQ(localCopyDay(), -1);
        }
    }
}

TEST_F(SyncDecisionTest, ACloudCopyThatDoesNotReadKeepsThisComputersGame) {
    makeLocal({"", 0, 10});
    ServerAPI* server = ServerAPI::getInstance();
    server->handleLoginData(loginData({"A", 4, 12, true}), 4);
    settle();
    PlayerProfile* profile = PlayerProfile::getInstance();
    EXPECT_EQ(profile->getDay(), 10u);
    EXPECT_EQ(profile->getBrindlexId(), "");
    EXPECT_EQ(profile->getDataRevision(), 0);
    EXPECT_EQ(notices_, std::vector<std::string>{"Loading data error, please try again."});
    EXPECT_EQ(exchange_->count(ServerAPI::kSaveUserDataMessageId), 0u);
    // The game on disk is this computer's still.
    velmora::KeyValueStorage onDisk("profile.dat");
    EXPECT_EQ(onDisk.getInt("day", 0), 10);
}

}  // namespace
