#pragma once
// The fixture both late walks share (chapter 4's, LateWalkPlayTest.cpp, and the finale's, FinalWalkPlayTest.cpp):
// a stretch of days played by mouse through the real scenes, as a careful player plays them: each morning the
// news (or the title of a new chapter) up to the counter; each day every customer answered, a story visitor with
// the answer that goes on with the story, every order made off the kitchen's ticket and handed over, the lessons
// followed where the guide's cut-outs point; each night the receipt, the toppings the shop shows bought while the
// money covers them, and Next Day. Nothing is written into the profile once the walk has begun: the story moves
// only as the play moves it. The launch, the mornings, the receipt, the toppings and Next Day are the story
// walk's own (support/WalkDays.h); this fixture adds the chain of stretches and its hooks for the finale's player.
//
// A walk is a chain of stretches, each a ctest test of its own. The first begins on its chapter's first day,
// either as the game's chapter start writes it or from the folder the walk before it left (the finale's walk
// continues the story walk), opened through a new launch of the game as a returning player's; each later one
// starts from the writable folder the one before left after its last night (a `day-<N>` folder under the chain's
// starts, which `make playtest-starts` writes anew). A day that does not reach its night in its
// clock's length plus a margin fails with what the screen holds (support/DayEndGuard.h).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/GameDataLoading.h"
#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "game/story/ChapterSetUp.h"
#include "playtest_late/LateWalkStretches.h"
#include "support/DayEndGuard.h"
#include "support/PlayDriver.h"
#include "support/PlayDriverDay.h"
#include "support/PlayDriverLate.h"
#include "support/PlayDriverNews.h"
#include "support/PlayDriverNight.h"
#include "support/PlayFixture.h"
#include "support/WalkDays.h"

namespace late_walk {

// One chain of stretches: where its starting folders live, what counts them, the chapter its first stretch
// starts and the table it plays.
struct Chain {
    const char* startsVariable;  // set: the folder each stretch saves the next one's start into
    const char* startsFolder;    // the committed starts, under tests/data/playtest
    const char* countVariable;   // CMakeLists.txt's count of the stretches, handed to the test
    const char* label;           // the walk's name in its lines of output
    int chapter;                 // the chapter the first stretch starts
    int firstDay;                // the first stretch's first day
    const std::vector<WalkStretch>& (*stretches)();
    // Set: the walk this one continues, whose last folder the first stretch starts from (that walk's starts
    // variable and folder); unset: the first stretch starts from the chapter start.
    const char* previousStartsVariable = nullptr;
    const char* previousStartsFolder = nullptr;
};

class WalkFixture : public test_support::WalkDays {
protected:
    using Handler = test_support::PlayDriver::Handler;
    using PlayDriver = test_support::PlayDriver;

    WalkFixture(const std::string& folderTag, const Chain& chain) : WalkDays(folderTag), chain_(chain) {}

    void SetUp() override {
        WalkDays::SetUp();
        setRandomSeed(seedOfDay(chain_.firstDay));
    }

    std::filesystem::path startOfDay(int day) const {
        return startsFolder(chain_.startsVariable, chain_.startsFolder) / ("day-" + std::to_string(day));
    }

    // What a player who reached the chain's chapter holds beyond what the chapter start writes.
    virtual void holdWhatCameBefore() {
        // The chapter start leaves chapter 2's eggplant story at the botanist's second visit, her plant still to
        // grow on the counter: a player who reached chapter 4 has served her the eggplant pizza long ago.
        profile()->setCharacterCounter("Botanist", kBotanistEggplantStoryDone);
    }

    // The chapter start's state of the chain's chapter, written into the fresh folder as the game's chapter start
    // writes it, by a player who passed the age gate long ago.
    void writeChapterStart() {
        loadSettingsAndSaves();
        ASSERT_TRUE(loadGameDataOrExplain());
        ChapterSetUp(*GameManager::getInstance(), *profile()).setUp(chain_.chapter);
        holdWhatCameBefore();
        profile()->setPlayerBirthDate(kBirthDate);
        ASSERT_TRUE(profile()->save());
        ASSERT_EQ(profile()->getDay(), uint32_t(chain_.firstDay));
    }

    // What the player does at the counter before the day's first customer (the chapter-5 player's tablet).
    virtual void beforeCustomers(int /*day*/) {}
    // The hands of the day, in the order the player looks.
    virtual std::vector<Handler> dayHandlers() { return hands_.handlers(late_.handlers()); }
    // The night has come: the night scene shows and the day has advanced.
    virtual bool nightCame(int day) { return PlayDriver::onScreen("night") && profile()->getDay() > uint32_t(day); }

