/*
 * Turns touches into callbacks, keeps a control's look in step with its state and decides its
 * size. The listener brings a touch to onTouchBegan, which checks visibility, enabled state and
 * clipping before claiming it. Later phases keep highlighted_ in step with the finger, and the
 * release reads that flag to choose between a click and a cancel. With propagation on, a phase
 * reaches the widget ancestors before the widget's own callbacks. State changes reach subclasses
 * through the press-state hooks, size changes through onSizeChanged.
 */
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cctype>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

namespace widget_detail {
// Compares backwards from the last character, ignoring case, so "Title.TTF" matches ".ttf". The
// length check keeps the backward walk inside the name, and the casts are needed because tolower
// is undefined for negative char values.
bool hasExtension(const std::string& name, const char* extension) {
    const std::string ext(extension);
    if (name.size() < ext.size()) return false;
    return std::equal(ext.rbegin(), ext.rend(), name.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}
}  // namespace widget_detail

Widget::Widget() = default;

Widget::~Widget() {
    // The listener's callbacks hold a bare pointer to this widget, so it must not stay registered
    // once the widget is gone.
    if (touchListener_ && touchListener_->isRegistered()) {
        if (EventDispatcher* dispatcher = getEventDispatcher()) dispatcher->removeEventListener(touchListener_);
    }
}

Widget* Widget::create() { return createAndInit<Widget>(); }

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // These calls sit here and not in the constructor because virtual calls made during
    // construction would not reach a subclass's overrides.
    ignoreContentAdaptWithSize(true);
    setBright(true);
    return true;
}

// --- touch settings --------------------------------------------------------------------------------------

void Widget::ensureTouchListener() {
    if (touchListener_) return;
    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    // The lambdas call the virtual handlers, so a subclass changes touch behaviour by overriding
    // those and need not touch the listener.
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    touchListener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    EventDispatcher* dispatcher = getEventDispatcher();
    if (enabled) {
        ensureTouchListener();
        if (dispatcher && !touchListener_->isRegistered())
            dispatcher->addEventListenerWithSceneGraphPriority(touchListener_, this);
    } else if (touchListener_ && touchListener_->isRegistered() && dispatcher) {
        dispatcher->removeEventListener(touchListener_);
    }
}

void Widget::setSwallowTouches(bool swallow) {
    ensureTouchListener();  // remembered for when touches are switched on
    touchListener_->setSwallowTouches(swallow);
}

// Without a listener the answer is true, the same setting ensureTouchListener gives a new one.
bool Widget::isSwallowTouches() const { return touchListener_ ? touchListener_->isSwallowTouches() : true; }

void Widget::onEnter() {
    // A widget that was cleaned up (removed from its parent) lost its listener; coming back on stage brings
    // it back so a re-added widget still reacts.
    if (touchEnabled_ && touchListener_ && !touchListener_->isRegistered()) {
        if (EventDispatcher* dispatcher = getEventDispatcher())
            dispatcher->addEventListenerWithSceneGraphPriority(touchListener_, this);
    }
    Node::onEnter();
}

