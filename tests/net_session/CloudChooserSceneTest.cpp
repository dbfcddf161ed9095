// A second computer signs in to the development server's demo account (a day-9 cloud save at revision 4)
// over real HTTP with a day-12 game of its own and no account: the chooser opens over the title, and the
// player's click decides. Cloud: the title comes back on day 9 and the day-12 game waits aside under a name
// of its own. Local: the day-12 game goes up as the account's save, one revision above the cloud's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/DataBuffer.h"
#include "core/KeyValueStorage.h"
#include "core/PlayerProfile.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "game/net/ServerAPI.h"
#include "game/net/ServerMessageKinds.h"
#include "game/title/TitleRunFlags.h"
#include "platform/GameSettings.h"
#include "support/AnsweredSteps.h"
#include "support/CapturedLog.h"
#include "support/FreshSingletons.h"
#include "support/LoopbackServer.h"
#include "support/NodeBounds.h"
#include "support/RunningSceneTest.h"
#include "title/IntroLayer.h"
#include "title/SyncConflictLayer.h"
#include "tools/dev-server/DevAccounts.h"
#include "ui/AdvButton.h"

namespace {

using Harness = engine::testing::Harness;

// Runs sign-ins whose cloud save differs from the local game and checks both ends: the running
// scene, profile and files of the client, and the save and revision held by the loopback server.
// SetUp seeds the local game and points the settings at that server; a test then runs the title,
// signs in, and steps frames until the scene or the server shows the outcome. The login callback
// hands the answer to ServerAPI::handleLoginData, after which the title or the chooser appears.
// Two tests use the demo account as the server holds it, and two replace the login answer to shape
// the copy. Profile and ServerAPI are singletons, so cases looped inside one test inherit what
// earlier cases left.
class CloudChooserSceneTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("cloud-chooser"));
        RunningSceneTest::SetUp();
        // The writable path is set before the profile is loaded and saved below, because tests
        // later open profile.dat and the kept games by bare file name.
        engine::FileUtils::getInstance()->setWritablePath(fresh_.path());
        server_.options.demo = true;
        platform::GameSettings::getInstance().load();
        server_.start();
        // The last argument lets this address replace one already in the environment. The settings
        // are loaded again right after, since the load above ran before the variable was set.
        setenv("FORNALIA_SERVER_URL", server_.url("/game").c_str(), 1);
        platform::GameSettings::getInstance().load();
        PlayerProfile* profile = PlayerProfile::getInstance();
        profile->load();
        profile->setInt("player_age", 30, true);
        profile->setPlayerBirthDate(19900101);
        profile->setIntroCompleted(true);
        // Day 12 is the mark of the local game: the chooser's label, the uploaded progress1, the
        // kept file and profile.dat are all compared with it.
        profile->setDay(12);
        profile->setFunds(61500);
        // Saved so that the game is on disk as well as in memory; the refusal cases read the file
        // back.
        profile->save();
        TitleRunFlags::getInstance().titlePopupsShown = true;
        ServerAPI::getInstance()->setGameId("vexo");
    }
    void TearDown() override {
        server_.stop();
        unsetenv("FORNALIA_SERVER_URL");
        RunningSceneTest::TearDown();
        // Ends last, mirroring SetUp, where begin comes before the base class and every other
        // step.
        fresh_.end();
    }

    // Steps frames (which pump the HTTP client) until `done` holds; real time passes for the server's thread.
    static bool stepUntil(const std::function<bool()>& done, double seconds = 15.0) {
        return test_support::stepUntilAnswered(done, seconds, 1.0f / 30.0f);
    }
    static std::string labelText(const char* name) {
        // A cast of a null pointer gives null, so a missing node and a node that is no label both
        // read "(none)". That text holds no digit, so a search for a day in it fails and prints
        // the reason.
        auto* label = dynamic_cast<engine::Label*>(Harness::findByName(name));
        return label ? label->getString() : std::string("(none)");
    }
    // Whether any label of the running scene reads `text`.
    static bool showsText(engine::Node* node, const std::string& text) {
        if (!node) return false;
        // The whole text must match, not a part of it: a title reading "Day 12" does not satisfy a
        // wait for "Day 1".
        if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == text) return true;
        for (engine::Node* child : node->getChildren())
            if (showsText(child, text)) return true;
        return false;
    }
    static bool titleShows(const std::string& text) {
        engine::Scene* running = Harness::runningScene();
        // The day's text alone is not enough; the scene must also hold the node "chapter1". With
        // no running scene the result is false, so this can be polled while scenes change.
        return running && Harness::findByName("chapter1") && showsText(running, text);
    }

    // The title, then the sign-in with the demo session; true once the chooser shows.
    bool signInToTheChooser() {
        Harness::runScene(IntroLayer::createScene());
        Harness::step(0.5f);
        ServerAPI* server = ServerAPI::getInstance();
        server->setSession(dev_server::DevAccounts::kDemoSession);
        server->loginWithSession(
            server->getSession(),
            [](uint32_t revision, const std::map<std::string, std::string>& data) {
                // The two arguments swap places here: the callback receives the revision first,
                // handleLoginData takes the data first.
                ServerAPI::getInstance()->handleLoginData(data, revision);
            },
            [](const std::string& text, int code) { ADD_FAILURE() << "sign-in failed: " << code << " " << text; });
        return stepUntil([] { return dynamic_cast<SyncConflictLayer*>(Harness::findByName("syncConflict")); });
    }
    // A failed ASSERT ends this helper but not the test that called it, which goes on to its next
    // wait with the failure already recorded.
    void clickChoice(bool cloud) {
        auto* chooser = dynamic_cast<SyncConflictLayer*>(Harness::findByName("syncConflict"));
        ASSERT_NE(chooser, nullptr);
        Harness::step(1.0f);  // the popup's opening
        AdvButton* button = cloud ? chooser->getCloudButton() : chooser->getLocalButton();
        ASSERT_TRUE(test_support::shownOnScreen(button));
        // The click goes through the input at the middle of the button's box rather than calling
        // the button, so the button has to be on screen and reachable there.
        const engine::Rect box = test_support::worldBox(button);
        input().click(engine::Vec2(box.getMidX(), box.getMidY()));
    }

    // Members are destroyed in reverse order, so the server goes before the fresh singletons.
    test_support::FreshSingletons fresh_;
    test_support::LoopbackServer server_;
};

