// What visitors hand out at the counter: story gifts (CounterStoryGift: seeds, a pizza box, a decoration), seeds
// and fertilizer for the counter garden, toppings, the autumn gift box, decorations, the truffle; each but the
// silent ones in a gift popup over a picture of the counter, pushed in a scene of its own.
#include <string>
#include <utility>
#include <vector>

#include "core/CSVManager.h"
#include "core/GardenPlant.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "core/ZuzuzPassSeason.h"
#include "counter/CounterLayer.h"
#include "counter/CounterStoryGift.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "decor/GotDecorPopup.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/ColorActions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "events/ZuzuzPassLayer.h"
#include "game/seasons/ZuzuzPassManager.h"
#include "game/GameManager.h"
#include "game/ToppingStock.h"
#include "game/orders/OrderWords.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "title/TitleScreenPopup.h"
#include "ui/CustomizedPopupLayer.h"
#include "game/toppings/PlayerToppings.h"
#include "ui/MacroText.h"

namespace counterrewards_detail {

// The gift popups take their width from the gift-box frame.
constexpr const char* kGiftFrame = "ui/frames/frame_giftbox";
// Both width factors are taken from the gift frame's width: a frame 500 wide gives popups a
// minimum width of 400 and puts a gap of 25 between the icons of a row.
constexpr float kContentWidthFactor = 0.8f;
constexpr float kIconGapFactor = 0.05f;
constexpr float kRowIconScale = 0.65f;
constexpr int kPopupZ = 2;
const engine::Color3B kDarkText(79, 23, 29);

// The sheet the garden and topping gifts load before they look up their icon frames by name.
constexpr const char* kNightSheet = "Night Sprites";
constexpr int kTruffle = 26;
constexpr const char* kTruffleSeason = "truffle01";

engine::Size giftFrameSize() {
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(kGiftFrame);
    // Without the frame the size is zero, so the minimum width and the icon gap become 0 and the
    // popup is still built.
    return frame ? frame->getOriginalSize() : engine::Size();
}

AdvLabel* amountLabel(int amount, float fontSize) {
    std::string text = "x %d";
    // The placeholder stands in the literal above, so the search cannot fail; its two characters
    // give way to the number, and 3 becomes "x 3".
    text.replace(text.find("%d"), 2, std::to_string(amount));
    AdvLabel* label = AdvLabel::create(getBitmapFontName(getGameLanguageCode(false), false), text);
    if (!label) return nullptr;
    label->setName("amount");
    label->setFontSize(fontSize);
    label->setColor(kDarkText);
    return label;
}

// A one-icon gift: the icon with "x amount" always written at its right.
engine::Node* singleIconWithAmount(const std::string& icon, int amount) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(icon);
    // A missing frame gives null, which makeGiftPopup accepts: the popup then shows its text
    // alone.
    if (!sprite) return nullptr;
    sprite->setName(icon);
    const engine::Size size = sprite->getContentSize();
    if (AdvLabel* label = amountLabel(amount, size.height * 0.15f)) {
        label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        // Just past the icon's right edge, in the icon's own coordinates: an icon 200 wide has its
        // label start at 210. The label is a child, so it moves and scales with the icon.
        label->setPosition(size.width * 1.05f, size.height * 0.5f);
        sprite->addChild(label);
    }
    return sprite;
}

// The topping's container picture with the topping in it, in a node of the topping picture's size.
engine::Node* toppingInContainer(int toppingId) {
    const ToppingInfo topping = GameManager::getInstance()->getToppingById(toppingId);
    engine::Sprite* container = engine::Sprite::createWithSpriteFrameName("containers/topping_container");
    engine::Sprite* inside = engine::Sprite::createWithSpriteFrameName("containers/topping_" + topping.code);
    // Half a picture is not shown: if either frame is missing the result is null and the popup
    // goes without one.
    if (!container || !inside) return nullptr;
    engine::Node* holder = engine::Node::create();
    holder->setContentSize(inside->getContentSize());
    container->setName("toppingContainer");
    inside->setName("topping");
    // Anchored at its bottom middle, the topping stands on the container's lower edge, centred
    // across it, whatever the two heights are.
    inside->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    inside->setPosition(container->getContentSize().width * 0.5f, 0.0f);
    container->addChild(inside);
    container->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    holder->addChild(container);
    return holder;
}

