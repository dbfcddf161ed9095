/*
 * Keeps a tree of reference-counted nodes in which a parent retains its children and a child
 * points back without owning. Local transforms are rebuilt lazily behind dirty flags, whereas
 * displayed colour and opacity are pushed down the tree as soon as they change. Entering the
 * running tree resumes a node's timers, actions and listeners, and leaving it pauses them; these
 * live in the Director's services, keyed by the node. Each visit composes the world transform,
 * sorts the children and draws those below zero, then the node, then the rest.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/services/Scheduler.h"

namespace engine {

namespace node_detail {
// Arrival stamps are global so that a child moved between parents still sorts after earlier siblings.
unsigned g_nextOrderOfArrival = 1;

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

// Live nodes with a global Z order below 0.
long g_nodesDrawnBeforeTree = 0;

// 255 leaves a value unchanged and the division rounds down: 128 by 128 gives 16384 / 255, which
// is 64.
uint8_t multiplyChannel(uint8_t value, uint8_t by) { return uint8_t((unsigned(value) * unsigned(by)) / 255u); }
}  // namespace node_detail

Node::Node() = default;

Node* Node::create() { return createAndInit<Node>(); }

bool Node::init() { return true; }

Node::~Node() {
    // Balances the count raised in setGlobalZOrder, which would otherwise stay too high after the
    // node is gone.
    if (globalZOrder_ < 0) --node_detail::g_nodesDrawnBeforeTree;
    // Every child is orphaned before any goes: a child's destructor that takes another node out of its parent
    // (a meter recalling the icons it sent flying over the scene) must not touch this list while it is walked.
    for (Node* child : children_) child->parent_ = nullptr;
    // The list is emptied before any release, so a child's destructor that reaches this node finds
    // no children. A child retained elsewhere survives as a root of its own.
    std::vector<Node*> children;
    children.swap(children_);
    for (Node* child : children) child->release();
    // A node that dies without cleanup (removed with cleanup=false, never added) must not leave callbacks
    // that point at it.
    Director* director = Director::getInstance();
    if (Scheduler* scheduler = director->getScheduler()) scheduler->unscheduleAllForTarget(this);
    if (ActionManager* actions = director->getActionManager()) actions->removeAllActionsFromTarget(this);
    if (EventDispatcher* dispatcher = director->getEventDispatcher()) dispatcher->removeEventListenersForTarget(this);
}

// --- hierarchy ---------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // The next line reads the child's fields, so null has to be stopped here; it is ignored
    // without a log entry.
    if (!child) return;
    addChild(child, child->localZOrder_, child->name_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    addChild(child, localZOrder, child->name_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        engine::log("Node::addChild: null child");
        return;
    }
    child->setTag(tag);
    addChildChecked(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) {
        engine::log("Node::addChild: null child");
        return;
    }
    // The shorter overloads pass the child's own name_ by reference. Comparing addresses spots
    // that case and avoids assigning the string to itself.
    if (&name != &child->name_) child->setName(name);
    addChildChecked(child, localZOrder);
}

void Node::addChildChecked(Node* child, int localZOrder) {
    // A child has at most one parent, so it must be removed from the old one before it can be
    // added elsewhere.
    if (child == this || child->parent_) {
        engine::log("Node::addChild: '%s' already has a parent", child->name_.c_str());
        return;
    }
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    // This reference belongs to the parent and is given back in detachChild,
    // removeAllChildrenWithCleanup or the destructor.
    child->retain();
    children_.push_back(child);
    // Appending leaves the list unsorted; the sort waits for the next visit, so adding many
    // children costs one sort.
    reorderChildDirty_ = true;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = node_detail::g_nextOrderOfArrival++;
    child->parent_ = this;
    // Needs parent_ to be set, because the position is a fraction of the parent's size.
    if (child->usingNormalizedPosition_) child->applyNormalizedPosition();
    // 255 and white are the neutral factors, so without cascading the child shows its own opacity
    // and colour.
    child->updateDisplayedOpacity(cascadeOpacityEnabled_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColorEnabled_ ? displayedColor_ : Color3B::WHITE);
    if (running_) {
        child->onEnter();
        // onEnter may have taken the child out again, hence the parent check. If the transition is
        // still running, the child gets this call later, through the parent's own
        // onEnterTransitionDidFinish.
        if (transitionFinished_ && child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) detachChild(child, size_t(it - children_.begin()), cleanup);
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    (void)index;  // the exit callbacks may move siblings around, so the child is looked up again below
    // Holds the child through the callbacks below, which may remove it and drop the parent's
    // reference.
    RefPtr<Node> keepAlive(child);
    // The exit callbacks and cleanup run while the child is still attached, so they can still use
    // its parent and getScene.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;  // an exit callback already removed it
    child->parent_ = nullptr;
    children_.erase(it);
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> leaving;
    // Callbacks see an already empty list: a child that tries to remove itself is not found and
    // nothing happens, and a child added meanwhile lands in the new list and stays.
    leaving.swap(children_);
    for (Node* child : leaving) {
        if (running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so the node can be destroyed by the time this
    // returns.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    // A fresh stamp moves the child after its siblings of equal Z, even when the Z passed in is
    // the one it already had.
    child->orderOfArrival_ = node_detail::g_nextOrderOfArrival++;
    reorderChildDirty_ = true;
}

void Node::sortAllChildren() {
    if (!reorderChildDirty_) return;
    // std::sort is not stable, so the arrival stamp settles ties. Children with (Z, stamp) of (0,
    // 5), (-1, 9) and (0, 3) end up as (-1, 9), (0, 3), (0, 5).
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    reorderChildDirty_ = false;
}

Node* Node::getChildByTag(int tag) const {
    // INVALID_TAG is not searchable. The search covers direct children and returns the first match
    // in list order, which sorting may change.
    if (tag == INVALID_TAG) return nullptr;
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* top = this;
    while (top->parent_) top = top->parent_;
    // Gives null when the topmost node is not a Scene, as in a subtree that has not been added to
    // one.
    return dynamic_cast<Scene*>(const_cast<Node*>(top));
}

void Node::setGlobalZOrder(float z) {
    // The count moves only when the sign changes: going from 0 to -1 adds one, -1 to -3 changes
    // nothing, and -3 to 2 takes one away.
    if ((globalZOrder_ < 0) != (z < 0)) node_detail::g_nodesDrawnBeforeTree += z < 0 ? 1 : -1;
    globalZOrder_ = z;
}

long Node::countNodesDrawnBeforeTree() { return node_detail::g_nodesDrawnBeforeTree; }

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    // With a parent, the change goes through reorderChild so that the child is restamped and the
    // list marked for sorting.
    if (parent_) parent_->reorderChild(this, z);
    else localZOrder_ = z;
}

// --- transform ---------------------------------------------------------------------------------------

void Node::markTransformDirty() {
    // The two flags are cleared in different places: transformDirty_ when the matrix is rebuilt,
    // transformUpdated_ in visit. A transform query between frames therefore does not hide the
    // move from the next visit.
    transformDirty_ = true;
    transformUpdated_ = true;
}

void Node::setPosition(const Vec2& position) {
    // Cleared before the equality test, so an explicit position ends normalized placement even if
    // the coordinates are the same.
    usingNormalizedPosition_ = false;
    if (position == position_) return;
    position_ = position;
    markTransformDirty();
}

void Node::setNormalizedPosition(const Vec2& position) {
    usingNormalizedPosition_ = true;
    normalizedPosition_ = position;
    applyNormalizedPosition();
}

void Node::applyNormalizedPosition() {
    // Without a parent there is no size to scale by; insertChild calls this again on attaching. In
    // an 800 by 600 parent, (0.5, 0.25) becomes (400, 150).
    if (!parent_) return;
    const Size& size = parent_->contentSize_;
    position_ = Vec2(size.width * normalizedPosition_.x, size.height * normalizedPosition_.y);
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchor == anchorPoint_) return;
    anchorPoint_ = anchor;
    anchorPointInPoints_ = Vec2(contentSize_.width * anchor.x, contentSize_.height * anchor.y);
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (size == contentSize_) return;
    contentSize_ = size;
    // The anchor in points is a cached product of size and anchor fraction, so both setters have
    // to refresh it.
    anchorPointInPoints_ = Vec2(size.width * anchorPoint_.x, size.height * anchorPoint_.y);
    contentSizeDirty_ = true;
    markTransformDirty();
    // Normalized children are placed by this size and would stay at their old spots without this
    // pass.
    for (Node* child : children_)
        if (child->usingNormalizedPosition_) child->applyNormalizedPosition();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignore == ignoreAnchorPointForPosition_) return;
    ignoreAnchorPointForPosition_ = ignore;
    markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    skewX_ = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    skewY_ = degrees;
    markTransformDirty();
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    // node -> parent: take the anchor to the origin, skew, scale, rotate clockwise, move to the position.
    float a = scaleX_, b = 0, c = 0, d = scaleY_;
    // Plain scaling and moving skips the trigonometry; a to d already hold the scale matrix.
    if (rotation_ != 0 || skewX_ != 0 || skewY_ != 0) {
        float radians = rotation_ * node_detail::kDegreesToRadians;
        float cr = std::cos(radians), sr = std::sin(radians);
        float kx = std::tan(skewX_ * node_detail::kDegreesToRadians);
        float ky = std::tan(skewY_ * node_detail::kDegreesToRadians);
        // A point maps to x' = a*x + c*y and y' = b*x + d*y. At 90 degrees and scale 1, a = 0, b =
        // -1, c = 1 and d = 0, so (1, 0) goes to (0, -1), a clockwise turn with y upwards.
        a = cr * scaleX_ + sr * scaleY_ * ky;
        c = cr * scaleX_ * kx + sr * scaleY_;
        b = -sr * scaleX_ + cr * scaleY_ * ky;
        d = -sr * scaleX_ * kx + cr * scaleY_;
    }
    float x = position_.x, y = position_.y;
    const Vec2& ap = anchorPointInPoints_;
    // Layers and scenes place their bottom-left corner at the position but still pivot on the anchor.
    if (ignoreAnchorPointForPosition_) {
        x += ap.x;
        y += ap.y;
    }
    // The offset makes the anchor land on (x, y). With anchor (50, 25), position (200, 100) and
    // scale 2 it is (100, 50), and the anchor maps to 2 * 50 + 100 = 200. When the anchor is
    // ignored for position, the offset is (150, 75) and the pivot sits at (250, 125).
    transform_ = AffineTransform::make(a, b, c, d, x - (a * ap.x + c * ap.y), y - (b * ap.x + d * ap.y));
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is applied after the transform gathered so far, the same order visit uses. The
    // product is not cached, so every call walks to the root.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // The result is measured from the anchor: with the anchor at (50, 25), a point at (60, 25) in
    // the node gives (10, 0).
    return convertToNodeSpace(worldPoint) - anchorPointInPoints_;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + anchorPointInPoints_);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const { return convertToNodeSpaceAR(touch->getLocation()); }

Rect Node::getBoundingBox() const {
    // The box is in the parent's coordinates and comes from this node's content size alone, so
    // children reaching outside it do not count.
    return getNodeToParentTransform().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- appearance --------------------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    // The node's own value is kept apart from the displayed one, so it survives any fading of the
    // parents.
    realOpacity_ = opacity;
    updateCascadeOpacity();
}

void Node::updateCascadeOpacity() {
    uint8_t parentOpacity = 255;
    if (parent_ && parent_->isCascadeOpacityEnabled()) parentOpacity = parent_->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = node_detail::multiplyChannel(realOpacity_, parentOpacity);
    // The recursion stops at a node that does not cascade, and its children keep the opacity they
    // had.
    if (cascadeOpacityEnabled_)
        for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (enabled == cascadeOpacityEnabled_) return;
    cascadeOpacityEnabled_ = enabled;
    if (enabled) {
        updateCascadeOpacity();
    } else {
        // Children go back to their own opacity, as if the parent were fully opaque.
        for (Node* child : children_) child->updateDisplayedOpacity(255);
    }
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    updateCascadeColor();
}

void Node::updateCascadeColor() {
    Color3B parentColor = Color3B::WHITE;
    if (parent_ && parent_->isCascadeColorEnabled()) parentColor = parent_->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    using node_detail::multiplyChannel;
    // Works per channel: a parent showing (255, 0, 0) turns a child of (200, 100, 50) into (200,
    // 0, 0).
    displayedColor_ =
        Color3B(multiplyChannel(realColor_.r, parentColor.r), multiplyChannel(realColor_.g, parentColor.g),
                multiplyChannel(realColor_.b, parentColor.b));
    if (cascadeColorEnabled_)
        for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (enabled == cascadeColorEnabled_) return;
    cascadeColorEnabled_ = enabled;
    if (enabled) {
        updateCascadeColor();
    } else {
        for (Node* child : children_) child->updateDisplayedColor(Color3B::WHITE);
    }
}

// --- lifecycle ---------------------------------------------------------------------------------------

void Node::onEnter() {
    transitionFinished_ = false;
    // Set before the children enter, so that insertChild also enters a node added from one of
    // their callbacks.
    running_ = true;
    forEachChildSafely([](Node* child) { child->onEnter(); });
    // Comes last, so the children have entered before this node's own timers, actions and
    // listeners resume.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    // From here on, insertChild sends this callback to newly added children itself.
    transitionFinished_ = true;
    forEachChildSafely([](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChildSafely([](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit() {
    // Pausing keeps timers, actions and listeners registered, so a node removed without cleanup
    // picks them up again on its next onEnter.
    pause();
    // With this cleared first, a child added from an exit callback below is not entered.
    running_ = false;
    transitionFinished_ = false;
    forEachChildSafely([](Node* child) { child->onExit(); });
}

void Node::cleanup() {
    // Unlike pause, this discards the work for good, for this node and its descendants.
    stopAllActions();
    unscheduleAllCallbacks();
    if (EventDispatcher* dispatcher = getEventDispatcher()) dispatcher->removeEventListenersForTarget(this);
    forEachChildSafely([](Node* child) { child->cleanup(); });
}

// --- drawing -----------------------------------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    // Hides the whole subtree and leaves the dirty flags set until the node is visited while
    // visible.
    if (!visible_) return;
    uint32_t flags = parentFlags;
    // Flags add up on the way down, so a descendant learns that an ancestor moved even if it did
    // not move itself.
    if (transformUpdated_) flags |= FLAGS_TRANSFORM_DIRTY;
    if (contentSizeDirty_) flags |= FLAGS_CONTENT_SIZE_DIRTY;
    transformUpdated_ = false;
    contentSizeDirty_ = false;
    const AffineTransform world = parentTransform.concat(getNodeToParentTransform());

    sortAllChildren();
    // The count is read once and indexes the live list, so no draw or visit may add or remove
    // children here.
    size_t i = 0, count = children_.size();
    // Relies on the sort above: the loop stops at the first child with Z of 0 or more, and the
    // last loop continues from there.
    for (; i < count && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(renderer, world, flags);
    // A nonzero global Z offers the draw to the renderer for later; if it declines, the node is
    // drawn in place. Children are visited either way.
    if (globalZOrder_ == 0 || !renderer->deferDraw(this, world, flags)) draw(renderer, world, flags);
    for (; i < count; ++i) children_[i]->visit(renderer, world, flags);
}

// --- scheduling --------------------------------------------------------------------------------------

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

// Passing paused_ lets work scheduled on a paused node start out paused until resume.
void Node::scheduleUpdateWithPriority(int priority) { getScheduler()->scheduleUpdate(this, priority, paused_); }

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::schedule(const SchedulerFunc& callback, const std::string& key) {
    schedule(callback, 0.0f, REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const SchedulerFunc& callback, float interval, const std::string& key) {
    schedule(callback, interval, REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const SchedulerFunc& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    getScheduler()->schedule(callback, this, interval, repeat, delay, paused_, key);
}

void Node::scheduleOnce(const SchedulerFunc& callback, float delay, const std::string& key) {
    // No interval and no repeats, so the delay alone decides when the callback runs.
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return getScheduler()->isScheduled(key, this); }

void Node::unscheduleAllCallbacks() { getScheduler()->unscheduleAllForTarget(this); }

void Node::pause() {
    // Remembered as well as passed on, because later schedule and runAction calls hand this flag
    // to the services.
    paused_ = true;
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    if (EventDispatcher* dispatcher = getEventDispatcher()) dispatcher->pauseEventListenersForTarget(this);
}

void Node::resume() {
    paused_ = false;
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    if (EventDispatcher* dispatcher = getEventDispatcher()) dispatcher->resumeEventListenersForTarget(this);
}

// --- actions -----------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    getActionManager()->addAction(action, this, paused_);
    return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    // The action is found by its pointer alone, whereas the tag lookups also pass this node as the
    // target.
    if (action) getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { getActionManager()->removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const { return getActionManager()->getNumberOfRunningActionsInTarget(this); }

// --- services ----------------------------------------------------------------------------------------

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }

// The services are looked up from the Director on each call, so a node holds no pointer to them.
ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }

EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

}  // namespace engine
