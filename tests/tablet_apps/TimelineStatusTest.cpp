// The timeline's card statuses and its opening tab, without a scene.
#include <gtest/gtest.h>

#include <string>

#include "game/quests/TimelineStatus.h"

namespace {

namespace ts = timeline_status;

// Before the current chapter completed, the current one in progress, later ones locked; the last chapter is
// in progress until its story is completed.
TEST(TimelineStatus, ChapterCardsFollowTheCurrentChapter) {
    struct Case {
        int chapter, current;
        const char* lastProgress;
        const char* status;
    };
    const Case cases[] = {
        {1, 1, "", "in_progress"},
        {2, 1, "", "locked"},
        {1, 3, "", "completed"},
        {3, 3, "", "in_progress"},
        {5, 5, "act1_peppertiti_conv1", "in_progress"},
        {5, 5, "completed", "completed"},
        {4, 5, "completed", "completed"},
        {5, 4, "completed", "locked"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ts::chapterStatus(c.chapter, c.current, c.lastProgress), c.status)
            << c.chapter << " in " << c.current << " " << c.lastProgress;
}

// A past event the player finished is completed; one without dates, or ended fewer than 306 days ago, or
// not following its dates is missed; otherwise it runs today or waits behind a lock.
TEST(TimelineStatus, PastEventsAreCompletedMissedRunningOrLocked) {
    struct Case {
        const char* name;
        int order;
        ts::PastEventFacts facts;
        const char* status;
    };
    const Case cases[] = {
        {"finished", -1, {true, "2/1", "2/14", 10, false}, "completed"},
        {"finished, fixed order", 3, {true, "", "", 0, false}, "completed"},
        {"no start date", -1, {false, "", "2/14", 320, true}, "incomplete"},
        {"no end date", -1, {false, "2/1", "", 320, true}, "incomplete"},
        {"ended 305 days ago", -1, {false, "2/1", "2/14", 305, false}, "incomplete"},
        {"runs today", -1, {false, "2/1", "2/14", 306, true}, "in_progress"},
        {"comes round later", -1, {false, "2/1", "2/14", 340, false}, "locked"},
        {"fixed order", 0, {false, "2/1", "2/14", 340, true}, "incomplete"},
    };
    for (const Case& c : cases) {
        PastEventStory event;
        event.order = c.order;
        EXPECT_EQ(ts::pastEventStatus(event, c.facts), c.status) << c.name;
    }
}

// Days 1 and 2 always open on the chapters; from day 3 the story opens when there is one.
TEST(TimelineStatus, TheStoryTabOpensFromDayThreeWhenThereIsAStory) {
    EXPECT_EQ(ts::startTab(2, true), 0);
    EXPECT_EQ(ts::startTab(3, false), 0);
    EXPECT_EQ(ts::startTab(3, true), 1);
    EXPECT_EQ(ts::startTab(40, true), 1);
}

}  // namespace
