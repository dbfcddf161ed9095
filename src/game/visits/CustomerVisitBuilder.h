#pragma once
// The visit of a generic customer: who comes (from the day's pool), which dialog of the day's queue suits them (a
// vegetarian, a wheelchair user or a child refuses some), the customer's own wishes, and the lines they say. A
// plain object over the catalogue, the profile, the day's queue and the day's pool; make one where needed.
#include <cstdint>

#include "game/CustomerVisit.h"
#include "game/OrderDialog.h"
#include "game/visits/CustomerPool.h"

class GameManager;
class OrderQueue;
class PlayerProfile;

class CustomerVisitBuilder {
public:
    CustomerVisitBuilder(const GameManager& game, PlayerProfile& profile, OrderQueue& queue, CustomerPool& pool)
        : game_(game), profile_(profile), queue_(queue), pool_(pool) {}

    // The next dialog of the day's queue that suits the customer, customised (slices, well-done, pesto); the
    // empty dialog when none of the queue suits.
    OrderDialog nextDialogFor(const CustomerTraits& traits, int32_t day) const;
    // Fills the visit of a new generic customer: who, the orders, voice, tags, the customer's spoken lines.
    // `requestedDialog` above 0 asks for the queue's dialog of that number; `requestedSlices` -1: no request.
    void create(CustomerVisit& visit, int32_t day, int32_t requestedDialog, int32_t requestedSlices,
                bool forceWellDone) const;

private:
    const GameManager& game_;
    PlayerProfile& profile_;
    OrderQueue& queue_;
    CustomerPool& pool_;
};
