#pragma once
// A change of one or more touches: began, moved, ended or cancelled. The dispatcher hands each touch to the
// one-by-one touch listeners: on BEGAN a listener claims a touch by answering true; the later phases of that
// touch go only to the listeners that claimed it.
#include <vector>

#include "engine/events/Event.h"

namespace engine {

class Touch;

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch() : Event(Type::TOUCH) {}

    EventCode getEventCode() const { return eventCode_; }
    void setEventCode(EventCode code) { eventCode_ = code; }
    // The touches are owned by the sender and live at least as long as the dispatch.
    const std::vector<Touch*>& getTouches() const { return touches_; }
    void setTouches(const std::vector<Touch*>& touches) { touches_ = touches; }

private:
    EventCode eventCode_ = EventCode::BEGAN;
    std::vector<Touch*> touches_;
};

}  // namespace engine
