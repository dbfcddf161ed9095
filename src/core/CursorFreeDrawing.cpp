#include "core/CursorFreeDrawing.h"

#include <functional>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

void withCursorHidden(engine::Node* root, const std::function<void()>& draw) {
    std::vector<engine::Node*> hidden;
    std::function<void(engine::Node*)> hide = [&](engine::Node* node) {
        if (!node->isVisible()) return;
        if (node->getName() == "cursor") {
            node->setVisible(false);
            hidden.push_back(node);
            return;
        }
        for (engine::Node* child : node->getChildren()) hide(child);
    };
    if (root) hide(root);
    if (draw) draw();
    for (engine::Node* node : hidden) node->setVisible(true);
}

void drawWithoutCursor(engine::Renderer* renderer, engine::Node* subject,
                       const engine::AffineTransform& parentToWorld) {
    if (!renderer || !subject) return;
    withCursorHidden(subject, [&] { renderer->visitTree(subject, parentToWorld); });
}