// The counterpart of loadSheets. A gift method loads its sheets before building its icons and then
// passes the same list to pushGiftPopup, which sees to the unloading; a list that differs would
// leave a sheet loaded or unload one that was not.
void unloadSheets(const std::vector<std::string>& sheets) {
    for (const std::string& sheet : sheets) SheetHolds::getInstance()->unload(sheet);
}

void loadSheets(const std::vector<std::string>& sheets) {
    for (const std::string& sheet : sheets) SheetHolds::getInstance()->load(sheet);
}

std::string congratulations() {
    return I18N::translate("Congratulations!\nYou've got:", "Description on got funds popup.");
}

}  // namespace counterrewards_detail

// ---- the gift popup's common look ---------------------------------------------------------------------------

engine::Node* CounterLayer::buildGiftIconRow(const std::vector<std::pair<std::string, int>>& icons, float gap) {
    namespace d = counterrewards_detail;
    engine::Node* row = engine::Node::create();
    row->setName("giftIconRow");
    std::vector<engine::Sprite*> sprites;
    float total = 0;
    for (const auto& [frame, amount] : icons) {
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(frame);
        // An icon without a frame is left out of both the width and the sprite list, so it leaves
        // no hole in the row.
        if (!icon) continue;
        icon->setName(frame);
        const engine::Size size = icon->getContentSize();
        // Single items carry no number here, unlike singleIconWithAmount, which writes "x 1" too.
        if (amount > 1) {
            if (AdvLabel* label = d::amountLabel(amount, size.height * 0.2f)) {
                label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
                label->setPosition(size.width * 0.95f, size.height * 0.5f);
                icon->addChild(label);
            }
        }
        icon->setScale(d::kRowIconScale);
        // The content size does not include the scale just set, so the factor is applied by hand
        // here and again when the icons are placed.
        total += size.width * d::kRowIconScale;
        sprites.push_back(icon);
    }
    // An empty row must leave here: below, size() - 1 would wrap around to a huge unsigned number
    // and front() needs at least one element.
    if (sprites.empty()) return row;
    // Gaps lie only between icons: two icons 100 wide with a gap of 20 take 65 + 20 + 65 = 150.
    total += static_cast<float>(sprites.size() - 1) * gap;
    // The first icon sets the row's height; the others are centred on the same line, and a taller
    // one sticks out above and below.
    const float height = sprites.front()->getContentSize().height * d::kRowIconScale;
    row->setContentSize(engine::Size(total, height));
    // Left to right from the row's left edge, each icon centred in its own width.
    float left = 0;
    for (engine::Sprite* icon : sprites) {
        const float width = icon->getContentSize().width * d::kRowIconScale;
        // With those two icons the centres fall at 32.5 and, after a step of 65 + 20, at 117.5.
        icon->setPosition(left + width * 0.5f, height * 0.5f);
        row->addChild(icon);
        left += width + gap;
    }
    return row;
}

// Leaves the popup without a layout on purpose, so that callers can still add text, a title or a
// button before pushGiftPopup lays it out. `content` may be null.
CustomizedPopupLayer* CounterLayer::makeGiftPopup(const std::string& body, engine::Node* content) {
    namespace d = counterrewards_detail;
    CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
    if (!popup) return nullptr;
    popup->setName("giftPopup");
    popup->minimumWidth = static_cast<int>(d::giftFrameSize().width * d::kContentWidthFactor);
    popup->addText(engine::TextHAlignment::CENTER, body);
    if (content) popup->addContentNode(content);
    return popup;
}

