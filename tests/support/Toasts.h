#pragma once
// The toast a scene floated over the running scene, read and forgotten: a test hears each new one once, even
// one whose line is empty because the test loaded no text table.
#include <string>

#include "ui/AdvLabel.h"
#include "ui/FloatingTextLayer.h"

namespace test_support {

// Whether a toast came since the last look; its text goes to `text` when given.
inline bool takeToast(std::string* text = nullptr) {
    // What a toast already taken is left showing: no line of the game's tables holds it.
    static const std::string kTaken = "\x1f";
    FloatingTextLayer* shared = FloatingTextLayer::getShared();
    if (!shared || !shared->getLabel() || shared->getLabel()->getString() == kTaken) return false;
    if (text) *text = shared->getLabel()->getString();
    shared->getLabel()->setString(kTaken);
    return true;
}

}  // namespace test_support
