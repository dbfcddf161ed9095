// The title scene in the running game: what an entry repairs and resets in the profile, the quit prompt, the
// title music across a return to the title, the play row on screen and New Game leading into day 1.
#include <cstdlib>
#include <functional>

#include "TitleTestSupport.h"
#include "engine/scene/Label.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/achievements/AchievementSystem.h"
#include "game/days/DayScenes.h"
#include "support/NodeBounds.h"
#include "ui/AdvLabel.h"
#include "ui/ChapterButton.h"
#include "ui/PromptLayer.h"
#include "core/PlayerProfile.h"
#include "game/toppings/PlayerToppings.h"

namespace {

using engine::testing::Harness;
using title_test::TitleTest;

// Opens the title scene on seeded profiles and checks what the entry does to the stored keys and
// which nodes stand on screen afterwards. Each test makes a returning player, bends the keys it
// cares about and then calls openTitle, in that order, because the repairs and resets run on the
// entry itself. The profile, the clock now_ and the achievement counters are shared between the
// cases of a test, so loops seed them anew or compare growth. The tests with live nodes find them
// by name, tap them and let time pass so that scene changes can finish.
class IntroLayerTest : public TitleTest {};

TEST_F(IntroLayerTest, NegativeFundsPlayTheLastDayAgain) {
    makeReturningPlayer(5);
    profile()->setFunds(1200);
    // The copy is taken while the profile still says day 5 and 1200 funds, which makes it the
    // state the entry has to bring back. Without a written copy the checks at the end would prove
    // nothing about the restore, so a failure stops the test here.
    ASSERT_TRUE(profile()->saveCopyAs("last_day.dat"));
    profile()->setDay(6);
    profile()->setFunds(-40);
    profile()->save();
    openTitle();
    EXPECT_EQ(profile()->getDay(), 5u);
    EXPECT_EQ(profile()->getFunds(), 1200);
    // The key names day 6, on which the money ran out, not the restored day 5. The copy was made
    // before that day, so the value has to be carried over the restore or written after it.
    EXPECT_EQ(profile()->getLong("last_bankruptcy_day", 0), 6);
}

// Signing in to the store reports the chapter-3 statistics of an older save once: the athlete only when he
// was served, and a save that never met him has not served him.
TEST_F(IntroLayerTest, SigningInReportsTheAthleteOnlyWhenHeWasServed) {
    const struct {
        const char* what;
        bool metAndServed;
        int reported;
    } cases[] = {{"never met", false, 0}, {"served", true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makeReturningPlayer(40);
        // The report is made once per save, so each case starts with this check marked as not
        // done.
        profile()->setBool("chapter_3_achievements_update_check_7", false, true);
        // The first case keeps the fresh save's word on the athlete (no key stored).
        if (c.metAndServed) profile()->setChapter3FitnessGuyFailed(false);
        IntroLayer* title = openTitle();
        ASSERT_NE(title, nullptr);
        // The counter belongs to a singleton that lives on from case to case, so only its growth
        // across onLoggedIn is compared: 0 for the first case, 1 for the second. Reading it after
        // openTitle also leaves out whatever the entry itself may count.
        const int before = AchievementSystem::getInstance()->getVariableValue("serve_athlete");
        title->onLoggedIn();
        EXPECT_EQ(AchievementSystem::getInstance()->getVariableValue("serve_athlete") - before, c.reported);
    }
}

TEST_F(IntroLayerTest, TheDailyResetRunsOnTheFirstEntryOfACalendarDayOnly) {
    makeReturningPlayer(4);
    openTitle();
    EXPECT_EQ(profile()->getInt("undo_amount", 0), 5);
    EXPECT_EQ(profile()->getInt("SOCIAL_LOCAL_NPC_STARS_LEFT_TODAY", 0), 5);

    // Neither 2 nor 1 equals the reset value 5 or the default 0, so both an unwanted reset and a
    // lost key would show in the next check.
    profile()->setInt("undo_amount", 2, false);
    profile()->setInt("SOCIAL_LOCAL_NPC_STARS_LEFT_TODAY", 1, false);
    // The two jumps fit a start between 10:00 and 14:00: ten hours later it is still the same
    // date, fourteen hours later it is the next one.
    now_ += 10 * 3600;  // late evening, still the same day
    openTitle();
    EXPECT_EQ(profile()->getInt("undo_amount", 0), 2) << "a second entry on the same day resets nothing";

    // Only 10 + 4 = 14 hours have passed since the first entry, so a reset that waited for 24
    // elapsed hours would not run here. The change of date alone has to bring it.
    now_ += 4 * 3600;  // past midnight, within the same run of the game
    openTitle();
    EXPECT_EQ(profile()->getInt("undo_amount", 0), 5);
    EXPECT_EQ(profile()->getInt("SOCIAL_LOCAL_NPC_STARS_LEFT_TODAY", 0), 5);
}

TEST_F(IntroLayerTest, OldSoundSwitchesBecomeVolumes) {
    struct Case {
        bool musicOn, sfxOn;
        float music, sfx;
    };
    // A switch that is off turns its own volume to 0 and leaves the other at 0.6. The last case,
    // with both on, shows that the conversion leaves ordinary volumes alone.
    for (const Case& c : {Case{false, true, 0.0f, 0.6f}, Case{true, false, 0.6f, 0.0f}, Case{true, true, 0.6f, 0.6f}}) {
        makeReturningPlayer(3);
        profile()->setMusicVolume(0.6f);
        profile()->setSfxVolume(0.6f);
        profile()->setMusicEnabled(c.musicOn);
        profile()->setSfxEnabled(c.sfxOn);
        openTitle();
        EXPECT_FLOAT_EQ(profile()->getMusicVolume(), c.music);
        EXPECT_FLOAT_EQ(profile()->getSfxVolume(), c.sfx);
        // Both switches read on afterwards, even the one that was off, so from then on the volume
        // alone says whether a channel is silent.
        EXPECT_TRUE(profile()->isMusicEnabled());
        EXPECT_TRUE(profile()->isSfxEnabled());
    }
}

TEST_F(IntroLayerTest, EmptySauceSlotsGetTomatoSauce) {
    constexpr int kNone = 30, kTomato = 0, kOtherSauce = 2;
    struct Case {
        int slot1, slot2, expected1;
    };
    // Slot 1 turns into tomato only when both slots are empty. In {30, 2} the sauce in slot 2 is
    // enough and slot 1 stays empty; in {1, 30} the sauce in slot 1 stays. Slot 2 is expected
    // unchanged in all three cases.
    for (const Case& c : {Case{kNone, kNone, kTomato}, Case{kNone, kOtherSauce, kNone}, Case{1, kNone, 1}}) {
        makeReturningPlayer(3);
        GameManager* rules = GameManager::getInstance();
        for (int slot : {1, 2}) {
            const int sauce = slot == 1 ? c.slot1 : c.slot2;
            // An empty slot is seeded as the stored word "none", while a real sauce goes through
            // the setter.
            if (sauce == kNone) profile()->setString("sauce_slot_" + std::to_string(slot), "none", false);
            else PlayerToppings(*rules, *PlayerProfile::getInstance()).setSauceSlot(slot, sauce);
        }
        // Confirms the seeding before the title opens: the word "none" must read back as 30, or
        // the case would start from another state than its row says.
        ASSERT_EQ(PlayerToppings(*rules, *PlayerProfile::getInstance()).sauceSlot(1), c.slot1);
        openTitle();
        EXPECT_EQ(PlayerToppings(*rules, *PlayerProfile::getInstance()).sauceSlot(1), c.expected1)
            << c.slot1 << "," << c.slot2;
        EXPECT_EQ(PlayerToppings(*rules, *PlayerProfile::getInstance()).sauceSlot(2), c.slot2);
    }
}

TEST_F(IntroLayerTest, AStoredDeepLinkIsClearedAndSaved) {
    makeReturningPlayer(3);
    profile()->setString("deep_link", "pizzapass1", false);
    IntroLayer* title = openTitle();
    ASSERT_NE(title, nullptr);
    // The default "?" tells a key stored as empty from a key that is gone, which would give "?".
    EXPECT_EQ(profile()->getString("deep_link", "?"), "");
    EXPECT_EQ(title->openDeepLink("pizzapass1", true), "") << "the pass is not on";
}

TEST_F(IntroLayerTest, TheStoredVersionFollowsUpdatesOnly) {
    const std::string running = getAppVersionString();
    struct Case {
        const char* name;
        std::vector<const char*> runs;  // what is stored before the first title (nullptr: leave it)
        const char* after;              // nullptr: the running version
        bool freshInstall;
    };
    // An older stored version is raised to the running one, while 999.0.0 stays, so going back to
    // an older build does not lower it. "N/A" marks a fresh install: it is kept and sets the flag,
    // and the second run of that case shows that another entry changes neither.
    const Case cases[] = {
        {"a fresh install, twice", {"N/A", nullptr}, "N/A", true},
        {"an update", {"0.0.1 (1)"}, nullptr, false},
        {"the same version", {""}, nullptr, false},
        {"a newer version stored", {"999.0.0 (1)"}, "999.0.0 (1)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeReturningPlayer(3);
        // Cleared first, so that a flag found set at the end was set by the title.
        profile()->setFreshInstall(false);
        for (const char* stored : c.runs) {
            // An empty string in the table stands for the running version, which is known only at
            // run time.
            if (stored) profile()->setString("app_version", *stored ? stored : running, false);
            openTitle();
        }
        EXPECT_EQ(profile()->getString("app_version", ""), c.after ? c.after : running);
        EXPECT_EQ(profile()->isFreshInstall(), c.freshInstall);
    }
}

TEST_F(IntroLayerTest, EscapeAsksBeforeQuittingAndStopsTheKey) {
    makeReturningPlayer(3);
    openTitle();
    int heardBehind = 0;
    auto* behind = engine::EventListenerKeyboard::create();
    // Counts the presses that get past the title. The count must stay 0, since the title is
    // expected to stop the key and not only to react to it.
    behind->onKeyPressed = [&heardBehind](engine::EventKeyboard::KeyCode, engine::Event*) { ++heardBehind; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(behind, 1);

    input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
    step(0.5f);
    auto* prompt = dynamic_cast<PromptLayer*>(Harness::findByName("quitPrompt"));
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(heardBehind, 0);
    ASSERT_NE(prompt->getDeclineButton(), nullptr) << "Quit is the red button";
    input().tapNode(prompt->getAcceptButton());  // Resume
    step(0.5f);
    EXPECT_EQ(Harness::findByName("quitPrompt"), nullptr);
    EXPECT_NE(Harness::findByName("intro"), nullptr);
    // The callback writes to the local heardBehind by reference, so the listener has to go before
    // the test returns; a later key press would otherwise write to a variable that no longer
    // exists.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(behind);
}

TEST_F(IntroLayerTest, ASecondTitleStillPlaysItsMusic) {
    makeReturningPlayer(3);
    openTitle();
    EXPECT_NE(takeSounds().find("Title Screen"), std::string::npos);
    // Leaves one title for another, so that the first one's clean-up runs while the game goes on.
    // Taking away its own music listener must not take the new title's with it.
    DayScenes::goToTitleScene();
    advance(2.5f);
    ASSERT_NE(Harness::findByName("intro"), nullptr);
    // Drops the sounds of the scene change, so that the match at the end can only come from the
    // event sent next.
    takeSounds();
    // The old title is gone; the new one still hears its music event.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("PLAY_INTRO_BGM");
    EXPECT_NE(takeSounds().find("play Audio/Title Screen"), std::string::npos);
}

TEST_F(IntroLayerTest, ReturningPlayersSeeTheirDayAndChapter) {
    makeReturningPlayer(12);
    IntroLayer* title = openTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(Harness::findByName("ageGate"), nullptr);
    std::vector<ChapterButton*> shown;
    // The row also holds buttons that are hidden for this player, so only the visible ones are
    // collected.
    for (const auto& button : title->getPlayRow())
        if (button->isVisible()) shown.push_back(button.get());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getCaption()->getString(), "Day 12");
    EXPECT_EQ(shown[0]->getSubtitle()->getString(), "Chapter 1");
    // The subtitle's letters stay inside the button, clear of its top edge.
    const engine::Rect button = test_support::worldBox(shown[0]);
    // The first and the last letter mark the two ends of the line: for "Chapter 1" these are
    // letters 0 and 8.
    for (const int i : {0, shown[0]->getSubtitle()->getStringLength() - 1}) {
        engine::Sprite* letter = shown[0]->getSubtitle()->getLetter(i);
        ASSERT_NE(letter, nullptr);
        const engine::Rect box = test_support::worldBox(letter);
        EXPECT_TRUE(test_support::holds(button, box)) << "letter " << i;
        // The margin grows with the button: at a height of 200 a letter has to end more than 8
        // units below the top edge.
        EXPECT_LT(box.getMaxY(), button.getMaxY() - 0.04f * button.size.height) << "letter " << i;
    }
    EXPECT_FLOAT_EQ(shown[0]->getPositionX(), title->getContentSize().width / 2);
    ASSERT_NE(title->getQuitButton(), nullptr);
    EXPECT_LT(title->getQuitButton()->getPositionY(), shown[0]->getPositionY());
    // Quit alone under the chapter keeps a gap above the screen's bottom edge.
    const float screenHeight = engine::Director::getInstance()->getVisibleSize().height;
    EXPECT_GT(test_support::worldBox(title->getQuitButton()).getMinY(), 0.015f * screenHeight);

    input().tapNode(shown[0]);
    advance(2.5f);
    EXPECT_EQ(Harness::findByName("intro"), nullptr);
    EXPECT_TRUE(Harness::findByName("news") || Harness::findByName("counter")) << "the day's news, then its counter";
}

// From chapter 2 the calm mode's button stands beside Quit, under the chapters and clear of them.
TEST_F(IntroLayerTest, TheCalmModeButtonStandsClearOfTheChapters) {
    makeReturningPlayer(60);
    // Step 22 ends chapter 1, and chapter 2 begun on day 31 puts the player of day 60 well inside
    // it.
    profile()->setChapter1Progress(22);
    profile()->setChapter2StartedDay(31);
    profile()->setChapter2Progress(20);
    profile()->save();
    IntroLayer* title = openTitle();
    ASSERT_NE(title, nullptr);
    engine::Node* zen = Harness::findByName(title, "zen");
    ASSERT_NE(zen, nullptr);
    const engine::Rect calm = test_support::worldBox(zen);
    const engine::Rect screen(engine::Vec2::ZERO, engine::Director::getInstance()->getVisibleSize());
    EXPECT_TRUE(test_support::holds(screen, calm)) << "on screen";
    const engine::Rect quit = test_support::worldBox(title->getQuitButton());
    EXPECT_FALSE(test_support::overlaps(calm, quit));
    // The two read as one row: the same height, level with each other.
    EXPECT_NEAR(quit.getMinY(), calm.getMinY(), 1.0f);
    // Bottom and top edges are compared separately, each within one unit, so a button of another
    // height fails even if the two share a centre.
    EXPECT_NEAR(quit.getMaxY(), calm.getMaxY(), 1.0f);
    for (const auto& button : title->getPlayRow())
        if (button->isVisible()) {
            EXPECT_FALSE(test_support::overlaps(calm, test_support::worldBox(button.get())));
        }
}

TEST_F(IntroLayerTest, TheTitleWearsTheNeutralLogoAndAsksForNoMissingPicture) {
    makeReturningPlayer(3);
    openTitle();
    auto* logo = dynamic_cast<engine::Sprite*>(Harness::findByName("logo"));
    ASSERT_NE(logo, nullptr);
    // Compares texture objects, not file names: the cache has to hand back the very texture the
    // logo already uses.
    EXPECT_EQ(logo->getTexture(), engine::TextureCache::getInstance()->addImage("Title_logo.ccz"));
    // (The start-up's shared sheets are the splash's to load; this test opens the title without it.)
    for (const char* missing : {"no picture or recipe", "no sheet file or art recipe"})
        for (const std::string& line : log_.lines) EXPECT_EQ(line.find(missing), std::string::npos) << line;
}

TEST_F(IntroLayerTest, OnlyAConfiguredServerThatFailsBringsTheNoConnectionNotice) {
    // Whether a label on screen reads the notice's title.
    const auto noticeShows = [] {
        bool found = false;
        // A std::function, because the search calls itself for every child. A node that is neither
        // kind of label leaves the text empty and cannot match, and a match once found is kept for
        // the rest of the walk.
        std::function<void(engine::Node*)> look = [&](engine::Node* node) {
            std::string text;
            if (auto* label = dynamic_cast<AdvLabel*>(node)) text = label->getString();
            else if (auto* label = dynamic_cast<engine::Label*>(node)) text = label->getString();
            found = found || text == "Server Connection Failed";
            for (engine::Node* child : node->getChildren()) look(child);
        };
        look(Harness::runningScene());
        return found;
    };
    // An unset address and an empty one both mean that no server is configured, so a missing
    // answer is no failure there and the player sees no notice.
    struct Case {
        const char* server;  // nullptr: no address set
        bool notice;
    };
    // The fake server never answers, so the remote configuration stays empty either way.
    for (const Case& c : {Case{nullptr, false}, Case{"", false}, Case{"http://127.0.0.1:9", true}}) {
        SCOPED_TRACE(c.server ? c.server : "(unset)");
        if (c.server) setenv("FORNALIA_SERVER_URL", c.server, 1);
        else unsetenv("FORNALIA_SERVER_URL");
        // Loaded again after each change of the environment, so that the title works with this
        // case's address and not the previous one.
        platform::GameSettings::getInstance().load();
        makeReturningPlayer(3);
        openTitle();
        advance(1.0f);
        EXPECT_EQ(noticeShows(), c.notice);
        // Puts an empty scene in the title's place and lets it run for three seconds, so that
        // nothing of this case is on screen when the next one looks for the notice.
        Harness::runScene(engine::Scene::create());
        advance(3.0f);
    }
    // The environment and the loaded settings belong to the whole process, so both are put back
    // for the tests that follow.
    unsetenv("FORNALIA_SERVER_URL");
    platform::GameSettings::getInstance().load();
}

}  // namespace