    // The counter of `day`, played until the night.
    void counterDay(int day) {
        SCOPED_TRACE("day " + std::to_string(day));
        ASSERT_TRUE(PlayDriver::waitFor("counter", 30.0f)) << "the day opens at the counter";
        EXPECT_EQ(profile()->getDay(), uint32_t(day));
        hands_.beginDay(test_support::PlayDriverDay::Play::Well);
        beforeCustomers(day);
        if (HasFatalFailure()) return;
        // The garden's seed sale is a shop of the night scene too: the night has come once the day has advanced.
        const test_support::DayEndGuard guard(day);
        const bool night = PlayDriver::dayLoop(
            dayHandlers(), [this, day] { return nightCame(day); }, guard.limitSeconds());
        ASSERT_TRUE(night) << guard.report() << "\n  story: " << storyPoint();
    }

    // The night after `day`: the receipt, the toppings the shop shows, Next Day.
    void night(int day) {
        SCOPED_TRACE("night " + std::to_string(day));
        ASSERT_TRUE(PlayDriver::waitFor("night", 10.0f));
        nextCalendarDay();
        readReceipt();
        if (HasFatalFailure()) return;
        buyShownToppings();
        shopAtNight(day);
        if (HasFatalFailure()) return;
        nextDay(day);
    }
    // What else the player buys at night, after the toppings.
    virtual void shopAtNight(int /*day*/) {}

    // Where the story stands, for the walk's line of each day.
    virtual std::string storyPoint() const {
        return "chapter 4 at " + std::to_string(profile()->getChapter4Progress()) + ", chapter 5 at \"" +
               profile()->getStoryProgress("Ch5") + "\"";
    }

    // The stretch `index` of the chain, from its start to the morning after its last night.
    void playStretch(int index) {
        const std::vector<WalkStretch>& stretches = chain_.stretches();
        const WalkStretch& stretch = stretches[size_t(index)];
        if (const char* count = std::getenv(chain_.countVariable)) {
            EXPECT_EQ(std::atoi(count), int(stretches.size()))
                << "CMakeLists.txt's " << chain_.countVariable << " counts the stretches of the walk's table";
        }
        if (index > 0) {
            ASSERT_EQ(stretch.firstDay, stretches[size_t(index) - 1].lastDay + 1)
                << "a stretch starts on the morning after the last one's last night";
            ASSERT_TRUE(loadSavedFolder(startOfDay(stretch.firstDay), stretch.firstDay, "make playtest-starts"));
        } else if (chain_.previousStartsFolder) {
            ASSERT_EQ(stretch.firstDay, chain_.firstDay);
            const std::filesystem::path previous =
                startsFolder(chain_.previousStartsVariable, chain_.previousStartsFolder) /
                ("day-" + std::to_string(stretch.firstDay));
            ASSERT_TRUE(loadSavedFolder(previous, stretch.firstDay, "make playtest-starts"));
        } else {
            ASSERT_EQ(stretch.firstDay, chain_.firstDay);
            writeChapterStart();
        }
        if (HasFatalFailure()) return;
        launchInto(stretch.firstDay);
        if (HasFatalFailure()) return;
        for (int day = stretch.firstDay; day <= stretch.lastDay; ++day) {
            morning(day);
            if (HasFatalFailure()) return;
            counterDay(day);
            if (HasFatalFailure()) return;
            night(day);
            if (HasFatalFailure()) return;
            std::printf("[ %s ] day %d: chapter %d, %s\n", chain_.label, day, profile()->getCurrentChapter(),
                        storyPoint().c_str());
        }
        for (const auto& [chapter, day] : chapterStarts_)
            std::printf("[ %s ] chapter %d played from day %d\n", chain_.label, chapter, day);
        EXPECT_EQ(profile()->getDay(), uint32_t(stretch.lastDay + 1)) << "the days are played through";
        for (const Milestone& milestone : stretch.reached) EXPECT_TRUE(milestone.holds(*profile())) << milestone.what;
        if (rewriting(chain_.startsVariable)) saveFolderAs(startOfDay(stretch.lastDay + 1));
    }

    // The botanist's visits once her eggplant story is over.
    static constexpr uint32_t kBotanistEggplantStoryDone = 3;
    // A birth date thirty years before the walk's calendar.
    static constexpr int32_t kBirthDate = 740000000;

private:
    const Chain& chain_;
};

}  // namespace late_walk
