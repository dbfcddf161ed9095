// Keh's kitchen inside his shop: the sealing pizza from his order to the verdict, the order ticket that shows
// after two failures, the kitchen's cursor, and the failed challenge that starts the day over.
#include <optional>

#include "characters/Character.h"
#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "core/PlayerProfile.h"
#include "core/ToppingInfo.h"
#include "counter/DrawerLayer.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/SheetHolds.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/story/SealingSession.h"
#include "kitchen/KitchenLayer.h"
#include "kitchen/Zuzuz.h"
#include "story/SceneKehShop.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/BaseScene.h"
#include "ui/CustomizedPopupLayer.h"
#include "game/toppings/ToppingSkins.h"

namespace scene_keh_shop_session_detail {

constexpr int kDrawerZ = 7;
constexpr int kTicketZ = 9;
constexpr int kFailureZ = 1000;
constexpr int kFireZ = 6;
constexpr int kNoTopping = 30;
constexpr float kTicketSeconds = 0.5f;
constexpr float kEyeFrameSeconds = 0.6f;
constexpr float kFireFrameSeconds = 0.2f;
constexpr float kFireFadeSeconds = 0.8f;
constexpr float kCheeserFadeSeconds = 0.4f;
constexpr uint8_t kTicketOverlayOpacity = 164;
const engine::Color3B kOddLine(129, 50, 66);
const engine::Color3B kEvenLine(191, 140, 123);

struct CursorLook {
    const char* frame;
    float anchorX;
    float anchorY;
};
constexpr CursorLook kCursorLooks[] = {
    {"ui/mouse_arrow", 0.17f, 0.95f},
    {"ui/mouse_hand", 0.06f, 0.93f},
    {"ui/cursor_grabhand", 0.5f, 0.6f},
};

}  // namespace scene_keh_shop_session_detail

void SceneKehShop::buildKitchen() {
    namespace d = scene_keh_shop_session_detail;
    ToppingSkins::getInstance()->load(*GameManager::getInstance(), *PlayerProfile::getInstance());
    kitchen_ =
        KitchenLayer::create(this, sealing::kitchenToppings(), KitchenOptions(sealing::kitchenModeFlags(visitId_)));
    if (!kitchen_) return;
    drawer_ = DrawerLayer::create(getContentSize(), kitchen_);
    if (drawer_) {
        drawer_->setName("kehDrawer");
        addChild(drawer_, d::kDrawerZ);
    }
    kitchen_->swapZuzuzBoxSheet("pizzabox_seal", true);
    kitchen_->applyFloorSkin("floor_keh");
}

void SceneKehShop::buildTicketButton() {
    namespace d = scene_keh_shop_session_detail;
    ticketButton_ = AdvButton::create("Counter/HUD_Ticket", "Counter/HUD_Ticket", "Counter/HUD_Ticket", false, 0.0f);
    if (!ticketButton_) return;
    ticketButton_->setName("orderTicket");
    ticketButton_->setAnchorPoint(engine::Vec2(0.0f, 0.95f));
    engine::Sprite* frame = getHappinessFrame();
    const float frameWidth = frame->getContentSize().width * frame->getScale();
    ticketButton_->setPosition(frameWidth * 1.3f + frame->getPositionX(), frame->getPositionY());
    ticketButton_->setVisible(false);
    ticketButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) openBigTicket();
    });
    addChild(ticketButton_, d::kTicketZ);
}

// ---- the order --------------------------------------------------------------------------------------------------