TEST_F(CloudChooserSceneTest, ClickingCloudTakesTheCloudGameAndKeepsThisOne) {
    ASSERT_TRUE(signInToTheChooser());
    EXPECT_NE(labelText("localDay").find("12"), std::string::npos) << labelText("localDay");
    EXPECT_NE(labelText("cloudDay").find("9"), std::string::npos) << labelText("cloudDay");
    clickChoice(true);
    ASSERT_TRUE(stepUntil([] { return titleShows("Day 9"); })) << "the title on the cloud's day";
    EXPECT_EQ(PlayerProfile::getInstance()->getDay(), 9u);
    EXPECT_EQ(PlayerProfile::getInstance()->getBrindlexId(), dev_server::DevAccounts::kDemoAccount);
    const std::vector<std::string> keptGames = ServerAPI::keptReplacedGames();
    ASSERT_EQ(keptGames.size(), 1u);
    // Cuts the path to its file name: "a/b.dat" gives "b.dat". Without a slash, npos + 1 wraps to
    // 0 and the whole name stays.
    velmora::KeyValueStorage kept(keptGames.front().substr(keptGames.front().find_last_of('/') + 1));
    EXPECT_EQ(kept.status, velmora::KeyValueStorage::Ok);
    // The default of 0 differs from 12, so a kept file lacking the day fails here too.
    EXPECT_EQ(kept.getInt("day", 0), 12);
    EXPECT_EQ(server_.logic().revisionOf(dev_server::DevAccounts::kDemoAccount), dev_server::DevAccounts::kDemoRevision)
        << "nothing went up";
}

TEST_F(CloudChooserSceneTest, ClickingLocalUploadsThisGameAboveTheCloudRevision) {
    ASSERT_TRUE(signInToTheChooser());
    clickChoice(false);
    const uint32_t next = dev_server::DevAccounts::kDemoRevision + 1;
    // Asks the server's own logic rather than the client, so the wait ends when the save has been
    // stored, not when it was sent.
    ASSERT_TRUE(stepUntil([this, next] {
        return server_.logic().revisionOf(dev_server::DevAccounts::kDemoAccount) == next;
    })) << "the server stores this computer's game";
    // progress1 carries the day as text, so the revision's rise is shown to come from the day-12
    // game.
    EXPECT_EQ(server_.logic().saveOf(dev_server::DevAccounts::kDemoAccount).at("progress1"), "12");
    ASSERT_TRUE(stepUntil([] { return titleShows("Day 12"); }));
    EXPECT_EQ(PlayerProfile::getInstance()->getDataRevision(), int32_t(next));
    EXPECT_TRUE(ServerAPI::keptReplacedGames().empty());
}

