/*
 * Offers the owned toppings that no container uses and passes the chosen one to the profile, the
 * container and the event's listeners, in that order. candidates() decides what is offered,
 * spokeAngles() where each spoke ends, and buildWheel() turns both into buttons, at once or after
 * the delay given to create(). Each spoke carries its topping's code as its node name, and
 * onToppingChosen() finds the topping again by that name. A choice and the cross both end in
 * close(), whose closing_ flag makes later taps do nothing during the fade.
 */
#include "kitchen/ToppingSelectionLayer.h"

#include <algorithm>

#include "core/PlayerProfile.h"
#include "core/ToppingInfo.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "kitchen/ToppingContainer.h"

namespace topping_wheel_detail {

// The wheat dough is no topping for a container.
constexpr int kWheatDough = 32;
// The same 30 as ToppingContainer::kEmptyBin: a lookup that gives this id counts as no choice.
constexpr int kNoneTopping = 30;
constexpr float kCloseFade = 0.2f;
constexpr float kSpokeTurn = 0.5f;
constexpr uint8_t kDimOpacity = 127;
constexpr const char* kArcFrame = "ui/wheel_arc";
constexpr const char* kButtonFrame = "ui/round_button";
constexpr const char* kCrossFrame = "ui/cross";

// A spoke's tint by the topping's main group.
engine::Color3B tintOf(int group) {
    // A topping without groups comes in as -1 and gets the default white, as does a group not
    // listed here.
    switch (group) {
    case 34: return engine::Color3B(230, 188, 178);  // meats
    case 35: return engine::Color3B(238, 224, 171);  // fruits
    case 36: return engine::Color3B(191, 222, 187);  // veggies
    case 38: return engine::Color3B(0, 0, 0);        // sauce
    case 40: return engine::Color3B(186, 221, 223);  // seafood
    case 41: return engine::Color3B(0, 0, 0);        // fungi
    default: return engine::Color3B(255, 255, 255);
    }
}

}  // namespace topping_wheel_detail

// Works on its own copy of the topping list, sorted by id, so the order of the spokes does not
// depend on how the manager keeps its list.
std::vector<int> ToppingSelectionLayer::candidates() {
    namespace d = topping_wheel_detail;
    const PlayerProfile* profile = PlayerProfile::getInstance();
    std::vector<ToppingInfo> toppings = GameManager::getInstance()->getToppingList();
    std::sort(toppings.begin(), toppings.end(), [](const ToppingInfo& a, const ToppingInfo& b) { return a.id < b.id; });
    std::vector<int> found;
    for (const ToppingInfo& topping : toppings) {
        // Ownership and use are both asked by key name, so an entry without one cannot be looked
        // up.
        if (topping.id == d::kWheatDough || topping.keyName.empty()) continue;
        if (profile->hasTopping(topping.keyName) && !profile->isToppingActive(topping.keyName))
            found.push_back(topping.id);
    }
    return found;
}

// Runs the same search as the wheel, so the answer matches what the spokes would offer at this
// moment.
bool ToppingSelectionLayer::hasInactiveToppings() { return !candidates().empty(); }

// Rows 0 and 2 spread the spokes over 270 degrees with one on each end, hence count - 1 steps:
// four spokes in row 0 stand at 45, 135, 225 and 315. On the full circle the last step leads back
// to the first spoke, so there are count steps: four stand at 0, 90, 180 and 270. A single spoke
// sits in the middle of its arc, at 180 in row 0 and at 0 in row 2.
std::vector<float> ToppingSelectionLayer::spokeAngles(int count, float rowValue) {
    float start = 0.0f, span = 360.0f;
    int divisor = count;
    if (rowValue == 0.0f) {
        start = count == 1 ? 180.0f : 45.0f;
        span = 270.0f;
        divisor = count - 1;
    } else if (rowValue == 2.0f) {
        start = count == 1 ? 0.0f : -135.0f;
        span = 270.0f;
        divisor = count - 1;
    }
    // The divisor is 0 for one spoke in row 0 or 2 and for an empty full circle, so it is raised
    // to 1 before dividing.
    const float step = span / float(std::max(divisor, 1));
    std::vector<float> angles;
    for (int i = 0; i < count; ++i) angles.push_back(start + float(i) * step);
    return angles;
}