void SceneKehShop::takeOrder(bool /*free*/) {
    namespace d = scene_keh_shop_session_detail;
    if (!kitchen_ || !drawer_) return;
    const float height = getContentSize().height;
    if (sealing::failureCount() >= sealing::kFailuresForRetelling && ticketButton_) {
        const float x = ticketButton_->getPositionX();
        ticketButton_->setVisible(true);
        ticketButton_->setPosition(x, ticketButton_->getContentSize().height + height);
        ticketButton_->runAction(
            engine::EaseExponentialOut::create(engine::MoveTo::create(d::kTicketSeconds, engine::Vec2(x, height))));
        if (dialogueFigure_) ticketLines_ = dialogueFigure_->getOrderTicketLines();
    }
    visit_ = sealing::findSessionVisit(visitId_);
    const std::vector<ZuzuzOrder> entries = sealing::orderEntries(visit_, visitId_, sealing::storedScore());

    // The first visit starts from a fresh dough; the later one from the pizza kept from it. Kept bytes that do
    // not read back whole start a fresh dough too, so a damaged save never blocks the story.
    Zuzuz* pizza = nullptr;
    if (!sealing::startsFromFreshDough(visitId_)) {
        if (const std::optional<ZuzuzRecipe> kept = sealing::loadStoredZuzuz())
            pizza = Zuzuz::createFromRecipe(*kept, false);
    }
    if (!pizza) pizza = Zuzuz::createFromCodes(false, sealing::kFreshDoughOrder, "");
    if (pizza) {
        pizza->setName("zuzuz");
        pizza->ancientCrust = true;
        if (pizza->crust)
            if (engine::SpriteFrame* crust =
                    engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("Zuzuz_Ancient_Crust"))
                pizza->crust->setSpriteFrame(crust);
    }
    kitchen_->setCurrentOrder(entries, false, false, false);
    if (pizza) kitchen_->placeZuzuzOnSpot(nullptr, pizza);
    drawer_->open(false, [] {});
    hideDialogueFigure(kFigureSeconds, [this] { hideLetterboxBars(); });
}

void SceneKehShop::onZuzuzFinished(std::vector<RatingEntry> ratings) {
    namespace d = scene_keh_shop_session_detail;
    showLetterboxBars();
    if (kitchen_) {
        kitchen_->setOrderActive(false);
        kitchen_->clearOrderLeftovers();
    }
    closeBigTicket();
    if (ticketButton_) {
        ticketButton_->stopAllActions();
        ticketButton_->runAction(engine::Sequence::create(
            engine::EaseExponentialIn::create(engine::MoveTo::create(
                d::kTicketSeconds, engine::Vec2(ticketButton_->getPositionX(),
                                                ticketButton_->getContentSize().height + getContentSize().height))),
            engine::CallFunc::create([this] { ticketButton_->setScale(1.0f); }), engine::Hide::create()));
    }
    // A kitchen that handed back no rating scores nothing: the pizza fails rather than reading a missing entry.
    const float score = sealing::sessionScore(ratings);
    if (drawer_) drawer_->close([this, score] { judge(score); });
    else judge(score);
    setCursor(0, d::kNoTopping);
    figureClickable_ = false;
}

void SceneKehShop::judge(float score) {
    namespace d = scene_keh_shop_session_detail;
    const ZuzuzRecipe* served = kitchen_ ? kitchen_->getLastServedZuzuz() : nullptr;
    if (sealing::passes(score, served != nullptr)) {
        const ZuzuzRecipe kept = *served;
        sealing::recordPass(score, kept);
        const std::string line = visit_.reactionGood;
        showDialogueFigure(kFigureSeconds, [this, line] {
            busy_ = kInDialogue;
            say(dialogueFigure_, line);
        });
        return;
    }
    sealing::recordFailure();
    for (const char* sheet : {"Octavia", "Cheeser"}) {
        SheetHolds::getInstance()->load(sheet);
        extraSheets.push_back(sheet);
    }
    bringOctavia();
    fire_ = engine::Node::create();
    fire_->setName("shopFire");
    fire_->setCascadeOpacityEnabled(true);
    fire_->setOpacity(0);
    engine::Sprite* flames = engine::Sprite::createWithSpriteFrameName("KehShopSprites/fire_front1");
    if (flames) {
        flames->setAnchorPoint(engine::Vec2::ZERO);
        fire_->addChild(flames);
        loopFrames(flames, knownFrames("KehShopSprites/fire_front", 1, 4, false, false), d::kFireFrameSeconds);
    }
    if (background_) background_->addChild(fire_, d::kFireZ);
    fire_->runAction(engine::FadeIn::create(d::kFireFadeSeconds));
}

