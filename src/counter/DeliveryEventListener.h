#pragma once
// What a counter scene hears of the delivery orders: an order falls due, a delivery starts, a reminder comes.
// Every listener joins one process-wide list when it is made (at the front, so the newest hears first) and
// leaves it when it goes; the delivery rules tell every listener in the list. Each operation does nothing unless
// the scene overrides it.
#include <vector>

class DeliveryEventListener {
public:
    DeliveryEventListener();
    virtual ~DeliveryEventListener();
    DeliveryEventListener(const DeliveryEventListener&) = delete;
    DeliveryEventListener& operator=(const DeliveryEventListener&) = delete;

    virtual void onDeliveryDue(int /*orderIndex*/) {}
    virtual void onDeliveryStarted(int /*orderId*/) {}
    virtual void onDeliveryReminder(int /*orderIndex*/) {}

    // The listeners alive now, newest first.
    static const std::vector<DeliveryEventListener*>& getListeners();
};
