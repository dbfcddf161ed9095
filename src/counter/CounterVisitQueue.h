#pragma once
// The customers the counter's day has in waiting, and who comes next. The counter plans it once from the day's
// scripted visits (CounterDayVisits) and asks it for the next visit whenever a customer is due; at closing time
// it hands out the after-hours visitors one by one. It reads the game's rules (the visit scheduler, the
// delivery app, the profile) and needs no scene, so the order of the day's visitors is tested without one.
#include <optional>
#include <string>
#include <vector>

#include "counter/CounterDayVisits.h"
#include "game/CustomerVisit.h"
#include "game/VisitDefinition.h"

struct DeliveryOrder;

class CounterVisitQueue {
public:
    // The next visit, and whether asking for it starts the day's clock (every visit from the plain visits on).
    struct Pick {
        CustomerVisit visit;
        bool startsClock = false;
        // A delivery-app visit brings the order's payment, which becomes the order's price.
        std::optional<int> orderPrice;
    };

    // The day's plan: the priority visits, with the delivery man first when the night's purchases wait for him
    // (the garden's first lesson still comes alone), the first visits of the day, and the timed visits and
    // topping customers spread evenly over the day's `dayLength` seconds. `tags` hold as conditions all day.
    void plan(int day, float dayLength, std::vector<std::string> tags, const CounterDayVisits& visits);

    // The next customer's visit at `elapsed` seconds into the day, first match wins: a priority visit, a
    // chapter-5 appointment, a first visit of the day (from here the clock runs), a due delivery-app order (when
    // allowed), a due timed visit, a due topping customer, else a generated ordinary customer.
    Pick pickNext(float elapsed, bool allowDeliveryApp);
    // A scripted visit comes before every other.
    void putFirst(const VisitDefinition& visit);
    // The delivery man brings the purchases: before opening (at `elapsed` 0) once, else once after closing.
    // Nothing when nothing waits to be delivered.
    void scheduleDeliveryMan(float elapsed);

    // ---- the Valentine story's changes to the day ----
    // The next timed visit comes `seconds` sooner.
    void hurryTimedVisits(float seconds) { nextTimedAt_ -= seconds; }
    // `visit` is the next timed visit.
    void putTimedFirst(const VisitDefinition& visit) { timed_.insert(timed_.begin(), visit); }
    // Every timed and after-hours visit with one of these ids leaves the day; the others keep their order.
    void removeVisitsNamed(const std::vector<std::string>& ids);
    const std::vector<VisitDefinition>& timedVisits() const { return timed_; }
    // Whether a timed visit of that id is still to come.
    bool hasTimedVisit(const std::string& id) const;
    float nextTimedVisitAt() const { return nextTimedAt_; }

    // ---- closing time ----
    // A tag that holds for the after-hours visits ("too_low_money").
    void addDayTag(const std::string& tag) { tags_.push_back(tag); }
    // The delivery man brings the tablet after the first day's closing.
    void addClosingDeliveryMan();
    // The scheduler's after-hours visits of the day, behind those already waiting.
    void addScheduledClosingVisits();
    // The next after-hours visitor; none when all have come. After the first day the delivery man is passed
    // over when nothing waits to be delivered.
    std::optional<VisitDefinition> takeClosingVisit();

    // ---- the visits the queue hands out, made from what the tables and the rules give ----
    // A visit of the visit table: its orders (kept under its number + 100000), lines, look and reactions.
    static CustomerVisit visitFromDefinition(const VisitDefinition& definition, int day);
    // A customer asking for a topping the shop lacks: no order, a "Sorry" answer and the customer's reaction.
    static CustomerVisit toppingVisit(int toppingId, int day);
    // A delivery-app courier for the order.
    static CustomerVisit deliveryAppVisit(const DeliveryOrder& order);
    // An ordinary customer of the day's generated orders, booked as today's.
    static CustomerVisit generatedVisit(int day);

    // The seconds of the day between two timed visits (the first days' clock moves by it for each departure).
    float timedVisitStep() const { return timedStep_; }
    const std::vector<VisitDefinition>& priorityVisits() const { return priority_; }
    const std::vector<VisitDefinition>& closingVisits() const { return closing_; }
    const std::vector<std::string>& dayTags() const { return tags_; }

private:
    int day_ = 0;
    std::vector<std::string> tags_;
    std::vector<VisitDefinition> priority_;
    std::vector<VisitDefinition> plain_;
    std::vector<VisitDefinition> timed_;
    std::vector<VisitDefinition> closing_;
    std::vector<int> toppingCustomers_;
    float timedStep_ = 0;
    float nextTimedAt_ = 0;
    float toppingStep_ = 0;
    float nextToppingAt_ = 0;
    bool openingDeliveryScheduled_ = false;
    bool closingDeliveryScheduled_ = false;
};