void SceneKehShop::bringOctavia() {
    octavia_ = makeDialogueFigure("Octavia");
    if (!octavia_) return;
    octavia_->setName("octavia");
    octavia_->setMood(7, false);
    addChild(octavia_, 2);
    octavia_->setDialogueBubbleRect(getDialogueBubbleRect());
    octavia_->playEnterAnimation([this] { bringCheeser(); }, 0.0f, kFigureSeconds);
}

void SceneKehShop::bringCheeser() {
    namespace d = scene_keh_shop_session_detail;
    busy_ = kInDialogue;
    engine::Node* holder = engine::Node::create();
    holder->setName("cheeserHolder");
    holder->setCascadeOpacityEnabled(true);
    holder->setOpacity(0);
    octavia_->addChild(holder);
    Character* cheeser = Character::create("Cheeser", 7, background_ ? background_->getScale() : 1.0f);
    if (cheeser) {
        cheeser->setName("cheeser");
        cheeser->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        cheeser->setPosition(octavia_->getContentSize().width * 0.42f, 0);
        holder->addChild(cheeser);
        // The Cheeser's own frame, then "Cheeser_2" on until one is missing.
        std::vector<engine::SpriteFrame*> frames;
        if (engine::SpriteFrame* first = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("Cheeser")) {
            frames.push_back(first);
            for (engine::SpriteFrame* next : knownFrames("Cheeser_", 2, 4, false, true)) frames.push_back(next);
        }
        loopFrames(cheeser->body.get(), frames, 0.2f);
        octavia_->talkPartner = cheeser;
    }
    holder->runAction(engine::FadeIn::create(d::kCheeserFadeSeconds));
    say(octavia_, visit_.reactionBad);
}

// ---- the failed challenge -----------------------------------------------------------------------------------------

void SceneKehShop::showSpecialChallengeFailed() {
    namespace d = scene_keh_shop_session_detail;
    const auto frames = knownFrames("KehShopSprites/eyeclosing", 1, 4, false, false);
    engine::Sprite* eyes = engine::Sprite::createWithSpriteFrameName("KehShopSprites/eyeclosing1");
    if (!eyes) {
        showDoughFailurePopup();
        return;
    }
    eyes->setName("eyesClosing");
    eyes->setAnchorPoint(engine::Vec2::ZERO);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size size = eyes->getContentSize();
    if (size.width > 0 && size.height > 0) {
        eyes->setScaleX(visible.width / size.width);
        eyes->setScaleY(visible.height / size.height);
    }
    addChild(eyes, d::kFailureZ);
    eyes->runAction(engine::Sequence::create(
        engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, d::kEyeFrameSeconds)),
        engine::CallFunc::create([this] { showDoughFailurePopup(); })));
}

// ---- the order ticket -------------------------------------------------------------------------------------------

