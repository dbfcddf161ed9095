#pragma once
// What a screen lays out on purpose that would otherwise read as a fault: a badge or a count that sits on an
// icon or a button's corner (an overlap the player is meant to see), or a sparkle that drifts past the window's
// edge. The mark is kept on the node itself, so the layout check of the start scenes reads it from the node tree
// and no list of excuses has to be kept beside the code. A mark covers the node and everything under it.
#include "engine/base/Ref.h"

namespace engine {
class Node;
}

class LayoutMarks : public engine::Ref {
public:
    // The node may lie over a button, or a button over it.
    static void allowOverlap(engine::Node* node);
    // The node may reach past the screen's edge (drifting particles, a ribbon's tails).
    static void allowOffScreen(engine::Node* node);
    // Whether the node or one of its parents carries the mark.
    static bool overlapAllowed(const engine::Node* node);
    static bool offScreenAllowed(const engine::Node* node);

private:
    LayoutMarks() = default;
    bool init() { return true; }
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
    // The node's marks, made on first use.
    static LayoutMarks* marksOf(engine::Node* node);
    static const LayoutMarks* findMarks(const engine::Node* node);

    bool overlap_ = false;
    bool offScreen_ = false;
};
