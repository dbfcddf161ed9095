// The news show played in the running engine: the newscaster, the guests by speaker, taps in the intro, while
// typing and on a finished line, the skip control, the pause mark, Arabic lines, what the show writes to the
// profile, missing pictures, the end of the show and the quit prompt; and the day's opening on days 2 and 3.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/services/Director.h"
#include "game/visits/CustomerPool.h"
#include "game/days/DayScenes.h"
#include "game/money/DayLedger.h"
#include "support/NodeBounds.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/net/Analytics.h"
#include "game/loading/GameDataLoad.h"
#include "night/NewsLayer.h"
#include "night/NewsShowRules.h"
#include "support/CapturedLog.h"
#include "support/FreshSingletons.h"
#include "support/RunningSceneTest.h"
#include "support/WiredLayers.h"
#include "ui/AdvButton.h"
#include "ui/PromptLayer.h"

namespace {

using engine::testing::Harness;

// Remembers every sound started.
class RecordingPlayer : public AudioManager::Player {
public:
    // Keeps only a pointer to the test's list, so the list has to outlive the player.
    explicit RecordingPlayer(std::vector<std::string>* played) : played_(played) {}
    int play(const std::string& file, bool, float) override {
        played_->push_back(file);
        // Each sound gets a new id, counted from 1, though nothing is really played.
        return nextId_++;
    }
    void stop(int) override {}
    void pause(int) override {}
    void setVolume(int, float) override {}
    void preload(const std::string&) override {}

private:
    std::vector<std::string>* played_;
    int nextId_ = 1;
};

// Builds one news item. The speaker goes into the entry's action, and an empty one leaves the item
// to the newscaster. Tests that need a picture or the skip control pass the last two arguments.
NewsEntry item(int32_t id, const std::string& key, const std::string& speaker = "", const std::string& text = "News.",
               int32_t visual = -1, bool skippable = false) {
    NewsEntry entry;
    entry.id = id;
    entry.key = key;
    entry.action = speaker;
    entry.text = text;
    entry.visual = visual;
    entry.skippable = skippable;
    return entry;
}

class NewsShow : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test plays on
        // singletons left by another.
        ASSERT_TRUE(fresh_.begin("news"));
        engine::resetLogOnce();
        // A fixed clock makes whatever depends on the time come out the same in every run.
        // TearDown takes it away again with nullptr.
        setLocalClock([] { return int64_t(1686830400); });
        setServerClockOffset(0);
        loadGame();
    }
    void loadGame() {
        PlayerProfile::getInstance()->load();
        GameDataLoad::getInstance()->load();
        // The recorder is set again on each load, since a restart brings new singletons. The list
        // itself is not emptied, so sounds counted after a restart include those from before it.
        AudioManager::getInstance()->setPlayer(std::make_unique<RecordingPlayer>(&played));
        // Day 2 is the day the tests start on, which is why the profile's log keys further down
        // begin with "news_2_".
        profile()->setDay(2);
    }
    // A new start for the next case of a table: no scene, fresh singletons, the game loaded again.
    void restart() {
        Harness::reset();
        loadGame();
    }
    void TearDown() override {
        // The scene goes first, while the singletons it was running on still stand; only then are
        // those ended, the clock released and the base class torn down.
        Harness::reset();
        fresh_.end();
        setLocalClock(nullptr);
        RunningSceneTest::TearDown();
    }

    static PlayerProfile* profile() { return PlayerProfile::getInstance(); }

    // Runs the show and gives it one frame before looking it up by name. The result is null if no
    // such layer is on screen, so callers check it before use.
    NewsLayer* open(std::vector<NewsEntry> items) {
        Harness::runScene(NewsLayer::createScene(std::move(items)));
        stepFrames(1);
        return dynamic_cast<NewsLayer*>(Harness::findByName("news"));
    }
    // Past the intro, with the first item's line typing.
    NewsLayer* openPastIntro(std::vector<NewsEntry> items) {
        NewsLayer* news = open(std::move(items));
        // The intro lasts 2.5 seconds, so at 2.6 the first line has been typing for about a tenth
        // of a second.
        step(2.6f);
        return news;
    }
    void tapScreen() {
        const engine::Size size = engine::Director::getInstance()->getWinSize();
        input().tap(engine::Vec2(size.width / 2, size.height / 2));
        // The frame after the tap lets its effect take place before the test looks at the result.
        stepFrames(1);
    }
    void tapNode(engine::Node* node) {
        const engine::Size box = node->getContentSize();
        // The middle is worked out in the node's own coordinates and converted to the world's, so
        // the tap hits wherever its parents have placed or scaled it.
        input().tap(node->convertToWorldSpace(engine::Vec2(box.width / 2, box.height / 2)));
        stepFrames(1);
    }
    // Taps until the line is typed out, then on.
    void tapOn(NewsLayer* news) {
        // On a line still typing the first tap only completes it, and the second goes on. On a
        // full line a single tap is enough; two would also act on the next item.
        if (news->isTextRunning()) tapScreen();
        tapScreen();
    }
    static bool showing(const std::string& name) { return Harness::findByName(name) != nullptr; }
    // What the show puts on screen, by name: the ticker's line, the guest, the television's picture, the skip
    // control.
    static engine::Label* ticker() { return dynamic_cast<engine::Label*>(Harness::findByName("newsText")); }
    static Character* guest() { return dynamic_cast<Character*>(Harness::findByName("newsGuest")); }
    static engine::Node* picture() { return Harness::findByName("tvVisual"); }
    static AdvButton* skip() { return dynamic_cast<AdvButton*>(Harness::findByName("skip")); }
    size_t countPlayed(const std::string& prefix) const {
        // rfind with position 0 can only match at the very start, so this counts the files that
        // begin with the prefix.
        return size_t(std::count_if(played.begin(), played.end(),
                                    [&](const std::string& file) { return file.rfind(prefix, 0) == 0; }));
    }

    // Declared before fresh_ and therefore destroyed after it, as the recording player holds a
    // pointer to this list.
    std::vector<std::string> played;
    test_support::FreshSingletons fresh_;
};

