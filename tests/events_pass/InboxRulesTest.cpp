// The inbox's rules without a screen: how a message body's markup reads into lines, and which message the
// title's bell reminds of with what words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/EventNotificationViewMarkup.h"
#include "game/events/EventReminder.h"
#include "support/FreshCounterGame.h"

namespace {

// A line as "<indent>:" followed by its segments: "t(text)", "b(bullet text)", "l(text>address)".
std::string readInbox(const std::string& body) {
    std::string out;
    for (const inbox_markup::Line& line : inbox_markup::parse(body)) {
        if (!out.empty()) out += " / ";
        out += std::to_string(line.indent) + ":";
        for (const inbox_markup::Segment& segment : line.segments) {
            switch (segment.kind) {
            case inbox_markup::Segment::Kind::Text: out += "t(" + segment.text + ")"; break;
            case inbox_markup::Segment::Kind::Bullet: out += "b(" + segment.text + ")"; break;
            case inbox_markup::Segment::Kind::Link: out += "l(" + segment.text + ">" + segment.address + ")"; break;
            }
        }
    }
    return out;
}

TEST(InboxMarkup, BodiesReadIntoLinesOfTextBulletsAndLinks) {
    struct Case {
        const char* body;
        const char* lines;
    };
    const Case cases[] = {
        {"Hello[newline]there", "0:t(Hello) / 0:t(there)"},
        {"[li]Earn tokens", "1:b(Earn tokens)"},
        {"[li2]Claim both", "2:b(Claim both)"},
        {"See [url=https://a.org]our page[/url] today", "0:t(See )l(our page>https://a.org)t( today)"},
        // The rest after the link never carries the line's bullet.
        {"[li]See [url=https://a.org]page[/url] now", "1:b(See )l(page>https://a.org)t( now)"},
        {"[url=https://a.org]only a link[/url]", "0:l(only a link>https://a.org)"},
        // Six characters or fewer after the link's start are the closing tag itself: nothing follows.
        {"[url=https://a.org]x[/url]", "0:l(x>https://a.org)"},
        {"a\r\nb\rc\nd", "0:t(a) / 0:t(b) / 0:t(c) / 0:t(d)"},
        {"last line\n", "0:t(last line)"},
        {"one[newline][newline]two", "0:t(one) / 0:t() / 0:t(two)"},
        // An address without its "]" stays text, however long the line.
        {"broken [url=https://a.org and more", "0:t(broken [url=https://a.org and more)"},
        // Without "[/url]" the link runs to the end of the line.
        {"[url=https://a.org]to the end", "0:l(to the end>https://a.org)"},
        // Only the first link of a line is one.
        {"[url=https://a.org]A[/url] and [url=https://b.org]B[/url]",
         "0:l(A>https://a.org)t( and [url=https://b.org]B[/url])"},
        // The scheme is read as written: the link label decides what it opens.
        {"[url=file:///etc/passwd]secret[/url]", "0:l(secret>file:///etc/passwd)"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(readInbox(c.body), c.lines) << c.body;
}

TEST(InboxMarkup, AHostileBodyIsReadOnlyUpToItsBounds) {
    std::string flood;
    for (int i = 0; i < 5000; ++i) flood += "x[newline]";
    EXPECT_EQ(inbox_markup::parse(flood).size(), inbox_markup::kMostLines);
    const std::string huge(inbox_markup::kMostBytes * 2, 'y');
    const std::vector<inbox_markup::Line> lines = inbox_markup::parse(huge);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].segments[0].text.size(), inbox_markup::kMostBytes);
}

NotificationInfo message(uint32_t id, int64_t start, int64_t end, const std::string& title = "Event") {
    NotificationInfo info;
    info.id = id;
    info.startTime = uint32_t(start);
    info.endTime = uint32_t(end);
    info.title = title;
    return info;
}

TEST(EventReminder, TheBellRemindsOfTheNearestUnseenEvent) {
    constexpr int64_t now = 1686830400;
    constexpr int64_t day = 86400;
    struct Case {
        const char* what;
        std::vector<NotificationInfo> inbox;
        std::vector<uint32_t> seen;
        uint32_t chosen;  // 0: none
        bool running;
    };
    const Case cases[] = {
        {"the running one that ends first",
         {message(1, now - day, now + 5 * day), message(2, now - 3 * day, now + 2 * day),
          message(3, now + day, now + 9 * day)},
         {},
         2,
         true},
        {"equal ends: the earlier in the list",
         {message(4, now - day, now + day), message(5, now - 2 * day, now + day)},
         {},
         4,
         true},
        {"nothing running: the upcoming one that starts first",
         {message(6, now + 3 * day, now + 9 * day), message(7, now + day, now + 2 * day)},
         {},
         7,
         false},
        {"starting this very second is upcoming", {message(8, now, now + day)}, {}, 8, false},
        {"a seen one is skipped even when it ends first",
         {message(9, now - day, now + day), message(10, now - day, now + 4 * day)},
         {9},
         10,
         true},
        {"an event already over is left out", {message(11, now - 5 * day, now - day)}, {}, 0, false},
        {"every one seen", {message(12, now - day, now + day)}, {12}, 0, false},
        {"an empty inbox", {}, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto choice = event_reminder::pick(c.inbox, uint32_t(now), [&c](uint32_t id) {
            return std::find(c.seen.begin(), c.seen.end(), id) != c.seen.end();
        });
        ASSERT_EQ(choice.has_value(), c.chosen != 0);
        if (!choice) continue;
        EXPECT_EQ(choice->message.id, c.chosen);
        EXPECT_EQ(choice->running, c.running);
    }
}

TEST(EventReminder, TheBubbleCountsCalendarDays) {
    test_support::FreshSingletons fresh;
    ASSERT_TRUE(fresh.begin("events_pass_reminder"));
    setLocalClock([] { return int64_t(1686830400); });  // noon, 15 June 2023
    constexpr int64_t now = 1686830400;
    constexpr int64_t day = 86400;
    struct Case {
        NotificationInfo message;
        bool running;
        const char* text;
    };
    NotificationInfo kept = message(1, now - day, now + day, "Plain [gem] Title");
    kept.flag = 1;
    const Case cases[] = {
        {message(1, now - day, now + 3600, "Pizza Fest"), true, "Pizza Fest ends Today!"},
        {message(1, now - day, now + 2 * day, "Pizza Fest"), true, "Pizza Fest ends in 2 days"},
        {message(1, now + 3 * day, now + 9 * day, "Pizza Week"), false, "Pizza Week comes in 3 days"},
        {message(1, now + 3600, now + 9 * day, "Pizza Week"), false, "Pizza Week starts Today!"},
        // A title with its own percent signs is never read as a format.
        {message(1, now - day, now + day, "50% %s %d off"), true, "50% %s %d off ends in 1 days"},
        {kept, true, "Plain [gem] Title"},
    };
    for (const Case& c : cases) EXPECT_EQ(event_reminder::bubbleText({c.message, c.running}, now), c.text);
    setLocalClock(nullptr);
    fresh.end();
}

}  // namespace
