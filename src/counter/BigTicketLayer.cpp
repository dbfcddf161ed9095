/*
 * Builds the order sheet as one sprite with all text and paper pieces as its children, so moving
 * or scaling that sprite carries everything. Opening lays out the lines first and animates
 * afterwards; the layout leaves the sheet's full height in sheetHeight_, which dragging and later
 * additions below the sheet depend on. The touch handlers share dragStart_ and dragging_ to tell a
 * tap from a drag. Closing reverses the opening animation and ends with the layer's removal.
 */
#include "counter/BigTicketLayer.h"

#include <algorithm>

#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Sprite.h"
#include "ui/AdvLabel.h"

namespace bigticket_detail {

constexpr uint8_t kShadeOpacity = 164;
constexpr float kSlideSeconds = 0.5f;
// Labels are scaled by this, so their wrap width is divided by it and their measured height
// multiplied by it.
constexpr float kLineScale = 0.75f;
// A drag starts once the touch has moved this part of the shade's width.
constexpr float kDragFraction = 1.0f / 40.0f;

}  // namespace bigticket_detail

const engine::Color3B BigTicketLayer::kFirstLineColor(129, 50, 66);
const engine::Color3B BigTicketLayer::kSecondLineColor(191, 140, 123);

BigTicketLayer* BigTicketLayer::create(const std::vector<std::string>& lines, float ticketX, float smallWidth,
                                       float top) {
    return engine::createAndInit<BigTicketLayer>(lines, ticketX, smallWidth, top);
}

bool BigTicketLayer::init(const std::vector<std::string>& lines, float ticketX, float smallWidth, float top) {
    namespace d = bigticket_detail;
    if (!LayerColor::initWithColor(engine::Color4B(0, 0, 0, 0))) return false;
    setName("bigTicketShade");
    sheet_ = engine::Sprite::createWithSpriteFrameName("Counter/bigticket_top");
    if (!sheet_) return false;
    sheet_->setName("bigTicket");
    // With the top-left corner as anchor, the sheet grows rightwards and downwards, and its y
    // position is the height of its top edge, which the drag limits rely on.
    sheet_->setAnchorPoint(engine::Vec2(0, 1));
    // A top above the layer is lowered to its upper edge: 900 on a layer 800 high becomes 800.
    top_ = top < 0 ? getContentSize().height : std::min(top, getContentSize().height);
    sheet_->setPosition(ticketX, top_);
    addChild(sheet_);
    // Must come before the sheet is scaled down, because addLines measures the sheet's scaled
    // width for wrapping and placing the text.
    addLines(lines);
    addTouchListener();

    runAction(engine::FadeTo::create(d::kSlideSeconds, d::kShadeOpacity));
    const float contentWidth = sheet_->getContentSize().width;
    // A small ticket 100 wide and a sheet 400 wide start at scale 0.25; a width of zero or less
    // starts at full size.
    sheet_->setScale((smallWidth > 0 ? smallWidth : contentWidth) / contentWidth);
    sheet_->runAction(engine::Spawn::create(
        engine::EaseBackOut::create(engine::MoveTo::create(d::kSlideSeconds, engine::Vec2(ticketX, top_))),
        engine::EaseBackOut::create(engine::ScaleTo::create(d::kSlideSeconds, 1.0f)), nullptr));
    return true;
}

// Works in the sheet's own coordinates, where y = 0 is the lower edge of the top piece, so text
// and further paper run into negative y.
void BigTicketLayer::addLines(const std::vector<std::string>& lines) {
    namespace d = bigticket_detail;
    const std::string language = getGameLanguageCode(false);
    const float sheetWidth = sheet_->getBoundingBox().size.width;
    const float contentWidth = sheet_->getContentSize().width;
    float y = 0;
    bool alternate = false;
    for (const std::string& line : lines) {
        AdvLabel* label = AdvLabel::create(getFontName(language, false), applyLineBreakRules(line, language));
        // A label that could not be made takes no space and does not advance the alternation.
        if (!label) continue;
        label->setScale(d::kLineScale);
        label->enableWrap(true);
        label->setOverflow(engine::Label::Overflow::SHRINK);
        // For a sheet 400 wide the wrap width is 340 / 0.75, about 453, which shows as 340 once
        // the label is scaled.
        label->setDimensions(sheetWidth * 0.85f / d::kLineScale, 0);
        label->updateContent();
        label->setColor(alternate ? kSecondLineColor : kFirstLineColor);
        label->setHorizontalAlignment(alternate ? engine::TextHAlignment::RIGHT : engine::TextHAlignment::LEFT);
        label->setAnchorPoint(engine::Vec2(0.5f, 1));
        label->setPosition(sheetWidth * 0.5f, y);
        sheet_->addChild(label, 1);
        y -= label->getContentSize().height * d::kLineScale;
        alternate = !alternate;
    }

    sheetHeight_ = sheet_->getContentSize().height;
    engine::Sprite* bottom = engine::Sprite::createWithSpriteFrameName("Counter/bigticket_bottom");
    // The bottom piece carries the last part of the text on 70% of its height, so middles need
    // only cover the rest. Text 300 deep over a bottom 100 high leaves 230.
    const float remaining = -y - bottom->getContentSize().height * 0.7f;
    // Starting at -1 lets the first piece overlap the top by one unit, as each later piece
    // overlaps the one before, so no seam shows. With middles 51 high the depth goes -1, 49, 99,
    // 149, 199, 249, so five middles cover 230. Without lines no middle is added.
    float filled = -1.0f;
    while (remaining > filled) {
        engine::Sprite* middle = engine::Sprite::createWithSpriteFrameName("Counter/bigticket_middle");
        middle->setName("bigTicketMiddle");
        middle->setAnchorPoint(engine::Vec2(0.5f, 1));
        middle->setPosition(contentWidth * 0.5f, -filled);
        sheet_->addChild(middle);
        const float step = middle->getContentSize().height - 1.0f;
        if (step <= 0) break;  // a picture of no height would never fill the sheet
        filled += step;
        sheetHeight_ += step;
    }
    bottom->setName("bigTicketBottom");
    bottom->setAnchorPoint(engine::Vec2(0.5f, 1));
    bottom->setPosition(contentWidth * 0.5f, -filled);
    sheet_->addChild(bottom);
    sheetHeight_ += bottom->getContentSize().height - 1.0f;
}

