/*
 * Turns a label into a tappable link. Touch-down is accepted inside the label's bounding box and
 * its point remembered; the release is then checked for distance and for lying on the text. A tap
 * that passes changes the colour and goes either to the callback or, after a check of the address,
 * to the browser.
 */
#include "ui/HyperlinkLabel.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/services/Application.h"

// A link blue deep enough to read at 4.5:1 on the cream pages it sits on.
const engine::Color3B HyperlinkLabel::LINK_COLOR(30, 95, 165);
const engine::Color3B HyperlinkLabel::VISITED_COLOR(130, 47, 203);

HyperlinkLabel* HyperlinkLabel::create(const std::string& fontFile, const std::string& text, const std::string& address,
                                       float fontSize, const std::function<void()>& callback) {
    return engine::autoreleaseIfInit(new HyperlinkLabel(), [&](HyperlinkLabel* label) {
        return label->initLink(fontFile, text, address, fontSize, callback);
    });
}

bool HyperlinkLabel::initLink(const std::string& fontFile, const std::string& text, const std::string& address,
                              float fontSize, const std::function<void()>& callback) {
    using namespace engine;
    if (!AdvLabel::init()) return false;
    callback_ = callback;
    address_ = address;
    // Decided by the last four characters, case included; a name that is just ".fnt" counts as a
    // system font.
    const bool bitmap = fontFile.size() > 4 && fontFile.compare(fontFile.size() - 4, 4, ".fnt") == 0;
    if (bitmap) {
        if (!setBMFontFilePath(fontFile)) return false;
    } else {
        setSystemFontName(fontFile);
        setSystemFontSize(fontSize);
    }
    setString(text);
    setFontSize(fontSize);
    if (linkColoring) setColor(LINK_COLOR);

    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](Touch* touch, Event*) {
        // Stored before the hit test because onTap() measures the release against it.
        touchDown_ = touch->getLocation();
        if (!getParent()) return false;
        return getBoundingBox().containsPoint(getParent()->convertToNodeSpace(touchDown_));
    };
    touches->onTouchEnded = [this](Touch* touch, Event*) { onTap(touch->getLocation()); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    return true;
}

void HyperlinkLabel::onTap(const engine::Vec2& worldPoint) {
    using namespace engine;
    // A release exactly 5 points away still counts. The parent is checked again because the label
    // may have been detached since the touch began.
    if (worldPoint.distance(touchDown_) > TAP_SLOP || !getParent()) return;
    // Only up to where the last line of text ends: a tap right of a short last line is beside the link.
    Rect box = getBoundingBox();
    const std::vector<float> lines = getLinesWidth();
    const float lastLine = lines.empty() ? getContentSize().width : lines.back();
    // The line width is in the label's own units while the box is in the parent's, so it goes
    // through world space: a last line of 80 at scale 0.5 ends 40 from the label's left edge.
    const Vec2 lineEnd = getParent()->convertToNodeSpace(convertToWorldSpace(Vec2(lastLine, 0)));
    box.size.width = lineEnd.x - box.origin.x;
    if (!box.containsPoint(getParent()->convertToNodeSpace(worldPoint))) return;
    if (linkColoring) setColor(VISITED_COLOR);
    // A callback takes the place of the browser: the address is not looked at.
    if (callback_) {
        callback_();
        return;
    }
    if (!Application::isOpenableUrl(address_)) {
        log("HyperlinkLabel: not opening an address that is not http or https");
        return;
    }
    if (Application* app = Application::getInstance()) app->openURL(address_);
}
