/*
 * Records layout exemptions on scene nodes and answers queries by walking from a node up to the
 * root, so one mark on a container covers its whole subtree. Setting a mark creates the marks
 * object on demand; a query never creates one.
 */
#include "ui/LayoutMarks.h"

#include "engine/scene/Node.h"

// The marks ride on the node's user object, which the game leaves free for exactly this kind of tag.
LayoutMarks* LayoutMarks::marksOf(engine::Node* node) {
    // Needs a non-null node, which both callers check first.
    if (auto* marks = dynamic_cast<LayoutMarks*>(node->getUserObject())) return marks;
    LayoutMarks* marks = engine::createAndInit<LayoutMarks>();
    node->setUserObject(marks);
    return marks;
}

const LayoutMarks* LayoutMarks::findMarks(const engine::Node* node) {
    // A user object of another type counts as no marks.
    return node ? dynamic_cast<const LayoutMarks*>(node->getUserObject()) : nullptr;
}

void LayoutMarks::allowOverlap(engine::Node* node) {
    if (node) marksOf(node)->overlap_ = true;
}

void LayoutMarks::allowOffScreen(engine::Node* node) {
    if (node) marksOf(node)->offScreen_ = true;
}

bool LayoutMarks::overlapAllowed(const engine::Node* node) {
    for (const engine::Node* at = node; at; at = at->getParent())
        if (const LayoutMarks* marks = findMarks(at); marks && marks->overlap_) return true;
    return false;
}

bool LayoutMarks::offScreenAllowed(const engine::Node* node) {
    for (const engine::Node* at = node; at; at = at->getParent())
        if (const LayoutMarks* marks = findMarks(at); marks && marks->offScreen_) return true;
    return false;
}