TEST_F(NewsShow, TheFirstKeyPicksTheNewscasterAndTheDogBarks) {
    NewsLayer* news = openPastIntro({item(45, "DOG", "", "Woof."), item(46, "DOG", "", "Good boy.")});
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->getNewscasterId(), "Dog");
    EXPECT_EQ(countPlayed("Audio/dog0"), 1u) << "the dog's item barks";
    tapOn(news);
    // The second item barks as well, so the sound belongs to the item and not to the newscaster's
    // entrance.
    EXPECT_EQ(countPlayed("Audio/dog0"), 2u);

    // Any of three newscasters will do for a STORY, so one start proves little. The DOG item in
    // second place must not make the dog the newscaster in any of the six.
    for (int i = 0; i < 6; ++i) {
        restart();
        NewsLayer* other = open({item(1, "STORY"), item(45, "DOG")});
        ASSERT_NE(other, nullptr);
        const std::string id = other->getNewscasterId();
        EXPECT_TRUE(id == "f001" || id == "f025" || id == "newsguy") << id;
    }
}

TEST_F(NewsShow, ATapInTheIntroShowsTheFirstItemOnce) {
    NewsLayer* news = open({item(1, "STORY", "", "First."), item(2, "STORY", "", "Second.")});
    ASSERT_NE(news, nullptr);
    step(0.5f);
    EXPECT_TRUE(news->isIntroRunning());
    EXPECT_EQ(news->getShownNewsCount(), 0);
    tapScreen();
    EXPECT_FALSE(news->isIntroRunning());
    EXPECT_EQ(news->getShownNewsCount(), 1);
    // Two items were given and one is shown. A tap that also let the intro's own end run would use
    // up both.
    EXPECT_EQ(news->getRemainingItemCount(), 1u);
    step(2.5f);  // the intro's own end has passed: nothing more happens
    EXPECT_EQ(news->getShownNewsCount(), 1);
    EXPECT_EQ(news->getRemainingItemCount(), 1u);
    EXPECT_EQ(countPlayed("Audio/news_intro"), 1u);
}

