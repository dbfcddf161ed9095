// Which title popups and notices the start-up series shows, decided without a scene.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "title/TitleScreenPopupRules.h"

namespace {

// By default a row is enabled, unlimited and in the queue, so a test case spells out just the
// property it is about.
TitlePopupInfo queueRow(const std::string& id, int order, int maxShows = -1, bool enabled = true, bool skip = false) {
    TitlePopupInfo row;
    row.id = id;
    row.order = order;
    row.maxShows = maxShows;
    row.enabled = enabled;
    row.skipInQueue = skip;
    return row;
}

// Joining the ids in list order lets one text comparison check the choice, the number and the
// order of the rows.
std::string idsOf(const std::vector<TitlePopupInfo>& rows) {
    std::string ids;
    for (const TitlePopupInfo& row : rows) ids += (ids.empty() ? "" : " ") + row.id;
    return ids;
}

}  // namespace

TEST(TitlePopupQueue, PicksAtMostThreeQualifyingRowsInOrder) {
    struct Case {
        const char* what;
        // The rows stand here as they would in the tables, and ties depend on that order. In the
        // last case "early" (1) comes first, then "first" and "second" fill the remaining two
        // places, and "third" and "fourth" drop out although their order is also 5.
        std::vector<TitlePopupInfo> rows;
        int32_t day;
        // Shows so far by id. With a limit of 2, a count of 2 keeps "twice" out while a count of 1
        // still lets "once_more" in.
        std::map<std::string, int32_t> seen;
        const char* expected;
    };
    // The pass rows come after the title rows in the one list, and compete by their order alone.
    const Case cases[] = {
        {"five qualifying rows: the three lowest orders",
         {queueRow("e", 50), queueRow("b", 20), queueRow("d", 40), queueRow("a", 10), queueRow("c", 30)},
         5,
         {},
         "a b c"},
        {"a pass row competes with the title rows",
         {queueRow("title1", 10), queueRow("title2", 30), queueRow("title3", 40), queueRow("pass", 20)},
         5,
         {},
         "title1 pass title2"},
        {"no limit is shown every run", {queueRow("always", 1, -1)}, 5, {{"always", 99}}, "always"},
        {"shown twice of two",
         {queueRow("twice", 1, 2), queueRow("once_more", 2, 2)},
         5,
         {{"twice", 2}, {"once_more", 1}},
         "once_more"},
        {"day 2 shows none", {queueRow("a", 1), queueRow("b", 2)}, 2, {}, ""},
        {"day 3 shows them", {queueRow("a", 1)}, 3, {}, "a"},
        {"a disabled row never", {queueRow("off", 1, -1, false), queueRow("on", 2)}, 9, {}, "on"},
        {"a row kept out of the queue", {queueRow("skip", 1, -1, true, true), queueRow("on", 2)}, 9, {}, "on"},
        {"equal orders keep the tables' order",
         {queueRow("first", 5), queueRow("second", 5), queueRow("early", 1), queueRow("third", 5),
          queueRow("fourth", 5)},
         5,
         {},
         "early first second"},
    };
    for (const Case& c : cases) {
        // The startUp flag keeps its default here, which the next test relies on as well before it
        // turns the flag off.
        title_popups::QueueFacts facts;
        facts.day = c.day;
        facts.seenCount = [&c](const std::string& id) {
            // An id missing from the map counts as never shown. The map is const, so the lookup
            // uses find; operator[] would not compile.
            const auto found = c.seen.find(id);
            return found == c.seen.end() ? 0 : found->second;
        };
        // Conditions always pass here, so a missing row is down to its day, count, flags or order.
        facts.conditionsMet = [](const std::vector<ConditionTerm>&) { return true; };
        EXPECT_EQ(idsOf(title_popups::pickQueuedRows(c.rows, facts)), c.expected) << c.what;
    }
}

TEST(TitlePopupQueue, UnmetConditionsAndALaterSeriesKeepRowsOut) {
    // Three rows fit within the limit of three, so the limit cannot be what keeps one out.
    std::vector<TitlePopupInfo> rows = {queueRow("locked", 1), queueRow("open", 2),
                                        queueRow("skip", 3, -1, true, true)};
    // The term's content does not matter: the stub below accepts a row only when its list of terms
    // is empty.
    rows[0].conditions.push_back(ConditionTerm{});
    title_popups::QueueFacts facts;
    facts.day = 5;
    facts.seenCount = [](const std::string&) { return 0; };
    facts.conditionsMet = [](const std::vector<ConditionTerm>& terms) { return terms.empty(); };
    EXPECT_EQ(idsOf(title_popups::pickQueuedRows(rows, facts)), "open");
    // A series made after the start-up may show a row the start-up leaves out.
    facts.startUp = false;
    // Turning startUp off lets "skip" in, but "locked" stays out: conditions hold for a later
    // series too.
    EXPECT_EQ(idsOf(title_popups::pickQueuedRows(rows, facts)), "open skip");
}

TEST(TitlePopupQueue, ConnectionNoticesFollowTheSessionAndTheMark) {
    using title_popups::ConnectionNotice;
    struct Case {
        bool session;
        const char* account;
        bool offlineSeen;
        ConnectionNotice expected;
    };
    // With account "42", a lost session gives the offline notice until the mark is set, and a
    // session that is back gives the online notice only while the mark is set. An empty account
    // gets neither.
    const Case cases[] = {
        {false, "42", false, ConnectionNotice::Offline}, {false, "42", true, ConnectionNotice::None},
        {true, "42", true, ConnectionNotice::Online},    {true, "42", false, ConnectionNotice::None},
        {false, "", false, ConnectionNotice::None},      {true, "", true, ConnectionNotice::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(title_popups::connectionNoticeDue(c.session, c.account, c.offlineSeen), c.expected)
            << c.session << " '" << c.account << "' " << c.offlineSeen;
}

TEST(TitlePopupQueue, TheMerchandiseNoticeIsForGrownUpsInTheUsOnAPause) {
    struct Eligible {
        const char* country;
        int32_t age;
        int32_t day;
        bool switchedOn;
        bool expected;
    };
    // The first row sits on both limits, age 17 and day 3. The other rows break one condition at a
    // time, so a failure points to the check that broke.
    const Eligible eligible[] = {
        {"US", 17, 3, true, true},  {"US", 16, 3, true, false},  {"DE", 30, 9, true, false},
        {"US", 30, 2, true, false}, {"US", 30, 9, false, false},
    };
    // The braces fill the argument by position. Age and day are both numbers, so swapping them
    // would still compile.
    for (const Eligible& c : eligible)
        EXPECT_EQ(title_popups::merchEligible({c.country, c.age, c.day, c.switchedOn}), c.expected)
            << c.country << " " << c.age << " day " << c.day << " " << c.switchedOn;

    struct Due {
        uint32_t now, lastSeen;
        int32_t times;
        bool expected;
    };
    const uint32_t t = 1700000000;
    // The wait must exceed a day: 86400 seconds is too soon and 86401 is enough. Three earlier
    // shows still allow another, four do not, however long the wait.
    const Due due[] = {
        {t, 0, 0, true},         {t, t - 86400, 1, false}, {t, t - 86401, 1, true},
        {t, t - 90000, 3, true}, {t, t - 90000, 4, false},
    };
    for (const Due& c : due)
        EXPECT_EQ(title_popups::merchNoticeDue(c.now, c.lastSeen, c.times), c.expected)
            << t - c.lastSeen << " s ago, " << c.times << " shows";
}
