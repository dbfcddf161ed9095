#pragma once
// The ripple drawn where the player touches, for the popups that ask for it. It is a touch-screen feature:
// on the desktop attaching only installs a listener that claims each touch and draws nothing. One instance.
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Singleton.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Sprite.h"

class TouchEffectManager : public engine::Ref, public engine::Singleton<TouchEffectManager> {
public:
    // Replaces any earlier listener by one on `node`'s dispatcher (fixed priority -1, not swallowing).
    void attach(engine::Node* node);
    void detach();
    // The six-frame ripple at `location` over the running scene (touch-screen builds only).
    void showRipple(const engine::Vec2& location);
    bool isAttached() const { return listener_ != nullptr; }

private:
    friend class engine::Singleton<TouchEffectManager>;
    TouchEffectManager() = default;
    ~TouchEffectManager() override;

    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
    // The dispatcher the listener was added to, which it is taken off again (the Director's may be another by
    // then: at the game's end it makes a new one before the singletons go).
    engine::RefPtr<engine::EventDispatcher> dispatcher_;
    engine::RefPtr<engine::Sprite> ripple_;
};