TEST_F(NewsShow, ATapWhileTypingCompletesTheLineAndATapOnAFullLineGoesOn) {
    NewsLayer* news = openPastIntro({item(1, "STORY", "", "A long line of news to type."), item(2, "STORY")});
    ASSERT_NE(news, nullptr);
    ASSERT_TRUE(news->isTextRunning());
    engine::Label* line = ticker();
    ASSERT_NE(line, nullptr);
    // The last letter but one, just before the full stop; counted from 0, the full stop itself is
    // at length - 1.
    engine::Sprite* last = line->getLetter(line->getStringLength() - 2);
    ASSERT_NE(last, nullptr);
    // The whole line is laid out from the start, and typing only turns letters from opacity 0 to
    // 255. A letter can thus be looked at before its turn.
    EXPECT_EQ(last->getOpacity(), 0);
    tapScreen();
    EXPECT_FALSE(news->isTextRunning());
    EXPECT_EQ(last->getOpacity(), 255);
    EXPECT_EQ(news->getRemainingItemCount(), 1u) << "completing a line does not go on";
    tapScreen();
    EXPECT_EQ(news->getRemainingItemCount(), 0u);
    // The next item is on and its line has begun to type, so the second tap did not complete that
    // one as well.
    EXPECT_TRUE(news->isTextRunning());
}

TEST_F(NewsShow, ALongLineEndsLeftOfTheContinueMarker) {
    NewsLayer* news = openPastIntro(
        {item(1, "STORY", "",
              "A long line of news that runs across the whole ticker bar, and then a few more words at its end."),
         item(2, "STORY")});
    ASSERT_NE(news, nullptr);
    tapScreen();  // the whole line at once
    engine::Node* marker = Harness::findByName("continueMarker");
    engine::Label* line = ticker();
    ASSERT_TRUE(marker && line);
    const float markerLeft = test_support::worldBox(marker).getMinX();
    // Every letter is measured and not just the last. Positions without a visible letter give null
    // and are passed over.
    for (int i = 0; i < line->getStringLength(); ++i)
        if (engine::Sprite* letter = line->getLetter(i)) {
            EXPECT_LT(test_support::worldBox(letter).getMaxX(), markerLeft) << "letter " << i;
        }
}

TEST_F(NewsShow, DrPriceStaysForHisSecondItemAndLeavesBeforeTheCritic) {
    NewsLayer* news =
        openPastIntro({item(7, "CALLED", "DR_PRICE", "Price one."), item(8, "CALLED", "DR_PRICE", "Price two."),
                       item(10, "CRITIC_REVIEW_0", "CRITIC_REVIEW", "Critic.")});
    ASSERT_NE(news, nullptr);
    Character* price = guest();
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->getTag(), NewsLayer::kPriceTag);
    EXPECT_EQ(news->getGuestId(), "Price");
    EXPECT_EQ(countPlayed("Audio/Sales Theme"), 1u);
    // Gives Dr. Price time to finish walking in, so that the check for movement after the next tap
    // can only catch a second entrance.
    step(2.0f);
    tapOn(news);
    // The pointer is compared, not the id: a second Dr. Price put in the first one's place would
    // have the same id.
    EXPECT_EQ(guest(), price) << "the same Dr. Price, no new entrance";
    EXPECT_FALSE(news->isGuestMoving());
    EXPECT_EQ(countPlayed("Audio/Sales Theme"), 1u);
    // No lead-in: the first letter shows after one letter's time.
    step(0.08f);
    // A letter takes 0.05 seconds, so 0.08 is enough for the first one. With any lead-in before
    // the line it would still be at opacity 0.
    EXPECT_EQ(ticker()->getLetter(0)->getOpacity(), 255);

    tapOn(news);
    EXPECT_EQ(news->getGuestId(), "") << "Dr. Price is on his way out";
    EXPECT_TRUE(news->isGuestMoving());
    EXPECT_EQ(news->getRemainingItemCount(), 1u) << "the critic waits for him";
    tapScreen();  // taps are ignored while he walks
    EXPECT_EQ(news->getRemainingItemCount(), 1u);
    // Long enough for Dr. Price to leave and the waiting critic to be brought in without another
    // tap.
    step(1.5f);
    ASSERT_NE(guest(), nullptr);
    EXPECT_EQ(guest()->getTag(), NewsLayer::kCriticTag);
    EXPECT_EQ(news->getGuestId(), "Food_Critic");
}

