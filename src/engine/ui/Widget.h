#pragma once
// The base of every touchable control: buttons, check boxes, sliders, text fields, layouts and scroll views.
// A widget owns a one-by-one touch listener (made on setTouchEnabled(true), registered with the widget's own
// scene-graph priority, swallowing by default) and turns the touch into four event types reported to its
// touch callback: BEGAN when a press lands inside it, MOVED while the finger moves, and either ENDED (the
// finger came up while still over it, which also fires the click callback) or CANCELED (it came up outside,
// or a parent such as a scroll view took the drag over). Enabled, bright and highlighted decide how it looks
// (the three onPressStateChangedTo... hooks) and whether it reacts at all.
//
// Every touch phase is also handed to the nearest widget among the ancestors (interceptTouchEvent) unless
// propagation is switched off: that is how a scroll view scrolls when the drag starts on a button inside it.
//
// Widgets draw through "renderer" nodes (sprites, labels) that are real children marked as protected: they
// take part in drawing, cascading colour and touch ordering like any child, but removeAllChildren leaves them
// in place, so game code can empty a button of its own decorations without breaking it.
//
// Content size: a widget that ignores content adaptation (the default for pictures and buttons) takes the size
// of what it shows; otherwise it takes the custom size given by setContentSize. The custom size is remembered
// either way, so switching nine-slicing on later still gives the size asked for earlier.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Label;
class SpriteFrame;
class Touch;
}  // namespace engine

namespace engine::ui {

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED, CANCELLED = CANCELED };
    // Where pictures come from: LOCAL is a picture file, PLIST a frame name from the sprite-frame cache.
    enum class TextureResType { LOCAL = 0, PLIST = 1 };
    enum class BrightStyle { NONE = -1, NORMAL, HIGHLIGHT };

    using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ccWidgetClickCallback = std::function<void(Ref*)>;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    // --- callbacks -------------------------------------------------------------------------------------
    void addTouchEventListener(const ccWidgetTouchCallback& callback) { touchEventCallback_ = callback; }
    // Called after the ENDED touch event of a press that came up inside the widget.
    void addClickEventListener(const ccWidgetClickCallback& callback) { clickEventCallback_ = callback; }

    // --- touch settings --------------------------------------------------------------------------------
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A swallowing widget keeps the touches it takes from the listeners behind it.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    // Whether touch phases are also offered to the widget ancestors (on by default).
    void setPropagateTouchEvents(bool propagate) { propagateTouchEvents_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouchEvents_; }

    // --- state -----------------------------------------------------------------------------------------
    // A disabled widget ignores touches and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Bright is the normal look; not bright is the disabled look (without changing whether it reacts).
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    void setBrightStyle(BrightStyle style);
    BrightStyle getBrightStyle() const { return brightStyle_; }
    // Pressed look: on while a press is held over the widget.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }

    // --- hit testing -----------------------------------------------------------------------------------
    // Whether a world point lies on the widget's content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // False when a clipping layout among the ancestors hides the point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    bool isAncestorsEnabled() const;
    bool isAncestorsVisible() const;
    // World points of the current or last touch.
    const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
    const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
    const Vec2& getTouchEndPosition() const { return touchEndPosition_; }

    // --- size ------------------------------------------------------------------------------------------
    void setContentSize(const Size& size) override;
    // True: the size follows what the widget shows; false: the size given by setContentSize.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    const Size& getCustomSize() const { return customSize_; }
    // The natural size of what the widget shows (its own content size for a plain widget).
    virtual Size getVirtualRendererSize() const;
    // The node that draws the widget's main picture or text, or the widget itself.
    virtual Node* getVirtualRenderer();

    // --- hierarchy -------------------------------------------------------------------------------------
    // The nearest widget among the ancestors (plain nodes in between are skipped), or nullptr.
    Widget* getWidgetParent() const;
    // Adds a renderer child that removeAllChildren leaves alone.
    void addProtectedChild(Node* child, int localZOrder = 0, int tag = INVALID_TAG);
    void removeProtectedChild(Node* child, bool cleanup = true);
    bool isProtectedChild(const Node* child) const;
    void removeChild(Node* child, bool cleanup = true) override;
    // Removes the game's children; protected renderers stay.
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // --- touch handlers (the listener calls these; subclasses extend them) -------------------------------
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // A descendant's touch phase; the default passes it further up.
    virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
    // Offers a touch phase to the nearest widget ancestor.
    void propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch);

    void onEnter() override;

protected:
    Widget();
    template <class T, class... Args>
    friend T* ::engine::createAndInit(Args&&... args);

    // Looks that subclasses draw.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    // Redraws the look of the state the widget is in (disabled, pressed or normal), after a picture changed.
    void showCurrentPressState();
    // Renderers follow the content size here.
    virtual void onSizeChanged() {}
    void ensureTouchListener();
    // A picture was loaded: the size follows it unless a custom size is in force.
    void updateContentSizeWithTextureSize(const Size& size);

    // The touch events the callbacks hear.
    virtual void pushDownEvent();
    virtual void moveEvent();
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();

    // A frame for a picture name: a frame of the sprite-frame cache (PLIST) or a whole picture file (LOCAL);
    // nullptr for an empty name.
    static SpriteFrame* frameFor(const std::string& name, TextureResType texType);
    // Sets a label's font from a name as the game writes it: a ".ttf"/".otf" file, a ".fnt" bitmap font, or
    // a system font name (also the fallback when the file cannot be opened).
    static void applyFont(Label* label, const std::string& fontName, float fontSize);

    bool enabled_ = true;
    bool bright_ = true;
    bool touchEnabled_ = false;
    bool highlighted_ = false;
    bool hitted_ = false;
    bool propagateTouchEvents_ = true;
    bool ignoreSize_ = true;
    BrightStyle brightStyle_ = BrightStyle::NONE;
    Size customSize_;
    Vec2 touchBeganPosition_, touchMovePosition_, touchEndPosition_;
    ccWidgetTouchCallback touchEventCallback_;
    ccWidgetClickCallback clickEventCallback_;
    RefPtr<EventListenerTouchOneByOne> touchListener_;
    std::vector<Node*> protectedChildren_;  // also in children_, which holds the reference
};

}  // namespace engine::ui
