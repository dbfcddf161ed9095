// The props on the counter that follow the day's play: pizza boxes sliding on and fading away, the tip jar
// that squashes and floats each tip while it fills, the autumn gift box and the hand that shows a new player
// how to hand the box over.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/AudioManager.h"
#include "core/LanguageUtils.h"
#include "core/NumberFormat.h"
#include "core/SystemInfoUtils.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "decor/DecorEffects.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "ui/AdvLabel.h"

namespace shop_counter_detail {

const engine::Color3B kGainColour(170, 180, 130);
const engine::Color3B kLossColour(250, 110, 100);
// The same dark maroon edge as the toasts'.
const engine::Color3B kEdgeColour(79, 23, 29);
// The floating labels' dark edge: this share of the font size, never under two points.
constexpr float kEdgeShare = 0.08f;
// This floor wins for font sizes under 25: at 20 points the share gives 1.6, so 2 is used, while
// at 40 points it gives 3.2.
constexpr float kLeastEdge = 2.0f;
// The floating amount rises this share of the counter's width.
constexpr float kFloatRiseShare = 0.0875f;
// Above the counter boxes, which placeCounterBoxes puts at z 32 by default, so an amount is not
// drawn behind them.
constexpr int kFloatingLabelZ = 42;
constexpr int kTutorialHandZ = 1000;

// Stretches, flattens and settles within 0.8 s. The scales are absolute, so the node ends at
// exactly 1.0, even when a second squash starts before the first is over.
engine::FiniteTimeAction* squash() {
    return engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.16f, 0.94f, 1.07f)),
                                    engine::EaseQuarticActionIn::create(engine::ScaleTo::create(0.24f, 1.05f, 0.94f)),
                                    engine::EaseSineInOut::create(engine::ScaleTo::create(0.4f, 1.0f, 1.0f)));
}

// The result can be null, so callers test it before they colour it or hand it to popAndFloat.
AdvLabel* bitmapLabel(const std::string& text) {
    return AdvLabel::create(getBitmapFontName(getGameLanguageCode(false), false), text, engine::TextHAlignment::CENTER);
}

// A floating amount rises over whatever stands behind the counter (a customer's shirt, the floor, the wall), so
// its letters get a dark edge: copies of the text in the edge colour, a little off in eight directions, drawn
// behind it. The bitmap fonts have no outline of their own.
void edgeLetters(engine::Node* node) {
    auto* label = dynamic_cast<AdvLabel*>(node);
    if (!label) return;
    const float edge = std::max(kLeastEdge, kEdgeShare * label->getFontSize());
    // A system font draws its own outline, so the eight copies below are needed for bitmap fonts
    // only.
    if (label->isSystemFontLabel()) {
        label->enableOutline(engine::Color4B(kEdgeColour, 255), int(std::lround(edge)));
        return;
    }
    const engine::Size size = label->getContentSize();
    // Walks a 3 by 3 grid of offsets without its centre, which gives the eight directions.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) continue;
            AdvLabel* copy =
                AdvLabel::create(label->getBMFontFilePath(), label->getString(), engine::TextHAlignment::CENTER);
            if (!copy) return;
            copy->setFontSize(label->getFontSize());
            copy->setColor(kEdgeColour);
            // An icon in the text ("[gem]") keeps its own picture, once.
            for (engine::Sprite* icon : copy->getIconSprites()) icon->setVisible(false);
            copy->setName("edge");
            // Diagonal steps as long as the straight ones, so the edge is as thick all round.
            const float step = (dx != 0 && dy != 0) ? edge * 0.7071f : edge;
            // With an edge of 4, a straight copy sits 4 away and a diagonal one 2.83 on both axes,
            // which is again 4 in length. Half the label's size is the centre that the offsets
            // start from.
            copy->setPosition(0.5f * size.width + float(dx) * step, 0.5f * size.height + float(dy) * step);
            // The negative z puts the copy behind the label's own letters. As a child it rises,
            // scales and goes away together with the label.
            label->addChild(copy, -1);
        }
    }
}

}  // namespace shop_counter_detail

using namespace shop_counter_detail;

