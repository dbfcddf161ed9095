#pragma once
// The days of a walk through the later chapters, as the story walk and the late walk both play them: a launch into
// a saved day through the title, each morning the news (or a new chapter's title) up to the counter, each counter
// day played to its night with the day's hands, the later chapters' and the garden's, and each night the receipt
// with the night's lessons around it, the toppings the shop shows bought while the money covers them, the
// garden's seeds, and Next Day. A walk's fixture derives from WalkDays, names its writable folder's tag, and adds
// what only it does (the first chapters' nights, its own shopping) around these.
//
//     class MyWalk : public test_support::WalkDays {
//         MyWalk() : WalkDays("my_walk") {}
//     };
//     launchInto(day);
//     for (; day <= last; ++day) { morning(day); counterDay(day); night(day); }
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "game/GameManager.h"
#include "support/DayEndGuard.h"
#include "support/PlayDriver.h"
#include "support/PlayDriverDay.h"
#include "support/PlayDriverGarden.h"
#include "support/PlayDriverLate.h"
#include "support/PlayDriverNews.h"
#include "support/PlayDriverNight.h"
#include "support/PlayFixture.h"

namespace test_support {

class WalkDays : public PlayFixture {
public:
    // The generator's seed of every day: the day's number, so a stretch replays alike from its folder.
    static uint32_t seedOfDay(int day) { return 20230615u + uint32_t(day); }

protected:
    explicit WalkDays(std::string folderTag) : PlayFixture(std::move(folderTag)) {}

    void forgetNodes() override { hands_.forget(); }

    // Opens `day` through a new launch on the folder as it stands: the title, its start-up popups, the play
    // button of the newest chapter.
    void launchInto(int day) {
        setCalendarDay(day);
        engine::Node* play = launchToTitle(seedOfDay(day));
        ASSERT_NE(play, nullptr) << "the title opens; the screen shows " << PlayDriver::screenOutline();
        closeStartUpPopups();
        ASSERT_TRUE(PlayDriver::waitUntil([] { return !PlayDriver::onScreen("titlePopups"); }, 3.0f));
        ASSERT_TRUE(PlayDriver::tap(play));
        PlayDriver::pass(1.0f);
    }

    // The morning of `day`: the news, or the title of a new chapter, up to the counter.
    void morning(int day) {
        SCOPED_TRACE("morning of day " + std::to_string(day));
        const PlayDriverNews::Morning way = PlayDriverNews::toCounter();
        ASSERT_TRUE(way.atCounter) << "the morning leads to the counter; the screen shows "
                                   << PlayDriver::screenOutline();
        const int chapter = profile()->getCurrentChapter();
        if (!chapterStarts_.count(chapter)) chapterStarts_[chapter] = day;
    }

    // The counter of `day` in the later chapters, played until the night with `extra` hands asked before the
    // later chapters' own. The garden's seed sale is a shop of the night scene too: the night has come once the
    // day has advanced.
    void counterDay(int day, const std::vector<PlayDriver::Handler>& extra = {}) {
        SCOPED_TRACE("day " + std::to_string(day));
        ASSERT_TRUE(PlayDriver::waitFor("counter", 30.0f)) << "the day opens at the counter";
        EXPECT_EQ(profile()->getDay(), uint32_t(day));
        hands_.beginDay(PlayDriverDay::Play::Well);
        garden_.beginDay();
        std::vector<PlayDriver::Handler> handlers = extra;
        for (const PlayDriver::Handler& handler : late_.handlers()) handlers.push_back(handler);
        handlers.push_back(garden_.handler());
        const DayEndGuard guard(day);
        const bool night = PlayDriver::dayLoop(
            hands_.handlers(handlers),
            [day] { return PlayDriver::onScreen("night") && profile()->getDay() > uint32_t(day); },
            guard.limitSeconds());
        ASSERT_TRUE(night) << guard.report();
    }

    // The receipt of the night after a later chapter's day: a night lesson (the garden's seeds) may come before
    // it and after it, followed where it points.
    void readReceipt() {
        const auto followNightLessons = [this](const std::function<bool()>& until) {
            return PlayDriver::dayLoop(
                {[this] { return late_.followGuide(); }, [] { return PlayDriverDay::passLessons(); }}, until,
                kNightLessonSeconds);
        };
        ASSERT_TRUE(followNightLessons([] { return PlayDriver::onScreen("okayButton"); }))
            << "the receipt plays to its end; the screen shows " << PlayDriver::screenOutline(4);
        ASSERT_TRUE(PlayDriver::tap("okayButton"));
        PlayDriver::pass(1.0f);
        ASSERT_TRUE(followNightLessons([] { return !PlayDriverLate::shownGuide(); }))
            << "the night's lessons end; the screen shows " << PlayDriver::screenOutline(4);
    }

    // The toppings the shop shows, bought while the money covers them over the reserve.
    static void buyShownToppings() {
        using Night = PlayDriverNight;
        for (const ToppingInfo& topping : GameManager::getInstance()->getToppingList()) {
            engine::Node* row = PlayDriver::shown("topping_" + topping.keyName);
            const int32_t price = Night::fundsPrice(topping);
            if (!row || Night::toppings().isOwned(topping.id) || price <= 0 ||
                price > profile()->getFunds() - kNightReserve || !Night::onSale(row))
                continue;
            Night::buyTopping(row, topping.id);
        }
    }

    // The toppings the shop shows, then the seeds the garden's story asks for.
    void shopToppingsAndSeeds(int day) {
        buyShownToppings();
        if (const int32_t paid = garden_.buySeeds(kNightReserve))
            std::printf("[ walk ] night %d: seeds for the garden bought for %d\n", day, paid);
    }

    // Next Day, the next day's generator seeded first.
    void nextDay(int day) {
        setRandomSeed(seedOfDay(day + 1));
        ASSERT_TRUE(PlayDriverNight::nextDay()) << "Next Day shows; the screen shows " << PlayDriver::screenOutline(4);
    }

    // The night after a later chapter's `day`: the receipt, the shopping, Next Day.
    void night(int day) {
        SCOPED_TRACE("night " + std::to_string(day));
        ASSERT_TRUE(PlayDriver::waitFor("night", 10.0f));
        nextCalendarDay();
        readReceipt();
        if (::testing::Test::HasFatalFailure()) return;
        shopToppingsAndSeeds(day);
        nextDay(day);
    }

    // The later chapters' day in a line: the story's steps and the garden as the player left it.
    void printDay(int day) const {
        std::printf(
            "[ walk ] day %d: chapter %d, chapter 4 at %u, chapter 5 at \"%s\", farmer's harvests %d, "
            "garden visits %d (harvests %d, planted %d, weeds %d)\n",
            day, profile()->getCurrentChapter(), profile()->getChapter4Progress(),
            profile()->getStoryProgress("Ch5").c_str(), profile()->getChapter4FarmerQuestCurrentAmount(),
            garden_.visits, garden_.harvested, garden_.planted, garden_.weeds);
    }

    // Funds the player keeps after the night's shopping, for the rent and the next day's ingredients.
    static constexpr int32_t kNightReserve = 5000;
    // Game seconds a night's lessons may take.
    static constexpr float kNightLessonSeconds = 60.0f;

    PlayDriverDay hands_{PlayDriverDay::Player::Story};
    PlayDriverLate late_;
    PlayDriverGarden garden_;
    std::map<int, int> chapterStarts_;  // chapter -> the first day it was played in this stretch
};

}  // namespace test_support