// Last step of a gift: takes over the popup and the duty to unload `sheets`, which the caller must
// have loaded already.
void CounterLayer::pushGiftPopup(CustomizedPopupLayer* popup, const std::vector<std::string>& sheets) {
    namespace d = counterrewards_detail;
    if (!popup) {
        // No popup means no callback will ever run, so the sheets are released at once.
        d::unloadSheets(sheets);
        return;
    }
    popup->layout();
    popup->shownAsScene = true;
    // The list is captured by value because the callback runs after this call has returned, when
    // the caller's list may be gone. Until then the sheets stay loaded for the popup's icons.
    popup->setCallback([sheets] { counterrewards_detail::unloadSheets(sheets); });
    // Captured before the new scene is pushed, while the counter is still what is on screen. If
    // the capture fails, the popup goes up without a background.
    if (engine::RenderTexture* picture = captureScreen()) popup->addFullScreenBackground(picture);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(popup, d::kPopupZ);
    engine::Director::getInstance()->pushScene(scene);
}

void CounterLayer::showTitlePopup(const std::string& id) {
    const TitlePopupInfo row = CSVManager::getInstance()->getTitlePopup(id);
    if (row.id.empty()) return;
    if (engine::Scene* scene = TitleScreenPopup::createScene(row, captureScreen()))
        engine::Director::getInstance()->pushScene(scene);
}

// ---- gifts ------------------------------------------------------------------------------------------------------

void CounterLayer::showItemGiftPopup(const std::string& itemKey) {
    namespace d = counterrewards_detail;
    const CounterStoryGift gift = CounterStoryGift::forKey(itemKey);
    // The gift is granted before its popup is built, so a popup that cannot be made costs the
    // player nothing. The interior reload is sent only when grant() returns true.
    if (gift.grant()) getEventDispatcher()->dispatchCustomEvent(ShopInteriorController::kInteriorReloadEvent);
    d::loadSheets(gift.sheets);
    const float gap = d::giftFrameSize().width * d::kIconGapFactor;
    pushGiftPopup(makeGiftPopup(d::congratulations(), buildGiftIconRow(gift.icons, gap)), gift.sheets);
}

void CounterLayer::giveGardenSeeds(int plant, int count) {
    namespace d = counterrewards_detail;
    d::loadSheets({d::kNightSheet});
    const std::string icon = "icons/garden_" + CSVManager::getInstance()->getGardenPlant(plant).name;
    CustomizedPopupLayer* popup = makeGiftPopup(d::congratulations(), d::singleIconWithAmount(icon, count));
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The setter takes the new total first and the plant second, the reverse of this method's
    // parameters. With 2 seeds held and 3 given it writes 5, whether or not the popup could be
    // made.
    profile->setCounterGardenSeed(profile->getCounterGardenSeed(plant) + count, plant);
    pushGiftPopup(popup, {d::kNightSheet});
}

void CounterLayer::giveFertilizer(int count) {
    namespace d = counterrewards_detail;
    d::loadSheets({d::kNightSheet});
    CustomizedPopupLayer* popup =
        makeGiftPopup(d::congratulations(), d::singleIconWithAmount("icons/garden_fertilizer", count));
    PlayerProfile* profile = PlayerProfile::getInstance();
    // A total is written, not an increase, so the current count has to be read first.
    profile->setCounterGardenFertilizerCount(profile->getCounterGardenFertilizerCount() + count);
    pushGiftPopup(popup, {d::kNightSheet});
}

void CounterLayer::giveToppingStock(int toppingId, int amount) {
    namespace d = counterrewards_detail;
    // setAmount replaces the stock, hence the sum: 4 in stock and 6 given make 10. onToppingUsed
    // later draws on this same stock before it charges money.
    ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), toppingId,
                                           ToppingStock::amount(*PlayerProfile::getInstance(), toppingId) + amount);
    d::loadSheets({d::kNightSheet});
    CustomizedPopupLayer* popup = makeGiftPopup(d::congratulations(), d::toppingInContainer(toppingId));
    // The container picture carries no number, so the name and amount follow as text, ending in "
    // +6" for six units.
    if (popup) {
        popup->addText(engine::TextHAlignment::CENTER,
                       OrderWords::toppingName(toppingId, false, false, false) + " +" + std::to_string(amount));
    }
    pushGiftPopup(popup, {d::kNightSheet});
}

