#include "counter/DrawerLayer.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/EaseDrawerBounceOut.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Device.h"
#include "engine/services/Director.h"
#include "engine/services/FrameStats.h"
#include "engine/ui/Layout.h"
#include "game/GameManager.h"
#include "game/art/CounterScale.h"
#include "kitchen/KitchenLayer.h"

using namespace engine;

namespace {
// The kitchen sits a little smaller than the counter so the drawer's grey frame shows around it.
constexpr float kKitchenScaleShare = 0.93f;
// The wait before the drawer starts to slide in, and the slide from fully out.
constexpr float kOpenDelay = 0.5f;
constexpr float kSlideSeconds = 0.75f;
// Where the bounce of the slide lands.
constexpr float kBounceLanding = 0.75f;
// The spring's top speed is this many screen inches a second (times the screen's DPI).
constexpr float kSpringInchesPerSecond = 25.0f;
// At most this many samples are kept for the fling.
constexpr size_t kMaxSamples = 3;
// The open drawer's name in the frame readout.
constexpr const char* kFrameStatsView = "kitchen";
}  // namespace

DrawerLayer* DrawerLayer::create(const Size& size, KitchenLayer* kitchen) {
    return createAndInit<DrawerLayer>(size, kitchen);
}

bool DrawerLayer::init(const Size& size, KitchenLayer* kitchen) {
    if (!Layer::init() || !kitchen) return false;
    kitchen_ = kitchen;
    size_ = size;

    layout_ = ui::Layout::create();
    layout_->setContentSize(getContentSize());
    layout_->setClippingEnabled(true);
    layout_->setClippingType(ui::Layout::ClippingType::SCISSOR);
    layout_->setAnchorPoint(Vec2(0.0f, 0.0f));
    layout_->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
    layout_->setBackGroundColor(Color3B::GRAY);
    addChild(layout_);

    // The tab hangs out of the drawer's left edge, outside the clipped panel.
    tab_ = Sprite::createWithSpriteFrameName(kTabFrame);
    if (tab_) {
        tab_->setAnchorPoint(Vec2(1.0f, 0.0f));
        tab_->setPosition(Vec2(0.0f, 0.0f));
        tab_->setVisible(false);
        addChild(tab_);
    }

    const float counterScale = CounterScale::getInstance().scale(*GameManager::getInstance());
    kitchen_->setAnchorPoint(Vec2(0.0f, 0.0f));
    kitchen_->setScale(counterScale * kKitchenScaleShare);
    kitchen_->setPositionY((1.0f - counterScale) * getContentSize().height * 0.5f);
    kitchen_->scrollToStart();
    layout_->addChild(kitchen_);

    const float visibleHeight = Director::getInstance()->getVisibleSize().height;
    const float scale = visibleHeight > 0.0f ? size.height / visibleHeight : 1.0f;
    setScale(scale);
    setContentSize(Size(size.width / scale, size.height / scale));
    setAnchorPoint(Vec2(0.0f, 0.0f));
    setPositionX(size.width);

    open_ = false;
    registerTouchListener();
    scheduleUpdate();
    return true;
}

void DrawerLayer::open(bool editMode, std::function<void()> onOpened) {
    if (open_) return;
    open_ = true;
    // For the frame readout the open kitchen is a view of its own, reached by a change.
    engine::FrameStats::setView(kFrameStatsView);
    editMode_ = editMode;
    kitchen_->setArrangeAllowed(editMode);

    const float width = getContentSize().width;
    const Vec2 destination(size_.width - width, getPositionY());
    const float duration = width > 0.0f ? kSlideSeconds * std::abs(getPositionX() - destination.x) / width : 0.0f;

    if (tab_) tab_->setVisible(true);
    kitchen_->scrollToStart();

    AudioManager* audio = AudioManager::getInstance();
    const int slideSound = audio->playEffect(kSlideSound);
    KitchenLayer* kitchen = kitchen_;
    auto arrived = CallFunc::create([kitchen, onOpened = std::move(onOpened), slideSound] {
        kitchen->checkOrderTutorials();
        kitchen->setOpen(true);
        if (onOpened) onOpened();
        AudioManager* sounds = AudioManager::getInstance();
        sounds->stopEffect(slideSound);
        sounds->playEffect(kBonkSound);
    });
    runAction(Sequence::create(DelayTime::create(kOpenDelay),
                               EaseDrawerBounceOut::create(MoveTo::create(duration, destination), kBounceLanding),
                               arrived, nullptr));
}