// Shows the first `count` boxes, limited to those that exist, and sends them all from the slide
// spot to the same box spot. Boxes past `count` keep the state they had. The sound depends on
// `playSound` alone, so it plays even for a count of 0.
void ShopInteriorController::showCounterBox(int count, const std::string& boxSkin, bool playSound) {
    const std::string skin = boxSkin.empty() ? _boxSheet : boxSkin;
    for (int i = 0; i < count && i < int(_counterBoxes.size()); ++i) {
        engine::Sprite* box = _counterBoxes[size_t(i)].get();
        box->setSpriteFrame(engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(skin + "/counterbox"));
        // A box may still be fading from fadeOutCounterBoxes, whose last step hides it. Without
        // this stop, that step would make the newly shown box vanish.
        box->stopAllActions();
        box->setPosition(_counterBoxSlideSpot);
        box->setVisible(true);
        box->setOpacity(0);
        box->runAction(
            engine::Spawn::create(engine::FadeIn::create(0.15f),
                                  engine::EaseSineOut::create(engine::MoveTo::create(0.75f, _counterBoxSpot))));
    }
    if (playSound) AudioManager::getInstance()->playEffect("Audio/Zuzuz Box Appear");
}

// Moves the boxes from wherever they stand to the box spot. Hidden ones move too and stay hidden,
// since visibility and opacity are left alone.
void ShopInteriorController::slideCounterBoxes() {
    for (const auto& box : _counterBoxes)
        box->runAction(engine::EaseSineInOut::create(engine::MoveTo::create(0.8f, _counterBoxSpot)));
}

void ShopInteriorController::fadeOutCounterBoxes() {
    for (const auto& held : _counterBoxes) {
        engine::Sprite* box = held.get();
        if (!box->isVisible()) continue;
        box->runAction(engine::Sequence::create(engine::EaseSineInOut::create(engine::FadeOut::create(0.75f)),
                                                engine::CallFunc::create([box] {
                                                    // Full opacity comes back in the same step that
                                                    // hides the box, so a box made visible again later
                                                    // is not transparent.
                                                    box->setOpacity(255);
                                                    box->setVisible(false);
                                                })));
    }
    removeTutorialHand();
    SheetHolds* holds = SheetHolds::getInstance();
    // The hold is given back only while the sheet is loaded, so calling this again does not
    // release it twice.
    if (holds->isLoaded("pizzabox_megabyte")) holds->unload("pizzabox_megabyte");
}

// Works with a temporary sprite on the view itself, so the counter's own boxes and the current
// skin are untouched.
void ShopInteriorController::previewZuzuzBoxSkin(int itemId, const std::function<void(float)>& done) {
    const DecorItemInfo item = DecorManager::getInstance()->getItemInCategory("3_KITCHEN_PIZZABOX", itemId);
    // An id of 0 together with an empty sprite name means no such item. `done` still gets a short
    // time, so a caller waiting for it can go on.
    if (item.id == 0 && item.spriteName.empty()) {
        if (done) done(0.05f);
        return;
    }
    engine::Sprite* box = engine::Sprite::createWithSpriteFrameName(item.spriteName + "/counterbox");
    box->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The box spot is in the counter's space but this sprite is a child of the view, so the point
    // goes through world space.
    const engine::Vec2 spot = convertToNodeSpace(_counter->convertToWorldSpace(_counterBoxSpot));
    box->setPosition(spot);
    addChild(box, 102);
    const float d = decor_effects::dropInDecoration(box, spot, false, 0.0f, getContentSize().height);
    const engine::Vec2 slideOut = convertToNodeSpace(_counter->convertToWorldSpace(_counterBoxSlideSpot));
    // The wait covers the drop-in plus 2 s of standing still. With a drop-in of 0.5 s the box
    // starts to leave at 2.5 s and removes itself at 3.25 s.
    box->runAction(engine::Sequence::create(engine::DelayTime::create(d + 2.0f),
                                            engine::EaseSineIn::create(engine::MoveTo::create(0.75f, slideOut)),
                                            engine::RemoveSelf::create()));
    if (done) done(d);
}

// Upper bounds are inclusive: 0.5 gives 1, 20 gives 2, 20.5 gives 3 and anything over 80 gives 6.
int ShopInteriorController::tipJarLevelFor(float percent) {
    if (percent < 1) return 1;
    if (percent <= 20) return 2;
    if (percent <= 40) return 3;
    if (percent <= 60) return 4;
    if (percent <= 80) return 5;
    return 6;
}

