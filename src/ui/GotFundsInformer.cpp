/*
 * Presents a currency gift as a box to be tapped open over a dimmed screen. Initialisation loads
 * the sheet with the box parts, stores currency and amount, and builds meters, dimming, box and
 * touch listener from them. The first tap while visible starts separate timed sequences on the
 * overlay and on the box; the box's sequence triggers the flight into the matching meter. The
 * overlay's sequence ends by removing it, and the destructor releases the sheet and runs the
 * giver's callback.
 */
#include "ui/GotFundsInformer.h"

#include "core/AudioManager.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "core/ScreenHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ShowWhenReady.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/SheetHolds.h"
#include "ui/AdvLabel.h"
#include "ui/CoinMeter.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/MoneyMeter.h"

namespace got_funds_informer_detail {
constexpr int kDimOpacity = 216;
// The dimming is added after the meters and without a z of its own, so this higher z is what keeps
// them bright above it.
constexpr int kMeterZ = 2;
constexpr float kBoxAnchorY = 0.334f;
const engine::Color3B kAmountColor(255, 236, 144);
constexpr int kWobbleTag = 1;
constexpr float kLidFrameSeconds = 0.1f;
// The box must fade together with the overlay: kFlyAfter 1.5 + 2.5 = 4.0 s, the same moment
// kOverlayStays runs out. Changing either stay alone makes them fade apart, and kGoneAfter in the
// header (4.0 + 0.3 = 4.3) has to follow.
constexpr float kOverlayStays = 4.0f, kFadeSeconds = 0.3f, kBoxAfterFlight = 2.5f;

struct Currency {
    const char* code;
    const char* icon;
};
constexpr Currency kCurrencies[] = {
    {"PG", "ui/gem_icon"}, {"VM", "ui/doubled_tips"}, {"WM", "pizzabox_gotfunds/candy"}, {"PC", "ui/coin_icon"}};

// Codes are compared exactly, case included; an unknown one gets the gem icon, so the gift still
// has a picture.
const char* iconFor(const std::string& code) {
    for (const Currency& currency : kCurrencies)
        if (code == currency.code) return currency.icon;
    return "ui/gem_icon";
}
}  // namespace got_funds_informer_detail

GotFundsInformer* GotFundsInformer::create(const engine::Vec2& gemMeterPos, const engine::Vec2& moneyMeterPos,
                                           const std::string& currency, int amount,
                                           const std::function<void()>& onClosed) {
    return engine::autoreleaseIfInit(new GotFundsInformer(), [&](GotFundsInformer* informer) {
        return informer->initWithFunds(gemMeterPos, moneyMeterPos, currency, amount, onClosed);
    });
}

// The callback runs whichever way the overlay goes, by its own sequence or along with its scene.
// The overlay is already being destroyed at that point, so the callback must not use it.
GotFundsInformer::~GotFundsInformer() {
    if (sheetLoaded_) SheetHolds::getInstance()->unload(SHEET);
    if (onClosed_) {
        const std::function<void()> closed = std::move(onClosed_);
        closed();
    }
}

bool GotFundsInformer::initWithFunds(const engine::Vec2& gemMeterPos, const engine::Vec2& moneyMeterPos,
                                     const std::string& currency, int amount, const std::function<void()>& onClosed) {
    // Taken and flagged before anything can fail, so the destructor gives back this one hold even
    // after a failed Node::init().
    SheetHolds::getInstance()->load(SHEET);
    sheetLoaded_ = true;
    if (!engine::Node::init()) return false;
    currency_ = currency;
    amount_ = amount;
    setName("gotFunds");
    // Lets the fade in open() reach the meters and the dimming. The box hangs under the dimming,
    // which does not pass its opacity on, so it fades by its own action.
    setCascadeOpacityEnabled(true);
    build(gemMeterPos, moneyMeterPos);
    // Its pizza box sheet is new to most screens it arrives over.
    engine::showWhenReady(this);
    // Set last: a failed build must not run the giver's continuation.
    onClosed_ = onClosed;
    return true;
}

