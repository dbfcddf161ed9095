/*
 * Supplies the default behaviour of actions: copying and reversing give nullptr with a log message
 * keyed by the concrete class, and starting and stopping only set or clear the target pointers.
 */
#include "engine/actions/Action.h"

#include <typeinfo>

#include "engine/base/Log.h"

namespace engine {

Action* Action::clone() const {
    logOnce(std::string("action-clone:") + typeid(*this).name(), "Action: %s cannot be cloned", typeid(*this).name());
    return nullptr;
}

Action* Action::reverse() const {
    logOnce(std::string("action-reverse:") + typeid(*this).name(), "Action: %s has no reverse", typeid(*this).name());
    return nullptr;
}

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() { target_ = nullptr; }

}  // namespace engine
