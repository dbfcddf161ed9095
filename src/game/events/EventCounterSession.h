#pragma once
// The rules of one event counter session without the scene: the summer food truck's session and the Halloween
// castle's night. Each serves a fixed list of visits from the visit table, picked by the event's tag and the
// row's day column (the session's number, 1-based), one customer at a time: the castle's intro guests first
// (never judged, not counted), then the session's customers. A clock moves one step per satisfied customer, so
// the last one brings it to its end; a customer below the pass mark stops the session in a popup that sells a
// retry at a price doubling with every purchase (1, 2, 4, 8 ... gems, for whichever customer).
//
// The two counter scenes (FoodTruckLayer, DraculaCastleLayer) each own one and ask it at every step; the clock
// texts, the countdown and the pass marks are worked out here so they are tested without a scene.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/dialogue/DialogueLine.h"
#include "game/VisitDefinition.h"

class EventCounterSession {
public:
    // What differs between the two venues.
    struct Rules {
        std::string tag;                   // the visit rows' event condition
        bool withIntro = false;            // rows of the "pre" timing come first, unjudged (the castle)
        float clockLength = 1.0f;          // the clock's span in its own units
        float passMark = 75.0f;            // a score below it fails
        bool onlyFlaggedFail = false;      // only the session's own customers can fail (intro guests never do)
        bool clockOnlyWithOrders = false;  // the clock moves only for a customer who had something to order
    };
    static Rules foodTruckRules();
    static Rules castleRules();

    // One customer handed out: its row and whether it is one of the session's own (counted, judged).
    struct Taken {
        VisitDefinition row;
        bool sessionVisit = true;
    };

    // `rows` are the tag's rows as the visit table returns them; the session keeps those of `session`
    // (0-based), intro rows apart when the rules have them. Rows of any other timing are dropped.
    EventCounterSession(const Rules& rules, const std::vector<VisitDefinition>& rows, int session);

    // Whether there is anybody to serve: a session without customers of its own makes no scene.
    bool isPlayable() const { return !sessionVisits_.empty(); }
    int sessionIndex() const { return session_; }
    const Rules& rules() const { return rules_; }
    size_t sessionVisitCount() const { return sessionVisits_.size(); }
    size_t introVisitsLeft() const { return introVisits_.size(); }
    size_t servedCount() const { return served_; }
    const std::vector<VisitDefinition>& sessionVisits() const { return sessionVisits_; }

    // The next customer: the first intro row left, else the next session row (counted); nothing once all
    // are taken.
    std::optional<Taken> takeNext();
    // Whether the next-customer step should run after a customer left (stop: the player chose to leave).
    bool hasNextCustomer(bool stop) const;
    // "served / all", the HUD's count: the number of the customer now coming.
    std::string servedText() const;

    // Whether a scored visit passes: a score at or above the pass mark, not forced to fail, or a visit that
    // cannot fail under these rules.
    bool passes(float score, bool forceFail, bool sessionVisit) const;

    // ---- the clock ----
    // One step of the clock for a satisfied customer (the castle's only for one with orders).
    void advanceClock(bool hadOrders);
    // What is left of the clock, 0..1.
    float remaining() const;
    float progress() const { return progress_; }
    // The truck's time for the elapsed fraction `elapsed` (0..1): 5:30 to 7:30 in quarter hours, rounded down
    // (17:30 to 19:30 on a 24-hour clock).
    static std::string truckClockText(float elapsed, bool twentyFourHours);
    // The castle's: 10:00 to 11:00 in quarter hours (22:00 to 23:00).
    static std::string castleClockText(float elapsed, bool twentyFourHours);

    // ---- the retry ----
    int retryPrice() const { return retryPrice_; }
    // Takes the price from `gems` when they are enough (the price then doubles); false and nothing changes
    // when they are not.
    bool buyRetry(int gems);

    // ---- the castle's countdown (challenge mode 4) ----
    struct Countdown {
        int limit = 0;          // seconds
        float elapsed = -1.0f;  // -1 while not running
        bool running() const { return elapsed >= 0.0f; }
        void start() {
            if (!running()) elapsed = 0.0f;
        }
        // Seconds left, whole.
        int left() const;
        // One frame: true when the time has just run out (the countdown then stops).
        bool step(float dt);
        // Bought time: `seconds` left from now, running again.
        void extend(int seconds);
        // The label's text and whether it shows red (under 90 s).
        std::string text() const;
        bool urgent() const { return left() < kUrgentSeconds; }
        static constexpr int kUrgentSeconds = 90;
    };

    // The deepest line reachable from `start` through options that are neither empty nor "do:" actions, one
    // level deeper per step, the first found among equals. Lines already seen are not followed again, so
    // options that lead round in a circle end. `lookup` returns the line of an id (an empty id when none).
    static DialogueLine findFinalDialogueLine(const std::string& start,
                                              const std::function<DialogueLine(const std::string&)>& lookup);

    // The prices the truck's and the castle's retries start at, and what buys more time in the castle.
    static constexpr int kFirstRetryPrice = 1;
    static constexpr int kExtraTimeSeconds = 120;
    static constexpr int kExtraTimePrice = 2;
    static constexpr float kFoodTruckPassMark = 75.0f;
    static constexpr float kCastlePassMark = 92.0f;

private:
    Rules rules_;
    int session_ = 0;
    std::vector<VisitDefinition> introVisits_;
    std::vector<VisitDefinition> sessionVisits_;
    size_t served_ = 0;
    float progress_ = 0.0f;
    float step_ = 0.0f;
    int retryPrice_ = kFirstRetryPrice;
};