void BigTicketLayer::addUnderSheet(engine::Node* node, float gap) {
    if (!node) return;
    const float height = node->getBoundingBox().size.height;
    // The lower edge in sheet coordinates: a top 200 high in a sheet of 549 gives -349. A node 40
    // high with a gap of 10 is then centred at -379 and the height becomes 599, so a further node
    // hangs below this one.
    const float bottom = sheet_->getContentSize().height - sheetHeight_;
    node->setPosition(sheet_->getContentSize().width * 0.5f, bottom - gap - height * 0.5f);
    sheet_->addChild(node);
    sheetHeight_ += gap + height;
}

void BigTicketLayer::addTouchListener() {
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouchBegan(touch); };
    touches->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { onTouchMoved(touch); };
    touches->onTouchEnded = [this](engine::Touch*, engine::Event*) { onTouchEnded(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
}

bool BigTicketLayer::onTouchBegan(engine::Touch* touch) {
    if (!getParent()) return false;
    const engine::Vec2 point = getParent()->convertToNodeSpace(touch->getStartLocation());
    // Refusing the touch here means no move or end follows for it.
    if (!getBoundingBox().containsPoint(point)) return false;
    dragStart_ = point;
    dragging_ = false;
    return true;
}

void BigTicketLayer::onTouchMoved(engine::Touch* touch) {
    if (!getParent()) return;
    const engine::Vec2 point = getParent()->convertToNodeSpace(touch->getLocation());
    // Until a drag begins, dragStart_ stays at the touch's start, so small movements add up to the
    // threshold (25 units on a layer 1000 wide, in any direction). From then on it follows the
    // finger, and delta is the step since the last move.
    const engine::Vec2 delta = point - dragStart_;
    // The sheet drags only when it runs past the screen's bottom, between its resting place and its bottom edge
    // on the screen's bottom.
    if (delta.length() > getContentSize().width * bigticket_detail::kDragFraction && sheetHeight_ > top_)
        dragging_ = true;
    if (!dragging_) return;
    // With top_ at 800 and a sheet 1000 high, y stays within 800 to 1000; at 1000 the lower edge
    // meets the layer's bottom. A step of 50 from 980 therefore stops at 1000. The range cannot be
    // inverted, since a drag starts only when the sheet is higher than top_.
    const float newY = std::max(sheet_->getPositionY() + delta.y, top_);
    sheet_->setPositionY(std::min(sheetHeight_, newY));
    dragStart_ = point;
}

void BigTicketLayer::onTouchEnded() {
    if (!dragging_ && onTap_) onTap_();
}

void BigTicketLayer::close(engine::Node* smallTicket) {
    namespace d = bigticket_detail;
    const float sheetWidth = sheet_->getContentSize().width;
    // The small ticket's position is used unconverted, so it must be in the same coordinates as
    // the sheet's. Without a ticket the sheet stays where it is, at full size, while the shade
    // fades.
    const engine::Vec2 target = smallTicket ? smallTicket->getPosition() : sheet_->getPosition();
    const float targetScale = smallTicket ? smallTicket->getContentSize().width / sheetWidth : 1.0f;
    // The counted reference held by the callback keeps the small ticket alive until the action has
    // run.
    engine::RefPtr<engine::Node> small(smallTicket);
    // Closing within the opening half second would otherwise leave two moves and two scalings
    // working against each other.
    sheet_->stopAllActions();
    // Removal comes last in the sequence, because it takes the sheet and its running animation
    // away with the layer.
    sheet_->runAction(engine::Sequence::create(
        engine::CallFunc::create([small] {
            if (small) small->setVisible(true);
        }),
        engine::Spawn::create(engine::EaseBackIn::create(engine::MoveTo::create(d::kSlideSeconds, target)),
                              engine::EaseBackIn::create(engine::ScaleTo::create(d::kSlideSeconds, targetScale)),
                              nullptr),
        engine::CallFunc::create([this] { removeFromParent(); }), nullptr));
    // Lasts as long as the slide, so the shade is gone when the layer is removed.
    runAction(engine::FadeOut::create(d::kSlideSeconds));
    getEventDispatcher()->removeEventListenersForTarget(this);
    onTap_ = nullptr;
}
