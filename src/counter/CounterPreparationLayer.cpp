/*
 * Attaches itself to the parent it is given and, when that is a CounterLayer, calls startDay from
 * inside init, once the node is attached and the parent's size is recorded.
 */
#include "counter/CounterPreparationLayer.h"

#include "counter/CounterLayer.h"

CounterPreparationLayer* CounterPreparationLayer::create(engine::Node* parent) {
    return engine::createAndInit<CounterPreparationLayer>(parent);
}

bool CounterPreparationLayer::init(engine::Node* parent) {
    if (!Node::init()) return false;
    setCascadeOpacityEnabled(true);
    parentScene_ = parent;
    if (!parent) return true;
    parent->addChild(this);
    parentSize_ = parent->getContentSize();
    if (auto* counter = dynamic_cast<CounterLayer*>(parent)) counter->startDay();
    return true;
}

void CounterPreparationLayer::onEnter() { Node::onEnter(); }
