// stand-in: the kitchen view's files of the counter (CounterKitchen*) replace this file and the pending block
// of CounterLayer.h.
#include "counter/CounterLayer.h"

void CounterLayer::setHudVisibleForPhoto(bool visible) {
    for (engine::Node* node : hudNodes) node->setVisible(visible);
}
