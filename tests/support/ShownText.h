#pragma once
// The words a label shows, as a player reads them: the text of a game label (AdvLabel) or an engine label, ""
// for any other node or none.
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "ui/AdvLabel.h"

namespace test_support {

inline std::string shownText(engine::Node* node) {
    if (auto* label = dynamic_cast<AdvLabel*>(node)) return label->getString();
    if (auto* label = dynamic_cast<engine::Label*>(node)) return label->getString();
    return "";
}

}  // namespace test_support