void GotFundsInformer::build(const engine::Vec2& gemMeterPos, const engine::Vec2& moneyMeterPos) {
    namespace d = got_funds_informer_detail;
    using namespace engine;
    const Size win = Director::getInstance()->getWinSize();
    const float s = getAspectScale();
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (!gemMeterPos.equals(Vec2::ZERO)) {
        gemMeter_ = CoinMeter::create(false, false, nullptr, false);
        if (gemMeter_) {
            gemMeter_->setPosition(gemMeterPos);
            gemMeter_->setScale(s);
            gemMeter_->setName("gemMeter");
            // The profile already contains the gift, so the meter starts at the balance before it:
            // with 120 gems and a gift of 20 it shows 100 until the flight.
            if (currency_ == "PG") gemMeter_->setText(std::to_string(profile->getGems() - amount_));
            addChild(gemMeter_.get(), d::kMeterZ);
        }
    }
    if (!moneyMeterPos.equals(Vec2::ZERO)) {
        moneyMeter_ = MoneyMeter::create(false, false, nullptr, false);
        if (moneyMeter_) {
            moneyMeter_->setPosition(moneyMeterPos);
            moneyMeter_->setScale(s);
            moneyMeter_->setName("moneyMeter");
            if (currency_ == "VM") moneyMeter_->setText(formatNumber(profile->getFunds() - amount_, false));
            addChild(moneyMeter_.get(), d::kMeterZ);
        }
    }
    // The dimming's own opacity must not reach the box: the lid would let the gift show through.
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, d::kDimOpacity), win.width, win.height);
    addChild(dim);

    box_ = Sprite::createWithSpriteFrameName("pizzabox_gotfunds/Box_bottom");
    if (!box_) return;
    box_->setName("box");
    box_->setAnchorPoint(Vec2(0.5f, d::kBoxAnchorY));
    box_->setPosition(0.5f * win.width, 0.5f * win.height);
    box_->setCascadeOpacityEnabled(true);
    dim->addChild(box_.get());
    const float bw = box_->getContentSize().width, bh = box_->getContentSize().height;

    // The origin of this node is the box's anchor point: the icon sits at (0, 0), the heading
    // above it and the amount below. Being added before the lip and the lid, it is drawn behind
    // both, so the closed lid hides the gift.
    Node* content = Node::create();
    content->setCascadeOpacityEnabled(true);
    content->setPosition(0.5f * bw, d::kBoxAnchorY * bh);
    box_->addChild(content);

    const bool gems = currency_ == "PG";
    const std::string amountText = currency_ == "VM" ? formatNumber(amount_, false) : std::to_string(amount_);
    AdvLabel* amountLabel =
        AdvLabel::create(getFontName(getGameLanguageCode(false), true), amountText, TextHAlignment::CENTER);
    AdvLabel* heading =
        AdvLabel::create(getFontName(getGameLanguageCode(false), false),
                         I18N::translate("You just got:", "You just got: coins number"), TextHAlignment::CENTER);
    icon_ = Sprite::createWithSpriteFrameName(d::iconFor(currency_));
    if (icon_) {
        icon_->setName("icon");
        if (gems) icon_->setScale(1.8f);
        content->addChild(icon_.get());
    }
    // Half the height as drawn, scale included: a gem icon 100 high at 1.8 gives 90. Both texts
    // are placed from it; without an icon it is 0 and they close up around the centre.
    const float iconHalf = icon_ ? 0.5f * icon_->getContentSize().height * icon_->getScale() : 0.0f;
    if (heading) {
        heading->setName("heading");
        heading->setColor(CustomizedPopupLayer::TEXT_COLOR);
        heading->enableWrap(false);
        heading->setOverflow(Label::Overflow::SHRINK);
        heading->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
        heading->setDimensions(0.8f * bw, 0.1f * bh);
        heading->setFontSize(0.1f * bw);
        heading->setPositionY(iconHalf + heading->getContentSize().height);
        content->addChild(heading);
    }
    if (amountLabel) {
        amountLabel->setName("amount");
        amountLabel->setColor(d::kAmountColor);
        // The font size is set first because the next line measures the label's height.
        amountLabel->setFontSize((gems ? 0.1f : 0.125f) * bw);
        amountLabel->setPositionY(-0.6f * amountLabel->getContentSize().height - iconHalf);
        content->addChild(amountLabel);
    }

    if (Sprite* lip = Sprite::createWithSpriteFrameName("pizzabox_gotfunds/Box_lip")) {
        lip->setPosition(0.5f * bw, 0.5f * bh);
        box_->addChild(lip);
    }
    // This is also the first frame open() plays, so the opening starts from the picture already on
    // show.
    lid_ = Sprite::createWithSpriteFrameName("pizzabox_gotfunds/Box_close_04");
    if (lid_) {
        lid_->setName("lid");
        lid_->setPosition(0.5f * bw, 0.5f * bh);
        box_->addChild(lid_.get());
    }

    // One round is 0.3 + 0.15 + 0.1 + 0.07 = 0.62 s of wobble and 2 s of rest. The last step lands
    // on 1.0, so the next round starts without a jump.
    auto* wobble = RepeatForever::create(Sequence::create(EaseSineOut::create(ScaleTo::create(0.3f, 1.1f, 0.9f)),
                                                          EaseSineInOut::create(ScaleTo::create(0.15f, 0.9f, 1.1f)),
                                                          EaseSineInOut::create(ScaleTo::create(0.1f, 1.05f, 0.95f)),
                                                          EaseSineInOut::create(ScaleTo::create(0.07f, 1.0f, 1.0f)),
                                                          DelayTime::create(2.0f), nullptr));
    wobble->setTag(d::kWobbleTag);
    box_->runAction(wobble);

    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // The touch is claimed even before the box shows and after it has been opened, so a second tap
    // neither reopens it nor falls through.
    touches->onTouchBegan = [this](Touch*, Event*) {
        // A box still waiting to show is not opened unseen.
        if (!opened_ && isVisible()) open();
        return true;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
}

