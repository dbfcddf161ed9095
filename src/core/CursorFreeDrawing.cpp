/*
 * Hides nodes by switching their visibility off, runs a drawing callback, then shows the nodes it
 * hid. drawWithoutCursor uses the same pass with a renderer visit as its callback.
 */
#include "core/CursorFreeDrawing.h"

#include <functional>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace cursor_free_drawing_detail {
// Not held: whoever shows the notice holds it and clears this before letting it go.
engine::Node*& passingNotice() {
    static engine::Node* notice = nullptr;
    return notice;
}
}  // namespace cursor_free_drawing_detail

void setPassingNotice(engine::Node* notice) { cursor_free_drawing_detail::passingNotice() = notice; }

void withCursorHidden(engine::Node* root, const std::function<void()>& draw) {
    std::vector<engine::Node*> hidden;
    // Hidden before the walk, so a notice that also sits under root is already invisible when the
    // walk gets there and is listed once.
    if (engine::Node* notice = cursor_free_drawing_detail::passingNotice(); notice && notice->isVisible()) {
        notice->setVisible(false);
        hidden.push_back(notice);
    }
    std::function<void(engine::Node*)> hide = [&](engine::Node* node) {
        // Skipping invisible nodes keeps them off the list, so the final loop cannot show one that
        // was hidden before the call.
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