TEST_F(NewsShow, ALocalReviewNeedsACustomerOtherThanTheNewscaster) {
    // Two customers who are not among the newscasters, so a guest can be found whichever
    // newscaster is picked. The pool's cursor is passed back unchanged.
    CustomerPool::getInstance()->setCustomers({"m003", "f004"}, CustomerPool::getInstance()->cursor());
    NewsLayer* news = openPastIntro({item(21, "LOCAL_REVIEW_1", "LOCAL_REVIEW", "Nice.")});
    ASSERT_NE(news, nullptr);
    ASSERT_NE(guest(), nullptr);
    EXPECT_EQ(guest()->getTag(), NewsLayer::kLocalGuestTag);
    EXPECT_EQ(guest()->getParent(), Harness::findByName("tvScreen")) << "on the television";
    EXPECT_NE(news->getGuestId(), news->getNewscasterId());

    // Two pools with nobody to invite: one empty, and one holding only the dog, who is already the
    // newscaster because the first item's key is DOG.
    for (const std::vector<std::string>& pool : {std::vector<std::string>{}, std::vector<std::string>{"Dog"}}) {
        restart();
        // This has to follow the restart, which brings a new pool.
        CustomerPool::getInstance()->setCustomers(pool, CustomerPool::getInstance()->cursor());
        NewsLayer* alone = openPastIntro({item(45, "DOG", "", "Woof."), item(21, "LOCAL_REVIEW_1", "LOCAL_REVIEW")});
        ASSERT_NE(alone, nullptr);
        tapOn(alone);
        // The review is not left out for want of a guest: it has been taken from the list and is
        // on show.
        EXPECT_EQ(alone->getRemainingItemCount(), 0u);
        EXPECT_EQ(guest(), nullptr) << "the newscaster reads it (pool of " << pool.size() << ")";
    }
}

TEST_F(NewsShow, SkipStaysGoneAndItsGuestLeavesAtOnce) {
    NewsLayer* news = openPastIntro({item(10, "CRITIC_REVIEW_0", "CRITIC_REVIEW", "Critic.", -1, true),
                                     item(57, "JOKE_1", "", "Joke.", -1, true), item(58, "JOKE_1")});
    ASSERT_NE(news, nullptr);
    AdvButton* control = skip();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->isVisible());
    step(1.0f);  // the critic has come in
    ASSERT_NE(guest(), nullptr);
    tapNode(control);
    EXPECT_FALSE(showing("skip"));
    EXPECT_EQ(guest(), nullptr);
    EXPECT_EQ(news->getGuestId(), "");
    EXPECT_FALSE(news->isGuestMoving()) << "no exit walk";
    // Three items were given, and the skip ended the first and showed the second. The control
    // stays away although that item may be skipped too.
    EXPECT_EQ(news->getRemainingItemCount(), 1u) << "the next item, which is skippable too";
    EXPECT_FALSE(showing("skip"));
}