void ShopInteriorController::setTipJarLevel(float percent) {
    if (!_tipJar) return;
    // Stored before the picture is looked up, so getTipJarAmount reports the new fill even when
    // the picture cannot change. A percent of 150 is kept as 100.
    _tipJarAmount = std::clamp(percent, 0.0f, 100.0f);
    const PlacedDecor* jar = findPlacedBySubType("TIPS_JAR");
    auto* sprite = dynamic_cast<engine::Sprite*>(_tipJar);
    if (!jar || !sprite) return;
    char name[160];
    // The level is padded to two digits: level 3 of a jar named "x" asks for "sprites/x_03". A
    // frame that is not found leaves the old picture in place.
    std::snprintf(name, sizeof name, "sprites/%s_%02d", jar->info.spriteName.c_str(), tipJarLevelFor(_tipJarAmount));
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
        sprite->setSpriteFrame(frame);
}

// Returns the first match in the list, or null. The pointer leads into the factory's own list, so
// use it at once and do not keep it across changes to the placed decorations.
const PlacedDecor* ShopInteriorController::findPlacedBySubType(const std::string& subType) const {
    for (const PlacedDecor& placed : _decorFactory.getPlacedDecor())
        if (placed.info.subType == subType) return &placed;
    return nullptr;
}

// `target` may be null, `label` may not. `at` is in the counter's space, because the label becomes
// the counter's child. The label needs its final text and font size beforehand, since edgeLetters
// copies both.
void ShopInteriorController::popAndFloat(engine::Node* target, engine::Node* label, const engine::Vec2& at) {
    if (target) target->runAction(squash());
    label->setOpacity(0);
    label->setScale(0.5f);
    label->setPosition(at);
    // The edge copies are children, so without cascading opacity they would stay visible while the
    // label is at 0 and would not fade with it.
    label->setCascadeOpacityEnabled(true);
    label->setCascadeColorEnabled(true);
    edgeLetters(label);
    _counter->addChild(label, kFloatingLabelZ);
    // A share of the width keeps the rise in proportion to the counter: 800 wide gives 70.
    const float rise = kFloatRiseShare * _counter->getContentSize().width;
    // The squash starts at once, the sound and the rise after 0.3 s. The fades and the hold add up
    // to 0.08 + 0.96 + 0.16 = 1.2 s, as long as the rise, so the label is invisible when it is
    // removed at 1.5 s.
    label->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.3f),
        engine::CallFunc::create([] { AudioManager::getInstance()->playEffect("Audio/Receiving Money"); }),
        engine::Spawn::create(engine::EaseCubicActionOut::create(engine::MoveBy::create(1.2f, engine::Vec2(0, rise))),
                              engine::ScaleTo::create(0.16f, 1.0f),
                              engine::Sequence::create(engine::FadeIn::create(0.08f), engine::DelayTime::create(0.96f),
                                                       engine::FadeOut::create(0.16f))),
        engine::RemoveSelf::create()));
}

namespace shop_counter_detail {
engine::Color3B amountColour(int amount) {
    if (amount > 0) return kGainColour;
    if (amount < 0) return kLossColour;
    return engine::Color3B::WHITE;
}
}  // namespace shop_counter_detail

// Does not depend on the tip jar: it squashes the factory's counter item and floats the amount
// from a fixed place, so it also works with the jar hidden.
void ShopInteriorController::playTipJarEffect(int amount, bool gems) {
    if (amount == 0 || !_counter) return;
    std::string text = formatNumber(amount, false);
    // Gems use the plain number instead of formatNumber, followed by the icon tag, as in "-5
    // [gem]".
    if (gems) text = std::to_string(amount) + " [gem]";
    AdvLabel* label = bitmapLabel(text);
    if (!label) return;
    label->setColor(amountColour(amount));
    const float cw = _counter->getContentSize().width;
    // Both coordinates are shares of the width: a counter 1000 wide puts the label at (92, 222).
    popAndFloat(_decorFactory.getCounterItem(), label, engine::Vec2(0.092f * cw, 0.222f * cw));
}

