#pragma once
// Hears touches one at a time. onTouchBegan decides whether the listener takes the touch (answer true); only a
// listener that took a touch hears its moves, end and cancellation. With swallowing on, a taken touch is not
// offered to the listeners behind this one — that is how popups and buttons keep taps from falling through.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

namespace engine {

class EventListenerTouchOneByOne : public EventListener {
public:
    static const std::string LISTENER_ID;

    static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne() = default;
    bool init();

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

    // Registration needs onTouchBegan: without it no touch could ever be taken.
    bool checkAvailable() override { return static_cast<bool>(onTouchBegan); }
    EventListenerTouchOneByOne* clone() override;

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    friend class EventDispatcher;
    bool hasClaimed(const Touch* touch) const;
    void releaseClaim(const Touch* touch);

    bool swallowTouches_ = false;
    std::vector<RefPtr<Touch>> claimedTouches_;
};

}  // namespace engine
