// Small moments around the customer at the counter: the vase's bloom given to them, the hearts over them, and
// the night menu's look at a dialogue-bubble skin (a dog at the counter talking in it).
#include <algorithm>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "core/ScreenHelpers.h"
#include "decor/CounterVase.h"
#include "decor/ShopInteriorController.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CustomizedPopupLayer.h"
#include "core/I18nUtils.h"
#include "ui/FloatingTextLayer.h"
#include "game/story/StoryProgress.h"
#include "core/PlayerProfile.h"
#include "ui/MacroText.h"

namespace shop_customer_effects_detail {

// Among the children added here the order is hearts, then the dog, then the bubble, so the bubble
// draws over the dog where they meet.
constexpr int kHeartsZ = 94;
constexpr int kDogZ = 100;
constexpr int kBubbleZ = 200;
// A bloom makes the customer this much more of a friend, and gives back this share of their patience.
constexpr int32_t kFlowerFriendship = 10;
constexpr float kFlowerPatienceShare = 0.2f;
constexpr float kLabelScale = 0.87f;

void floatLine(const std::string& key) { FloatingTextLayer::show(CSVManager::getInstance()->getMiscLine(key)); }

}  // namespace shop_customer_effects_detail

namespace shop_fx = shop_customer_effects_detail;

// Every check comes before the first change, so a refused flower costs nothing: no friendship, no
// bloom, no patience. A missing customer or a story visitor gets a floating line, while the other
// refusals are silent.
void ShopInteriorController::giveFlowerToCustomer() {
    // A look at the shop in the night menu gives nothing away.
    if (_previewMode) return;
    Character* customer = getCurrentCustomer();
    if (!customer) {
        shop_fx::floatLine("flower_give_no_customer");
        return;
    }
    if (customer->entering || customer->leaving || customer->served) return;
    if (customer->visit.isStoryVisit) {
        shop_fx::floatLine("flower_give_special_customer");
        return;
    }
    // The cast yields null both when there is no vase and when the node is of another type, and
    // either ends the gift before any points are added.
    auto* vase = dynamic_cast<CounterVase*>(_decorFactory.getFlowerVase());
    if (!vase) return;
    StoryProgress(*PlayerProfile::getInstance())
        .addRelationshipPoints(shop_fx::kFlowerFriendship, getCurrentCustomerName());
    vase->giveFlower();
    // Giving patience back means lowering the time already waited, never below zero. With a limit
    // of 60, a wait of 30 drops to 18, and a wait of 5 drops to 0 rather than -7.
    customer->waited = std::max(0.0f, customer->waited - shop_fx::kFlowerPatienceShare * customer->patienceLimit);
    showHearts(customer, false);
}

void ShopInteriorController::playCustomerHearts() {
    Character* customer = getCurrentCustomer();
    if (!customer) return;
    showHearts(customer, true);
}

// Shared by the flower gift, without sound, and playCustomerHearts, with it. The hearts are a
// child of the interior and not of the customer, so they stay where they started if the customer
// moves.
void ShopInteriorController::showHearts(engine::Node* customer, bool fanfare) {
    if (engine::ParticleSystemQuad* hearts = engine::ParticleSystemQuad::create("CustomerHearts.plist")) {
        const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
        hearts->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // The effect is at its own size on a view 768 high; a view 1536 high doubles it.
        hearts->setScale(visibleHeight / 768.0f);
        const float interiorScale = getScale() > 0 ? getScale() : 1.0f;
        // Dividing by the interior's scale puts the rise in this node's units: a customer 300 high
        // at scale 1 in an interior scaled 1.5 gives 0.8 * 300 / 1.5 = 160.
        const float rise = 0.8f * customer->getContentSize().height * customer->getScale() / interiorScale;
        hearts->setPosition(customer->getPosition() + engine::Vec2(0, rise));
        hearts->setAutoRemoveOnFinish(true);
        addChild(hearts, shop_fx::kHeartsZ);
    }
    // Outside the block above, so the sound plays even when the particle file gives no effect.
    if (fanfare) AudioManager::getInstance()->playEffect("Audio/fanfare banner");
}