void SceneKehShop::openBigTicket() {
    namespace d = scene_keh_shop_session_detail;
    if (!ticketButton_ || bigTicket_) return;
    ticketButton_->stopAllActions();
    ticketButton_->setScale(1.0f);
    ticketButton_->setVisible(false);
    ticketOverlay_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    ticketOverlay_->setName("ticketOverlay");
    addChild(ticketOverlay_, d::kTicketZ);
    engine::Sprite* top = engine::Sprite::createWithSpriteFrameName("Counter/bigticket_top");
    if (!top) top = engine::Sprite::create();
    top->setName("bigTicket");
    top->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    top->setPosition(ticketButton_->getPositionX(), getContentSize().height);
    ticketOverlay_->addChild(top);
    bigTicket_ = top;
    const float width = top->getContentSize().width;
    float y = 0;
    for (size_t i = 0; i < ticketLines_.size(); ++i) {
        AdvLabel* label = AdvLabel::create(getBitmapFontName(getGameLanguageCode(false), false), ticketLines_[i]);
        if (!label) continue;
        label->setScale(0.75f);
        label->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        label->setColor(i % 2 == 0 ? d::kOddLine : d::kEvenLine);
        label->setPosition(width / 2, y);
        top->addChild(label);
        y -= label->getContentSize().height * 0.75f;
    }
    auto closer = engine::EventListenerTouchOneByOne::create();
    closer->setSwallowTouches(true);
    closer->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    closer->onTouchEnded = [this](engine::Touch*, engine::Event*) { closeBigTicket(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(closer, ticketOverlay_);
    ticketOverlay_->runAction(engine::FadeTo::create(d::kTicketSeconds, d::kTicketOverlayOpacity));
}

void SceneKehShop::closeBigTicket() {
    namespace d = scene_keh_shop_session_detail;
    if (!bigTicket_ || !ticketOverlay_) return;
    bigTicket_->stopAllActions();
    if (ticketButton_) ticketButton_->setVisible(true);
    getEventDispatcher()->removeEventListenersForTarget(ticketOverlay_);
    ticketOverlay_->runAction(
        engine::Sequence::create(engine::FadeOut::create(d::kTicketSeconds), engine::RemoveSelf::create()));
    bigTicket_ = nullptr;
    ticketOverlay_ = nullptr;
}

// ---- the kitchen's host -----------------------------------------------------------------------------------------

void SceneKehShop::setCursor(int cursorKind, int toppingId) {
    namespace d = scene_keh_shop_session_detail;
    if (cursorKind == cursorKind_ && toppingId == cursorTopping_) return;
    engine::Vec2 at = engine::Vec2::ZERO;
    if (kitchenCursor_) {
        at = kitchenCursor_->getPosition();
        kitchenCursor_->removeFromParent();
        kitchenCursor_ = nullptr;
    }
    engine::Sprite* sprite = nullptr;
    if (cursorKind >= 0 && cursorKind <= 2) {
        const d::CursorLook& look = d::kCursorLooks[cursorKind];
        sprite = engine::Sprite::createWithSpriteFrameName(look.frame);
        if (sprite) sprite->setAnchorPoint(engine::Vec2(look.anchorX, look.anchorY));
    } else if (cursorKind == 3) {
        // Nothing in hand: no picture, and the last cursor stays recorded.
        if (toppingId == d::kNoTopping) return;
        const ToppingInfo topping = GameManager::getInstance()->getToppingById(toppingId);
        sprite = engine::Sprite::createWithSpriteFrameName(topping.iconFrame);
        if (sprite) sprite->setAnchorPoint(engine::Vec2(topping.iconAnchorX, topping.iconAnchorY));
    }
    if (sprite) {
        sprite->setName("kitchenCursor");
        sprite->setGlobalZOrder(8);
        sprite->setPosition(at);
        addChild(sprite);
        kitchenCursor_ = sprite;
    }
    cursorKind_ = cursorKind;
    cursorTopping_ = toppingId;
}

bool SceneKehShop::isKeyboardEnabled() { return drawer_ && drawer_->isOpen(); }

// Keh lends his kitchen: nothing is charged, paid or shown for it.
void SceneKehShop::onToppingsUsed(int, int) {}
void SceneKehShop::onToppingUsed(int) {}
void SceneKehShop::addFunds(int) {}
void SceneKehShop::onZuzuzBoxed(bool) {}
void SceneKehShop::enterKitchenMode() {}
void SceneKehShop::leaveKitchenMode() {}
void SceneKehShop::showDialogBanner(std::string) {}
void SceneKehShop::hideDialogBanner() {}
void SceneKehShop::showMoneyMeter() {}
void SceneKehShop::showCoinMeter() {}
void SceneKehShop::hideMoneyMeter() {}
void SceneKehShop::hideCoinMeter() {}
void SceneKehShop::showRedArrow() {}
void SceneKehShop::hideRedArrow() {}
void SceneKehShop::unlockKitchenInput() {}
void SceneKehShop::resetKitchenFlags() {}
void SceneKehShop::shakeEventProp() {}
void SceneKehShop::onDeliveryBoxClosed(bool) {}