ToppingSelectionLayer* ToppingSelectionLayer::create(ToppingContainer* container, float delaySeconds) {
    return engine::autoreleaseIfInit(new ToppingSelectionLayer(), [&](ToppingSelectionLayer* layer) {
        return layer->initWithContainer(container, delaySeconds);
    });
}

// Sets up the overlay and the touch block first and leaves the ring and spokes to buildWheel(), so
// the kitchen is already blocked while the delay runs.
bool ToppingSelectionLayer::initWithContainer(ToppingContainer* container, float delaySeconds) {
    namespace d = topping_wheel_detail;
    if (!engine::Node::init()) return false;
    container_ = container;
    setName("toppingWheel");
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    const engine::Size window = director->getWinSize();
    if (scene) {
        const engine::Size size = scene->getContentSize();
        // The wheel's origin is the middle of the scene, which is why the dim layer below is
        // shifted back by half a window.
        setPosition(size.width / 2.0f, size.height / 2.0f);
        scene->addChild(this, kZOrder);
    }
    // With cascading on, the opacity of this one node fades the dim layer, the ring and the spokes
    // together, both here and in close().
    setCascadeOpacityEnabled(true);
    setOpacity(0);

    dimLayer_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, d::kDimOpacity), window.width, window.height);
    if (dimLayer_) {
        dimLayer_->setPosition(-window.width / 2.0f, -window.height / 2.0f);
        addChild(dimLayer_);
    }
    // Nothing behind the wheel reacts while it is open; a tap on the dim layer does nothing either.
    auto* swallow = engine::EventListenerTouchOneByOne::create();
    // Claiming each touch in onTouchBegan and swallowing it keeps it from the nodes below; the
    // wheel's own buttons are drawn above this node and get their touches first.
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, this);

    if (delaySeconds > 0.0f)
        runAction(engine::Sequence::create(engine::DelayTime::create(delaySeconds),
                                           engine::CallFunc::create([this] { buildWheel(); }), nullptr));
    else buildWheel();
    return true;
}

