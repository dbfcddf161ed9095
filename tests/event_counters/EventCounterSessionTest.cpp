// The event counters' session rules without a scene: which visit rows make a session, the order customers come
// in, the pass marks, the retry prices, the clocks of the truck and the castle, the castle's countdown, and the
// line a retried guest states its order from.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/events/EventCounterSession.h"

namespace {

// The day range is narrowed to one value, which carries the session number. Rows count sessions
// from 1, while EventCounterSession is given an index from 0: index 1 takes the rows numbered 2.
VisitDefinition row(const std::string& id, const std::string& tag, int sessionNumber, int timing) {
    VisitDefinition visit;
    visit.id = id;
    visit.conditions = {ConditionTerm{tag}};
    visit.dayTest = VisitDefinition::kDayRange;
    visit.dayFirst = visit.dayLast = sessionNumber;
    visit.timing = timing;
    return visit;
}

// Empties the session: it takes customers until takeNext returns nothing, so whatever a test wants
// to know about the untouched session must be asked first.
std::vector<std::string> idsTaken(EventCounterSession& session) {
    std::vector<std::string> ids;
    while (std::optional<EventCounterSession::Taken> taken = session.takeNext())
        ids.push_back(taken->row.id + (taken->sessionVisit ? "" : "*"));
    return ids;
}

// Rows of both events mixed, as the visit table returns them.
const std::vector<VisitDefinition> kRows = {
    row("truck2a", "bonfyre_fest", 2, kVisitDuringDay), row("castle2guest", "dracula_castle", 2, kVisitDuringDay),
    row("truck1", "bonfyre_fest", 1, kVisitDuringDay),  row("castle2intro", "dracula_castle", 2, kVisitBeforeOpening),
    row("truck2b", "bonfyre_fest", 2, kVisitDuringDay), row("truck2pre", "bonfyre_fest", 2, kVisitBeforeOpening),
    row("other2", "summer_event", 2, kVisitDuringDay),  row("castle2late", "dracula_castle", 2, kVisitAfterClosing),
};

// kRows puts castle2guest before castle2intro, so the castle case passes only if the timing before
// opening beats the table order. The same timing keeps truck2pre out, as the truck's rules take no
// intro guests, and castle2late is left out because it comes after closing. Index 5 asks for rows
// numbered 6, of which there are none, so that session is not playable.
TEST(EventCounterSessionTest, ASessionTakesItsTagsRowsOfItsNumberIntroGuestsFirst) {
    struct Case {
        const char* name;
        EventCounterSession::Rules rules;
        int session;
        std::vector<std::string> taken;  // "*" marks an intro guest
    };
    const Case cases[] = {
        {"truck session 2: its day rows in table order, no intro",
         EventCounterSession::foodTruckRules(),
         1,
         {"truck2a", "truck2b"}},
        {"truck session 1", EventCounterSession::foodTruckRules(), 0, {"truck1"}},
        {"castle night 2: the intro guest before the night's guest",
         EventCounterSession::castleRules(),
         1,
         {"castle2intro*", "castle2guest"}},
        {"a session without rows", EventCounterSession::foodTruckRules(), 5, {}},
    };
    for (const Case& c : cases) {
        EventCounterSession session(c.rules, kRows, c.session);
        // Asked before idsTaken, which takes the customers out.
        EXPECT_EQ(session.isPlayable(), !c.taken.empty()) << c.name;
        EXPECT_EQ(idsTaken(session), c.taken) << c.name;
    }
}

TEST(EventCounterSessionTest, TheServedCountShowsTheCustomerComingAndTheSessionEndsOnlyAfterIntroGuests) {
    // Castle night 2 has an intro guest and one counted guest, so the total reads 1 and not 2.
    EventCounterSession castle(EventCounterSession::castleRules(), kRows, 1);
    EXPECT_EQ(castle.servedText(), "0 / 1");
    EXPECT_TRUE(castle.hasNextCustomer(true)) << "an intro guest left comes even after a leave";
    castle.takeNext();
    EXPECT_EQ(castle.servedText(), "0 / 1") << "intro guests are not counted";
    castle.takeNext();
    EXPECT_EQ(castle.servedText(), "1 / 1");
    EXPECT_FALSE(castle.hasNextCustomer(false));

    // Two day rows match here. After one is taken the other is still due, so only the argument,
    // which tells whether the player leaves, decides between the two answers below.
    EventCounterSession truck(EventCounterSession::foodTruckRules(), kRows, 1);
    truck.takeNext();
    EXPECT_TRUE(truck.hasNextCustomer(false));
    EXPECT_FALSE(truck.hasNextCustomer(true)) << "leaving ends the session at once";
}

// The marks themselves pass: 75 for the truck and 92 for the castle. A forced failure beats even a
// score of 100, but a guest who is not a session visit passes with a score of 0 and a forced
// failure together.
TEST(EventCounterSessionTest, PassMarksAndWhoCanFail) {
    struct Case {
        const char* name;
        EventCounterSession::Rules rules;
        float score;
        bool forceFail, sessionVisit, passes;
    };
    const auto truck = EventCounterSession::foodTruckRules();
    const auto castle = EventCounterSession::castleRules();
    const Case cases[] = {
        {"truck 75 passes", truck, 75.0f, false, true, true},
        {"truck 74.9 fails", truck, 74.9f, false, true, false},
        {"truck out of patience fails", truck, 100.0f, true, true, false},
        {"castle 92 passes", castle, 92.0f, false, true, true},
        {"castle 91.9 fails", castle, 91.9f, false, true, false},
        {"castle out of patience fails", castle, 100.0f, true, true, false},
        {"castle intro guest never fails", castle, 0.0f, true, false, true},
    };
    for (const Case& c : cases) {
        EventCounterSession session(c.rules, kRows, 1);
        EXPECT_EQ(session.passes(c.score, c.forceFail, c.sessionVisit), c.passes) << c.name;
    }
}

TEST(EventCounterSessionTest, RetriesCostOneTwoFourEightGemsAndTooFewGemsBuyNothing) {
    EventCounterSession session(EventCounterSession::foodTruckRules(), kRows, 1);
    std::vector<int> paid;
    int gems = 20;
    for (int i = 0; i < 4; ++i) {
        // Read before buying, because a successful purchase doubles it. buyRetry only compares the
        // gems it is given with the price; taking them off is left to the caller, so 20 gems end
        // at 5 after paying 1, 2, 4 and 8.
        const int price = session.retryPrice();
        ASSERT_TRUE(session.buyRetry(gems));
        gems -= price;
        paid.push_back(price);
    }
    EXPECT_EQ(paid, (std::vector<int>{1, 2, 4, 8}));
    EXPECT_FALSE(session.buyRetry(5)) << "16 gems are due";
    EXPECT_EQ(session.retryPrice(), 16) << "a refused purchase leaves the price";
}

// The elapsed share runs from 0 to 1 over two hours for the truck and one hour for the castle, and
// the time is rounded down to a quarter. A third of the truck's two hours is 40 minutes, which
// makes 6:10 and shows 6:00; two thirds make 6:50 and show 6:45. A share below 0 shows the opening
// time.
TEST(EventCounterSessionTest, TheClocksShowTheirHoursInQuarters) {
    struct Case {
        float elapsed;
        const char* truck12;
        const char* truck24;
        const char* castle12;
        const char* castle24;
    };
    const Case cases[] = {
        {0.0f, "5:30", "17:30", "10:00", "22:00"},        {1.0f / 3.0f, "6:00", "18:00", "10:15", "22:15"},
        {2.0f / 3.0f, "6:45", "18:45", "10:30", "22:30"}, {1.0f, "7:30", "19:30", "11:00", "23:00"},
        {-1.0f, "5:30", "17:30", "10:00", "22:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EventCounterSession::truckClockText(c.elapsed, false), c.truck12) << c.elapsed;
        EXPECT_EQ(EventCounterSession::truckClockText(c.elapsed, true), c.truck24) << c.elapsed;
        EXPECT_EQ(EventCounterSession::castleClockText(c.elapsed, false), c.castle12) << c.elapsed;
        EXPECT_EQ(EventCounterSession::castleClockText(c.elapsed, true), c.castle24) << c.elapsed;
    }
}

TEST(EventCounterSessionTest, TheClockStepsOncePerSatisfiedCustomerAndTheCastleOnlyForOrders) {
    std::vector<VisitDefinition> three = {row("a", "bonfyre_fest", 1, kVisitDuringDay),
                                          row("b", "bonfyre_fest", 1, kVisitDuringDay),
                                          row("c", "bonfyre_fest", 1, kVisitDuringDay)};
    EventCounterSession truck(EventCounterSession::foodTruckRules(), three, 0);
    // remaining() falls from 1 to 0 while the clock texts take the elapsed share, hence the
    // subtraction. With three customers each advance takes off a third.
    std::vector<std::string> shown{EventCounterSession::truckClockText(1.0f - truck.remaining(), false)};
    for (int i = 0; i < 3; ++i) {
        truck.advanceClock(false);
        shown.push_back(EventCounterSession::truckClockText(1.0f - truck.remaining(), false));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5:30", "6:00", "6:45", "7:30"}));
    truck.advanceClock(true);
    EXPECT_FLOAT_EQ(truck.remaining(), 0.0f) << "the clock stops at its end";

    // This night has a single counted guest, so one advance with an order uses up the whole clock.
    EventCounterSession castle(EventCounterSession::castleRules(), kRows, 1);
    castle.advanceClock(false);
    EXPECT_FLOAT_EQ(castle.remaining(), 1.0f) << "a guest without orders leaves the castle's clock";
    castle.advanceClock(true);
    EXPECT_FLOAT_EQ(castle.remaining(), 0.0f);
}

// step returns true only on the call that runs the time out. The 10 seconds stepped before start()
// are not taken off: 180 less 90.5 leaves 89.5, shown as the whole seconds 01:29 and already below
// the urgent limit of 90.
TEST(EventCounterSessionTest, TheCountdownShowsItsLimitRunsRedBelowNinetySecondsAndSellsTwoMinutes) {
    EventCounterSession::Countdown countdown;
    countdown.limit = 180;
    EXPECT_EQ(countdown.text(), "03:00") << "the limit before the first guest";
    EXPECT_FALSE(countdown.step(10.0f)) << "not running before the first guest";
    countdown.start();
    EXPECT_FALSE(countdown.step(90.5f));
    EXPECT_EQ(countdown.text(), "01:29");
    EXPECT_TRUE(countdown.urgent());
    // A restart would put the full 180 seconds back.
    countdown.start();
    EXPECT_EQ(countdown.left(), 89) << "a second guest does not restart it";
    EXPECT_TRUE(countdown.step(100.0f)) << "out of time once";
    EXPECT_FALSE(countdown.running());
    EXPECT_FALSE(countdown.step(1.0f));
    // The last long step overshot the 89.5 seconds left by 10.5, yet the bought time counts from
    // zero: 02:00 is shown, not 01:49. Extending also sets the stopped countdown running, without
    // another start().
    countdown.extend(120);
    EXPECT_EQ(countdown.text(), "02:00");
    EXPECT_FALSE(countdown.urgent());
    EXPECT_FALSE(countdown.step(1.0f)) << "bought time runs again";
    EXPECT_EQ(countdown.left(), 119);
}

// Depth is counted in steps from the starting line: hello leads to ask and ask to order, two steps
// down. The options leading back to hello and ask go no deeper, and targets that name no line,
// such as "do:place_order" or the empty one, are not taken as the final line.
TEST(EventCounterSessionTest, TheFinalLineIsTheDeepestOneReachedAndCirclesEnd) {
    std::map<std::string, DialogueLine> lines;
    auto add = [&](const std::string& id, std::vector<std::string> targets) {
        DialogueLine line;
        line.id = id;
        for (const std::string& target : targets) line.options.push_back(DialogueOption(4, target, ""));
        lines[id] = line;
    };
    add("hello", {"ask", "do:dismiss", ""});
    add("ask", {"order", "hello"});  // back to the start: a circle
    add("order", {"do:place_order", "ask"});
    add("loop_a", {"loop_b"});
    add("loop_b", {"loop_a"});
    // An unknown id gives a default line with an empty id, which is what the search from "missing"
    // returns.
    auto lookup = [&](const std::string& id) {
        const auto found = lines.find(id);
        return found == lines.end() ? DialogueLine() : found->second;
    };
    EXPECT_EQ(EventCounterSession::findFinalDialogueLine("hello", lookup).id, "order");
    EXPECT_EQ(EventCounterSession::findFinalDialogueLine("loop_a", lookup).id, "loop_b") << "a circle ends";
    EXPECT_EQ(EventCounterSession::findFinalDialogueLine("missing", lookup).id, "");
}

}  // namespace