void CounterLayer::showAutumnGiftbox() {
    // Recorded before the interior is checked, so the box counts as given even when there is no
    // shop view to show it in.
    PlayerProfile::getInstance()->setBool("HAS_AUTUMN_GIFTBOX", true, false);
    if (!shopInterior) return;
    shopInterior->placeCounterGiftBox();
    if (engine::Sprite* box = shopInterior->getCounterGiftBox()) {
        box->setVisible(true);
        // The box starts fully clear so that the fade has something to bring in; otherwise it
        // would flash up before the action begins.
        box->setOpacity(0);
        box->runAction(engine::FadeIn::create(0.2f));
    }
}

void CounterLayer::unlockDecorWithPreview(int decorationId) {
    // Unlocked first, so the decoration is the player's even if the popup scene cannot be created.
    PlayerProfile::getInstance()->unlockDecor(decorationId, WriteMode::Active);
    const DecorItemInfo item = DecorManager::getInstance()->getShopItem(decorationId);
    if (engine::Scene* scene = GotDecorPopup::createScene(captureScreen(), item, nullptr))
        engine::Director::getInstance()->pushScene(scene);
}

// Only shows the popup: unlike unlockDecorWithPreview it unlocks nothing, so the item has to be
// granted elsewhere.
void CounterLayer::showDecorRewardPopup(const DecorItemInfo& item) {
    if (engine::Scene* scene = GotDecorPopup::createScene(captureScreen(), item, nullptr))
        engine::Director::getInstance()->pushScene(scene);
}

void CounterLayer::unlockToppingForever(int toppingId) {
    namespace d = counterrewards_detail;
    GameManager* manager = GameManager::getInstance();
    const CSVManager* lines = CSVManager::getInstance();
    CustomizedPopupLayer* popup = nullptr;
    std::vector<std::string> sheets;
    // Asks about the state before this call. The unlock therefore has to stay at the end; done
    // earlier, it would send every call into this branch.
    if (PlayerToppings(*manager, *PlayerProfile::getInstance()).isUnlockedById(toppingId)) {
        sheets.push_back(d::kNightSheet);
        d::loadSheets(sheets);
        popup =
            makeGiftPopup(macroText(lines->getPopupLine("item_permament_unlock")), d::toppingInContainer(d::kTruffle));
        if (popup)
            popup->addText(engine::TextHAlignment::CENTER, OrderWords::toppingName(toppingId, false, false, false));
    } else {
        // This picture is loaded by its own file name, so no sheet is loaded and the list stays
        // empty for pushGiftPopup.
        engine::Sprite* picture = engine::Sprite::create("zuzuz_pass_chef_pass.ccz");
        if (picture) picture->setName("passPicture");
        popup = makeGiftPopup(lines->getPopupLine("truffle01_event_end_popup_title"), picture);
        if (popup) popup->setTitle(I18N::translate("Congratulations!", "Title for item received popup"));
    }
    // Runs on both branches and also when no popup could be made.
    PlayerToppings(*manager, *PlayerProfile::getInstance()).unlock(toppingId);
    pushGiftPopup(popup, sheets);
}

void CounterLayer::unlockToppingForStory(int toppingId) {
    const ToppingInfo topping = GameManager::getInstance()->getToppingById(toppingId);
    PlayerProfile::getInstance()->setStoryContentLocked("can_bulk_purchase_topping_" + topping.code, true);
}

void CounterLayer::showPassStoryLocked() {
    namespace d = counterrewards_detail;
    const std::string body = macroText(CSVManager::getInstance()->getPopupLine("zuzuz_pass_story_locked"));
    CustomizedPopupLayer* popup = makeGiftPopup(body, nullptr);
    // Nothing was loaded for this popup, so returning without pushGiftPopup leaves no sheet
    // behind.
    if (!popup) return;
    popup->addGreenButton(I18N::translate("Okay", "Title for button in popup"), [this, popup] {
        // Closing goes through the close button's own click, before the pass scene is pushed, so
        // that the notice is dealt with first.
        if (AdvButton* close = popup->getCloseButton()) close->performClick();
        // In any other season Okay just closes the notice.
        if (ZuzuzPassManager::getInstance()->getCurrentSeason().id == d::kTruffleSeason) {
            if (engine::Scene* pass = ZuzuzPassLayer::createScene(getMeterPositionA(), getMoneyMeterPosition()))
                engine::Director::getInstance()->pushScene(pass);
        }
    });
    pushGiftPopup(popup, {});
}