TEST_F(NewsShow, APauseMarkWaitsASecondAndAHalf) {
    // The mark costs its pause but no letter time: four letters at 0.05 and one pause of 1.5 make
    // 1.7 seconds. In the literal, \a is a single character, so the text has five.
    EXPECT_FLOAT_EQ(NewsShowRules::revealSeconds("ab\acd"), 4 * 0.05f + 1.5f);
    NewsLayer* news = open({item(1, "STORY", "", "ab\acd")});
    ASSERT_NE(news, nullptr);
    // Stops just short of the intro's end so that the next frame crosses it. The times below then
    // count from the start of typing with hardly any offset.
    step(2.5f - 1.0f / 90.0f);
    stepFrames(1);
    engine::Label* line = ticker();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getStringLength(), 5) << "the pause mark stays in the label as an invisible letter";
    EXPECT_EQ(line->getLetter(2), nullptr);
    step(0.5f);
    EXPECT_EQ(line->getLetter(1)->getOpacity(), 255);
    // The letters a and b are due at 0.05 and 0.10 seconds; the pause then lasts until 1.60, and c
    // follows at 1.65. At 0.5 the line is well inside the pause.
    EXPECT_EQ(line->getLetter(3)->getOpacity(), 0) << "still pausing";
    step(1.2f);
    EXPECT_EQ(line->getLetter(3)->getOpacity(), 255);
    // About 1.7 seconds have passed: c is out, but the line does not yet count as finished. The
    // further 0.15 takes it past its end.
    EXPECT_TRUE(news->isTextRunning());
    step(0.15f);
    EXPECT_FALSE(news->isTextRunning());
}

TEST_F(NewsShow, ArabicLinesTakeTheLettersTime) {
    profile()->setCurrentLanguage("ar");
    const std::string line = "أخبار البيتزا اليوم: افتتح مطعم جديد في الشارع الرئيسي وسط المدينة الجميلة";
    NewsLayer* news = openPastIntro({item(1, "STORY", "", line)});
    ASSERT_NE(news, nullptr);
    ASSERT_TRUE(news->isTextRunning());
    const float seconds = NewsShowRules::revealSeconds(line);
    // The line has already typed for about 0.1 seconds, so this stops some 0.15 before its end,
    // and the next step goes as far beyond it.
    step(seconds - 0.25f);
    EXPECT_TRUE(news->isTextRunning());
    step(0.3f);
    EXPECT_FALSE(news->isTextRunning());
}

TEST_F(NewsShow, WhatTheShowWritesToTheProfile) {
    // Marked before the show begins, so that item 75 is a fact already known and must not be
    // counted as new.
    profile()->setBool("HAS_SEEN_PNN_75", true, true);  // a pizza fact seen before
    std::vector<NewsEntry> items = {item(3, "STORY"),
                                    item(86, "NO_NEWS"),
                                    item(74, "ZA_FACT"),
                                    item(75, "ZA_FACT"),
                                    item(69, "ZA_FACT_INTRO_FIRST"),
                                    item(36, "LOG_IN_FIRST"),
                                    item(425, "ZA_FACT"),
                                    item(85, "ENDING"),
                                    item(2, "EVENT")};
    NewsLayer* news = openPastIntro(items);
    ASSERT_NE(news, nullptr);
    // The first item is on show already, so nine items need eight rounds to reach the last.
    for (size_t i = 1; i < items.size(); ++i) tapOn(news);
    ASSERT_EQ(news->getRemainingItemCount(), 0u);

    velmora::KeyValueStorage* active = profile()->getActiveStorage();
    ASSERT_NE(active, nullptr);
    // The log is numbered by entries written, not by items shown: NO_NEWS stands second in the
    // show but takes no number, so item 74 becomes entry 2.
    const struct {
        int number;
        int32_t id;
    } log[] = {{1, 3}, {2, 74}, {3, 75}, {4, 69}, {5, 36}, {6, 425}, {7, 2}};
    for (const auto& entry : log)
        EXPECT_EQ(active->getInt("news_2_" + std::to_string(entry.number), -1), entry.id) << entry.number;
    EXPECT_EQ(active->getInt("news_2_8", -1), -1) << "NO_NEWS and ENDING leave no entry";
    EXPECT_EQ(news->getShownNewsCount(), 7);

    EXPECT_TRUE(profile()->getBool("HAS_SEEN_PNN_3", false));
    EXPECT_TRUE(profile()->getBool("HAS_SEEN_PNN_2", false));
    EXPECT_TRUE(profile()->getBool("HAS_SEEN_PNN_74", false));
    EXPECT_FALSE(profile()->getBool("HAS_SEEN_PNN_425", false)) << "425 marks only its own flag";
    EXPECT_TRUE(active->getBool("rizevad_pnn_seen", false));
    // Three ZA_FACT items were shown. 75 had been seen before and 425 marks only its own flag,
    // which leaves 74 to be counted.
    EXPECT_EQ(AchievementSystem::getInstance()->getVariableValue("za_facts_seen"), 1) << "only the new fact";
    EXPECT_NE(profile()->getInt("LAST_TIME_SEEN_NEW_ZA_FACT", 0), 0);

    // A dropped day keeps only what was written persistently.
    profile()->endProvisionalSession(false);
    // What was seen of the facts survives the dropped day, but an ordinary story's flag does not:
    // 74 stays marked while 3 is forgotten and can be marked again.
    EXPECT_TRUE(profile()->getBool("HAS_SEEN_PNN_74", false));
    EXPECT_TRUE(profile()->getBool("HAS_SEEN_ZA_FACT_TODAY", false));
    EXPECT_TRUE(profile()->getBool("HAS_SEEN_ZA_FACT_INTRO_FIRST", false));
    EXPECT_TRUE(profile()->getBool("HAS_SEEN_LOG_IN_FIRST", false));
    EXPECT_NE(profile()->getInt("LAST_TIME_SEEN_NEW_ZA_FACT", 0), 0);
    EXPECT_FALSE(profile()->getBool("HAS_SEEN_LOG_IN_TODAY", false));
    EXPECT_FALSE(profile()->getBool("HAS_SEEN_PNN_3", false));
    // The active storage is asked for again here, because the pointer above was taken while the
    // session was still running.
    EXPECT_EQ(profile()->getActiveStorage()->getInt("news_2_1", -1), -1);
}

