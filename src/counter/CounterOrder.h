#pragma once
// The order of the customer at the counter, from the visit that brings it to its verdict: what was rung up,
// what the kitchen made of it, and what the judging gave (score, tip, the line the customer says). The counter
// keeps one for the day: each visit replaces the visit and each order rings up its price afresh, while the
// verdict of the last judged order stays until the next order is judged.
#include <string>
#include <vector>

#include "game/CustomerVisit.h"
#include "game/orders/RatingEntry.h"

struct CounterOrder {
    // A defined visit's order id is its number in the visit table plus this.
    static constexpr int kVisitNumberOffset = 100000;

    CustomerVisit visit;
    // The price before the price factor, and what the customer paid when ordering (0: nothing to give back).
    int basePrice = 0;
    int price = 0;
    // The kitchen's results, waiting for the boxes to reach the customer.
    std::vector<RatingEntry> results;
    // The verdict of the last served order.
    float score = 0;
    int tip = 0;
    std::string reactionLineId;
    // Seconds since the order was taken (analytics hears the time per pizza).
    float sinceOrdered = 0;
    // The order was picked up from the warmer rather than boxed at the counter.
    bool boxedFromWarmer = false;

    // The visit's id from the visit table ("New D1 1st Customer", "Delivery Man", "DuVire"), kept in the
    // visit's second text, and its number there (a defined visit's order id is its number + 100000; -1 else).
    const std::string& visitId() const { return visit.auxText; }
    int visitNumber() const;
    bool isDelivery() const { return visit.hasTag("duvire"); }
    // One full-score result per order of the visit, for an order made without the kitchen.
    std::vector<RatingEntry> readyMadeResults() const;
};