namespace shop_counter_detail {
// The three jar effects below ask this first, so after hideTipJar they do nothing.
bool jarShown(engine::Node* jar) { return jar && jar->isVisible(); }
// The point is in the space of the jar's parent, and popAndFloat reads it in the counter's, so the
// jar has to be a direct child of the counter.
engine::Vec2 aboveJar(engine::Node* jar) {
    return jar->getPosition() + engine::Vec2(0, 0.5f * jar->getContentSize().height);
}
}  // namespace shop_counter_detail

void ShopInteriorController::playTipJarAmount(int amount) {
    if (amount == 0 || !jarShown(_tipJar)) return;
    AdvLabel* label = bitmapLabel(formatNumber(amount, false));
    if (!label) return;
    label->setColor(amountColour(amount));
    popAndFloat(_tipJar, label, aboveJar(_tipJar));
}

// Unlike playTipJarAmount, this also shows 0, and in white whatever the sign.
void ShopInteriorController::playTipJarNumber(int n) {
    if (!jarShown(_tipJar)) return;
    AdvLabel* label = bitmapLabel(std::to_string(n));
    if (!label) return;
    label->setColor(engine::Color3B::WHITE);
    popAndFloat(_tipJar, label, aboveJar(_tipJar));
}

// The tag follows the 1 directly, so "[gem]" becomes "1[gem]". This label uses getFontName's font,
// not the bitmap one.
void ShopInteriorController::playTipJarItem(const std::string& tag) {
    if (!jarShown(_tipJar)) return;
    AdvLabel* label =
        AdvLabel::create(getFontName(getGameLanguageCode(false), false), "1" + tag, engine::TextHAlignment::CENTER);
    if (!label) return;
    label->setColor(engine::Color3B::WHITE);
    popAndFloat(_tipJar, label, aboveJar(_tipJar));
}

void ShopInteriorController::hideTipJar() {
    if (_tipJar) _tipJar->setVisible(false);
}

void ShopInteriorController::replaceTipJarWithChalice() {
    if (!_counter) return;
    if (_tipJar) _tipJar->removeFromParentAndCleanup(true);
    engine::Sprite* chalice = engine::Sprite::createWithSpriteFrameName("dracula_chalice");
    chalice->setAnchorPoint(engine::Vec2(0.5f, 0));
    const engine::Size counterSize = _counter->getContentSize();
    chalice->setPosition(0.171f * counterSize.width, 0.462f * counterSize.height);
    chalice->setScale(0.95f);
    _counter->addChild(chalice, 3);
    // The chalice takes over the jar's slot, so hideTipJar and the jar effects act on it from here
    // on.
    _tipJar = chalice;
}

void ShopInteriorController::placeCounterGiftBox() {
    if (_giftBox || !_counter) return;
    _giftBox = engine::Sprite::createWithSpriteFrameName("giftbox_counter");
    _giftBox->setPosition(_giftBoxSpot);
    _counter->addChild(_giftBox, 1);
}

// The box is hidden, not removed, and `_giftBox` stays set: the getter still returns it, and
// placeCounterGiftBox returns early afterwards.
void ShopInteriorController::removeCounterGiftBox() {
    if (!_giftBox) return;
    engine::Sprite* box = _giftBox;
    box->runAction(engine::Sequence::create(engine::FadeOut::create(0.2f), engine::Hide::create()));
}

void ShopInteriorController::showBoxToCustomerHint() {
    if (!_counter) return;
    engine::Node* customer = frontCustomerNode();
    if (!customer) return;
    const engine::Vec2 from = convertToNodeSpace(_counter->convertToWorldSpace(_counterBoxSpot));
    // Aims at half the customer's scaled height above its position: a height of 400 at scale 0.5
    // adds 100.
    const engine::Vec2 to =
        customer->getPosition() + engine::Vec2(0, 0.5f * customer->getContentSize().height * customer->getScaleY());
    showTutorialHand(from, to);
}