TEST_F(NewsShow, AMissingPictureIsLoggedAndSkipped) {
    test_support::CapturedLog log;
    // Capturing has to start before the show opens, or lines logged on the way to the second item
    // could be missed.
    log.start();
    NewsLayer* news = openPastIntro({item(1, "STORY", "", "With a picture.", 4), item(2, "STORY", "", "None.", 99)});
    ASSERT_NE(news, nullptr);
    // The first item's picture exists. This shows that the null after the next tap comes from the
    // missing file and not from a television that never shows any.
    EXPECT_NE(picture(), nullptr);
    tapOn(news);
    EXPECT_EQ(picture(), nullptr);
    EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(), [](const std::string& line) {
        return line.find("Warning: TV visual not found: TV_visuals_99.ccz") != std::string::npos;
    }));
    EXPECT_FALSE(news->isTextRunning() && ticker() == nullptr) << "the item still shows";
}

TEST_F(NewsShow, TheEndLogsTheFunnelAndOpensTheCounter) {
    const struct {
        uint32_t day;
        uint32_t chapter3;
        int funnel;
        int athletes;
    } cases[] = {{2, 0, 27, 0}, {3, 20, 50, 1}, {5, 0, -1, 0}};
    for (const auto& c : cases) {
        restart();
        // Puts a known value in place, so that on day 5, where the show logs no funnel point, -1
        // is still found afterwards.
        Analytics::getInstance()->logFunnelPoint(-1);
        profile()->setDay(c.day);
        profile()->setChapter3Progress(c.chapter3);
        // The count is compared before and after, so a value already there does not matter. Only
        // day 3 with chapter progress 20 adds an athlete.
        const int before = AchievementSystem::getInstance()->getVariableValue("serve_athlete");
        NewsLayer* news = openPastIntro({item(1, "STORY")});
        ASSERT_NE(news, nullptr);
        tapOn(news);
        EXPECT_TRUE(news->hasEnded());
        EXPECT_EQ(Analytics::getInstance()->getLastFunnelPoint(), c.funnel) << "day " << c.day;
        EXPECT_EQ(AchievementSystem::getInstance()->getVariableValue("serve_athlete") - before, c.athletes);
        step(1.5f);
        EXPECT_TRUE(showing("counter")) << "day " << c.day;
    }
}