void DrawerLayer::close(std::function<void()> onClosed) {
    if (!open_) {
        if (onClosed) onClosed();
        return;
    }
    open_ = false;
    engine::FrameStats::setView("");
    kitchenTookTouch_ = false;
    auto slideOut =
        EaseDrawerBounceOut::create(MoveTo::create(kSlideSeconds, Vec2(size_.width, getPositionY())), kBounceLanding);
    const int slideSound = AudioManager::getInstance()->playEffect(kSlideSound);
    // An opening still under way is dropped here; its callback never runs and its sounds are left alone.
    stopAllActions();
    runAction(Sequence::create(slideOut, CallFunc::create([this, onClosed = std::move(onClosed), slideSound] {
                                   finishClosing(onClosed, slideSound);
                               }),
                               nullptr));
}

void DrawerLayer::finishClosing(const std::function<void()>& onClosed, int slideSoundId) {
    if (tab_) tab_->setVisible(false);
    AudioManager::getInstance()->stopEffect(slideSoundId);
    kitchen_->setOpen(false);
    // The callback may outlive this step's action; keep a copy while it runs.
    const std::function<void()> callback = onClosed;
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kKitchenClosedEvent);
    if (callback) callback();
}

void DrawerLayer::lock() {
    velocity_ = 0.0f;
    panLocked_ = true;
    kitchen_->setTouchMoveLocked(true);
}

void DrawerLayer::unlock() {
    panLocked_ = false;
    kitchen_->setTouchMoveLocked(false);
}

void DrawerLayer::registerTouchListener() {
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The kitchen's width as it is now; the moved handler keeps using it.
    const float kitchenWidth = kitchen_->getBoundingBox().size.width;
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this, kitchenWidth](Touch* touch, Event* event) {
        onTouchMoved(touch, event, kitchenWidth);
    };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

bool DrawerLayer::onTouchBegan(Touch* touch, Event* event) {
    // The kitchen hears every touch, also one that starts outside the drawer.
    kitchenTookTouch_ = kitchen_->containerTouchBegan(touch->getLocation());
    Vec2 start = touch->getStartLocation();
    if (getParent()) start = getParent()->convertToNodeSpace(start);
    if (!getBoundingBox().containsPoint(start)) return false;
    velocity_ = 0.0f;
    return true;
}

void DrawerLayer::onTouchMoved(Touch* touch, Event* event, float kW) {
    if (kitchenTookTouch_ && editMode_) {
        kitchen_->containerTouchMoved(touch->getLocation(), touch->getDelta());
        return;
    }
    if (panLocked_) return;
    const float travelled = touch->getLocation().distance(touch->getStartLocation());
    if (travelled < GameManager::getInstance()->getDragThreshold() && !panning_) return;

    panning_ = true;
    const float kx = kitchen_->getPositionX();
    const float ky = kitchen_->getPositionY();
    const float W = getContentSize().width;
    if (W <= 0.0f) return;
    const float dx = touch->getDelta().x;
    if (kx > 0.0f) {
        kitchen_->setPosition(Vec2(kx + DrawerLayerMotion::panDamping(kx / W) * dx, ky));
        return;
    }
    if (kx + kW < W) {
        kitchen_->setPosition(Vec2(kx + DrawerLayerMotion::panDamping((W - (kx + kW)) / W) * dx, ky));
        return;
    }
    kitchen_->setPosition(Vec2(kx + dx, ky));
    const float frameTime = Director::getInstance()->getDeltaTime();
    if (samples_.empty()) {
        const Vec2 previous = touch->getPreviousLocation();
        samples_.push_back({previous.x, previous.y, frameTime});
    }
    const Vec2 location = touch->getLocation();
    samples_.push_back({location.x, location.y, frameTime});
    while (samples_.size() > kMaxSamples) samples_.pop_front();
}

void DrawerLayer::onTouchEnded(Touch* touch, Event* event) {
    if (!panning_) kitchen_->containerTouchEnded(touch->getLocation());
    kitchenTookTouch_ = false;
    panning_ = false;
    velocity_ = DrawerLayerMotion::flingVelocity(samples_, Director::getInstance()->getVisibleSize().width);
    samples_.clear();
}

void DrawerLayer::update(float dt) {
    // A drawer of no width has nothing to pull against.
    if (panning_ || getContentSize().width <= 0.0f) return;
    const float springSpeed = static_cast<float>(Device::getDPI()) * kSpringInchesPerSecond;
    const DrawerLayerMotion::Step next =
        DrawerLayerMotion::step(kitchen_->getPositionX(), kitchen_->getBoundingBox().size.width, getContentSize().width,
                                velocity_, dt, springSpeed, Director::getInstance()->getVisibleSize().width);
    velocity_ = next.velocity;
    kitchen_->setPosition(Vec2(next.x, kitchen_->getPositionY()));
}
