/*
 * Keeps one shared list of raw pointers in step with the lifetimes of the objects it points to; it
 * owns none of them.
 */
#include "counter/DeliveryEventListener.h"

#include <algorithm>

namespace deliveryeventlistener_detail {

std::vector<DeliveryEventListener*>& listeners() {
    // Built on the first call, so a listener made during static start-up already finds a ready
    // list.
    static std::vector<DeliveryEventListener*> list;
    return list;
}

}  // namespace deliveryeventlistener_detail

DeliveryEventListener::DeliveryEventListener() {
    auto& list = deliveryeventlistener_detail::listeners();
    list.insert(list.begin(), this);
}

DeliveryEventListener::~DeliveryEventListener() {
    auto& list = deliveryeventlistener_detail::listeners();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<DeliveryEventListener*>& DeliveryEventListener::getListeners() {
    return deliveryeventlistener_detail::listeners();
}
