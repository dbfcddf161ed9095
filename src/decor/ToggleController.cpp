/*
 * Builds the switch on its off picture and gives it a touch listener; a tap inside the painted
 * area reaches toggle, which flips the state and looks up the matching picture by name.
 */
#include "decor/ToggleController.h"

#include "decor/DecorItemFrames.h"
#include "engine/events/Touch.h"

ToggleController* ToggleController::create(const std::string& offFrame, const std::string& onFrame) {
    return engine::autoreleaseIfInit(new ToggleController(),
                                     [&](ToggleController* item) { return item->initWithFrames(offFrame, onFrame); });
}

bool ToggleController::initWithFrames(const std::string& offFrame, const std::string& onFrame) {
    engine::SpriteFrame* off = decor_item::frameNamed(offFrame);
    if (!off || !initWithSpriteFrame(off)) return false;
    offFrame_ = offFrame;
    onFrame_ = onFrame;
    decor_item::listenForTouches(this, true, [this](engine::Touch* touch) {
        // The painted area is taken from the picture showing at the moment of the tap, so it
        // follows each swap.
        if (!decor_item::opaqueRect(getSpriteFrame()).containsPoint(convertToNodeSpace(touch->getLocation())))
            return false;
        toggle();
        return true;
    });
    return true;
}

void ToggleController::toggle() {
    on_ = !on_;
    if (engine::SpriteFrame* frame = decor_item::frameNamed(on_ ? onFrame_ : offFrame_)) setSpriteFrame(frame);
}
