#pragma once
// Finding a button the way the player does, by the caption it shows: the first button under a node whose
// caption reads the text, depth first.
#include <string>

#include "engine/scene/Node.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace test_support {

inline AdvButton* buttonCaptioned(engine::Node* root, const std::string& caption) {
    if (!root) return nullptr;
    for (engine::Node* child : root->getChildren()) {
        if (auto* button = dynamic_cast<AdvButton*>(child))
            if (button->getCaption() && button->getCaption()->getString() == caption) return button;
        if (AdvButton* found = buttonCaptioned(child, caption)) return found;
    }
    return nullptr;
}

}  // namespace test_support
