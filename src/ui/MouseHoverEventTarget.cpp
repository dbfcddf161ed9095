#include "ui/MouseHoverEventTarget.h"

MouseHoverEventTarget::~MouseHoverEventTarget() {
    // Forgotten without the snap-back: there is nothing left to scale.
    if (hoveredTarget_ == this) hoveredTarget_ = nullptr;
}