// What the news reports of the night is what the day's counter books: a break-in takes its tenth of the
// funds, pests bring their fine; a quiet night brings neither.
TEST_F(NewsShow, TheCounterAfterTheNewsBooksTheBreakInOrPestsItReported) {
    const struct {
        const char* what;
        std::vector<NewsEntry> items;
        bool robbed;
        bool infested;
    } cases[] = {{"a break-in", {item(1, "STORY"), item(30, "STOLEN_1"), item(31, "STOLEN_2")}, true, false},
                 {"pests", {item(32, "INFESTED_1"), item(33, "INFESTED_2")}, false, true},
                 {"a quiet night", {item(1, "STORY")}, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        profile()->setDay(5);
        profile()->setFunds(5000);
        NewsLayer* news = openPastIntro(c.items);
        ASSERT_NE(news, nullptr);
        // One round per item, the last of which ends the show. The loop also stops as soon as it
        // has ended, so no tap falls on what comes after.
        for (size_t i = 0; i < c.items.size() && !news->hasEnded(); ++i) tapOn(news);
        ASSERT_TRUE(news->hasEnded());
        step(1.5f);
        ASSERT_TRUE(showing("counter"));
        // Read only once the counter is on screen, since it is the counter that books the night
        // and not the news.
        const DayReceipt& receipt = DayLedger::getInstance().receipt();
        EXPECT_EQ(receipt.breakinDay, c.robbed);
        EXPECT_EQ(receipt.infestationDay, c.infested);
        if (!c.infested) {
            // A tenth of 5000 is 500, leaving 4500. With pests the funds are not compared, so the
            // size of their fine is not fixed by this test.
            EXPECT_EQ(profile()->getFunds(), c.robbed ? 4500 : 5000) << "a tenth is taken";
        }
    }
}

TEST_F(NewsShow, EscapeAsksAndQuitDropsTheDayForTheTitle) {
    NewsLayer* news = openPastIntro({item(1, "STORY")});
    ASSERT_NE(news, nullptr);
    ASSERT_TRUE(profile()->isInProvisionalSession());
    // The last argument is false, so the value belongs to the running session only and must vanish
    // with it. Written persistently, it would outlive the quit.
    profile()->setBool("written_during_the_news", true, false);
    input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
    stepFrames(1);
    auto* prompt = dynamic_cast<PromptLayer*>(Harness::findByName("quitPrompt"));
    ASSERT_NE(prompt, nullptr);
    step(0.4f);
    ASSERT_NE(prompt->getAcceptButton(), nullptr);
    tapNode(prompt->getAcceptButton());
    // The session has ended right after the tap, before the title appears, so nothing written
    // during the change of scene can join the dropped day.
    EXPECT_FALSE(profile()->isInProvisionalSession());
    EXPECT_FALSE(profile()->getBool("written_during_the_news", false)) << "the day's writes are dropped";
    step(1.5f);
    EXPECT_TRUE(showing("intro"));
    EXPECT_FALSE(showing("news"));
}

TEST_F(NewsShow, Days2And3OpenTheNews) {
    for (uint32_t day : {2u, 3u}) {
        restart();
        profile()->setDay(day);
        // The opening scene is chosen by DayScenes itself and not built by open(), so this tests
        // the choice made for the day. The singletons are fetched inside the loop because each
        // restart replaces them.
        engine::Scene* opening =
            DayScenes(*GameManager::getInstance(), *PlayerProfile::getInstance()).createDayStartScene();
        ASSERT_NE(opening, nullptr);
        Harness::runScene(opening);
        stepFrames(1);
        EXPECT_NE(dynamic_cast<NewsLayer*>(Harness::findByName("news")), nullptr) << "day " << day;
    }
}

}  // namespace