// The server's sign-in answer claims one game and carries another: a summary no game holds is refused and the
// day-12 game stays; a copy of another day than its summary's opens the chooser with the copy's own day, and
// taking it keeps the day-12 game where it can be found.
TEST_F(CloudChooserSceneTest, ASignInThatClaimsMoreThanItCarriesIsNeverTakenUnasked) {
    struct Case {
        const char* what;
        const char* summaryDay;
        bool chooser;
    };
    // Both cases send the same day-1 copy and differ in the summary's claim. The refused one runs
    // first because it leaves the day-12 game in place; the second replaces it.
    const Case cases[] = {{"summary day 99999", "99999", false}, {"summary day 30", "30", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string summaryDay = c.summaryDay;
        // The day is captured by value, so the stored answer does not depend on the loop's
        // variables when a request reaches it later.
        server_.logic().overrideAnswer(ServerAPI::kLoginWithSessionMessageId, [summaryDay](const ServerMessage&) {
            std::map<std::string, std::string> data = {{"profile0", "gz" + dev_server::packedDemoProfile(1)},
                                                       {"player_id", dev_server::DevAccounts::kDemoAccount},
                                                       {"progress1", summaryDay},
                                                       {"progress2", "480"},
                                                       {"progress3", "35"}};
            return std::make_unique<LoginResultMessage>(dev_server::DevAccounts::kDemoSession, 7, data);
        });
        Harness::runScene(IntroLayer::createScene());
        Harness::step(0.5f);
        bool answered = false;
        ServerAPI* server = ServerAPI::getInstance();
        server->loginWithSession(
            dev_server::DevAccounts::kDemoSession,
            [&answered](uint32_t revision, const std::map<std::string, std::string>& data) {
                answered = true;
                ServerAPI::getInstance()->handleLoginData(data, revision);
            },
            [](const std::string& text, int code) { ADD_FAILURE() << "sign-in failed: " << code << " " << text; });
        // Waits for the answer before looking at the title, which can read "Day 12" from the local
        // game before the sign-in has had any effect.
        ASSERT_TRUE(stepUntil([&answered] { return answered; }));
        if (!c.chooser) {
            ASSERT_TRUE(stepUntil([] { return titleShows("Day 12"); }));
            EXPECT_FALSE(server->isSyncChoiceOpen());
            EXPECT_EQ(PlayerProfile::getInstance()->getBrindlexId(), "");
            // Reads the file itself, since the profile in memory could be right while the saved
            // one had been overwritten.
            velmora::KeyValueStorage onDisk("profile.dat");
            EXPECT_EQ(onDisk.getInt("day", 0), 12);
            continue;
        }
        ASSERT_TRUE(stepUntil([] { return dynamic_cast<SyncConflictLayer*>(Harness::findByName("syncConflict")); }));
        EXPECT_EQ(labelText("cloudDay").find("30"), std::string::npos) << labelText("cloudDay");
        // Completes the check above, which a missing label would also pass: "(none)" has no "30",
        // but it has no "1" either.
        EXPECT_NE(labelText("cloudDay").find("1"), std::string::npos) << labelText("cloudDay");
        clickChoice(true);
        ASSERT_TRUE(stepUntil([] { return titleShows("Day 1"); }));
        const std::vector<std::string> keptGames = ServerAPI::keptReplacedGames();
        // Exactly one kept game also shows that the refused case before this one set nothing
        // aside.
        ASSERT_EQ(keptGames.size(), 1u);
        velmora::KeyValueStorage kept(keptGames.front().substr(keptGames.front().find_last_of('/') + 1));
        EXPECT_EQ(kept.getInt("day", 0), 12);
    }
}

// A cloud copy holds only what a typed server write could set: each value of a key the server may write is
// checked by that key's bounds, and a copy with one value outside them is refused whole (the key logged, the
// day-12 game kept). A copy within the bounds is taken.
TEST_F(CloudChooserSceneTest, ACloudCopyWithAValueATypedWriteRefusesIsNotTaken) {
    struct Case {
        const char* what;
        const char* key;
        std::string value;
        bool taken;
    };
    const Case cases[] = {
        {"a chapter's progress at the lowest int", "chapter_4_progress", "-2147483648", false},
        {"a chapter's progress past its highest", "chapter_4_progress", "51", false},
        {"a chapter's progress that is no number", "chapter_4_progress", "7 apples", false},
        {"a house-special title of invalid UTF-8", "house_special_title", std::string(60000, '\xff'), false},
        {"a house-special title a byte too long", "house_special_title", std::string(65, 'a'), false},
        {"a house-special order of 65,535 bytes", "house_special_order", std::string(65535, 'o'), false},
        // Last: a taken copy replaces the game the cases before need.
        {"values at their bounds", "house_special_title", std::string(64, 'a'), true},
    };
    test_support::CapturedLog log;
    log.start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so a refusal logged for an earlier case with the same key cannot
        // satisfy this one.
        log.clear();
        // Builds the copy by unpacking a day-20 demo profile, writing the case's value into it and
        // packing it again, so the rest of the copy stays that of the demo profile.
        const std::string packed = [&c] {
            const std::string demo = dev_server::packedDemoProfile(20);
            DataBuffer bytes(demo.data(), static_cast<unsigned>(demo.size()));
            // The version is the first byte and must be read before the storage parses the rest of
            // the buffer.
            const int version = bytes.readByte();
            velmora::KeyValueStorage copy(bytes, version);
            // Sets the highest progress accepted, 50, before the case's own write. In the
            // house-special cases it stays, leaving the case's key as the one value that can cause
            // a refusal.
            copy.setInt("chapter_4_progress", 50);
            copy.setString(c.key, c.value);
            return copy.pack();
        }();
        // The summary's day, 20, agrees with the day packed in the copy, so a refusal cannot come
        // from the mismatch tested above.
        server_.logic().overrideAnswer(ServerAPI::kLoginWithSessionMessageId, [packed](const ServerMessage&) {
            std::map<std::string, std::string> data = {{"profile0", "gz" + packed},
                                                       {"player_id", dev_server::DevAccounts::kDemoAccount},
                                                       {"progress1", "20"},
                                                       {"progress2", "480"},
                                                       {"progress3", "35"}};
            return std::make_unique<LoginResultMessage>(dev_server::DevAccounts::kDemoSession, 7, data);
        });
        Harness::runScene(IntroLayer::createScene());
        Harness::step(0.5f);
        bool answered = false;
        ServerAPI::getInstance()->loginWithSession(
            dev_server::DevAccounts::kDemoSession,
            [&answered](uint32_t revision, const std::map<std::string, std::string>& data) {
                answered = true;
                ServerAPI::getInstance()->handleLoginData(data, revision);
            },
            [](const std::string& text, int code) { ADD_FAILURE() << "sign-in failed: " << code << " " << text; });
        ASSERT_TRUE(stepUntil([&answered] { return answered; }));
        PlayerProfile* profile = PlayerProfile::getInstance();
        if (c.taken) {
            // The copy is taken without a click on the chooser, unlike the day-9 save of the first
            // test.
            ASSERT_TRUE(stepUntil([] { return titleShows("Day 20"); }));
            EXPECT_EQ(profile->getInt("chapter_4_progress", 0), 50);
            EXPECT_EQ(profile->getString(c.key, ""), c.value);
            EXPECT_FALSE(log.contains("is not a value it holds"));
            continue;
        }
        ASSERT_TRUE(stepUntil([] { return titleShows("Day 12"); }));
        EXPECT_EQ(profile->getBrindlexId(), "");
        // The fallback "none" coming back shows that the refused key did not reach the profile,
        // whatever its value was.
        EXPECT_EQ(profile->getString(c.key, "none"), "none");
        EXPECT_TRUE(log.contains(std::string("the cloud copy's ") + c.key + " is not a value it holds"));
        // Applies to the 60,000- and 65,535-byte values. Looking for their first 16 bytes would
        // also find a shortened copy in the log.
        if (c.value.size() > 100) {
            EXPECT_FALSE(log.contains(c.value.substr(0, 16))) << "the value is not logged";
        }
        velmora::KeyValueStorage onDisk("profile.dat");
        EXPECT_EQ(onDisk.getInt("day", 0), 12);
        // The refused key must be absent from the saved file too, not just from memory.
        EXPECT_FALSE(onDisk.hasKey(c.key));
    }
}

}  // namespace