// The skin name only chooses the upper inset of the bubble; the frames used are the same for each
// skin.
void ShopInteriorController::previewDialogueBubble(const std::string& bubbleSkin) {
    engine::Sprite* dog = engine::Sprite::createWithSpriteFrameName("ui/Dog");
    dog->setAnchorPoint(engine::Vec2(0.5f, 0));
    const engine::Vec2 spot = getQueueSlotPosition(0);
    dog->setPosition(spot);
    dog->setName("bubble_preview_dog");
    addChild(dog, shop_fx::kDogZ);

    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    const float a = getAspectScale();
    const float B = cache->getSpriteFrameForSprite("ui/hudbutton_top_normal")->getOriginalSize().height;
    const float G = cache->getSpriteFrameForSprite("ui/giftbox_icon")->getOriginalSize().width;
    const float sy = getScaleY() > 0 ? getScaleY() : 1.0f;
    const float sx = getScaleX() > 0 ? getScaleX() : 1.0f;
    // H and W are margins measured from HUD art, divided by this node's scale to bring them into
    // its own units.
    const float H = 1.2f * a * B / sy;
    const float W = (a * G + 0.2f * a * B) / sx;
    const engine::Size dogSize = dog->getContentSize();
    const float d = 0.1f * dogSize.width;
    const engine::Size room = getContentSize();
    const float width = room.width - spot.x + d - (dogSize.width - dog->getAnchorPointInPoints().x) - W;
    // Leaves H free above the bubble. With a room 768 high, the dog at 200 and H at 60, height is
    // 448 and the top edge lands at 200 + 60 + 448 = 708, which is 60 below the ceiling.
    const float height = room.height - spot.y - 2 * H;
    const engine::Vec2 topLeft =
        convertToNodeSpace(dog->convertToWorldSpace(engine::Vec2(dogSize.width - d, H + height)));

    std::string text;
    const std::vector<NewsEntry> rows = CSVManager::getInstance()->getNewsEntry("DOG");
    // The last DOG row wins; with no rows the text stays empty and the bubble is still built.
    if (!rows.empty()) text = rows.back().text;
    const std::string language = getGameLanguageCode(false);
    text = applyLineBreakRules(macroText(text), language);

    AdvButton* bubble = AdvButton::create("dialogue_bubble", "dialogue_bubble", "dialogue_bubble", false, 0);
    if (!bubble) return;
    const engine::Size fs = cache->getSpriteFrameForSprite("dialogue_bubble")->getOriginalSize();
    const float t = (bubbleSkin == "cat_dialogue" ? 0.325f : 0.17f) * fs.height;
    bubble->setScale9Enabled(true);
    // The stretchable middle, measured from the frame's original size. A 200 by 100 frame with t
    // at 17 gives x 23.4, y 17, width 162.6 and height 44.
    bubble->setCapInsets(engine::Rect(0.117f * fs.width, t, fs.width - 0.117f * fs.width - 0.07f * fs.width,
                                      fs.height - t - 0.39f * fs.height));
    bubble->setAnchorPoint(engine::Vec2(0, 1));
    bubble->setPosition(topLeft);
    bubble->setName("bubble_preview");
    addChild(bubble, shop_fx::kBubbleZ);
    const engine::Size bubbleSize = bubble->getContentSize();

    const std::string font = getFontName(language, false);
    // The label is shrunk after wrapping, so the wrap width is enlarged to match: (400 - 34) /
    // 0.87 gives 420. The floor of 1 keeps a narrow room from producing a zero or negative width.
    const int wrap = int(std::max(1.0f, (width - 2 * t) / shop_fx::kLabelScale));
    if (AdvLabel* label = AdvLabel::create(font, text, engine::TextHAlignment::LEFT, wrap)) {
        label->setColor(CustomizedPopupLayer::TEXT_COLOR);
        label->setScale(shop_fx::kLabelScale);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        // Centres the text between the lower inset and the upper one, not in the whole bubble,
        // because the lower 0.39 of the frame is kept clear.
        label->setPosition(t, 0.39f * fs.height + (bubbleSize.height - t - 0.39f * fs.height) / 2);
        bubble->addChild(label, 3);
    }

    const engine::Color4B captionColour(CustomizedPopupLayer::TEXT_COLOR, 255);
    auto answer = [&](const std::string& caption) {
        AdvButton* button =
            AdvButton::create("dialogue_button_normal", "dialogue_button_pressed", "dialogue_button_normal", false);
        if (!button) return button;
        button->setTitle(caption, font, 0.45f, captionColour, captionColour, 0.9f, 0.8f);
        button->setScale(shop_fx::kLabelScale);
        button->setAnchorPoint(engine::Vec2(0.5f, 0));
        bubble->addChild(button);
        return button;
    };
    AdvButton* okay = answer(I18N::translate("Okay", "Button label to accept a customer order"));
    AdvButton* what = answer(I18N::translate("What?", "Button label to request more detail on the customer’s request"));
    if (!okay || !what) return;
    const engine::Size bs = okay->getContentSize();
    // Negative, so the buttons hang from the bubble's lower edge, with 15% of their scaled height
    // overlapping it.
    const float y = -shop_fx::kLabelScale * 0.85f * bs.height;
    // The two centres lie one scaled button width plus t apart, which leaves a gap of t: 200 wide
    // and t at 17 puts them 95.5 either side of the middle.
    okay->setPosition(bubbleSize.width / 2 - (shop_fx::kLabelScale * bs.width + t) / 2, y);
    what->setPosition(bubbleSize.width / 2 + (shop_fx::kLabelScale * bs.width + t) / 2, y);
    if (AdvButton* more = AdvButton::create("dialogue_button_normal_down", "dialogue_button_pressed_down",
                                            "dialogue_button_normal_down", false)) {
        more->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        more->setPosition(bubbleSize.width / 2 + shop_fx::kLabelScale * bs.width + t + more->getContentSize().width / 2,
                          0.5f * y);
        bubble->addChild(more);
    }
}