// Reads the candidates and the container's place when it runs, not when the wheel was created, so
// a delayed wheel shows the state after the delay.
void ToppingSelectionLayer::buildWheel() {
    namespace d = topping_wheel_detail;
    if (!container_) return;
    const std::vector<int> offered = candidates();
    const engine::Size box = container_->getContentSize();
    const engine::Vec2 centre =
        convertToNodeSpace(container_->convertToWorldSpace(engine::Vec2(box.width / 2.0f, box.height / 2.0f)));

    // Stays 0 when no arc could be made; the spokes then turn about their own middle and all lie
    // on the centre.
    float radius = 0.0f;
    for (int quarter = 0; quarter < 4; ++quarter) {
        engine::Sprite* arc = engine::Sprite::createWithSpriteFrameName(d::kArcFrame);
        if (!arc) continue;
        // Anchored at the middle of its bottom edge, the arc turns about the wheel's centre, and
        // the four copies at 0, 90, 180 and 270 degrees close the ring. Its height is therefore
        // the ring's radius.
        arc->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        arc->setPosition(centre);
        arc->setRotation(90.0f * float(quarter));
        radius = arc->getContentSize().height;
        addChild(arc);
    }

    engine::ui::Button* cross = engine::ui::Button::create(d::kButtonFrame, d::kButtonFrame, d::kButtonFrame,
                                                           engine::ui::Widget::TextureResType::PLIST);
    if (cross) {
        cross->setName("closeWheel");
        cross->setPosition(centre);
        cross->setCascadeOpacityEnabled(true);
        if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(d::kCrossFrame)) {
            icon->setPosition(cross->getContentSize().width / 2.0f, cross->getContentSize().height / 2.0f);
            cross->addChild(icon);
        }
        cross->addClickEventListener([this](engine::Ref*) { close(); });
        addChild(cross);
    }

    const float rowValue = float(container_->gridRow);
    const std::vector<float> angles = spokeAngles(int(offered.size()), rowValue);
    // Rows 0 and 2 start all spokes in the middle of their arc. Each target is at most 135 degrees
    // away, so no spoke has to cross the free quarter.
    const float startRotation = rowValue == 0.0f ? 180.0f : 0.0f;
    GameManager* manager = GameManager::getInstance();
    for (size_t i = 0; i < offered.size(); ++i) {
        const ToppingInfo topping = manager->getToppingById(offered[i]);
        engine::ui::Button* spoke = engine::ui::Button::create(d::kButtonFrame, d::kButtonFrame, d::kButtonFrame,
                                                               engine::ui::Widget::TextureResType::PLIST);
        if (!spoke) continue;
        // For a button 100 high and a radius of 200 the anchor below is 0.5 - 2 = -1.5, which puts
        // the button's middle 200 above the wheel's centre. Turning the spoke then carries it
        // along the ring.
        const engine::Size size = spoke->getContentSize();
        // The spoke turns about the wheel's centre at the ring's distance.
        spoke->setAnchorPoint(engine::Vec2(0.5f, size.height > 0 ? 0.5f - radius / size.height : 0.5f));
        spoke->setPosition(centre);
        spoke->setRotation(startRotation);
        // onToppingChosen() reads the topping back from this name, so it has to stay the code.
        spoke->setName(topping.code);
        spoke->setCascadeOpacityEnabled(true);
        spoke->addClickEventListener(
            [this](engine::Ref* sender) { onToppingChosen(static_cast<engine::Node*>(sender)); });
        // A topping whose icon frame is not loaded still gets its button, but without icon or
        // tint.
        if (!topping.iconFrame.empty() &&
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(topping.iconFrame)) {
            if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(topping.iconFrame)) {
                icon->setPosition(size.width / 2.0f, size.height / 2.0f);
                const float width = icon->getContentSize().width;
                // Wide icons shrink to 0.9 of the button and small ones are not enlarged: on a
                // button 100 wide, an icon of 120 gets 0.75 and one of 60 stays at 1.
                icon->setScale(width > 0 ? std::min(1.0f, 0.9f * size.width / width) : 1.0f);
                spoke->addChild(icon);
            }
            spoke->setColor(d::tintOf(topping.groups.empty() ? -1 : topping.groups.front()));
        }
        addChild(spoke);
        spoke->runAction(engine::EaseSineOut::create(engine::RotateTo::create(d::kSpokeTurn, angles[i])));
    }
}

void ToppingSelectionLayer::onToppingChosen(engine::Node* spoke) {
    namespace d = topping_wheel_detail;
    // During the fade the spokes can still be tapped; without this check a second tap would
    // activate another topping.
    if (closing_ || !spoke) return;
    const ToppingInfo topping = GameManager::getInstance()->getToppingByCode(spoke->getName());
    if (topping.id != d::kNoneTopping && topping.id != ToppingInfo::kNoTopping && container_) {
        // The profile knows the topping is in use before anyone hears of the change.
        PlayerProfile::getInstance()->setToppingActive(topping.keyName, true);
        container_->setTopping(topping.id);
        // Sent after setTopping(), so a listener already finds the new topping in the container it
        // receives.
        getEventDispatcher()->dispatchCustomEvent(kToppingChangedEvent, container_);
    }
    // Also reached when the code led to no usable topping: the wheel then closes with nothing
    // changed.
    close();
}

// The flag is set before the fade starts and never cleared, so the fade and the removal are queued
// once, however often the cross is tapped.
void ToppingSelectionLayer::close() {
    namespace d = topping_wheel_detail;
    if (closing_) return;
    closing_ = true;
    runAction(engine::Sequence::create(engine::FadeOut::create(d::kCloseFade), engine::RemoveSelf::create(), nullptr));
}