// --- state -----------------------------------------------------------------------------------------------

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    setBright(enabled);
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    if (bright_) {
        // Switching to the disabled look leaves brightStyle_ as it was, often NORMAL. Without this
        // reset, setBrightStyle would see no change, return early and leave the disabled look on
        // screen.
        brightStyle_ = BrightStyle::NONE;
        setBrightStyle(BrightStyle::NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

void Widget::setBrightStyle(BrightStyle style) {
    if (brightStyle_ == style) return;
    brightStyle_ = style;
    switch (style) {
    case BrightStyle::NORMAL: onPressStateChangedToNormal(); break;
    case BrightStyle::HIGHLIGHT: onPressStateChangedToPressed(); break;
    case BrightStyle::NONE: break;
    }
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    // A widget that is not bright keeps its disabled look whatever the highlight; the flag is
    // still stored, and the release reads it.
    if (bright_) {
        setBrightStyle(highlighted_ ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

void Widget::showCurrentPressState() {
    if (!bright_) {
        onPressStateChangedToDisabled();
    } else if (highlighted_) {
        onPressStateChangedToPressed();
    } else {
        onPressStateChangedToNormal();
    }
}

// --- hit testing -----------------------------------------------------------------------------------------

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2::ZERO, contentSize_).containsPoint(local);
}

// Checks the whole chain of ancestors, since a point inside the nearest clipping layout can still
// be cut off by one further out.
bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (const Node* node = getParent(); node; node = node->getParent()) {
        auto* layout = dynamic_cast<const Layout*>(node);
        if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
    }
    return true;
}

bool Widget::isAncestorsEnabled() const {
    for (const Widget* w = getWidgetParent(); w; w = w->getWidgetParent())
        if (!w->isEnabled()) return false;
    return true;
}

bool Widget::isAncestorsVisible() const {
    for (const Node* node = getParent(); node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// --- size ------------------------------------------------------------------------------------------------

void Widget::setContentSize(const Size& size) {
    customSize_ = size;
    // The plain getVirtualRendererSize returns the current content size, so the new size has to be
    // stored before the next line reads it. For a subclass showing a 64x64 picture, asking for
    // 200x50 while ignoreSize_ is on remembers 200x50 in customSize_ but ends with a content size
    // of 64x64.
    Node::setContentSize(size);
    if (ignoreSize_) Node::setContentSize(getVirtualRendererSize());
    onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    ignoreSize_ = ignore;
    Node::setContentSize(ignore ? getVirtualRendererSize() : customSize_);
    onSizeChanged();
}

Size Widget::getVirtualRendererSize() const { return contentSize_; }

Node* Widget::getVirtualRenderer() { return this; }

void Widget::updateContentSizeWithTextureSize(const Size& size) {
    // While following the picture, the picture's size is also the size to keep when that stops.
    if (ignoreSize_) customSize_ = size;
    Node::setContentSize(ignoreSize_ ? size : customSize_);
    onSizeChanged();
}

// --- hierarchy -------------------------------------------------------------------------------------------

Widget* Widget::getWidgetParent() const {
    for (Node* node = getParent(); node; node = node->getParent())
        if (auto* widget = dynamic_cast<Widget*>(node)) return widget;
    return nullptr;
}

void Widget::addProtectedChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    Node::addChild(child, localZOrder, tag);
    // Recorded only if the child really ended up under this widget, and only once: removeChild
    // erases a single entry, so a second one would outlive the child.
    if (child->getParent() == this && !isProtectedChild(child)) protectedChildren_.push_back(child);
}

void Widget::removeProtectedChild(Node* child, bool cleanup) {
    if (!isProtectedChild(child)) return;
    Node::removeChild(child, cleanup);
}

bool Widget::isProtectedChild(const Node* child) const {
    return child && std::find(protectedChildren_.begin(), protectedChildren_.end(), child) != protectedChildren_.end();
}

void Widget::removeChild(Node* child, bool cleanup) {
    // The list holds bare pointers, so the entry goes first: Node::removeChild may drop the last
    // reference to the child.
    auto it = std::find(protectedChildren_.begin(), protectedChildren_.end(), child);
    if (it != protectedChildren_.end()) protectedChildren_.erase(it);
    Node::removeChild(child, cleanup);
}

void Widget::removeAllChildrenWithCleanup(bool cleanup) {
    if (protectedChildren_.empty()) {
        Node::removeAllChildrenWithCleanup(cleanup);
        return;
    }
    // Gathered into a separate list first, because removing a child changes children_ while it
    // would still be being walked.
    std::vector<Node*> leaving;
    for (Node* child : children_)
        if (!isProtectedChild(child)) leaving.push_back(child);
    for (Node* child : leaving) Node::removeChild(child, cleanup);
}

// --- touch -----------------------------------------------------------------------------------------------

bool Widget::onTouchBegan(Touch* touch, Event*) {
    // Reset on each press, so a refused touch does not keep the result of the one before.
    // Returning false leaves the touch unclaimed.
    hitted_ = false;
    if (isVisible() && isEnabled() && isAncestorsEnabled() && isAncestorsVisible()) {
        touchBeganPosition_ = touch->getLocation();
        hitted_ = hitTest(touchBeganPosition_) && isClippingParentContainsPoint(touchBeganPosition_);
    }
    if (!hitted_) return false;
    // Ancestors and callbacks run below and may remove this widget from its parent; the reference
    // keeps it alive until the handler returns. The other touch handlers do the same.
    RefPtr<Widget> keepAlive(this);
    setHighlighted(true);
    if (propagateTouchEvents_) propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    pushDownEvent();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    RefPtr<Widget> keepAlive(this);
    touchMovePosition_ = touch->getLocation();
    // Sliding off the widget drops the highlight and sliding back restores it, so what counts at
    // release is where the finger was last seen, not where it has been.
    setHighlighted(hitTest(touchMovePosition_));
    if (propagateTouchEvents_) propagateTouchEvent(TouchEventType::MOVED, this, touch);
    moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    RefPtr<Widget> keepAlive(this);
    touchEndPosition_ = touch->getLocation();
    if (propagateTouchEvents_) propagateTouchEvent(TouchEventType::ENDED, this, touch);
    // Read after the ancestors have heard ENDED and before the highlight is cleared. An ancestor
    // that switches the sender's highlight off in interceptTouchEvent thereby turns the release
    // into a cancel, and no click fires. The end position itself is not hit tested here.
    const bool wasHighlighted = highlighted_;
    setHighlighted(false);
    if (wasHighlighted) {
        releaseUpEvent();
    } else {
        cancelUpEvent();
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    RefPtr<Widget> keepAlive(this);
    if (propagateTouchEvents_) propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    setHighlighted(false);
    cancelUpEvent();
}

void Widget::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(event, sender, touch);
}

// Starts at the parent, so a widget's own interceptTouchEvent does not see its own touches. From
// there the default handler climbs one widget at a time, and an override that does not pass the
// call on ends the climb.
void Widget::propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(event, sender, touch);
}

void Widget::pushDownEvent() {
    if (touchEventCallback_) touchEventCallback_(this, TouchEventType::BEGAN);
}

void Widget::moveEvent() {
    if (touchEventCallback_) touchEventCallback_(this, TouchEventType::MOVED);
}

void Widget::releaseUpEvent() {
    // The touch callback may remove the widget, and the click callback still has to run on a live
    // object.
    RefPtr<Widget> keepAlive(this);
    if (touchEventCallback_) touchEventCallback_(this, TouchEventType::ENDED);
    if (clickEventCallback_) clickEventCallback_(this);
}

void Widget::cancelUpEvent() {
    if (touchEventCallback_) touchEventCallback_(this, TouchEventType::CANCELED);
}

// --- pictures --------------------------------------------------------------------------------------------

SpriteFrame* Widget::frameFor(const std::string& name, TextureResType texType) {
    if (name.empty()) return nullptr;
    // A LOCAL name whose file gives no texture falls through to the frame cache lookup below
    // instead of returning nullptr at once.
    if (texType == TextureResType::LOCAL) {
        if (Texture2D* texture = TextureCache::getInstance()->addImage(name))
            return SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSizeInPixels()));
    }
    return SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
}

void Widget::applyFont(Label* label, const std::string& fontName, float fontSize) {
    if (!label) return;
    bool done = false;
    if (widget_detail::hasExtension(fontName, ".ttf") || widget_detail::hasExtension(fontName, ".otf")) {
        // Starts from the label's present settings, so only the font file and size change.
        TTFConfig config = label->getTTFConfig();
        config.fontFilePath = fontName;
        config.fontSize = fontSize;
        done = label->setTTFConfig(config);
    } else if (widget_detail::hasExtension(fontName, ".fnt")) {
        done = label->setBMFontFilePath(fontName, Vec2::ZERO, fontSize);
    }
    // Reached by a plain name such as "Arial", which has no known extension, and also by a font
    // file that failed to load; its file name is then used as the system font name.
    if (!done) {
        label->setSystemFontName(fontName);
        label->setSystemFontSize(fontSize);
    }
}

}  // namespace engine::ui
