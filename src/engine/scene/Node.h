#pragma once
// The base of everything on screen. A node has a transform (position, anchor point, content size, scale,
// rotation, skew), a colour and opacity that can cascade to its children, children ordered by local z-order
// then by arrival, a tag and a name, and a lifecycle driven by the Director: onEnter when it joins the running
// scene, onExit when it leaves, cleanup when it is removed for good (actions, schedules and listeners stop).
// Nodes are made by `create()` and owned by reference counting: a parent retains its children.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Action;
class ActionManager;
class Scheduler;
class EventDispatcher;
class Renderer;
class Scene;
class Touch;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Bits passed down the visit to say what changed above a node.
    enum VisitFlags : uint32_t { FLAGS_TRANSFORM_DIRTY = 1u << 0, FLAGS_CONTENT_SIZE_DIRTY = 1u << 1 };

    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- hierarchy -------------------------------------------------------------------------------
    // The one- and two-argument forms forward to the (z, name) form with the child's own z-order and name,
    // so a node that redirects its children (a scroll view) overrides the two three-argument forms.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    // Orders children by local z-order, then by the order they were added (stable).
    virtual void sortAllChildren();

    Node* getParent() const { return parent_; }
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T getChildByName(const std::string& name) const {
        return dynamic_cast<T>(getChildByName(name));
    }
    template <class T>
    T getChildByTag(int tag) const {
        return dynamic_cast<T>(getChildByTag(tag));
    }
    // The scene this node is in, or nullptr.
    Scene* getScene() const;

    // --- identity --------------------------------------------------------------------------------
    int getTag() const { return tag_; }
    virtual void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    virtual void setName(const std::string& name) { name_ = name; }
    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }
    Ref* getUserObject() const { return userObject_.get(); }
    void setUserObject(Ref* object) { userObject_ = object; }

    // --- z-order ---------------------------------------------------------------------------------
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    // Where the node's own drawing goes in the frame: 0 (the default) draws in tree order; above 0 after the
    // whole tree, below 0 before it, lower values first and equal values in tree order. Only the node's own
    // drawing moves (its children keep theirs), and it leaves the clipping of its ancestors behind. Touch
    // and mouse listeners of nodes drawn later hear events first.
    virtual void setGlobalZOrder(float z);
    float getGlobalZOrder() const { return globalZOrder_; }
    // How many live nodes draw before the tree (a global Z order below 0); the renderer looks for them only
    // when there are any.
    static long countNodesDrawnBeforeTree();
    // Arrival order among siblings (used as the tie-breaker of the z-order sort).
    unsigned getOrderOfArrival() const { return orderOfArrival_; }

    // --- transform -------------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void getPosition(float* x, float* y) const {
        *x = position_.x;
        *y = position_.y;
    }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Position as a fraction of the parent's content size (applied when set and when the parent resizes).
    void setNormalizedPosition(const Vec2& position);

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    const Vec2& getAnchorPointInPoints() const { return anchorPointInPoints_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    // Layers and scenes ignore the anchor point for their position (they sit at their bottom-left corner).
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The uniform scale; when x and y differ this is scale x.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Rotation in degrees, clockwise (the engine's convention).
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    // Parent space <- node space.
    virtual const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // The content rectangle in the parent's space.
    virtual Rect getBoundingBox() const;

    // --- appearance ------------------------------------------------------------------------------
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacityEnabled_; }

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColorEnabled_; }

    // --- lifecycle -------------------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, schedules and event listeners of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- drawing ---------------------------------------------------------------------------------
    // Visits children with negative z, draws self, then the rest. `parentTransform` is parent-to-world. A node
    // with a global Z order other than 0 hands its own drawing to the renderer to place (Renderer::deferDraw).
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags);
    virtual void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) {}

    // --- scheduling ------------------------------------------------------------------------------
    using SchedulerFunc = std::function<void(float)>;
    // Calls update(dt) every frame while the node is running (default priority 0).
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // Keyed callbacks: interval 0 means every frame; repeat n means n+1 calls; replaces an existing key.
    void schedule(const SchedulerFunc& callback, const std::string& key);
    void schedule(const SchedulerFunc& callback, float interval, const std::string& key);
    void schedule(const SchedulerFunc& callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const SchedulerFunc& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Pauses or resumes this node's schedules, actions and event listeners.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    // --- actions ---------------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- services --------------------------------------------------------------------------------
    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

protected:
    Node();
    template <class T, class... Args>
    friend T* createAndInit(Args&&... args);
    void setParent(Node* parent) { parent_ = parent; }
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, size_t index, bool cleanup);
    void markTransformDirty();
    void addChildChecked(Node* child, int localZOrder);
    void applyNormalizedPosition();
    // Recomputes the displayed opacity / colour from the parent (when it cascades) and passes it down.
    void updateCascadeOpacity();
    void updateCascadeColor();
    // Calls fn on each child present now; safe when fn adds or removes children.
    template <class Fn>
    void forEachChildSafely(const Fn& fn);

    std::vector<Node*> children_;  // retained
    Node* parent_ = nullptr;
    bool reorderChildDirty_ = false;

    int tag_ = INVALID_TAG;
    std::string name_;
    void* userData_ = nullptr;
    RefPtr<Ref> userObject_;

    int localZOrder_ = 0;
    float globalZOrder_ = 0;
    unsigned orderOfArrival_ = 0;

    Vec2 position_;
    Vec2 normalizedPosition_;
    bool usingNormalizedPosition_ = false;
    Vec2 anchorPoint_;
    Vec2 anchorPointInPoints_;
    Size contentSize_;
    bool ignoreAnchorPointForPosition_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;
    bool transformUpdated_ = true;  // changed since the last visit
    bool contentSizeDirty_ = true;  // changed since the last visit

    bool visible_ = true;
    uint8_t realOpacity_ = 255, displayedOpacity_ = 255;
    Color3B realColor_, displayedColor_;
    bool cascadeOpacityEnabled_ = false, cascadeColorEnabled_ = false;

    bool running_ = false;
    bool transitionFinished_ = false;  // onEnterTransitionDidFinish reached: late children get it at once
    bool paused_ = true;               // a node is paused until it enters the running scene
};

template <class Fn>
void Node::forEachChildSafely(const Fn& fn) {
    if (children_.empty()) return;
    // Held for the walk: a callback may remove (and so release) a sibling that is still to come.
    std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    for (auto& child : snapshot)
        if (child->parent_ == this) fn(child.get());
}

}  // namespace engine