void GotFundsInformer::open() {
    namespace d = got_funds_informer_detail;
    using namespace engine;
    opened_ = true;
    if (box_) {
        // Stopping leaves the box at whatever squash it had reached, so a short scale brings it
        // back to 1.
        box_->stopActionByTag(d::kWobbleTag);
        box_->runAction(EaseSineOut::create(ScaleTo::create(0.1f, 1.0f)));
    }
    if (lid_) {
        std::vector<SpriteFrame*> frames;
        // Counts down from closed to open. A missing frame is left out and shortens the animation;
        // with four frames the lid takes 0.4 s, and the sound follows.
        for (int i = 4; i >= 1; --i)
            if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameForSprite(
                    "pizzabox_gotfunds/Box_close_0" + std::to_string(i)))
                frames.push_back(frame);
        Animation* animation = Animation::createWithSpriteFrames(frames, d::kLidFrameSeconds);
        lid_->runAction(Sequence::create(
            Animate::create(animation),
            CallFunc::create([] { AudioManager::getInstance()->playEffect("Audio/Receiving Money"); }), nullptr));
    }
    // RemoveSelf has to stay last: it can drop the final reference to the overlay and so run the
    // giver's callback.
    runAction(Sequence::create(DelayTime::create(d::kOverlayStays), FadeOut::create(d::kFadeSeconds),
                               RemoveSelf::create(), nullptr));
    if (box_)
        box_->runAction(Sequence::create(DelayTime::create(kFlyAfter), CallFunc::create([this] { fly(); }),
                                         DelayTime::create(d::kBoxAfterFlight), FadeOut::create(d::kFadeSeconds),
                                         nullptr));
}

void GotFundsInformer::fly() {
    if (!icon_) return;
    // The icon's centre in its own unscaled units, (50, 50) for a 100 by 100 icon; the conversion
    // applies the scales of icon and box.
    const engine::Vec2 world = icon_->convertToWorldSpace(
        engine::Vec2(0.5f * icon_->getContentSize().width, 0.5f * icon_->getContentSize().height));
    engine::Node* scene = getScene();
    const engine::Vec2 from = scene ? scene->convertToNodeSpace(world) : world;
    // The meter counts up to the balance and from then on shows the balance itself.
    if (currency_ == "PG" && gemMeter_) {
        gemMeter_->playGainAnimation(amount_, from.x, from.y);
        gemMeter_->setLive(true);
    } else if (currency_ == "VM" && moneyMeter_) {
        moneyMeter_->playGainAnimation(amount_, from.x, from.y);
        moneyMeter_->setLive(true);
    }
}