// Both points are in the view's space. A gesture starts 2 s after the call and then every 3.5 s,
// and has to end within that time, or two would move the hand at once.
void ShopInteriorController::showTutorialHand(const engine::Vec2& from, const engine::Vec2& to) {
    removeTutorialHand();
    _tutorialHand = engine::Sprite::createWithSpriteFrameName("ui/tutorialhand");
    _tutorialHand->setOpacity(0);
    // The anchor is near the picture's top left corner. That point lands on `from` and `to`, and
    // the hand turns about it.
    _tutorialHand->setAnchorPoint(engine::Vec2(0.11f, 0.89f));
    // The hand stays over everything else in the room.
    addChild(_tutorialHand, kTutorialHandZ);
    _tutorialHand->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(2.0f), engine::CallFunc::create([this, from, to] { playHandGesture(from, to); }),
        engine::DelayTime::create(1.5f))));
}

void ShopInteriorController::playHandGesture(const engine::Vec2& from, const engine::Vec2& to) {
    engine::Sprite* hand = _tutorialHand;
    if (!hand) return;
    // Only when both points lie on the visible side of the scene's left edge.
    if (engine::Node* scene = getScene()) {
        const float left = scene->getPositionX();
        const engine::Vec2 a = scene->convertToNodeSpace(convertToWorldSpace(from));
        const engine::Vec2 b = scene->convertToNodeSpace(convertToWorldSpace(to));
        if (!(a.x > left && b.x > left)) return;
    }
    // The height from which the hand comes down on `from`: 80 for a picture 200 high.
    const float o = 0.4f * hand->getContentSize().height;
    std::vector<engine::FiniteTimeAction*> steps;
    // Puts the hand back into its starting pose while it is still transparent, since the previous
    // round left it at the far end, turned and scaled.
    steps.push_back(engine::Spawn::create(engine::MoveTo::create(0.01f, engine::Vec2(from.x, from.y + o)),
                                          engine::ScaleTo::create(0.01f, 1.0f), engine::RotateTo::create(0.01f, -5)));
    steps.push_back(engine::Spawn::create(
        engine::FadeIn::create(0.2f), engine::EaseSineIn::create(engine::RotateTo::create(0.4f, -11)),
        engine::ScaleTo::create(0.4f, 0.87f), engine::EaseSineIn::create(engine::MoveTo::create(0.4f, from))));
    steps.push_back(engine::Spawn::create(
        engine::EaseSineOut::create(engine::MoveTo::create(0.3f, engine::Vec2(from.x, from.y + 0.3f * o))),
        engine::EaseSineOut::create(engine::RotateTo::create(0.3f, -9))));
    steps.push_back(engine::DelayTime::create(0.15f));
    // Equal points give a tap on the spot. The branch also keeps the division by `d` below away
    // from zero.
    if (from == to) {
        steps.push_back(engine::FadeOut::create(0.5f));
    } else {
        const float d = from.distance(to);
        const float w = std::max(hand->getContentSize().width, 1.0f);
        const float s = engine::Director::getInstance()->getWinSize().height / 40;
        // The time grows with the square root of the distance, so four times as far takes twice as
        // long. With d = 700 and w = 100 it is the root of 1.96, or 1.4 s.
        const float t = std::sqrt(d * 0.35f / w * 0.8f);
        steps.push_back(engine::Spawn::create(engine::EaseSineIn::create(engine::MoveTo::create(t, to)),
                                              engine::EaseSineIn::create(engine::RotateTo::create(t, 0)),
                                              engine::EaseSineIn::create(engine::ScaleTo::create(t, 0.92f))));
        // The point on the line `s` short of `to`, so the hand draws back a little as it fades.
        // With d = 400 and s = 20 it is 95% `to` and 5% `from`.
        const engine::Vec2 back = (to * (d - s) + from * s) / d;
        steps.push_back(engine::Spawn::create(engine::FadeOut::create(0.5f), engine::MoveTo::create(0.6f, back)));
    }
    hand->runAction(engine::Sequence::create(steps));
}

void ShopInteriorController::removeTutorialHand() {
    if (!_tutorialHand) return;
    engine::Sprite* hand = _tutorialHand;
    // Cleared before the fade, so showTutorialHand can store a new hand at once while the old one
    // fades and removes itself.
    _tutorialHand = nullptr;
    // Ends the endless loop and any gesture under way, which would otherwise fade the hand in
    // again.
    hand->stopAllActions();
    hand->runAction(engine::Sequence::create(engine::FadeOut::create(0.1f), engine::RemoveSelf::create()));
}
