/*
 * Builds the popups that show a visitor's gift and, in most cases, writes the gift into the
 * player's profile or stock as well. The usual path is: load the sheets the icons need, build the
 * icon node, wrap it with make, then hand popup and sheet list to push, which lays it out, puts it
 * in a scene and unloads the sheets when its callback runs. Title, decoration and pass screens
 * skip that path and push their own scenes. The stage supplies the shop, the background picture
 * and the meter positions, so it has to be set before these gifts are shown.
 */
#include "counter/CounterGiftPopups.h"

#include <string>
#include <utility>
#include <vector>

#include "characters/Character.h"
#include "core/CSVManager.h"
#include "core/GardenPlant.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "core/ZuzuzPassSeason.h"
#include "counter/CounterStoryGift.h"
#include "decor/GotDecorPopup.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/ColorActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "events/ZuzuzPassLayer.h"
#include "game/GameManager.h"
#include "game/SheetHolds.h"
#include "game/ToppingStock.h"
#include "game/decor/DecorManager.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/orders/OrderWords.h"
#include "game/seasons/ZuzuzPassManager.h"
#include "game/toppings/PlayerToppings.h"
#include "title/TitleScreenPopup.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/MacroText.h"

namespace countergiftpopups_detail {
// The gift popups take their width from the gift-box frame.
constexpr const char* kGiftFrame = "ui/frames/frame_giftbox";
constexpr float kContentWidthFactor = 0.8f;
// A share of the gift frame's width; showItemGift turns it into the gap it passes to iconRow.
constexpr float kIconGapFactor = 0.05f;
// Applied to each icon in iconRow, which also multiplies widths and heights by it when it measures
// the row.
constexpr float kRowIconScale = 0.65f;
constexpr int kPopupZ = 2;
const engine::Color3B kDarkText(79, 23, 29);

constexpr const char* kNightSheet = "Night Sprites";
constexpr int kTruffle = 26;
// The pass opens from the story-locked popup only while the current season has this id.
constexpr const char* kTruffleSeason = "truffle01";

// Gives a zero size when the frame is not in the cache; the minimum width and icon gap worked out
// from it then become zero too.
engine::Size giftFrameSize() {
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(kGiftFrame);
    return frame ? frame->getOriginalSize() : engine::Size();
}

// Font size is in the units of the node the label will hang on, so callers derive it from their
// icon's height. Returns null if the label can't be created, and callers then show the icon alone.
AdvLabel* amountLabel(int amount, float fontSize) {
    std::string text = "x %d";
    // Replaces the two characters of the placeholder, so an amount of 3 gives "x 3".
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
    // A null result is fine for the caller: make then builds the popup with its text only.
    if (!sprite) return nullptr;
    sprite->setName(icon);
    const engine::Size size = sprite->getContentSize();
    if (AdvLabel* label = amountLabel(amount, size.height * 0.15f)) {
        label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        // The label's left edge sits 5% of the icon's width past its right side: on an icon 100
        // wide it starts at 105. As a child it doesn't widen the icon's content size.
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
    // Both pictures are needed; with either missing the popup goes without a picture.
    if (!container || !inside) return nullptr;
    engine::Node* holder = engine::Node::create();
    // The holder reports the topping picture's size, not the container's, and that is the size a
    // layout reading its content size will see.
    holder->setContentSize(inside->getContentSize());
    container->setName("toppingContainer");
    inside->setName("topping");
    inside->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    // With the bottom-centre anchor, the topping stands on the container's bottom edge, in the
    // middle of its width.
    inside->setPosition(container->getContentSize().width * 0.5f, 0.0f);
    container->addChild(inside);
    container->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    holder->addChild(container);
    return holder;
}

// Counterpart of loadSheets. Each list loaded for a popup has to come back here once, which push
// takes care of.
void unloadSheets(const std::vector<std::string>& sheets) {
    for (const std::string& sheet : sheets) SheetHolds::getInstance()->unload(sheet);
}

// Must run before sprites are created from these sheets, since their frames are looked up by name
// at creation.
void loadSheets(const std::vector<std::string>& sheets) {
    for (const std::string& sheet : sheets) SheetHolds::getInstance()->load(sheet);
}

// The second argument is context for the translators, not shown text. showGift passes the same
// pair of strings, so a change to the wording belongs in both places.
std::string congratulations() {
    return I18N::translate("Congratulations!\nYou've got:", "Description on got funds popup.");
}

constexpr const char* kSizeFrame = "ui/frames/frame_giftbox";
// The popup is a little narrower than the gift frame.
constexpr float kWidthShare = 0.8f;
constexpr const char* kCoinFrame = "ui/oil_booster_coin";
const engine::Color3B kCoinCountColor(79, 23, 29);
// The count beside a coin: its size in coin heights, its left edge in coin widths.
constexpr float kCoinCountSize = 0.4f, kCoinCountX = 1.05f;
// The gap between the icons of a gift row, in gift-frame widths.
constexpr float kIconGap = 0.05f;

// The autumn game-makers' gift: the accent wall plates of the shop items, and their icon.
constexpr int32_t kGamedevItem = 365;
constexpr const char* kGamedevCategory = "0_SHOP_ITEM";
constexpr const char* kGamedevIcon = "icons/accent_wall_plates";
// The decoration icons are drawn on the night shop's sheet.
constexpr const char* kIconSheet = "Night Sprites";

// Same key that showAutumnGiftbox sets to true; tryGiveAutumnGiftbox clears it when the box is
// handed over.
constexpr const char* kGiftBoxFlag = "HAS_AUTUMN_GIFTBOX";

float frameWidth(const char* name) {
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
    return frame ? frame->getOriginalSize().width : 0.0f;
}

// Sets neither name, size nor colour, unlike amountLabel; the caller does the styling.
AdvLabel* countLabel(int count) {
    return AdvLabel::create(getBitmapFontName(getGameLanguageCode(false), false), "x " + std::to_string(count),
                            engine::TextHAlignment::LEFT);
}

}  // namespace countergiftpopups_detail

// ---- the gift popup's common look ---------------------------------------------------------------------------

engine::Node* CounterGiftPopups::iconRow(const std::vector<std::pair<std::string, int>>& icons, float gap) {
    namespace d = countergiftpopups_detail;
    engine::Node* row = engine::Node::create();
    row->setName("giftIconRow");
    std::vector<engine::Sprite*> sprites;
    float total = 0;
    for (const auto& [frame, amount] : icons) {
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(frame);
        // An icon whose frame is missing is left out, and the row closes up without a hole for it.
        if (!icon) continue;
        icon->setName(frame);
        const engine::Size size = icon->getContentSize();
        // A single item gets no count, so only amounts from 2 up are labelled.
        if (amount > 1) {
            if (AdvLabel* label = d::amountLabel(amount, size.height * 0.2f)) {
                label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
                // Centred at 95% of the icon's width, the count straddles its right edge. It is a
                // child of the icon, so it shrinks with the icon's scale.
                label->setPosition(size.width * 0.95f, size.height * 0.5f);
                icon->addChild(label);
            }
        }
        icon->setScale(d::kRowIconScale);
        // Content size ignores a node's own scale, so the drawn width has to be computed by hand
        // here and again when placing the icons.
        total += size.width * d::kRowIconScale;
        sprites.push_back(icon);
    }
    // An empty row must leave here: below, size() - 1 would wrap around for an unsigned zero and
    // front() would have no element.
    if (sprites.empty()) return row;
    // Gaps lie only between icons: two icons 100 wide with a gap of 10 make 65 + 65 + 10 = 140.
    total += static_cast<float>(sprites.size() - 1) * gap;
    // The first icon sets the row's height; the others are centred on the same line, and a taller
    // one reaches past the row's bounds.
    const float height = sprites.front()->getContentSize().height * d::kRowIconScale;
    row->setContentSize(engine::Size(total, height));
    // Left to right from the row's left edge, each icon centred in its own width.
    float left = 0;
    for (engine::Sprite* icon : sprites) {
        const float width = icon->getContentSize().width * d::kRowIconScale;
        // For two icons 100 wide and a gap of 10, the centres land at 32.5 and 107.5.
        icon->setPosition(left + width * 0.5f, height * 0.5f);
        row->addChild(icon);
        left += width + gap;
    }
    return row;
}

// Builds the popup without laying it out or showing it, so callers can still add texts, a title or
// buttons before push. Returns null if creation fails; push accepts that null.
CustomizedPopupLayer* CounterGiftPopups::make(const std::string& body, engine::Node* content) {
    namespace d = countergiftpopups_detail;
    CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
    if (!popup) return nullptr;
    popup->setName("giftPopup");
    popup->minimumWidth = static_cast<int>(d::giftFrameSize().width * d::kContentWidthFactor);
    popup->addText(engine::TextHAlignment::CENTER, body);
    if (content) popup->addContentNode(content);
    return popup;
}

// Takes over the release of the given sheets, which the caller must already have loaded. Anything
// added to the popup has to be in place before this call, because the layout happens here.
void CounterGiftPopups::push(CustomizedPopupLayer* popup, const std::vector<std::string>& sheets) {
    namespace d = countergiftpopups_detail;
    if (!popup) {
        // Without a popup no callback will ever run, so the sheets are given back right away.
        d::unloadSheets(sheets);
        return;
    }
    popup->layout();
    popup->shownAsScene = true;
    // The list is captured by copy, because the callback runs long after the caller's vector is
    // gone.
    popup->setCallback([sheets] { countergiftpopups_detail::unloadSheets(sheets); });
    // Captured before the new scene is pushed, while the counter is still what the screen shows.
    // Without a picture the popup simply has no background.
    if (engine::RenderTexture* picture = capture()) popup->addFullScreenBackground(picture);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(popup, d::kPopupZ);
    engine::Director::getInstance()->pushScene(scene);
}

void CounterGiftPopups::showTitlePopup(const std::string& id) {
    const TitlePopupInfo row = CSVManager::getInstance()->getTitlePopup(id);
    // An empty id in the row means no title popup was found for it, and nothing is shown.
    if (row.id.empty()) return;
    if (engine::Scene* scene = TitleScreenPopup::createScene(row, capture()))
        engine::Director::getInstance()->pushScene(scene);
}

// ---- gifts ------------------------------------------------------------------------------------------------------

void CounterGiftPopups::showItemGift(const std::string& itemKey) {
    namespace d = countergiftpopups_detail;
    const CounterStoryGift gift = CounterStoryGift::forKey(itemKey);
    // The gift is granted before any popup exists, so it doesn't hinge on the popup. The interior
    // reloads only when grant returns true.
    if (gift.grant())
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            ShopInteriorController::kInteriorReloadEvent);
    // Has to precede iconRow, which creates sprites from these sheets; push gives them back.
    d::loadSheets(gift.sheets);
    const float gap = d::giftFrameSize().width * d::kIconGapFactor;
    push(make(d::congratulations(), iconRow(gift.icons, gap)), gift.sheets);
}

void CounterGiftPopups::giveGardenSeeds(int plant, int count) {
    namespace d = countergiftpopups_detail;
    d::loadSheets({d::kNightSheet});
    const std::string icon = "icons/garden_" + CSVManager::getInstance()->getGardenPlant(plant).name;
    CustomizedPopupLayer* popup = make(d::congratulations(), d::singleIconWithAmount(icon, count));
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The setter takes the new total first and the plant second. The seeds are added even when the
    // popup could not be created.
    profile->setCounterGardenSeed(profile->getCounterGardenSeed(plant) + count, plant);
    push(popup, {d::kNightSheet});
}

void CounterGiftPopups::giveFertilizer(int count) {
    namespace d = countergiftpopups_detail;
    d::loadSheets({d::kNightSheet});
    CustomizedPopupLayer* popup = make(d::congratulations(), d::singleIconWithAmount("icons/garden_fertilizer", count));
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setCounterGardenFertilizerCount(profile->getCounterGardenFertilizerCount() + count);
    push(popup, {d::kNightSheet});
}

// The stock is raised before the popup is built, and setAmount takes a total, hence the current
// amount plus the gift.
void CounterGiftPopups::giveToppingStock(int toppingId, int amount) {
    namespace d = countergiftpopups_detail;
    ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), toppingId,
                                           ToppingStock::amount(*PlayerProfile::getInstance(), toppingId) + amount);
    d::loadSheets({d::kNightSheet});
    CustomizedPopupLayer* popup = make(d::congratulations(), d::toppingInContainer(toppingId));
    if (popup) {
        popup->addText(engine::TextHAlignment::CENTER,
                       OrderWords::toppingName(toppingId, false, false, false) + " +" + std::to_string(amount));
    }
    push(popup, {d::kNightSheet});
}

void CounterGiftPopups::showAutumnGiftbox() {
    // Written before the shop is checked, so the flag is set even when there is no shop to put the
    // box in.
    PlayerProfile::getInstance()->setBool("HAS_AUTUMN_GIFTBOX", true, false);
    if (!stage_.shop) return;
    stage_.shop->placeCounterGiftBox();
    if (engine::Sprite* box = stage_.shop->getCounterGiftBox()) {
        box->setVisible(true);
        // Starts fully transparent so that the fade has something to bring in.
        box->setOpacity(0);
        box->runAction(engine::FadeIn::create(0.2f));
    }
}

void CounterGiftPopups::unlockDecorWithPreview(int decorationId) {
    PlayerProfile::getInstance()->unlockDecor(decorationId, WriteMode::Active);
    const DecorItemInfo item = DecorManager::getInstance()->getShopItem(decorationId);
    if (engine::Scene* scene = GotDecorPopup::createScene(capture(), item, nullptr))
        engine::Director::getInstance()->pushScene(scene);
}

// Grants nothing itself, unlike unlockDecorWithPreview, which unlocks the decoration before
// showing the same kind of popup.
void CounterGiftPopups::showDecorReward(const DecorItemInfo& item) {
    if (engine::Scene* scene = GotDecorPopup::createScene(capture(), item, nullptr))
        engine::Director::getInstance()->pushScene(scene);
}

void CounterGiftPopups::unlockToppingForever(int toppingId) {
    namespace d = countergiftpopups_detail;
    GameManager* manager = GameManager::getInstance();
    const CSVManager* lines = CSVManager::getInstance();
    CustomizedPopupLayer* popup = nullptr;
    std::vector<std::string> sheets;
    // Asked before the unlock below, so the choice of popup reflects what the player had before
    // this gift.
    if (PlayerToppings(*manager, *PlayerProfile::getInstance()).isUnlockedById(toppingId)) {
        sheets.push_back(d::kNightSheet);
        d::loadSheets(sheets);
        popup = make(macroText(lines->getPopupLine("item_permament_unlock")), d::toppingInContainer(d::kTruffle));
        if (popup)
            popup->addText(engine::TextHAlignment::CENTER, OrderWords::toppingName(toppingId, false, false, false));
    } else {
        // Loaded from an image file of its own, not from a sheet, so the sheet list stays empty in
        // this branch.
        engine::Sprite* picture = engine::Sprite::create("zuzuz_pass_chef_pass.ccz");
        if (picture) picture->setName("passPicture");
        popup = make(lines->getPopupLine("truffle01_event_end_popup_title"), picture);
        if (popup) popup->setTitle(I18N::translate("Congratulations!", "Title for item received popup"));
    }
    PlayerToppings(*manager, *PlayerProfile::getInstance()).unlock(toppingId);
    push(popup, sheets);
}

void CounterGiftPopups::unlockToppingForStory(int toppingId) {
    const ToppingInfo topping = GameManager::getInstance()->getToppingById(toppingId);
    PlayerProfile::getInstance()->setStoryContentLocked("can_bulk_purchase_topping_" + topping.code, true);
}

void CounterGiftPopups::showPassStoryLocked() {
    namespace d = countergiftpopups_detail;
    const std::string body = macroText(CSVManager::getInstance()->getPopupLine("zuzuz_pass_story_locked"));
    CustomizedPopupLayer* popup = make(body, nullptr);
    if (!popup) return;
    popup->addGreenButton(I18N::translate("Okay", "Title for button in popup"), [this, popup] {
        // The popup is closed through its own close button first; the pass scene is pushed only
        // after that.
        if (AdvButton* close = popup->getCloseButton()) close->performClick();
        if (ZuzuzPassManager::getInstance()->getCurrentSeason().id == d::kTruffleSeason) {
            // The meter functions are called without a check, so the stage must have both set.
            if (engine::Scene* pass = ZuzuzPassLayer::createScene(stage_.gemMeterAt(), stage_.moneyMeterAt()))
                engine::Director::getInstance()->pushScene(pass);
        }
    });
    push(popup, {});
}

void CounterGiftPopups::showGift(engine::Node* giftRow, const std::string& secondText, const std::string& heldSheet) {
    namespace d = countergiftpopups_detail;
    // The row is withheld from make so that the second text can be added ahead of it.
    CustomizedPopupLayer* popup =
        make(I18N::translate("Congratulations!\nYou've got:", "Description on got funds popup."), nullptr);
    if (popup) {
        if (!secondText.empty()) popup->addText(engine::TextHAlignment::CENTER, secondText);
        popup->addContentNode(giftRow);
        popup->minimumWidth = static_cast<int>(d::kWidthShare * d::frameWidth(d::kSizeFrame));
    }
    // An empty name becomes an empty list, so that push doesn't try to unload a sheet with no
    // name.
    push(popup, heldSheet.empty() ? std::vector<std::string>{} : std::vector<std::string>{heldSheet});
}

void CounterGiftPopups::giveOilBoosterCoins(int count) {
    namespace d = countergiftpopups_detail;
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName(d::kCoinFrame);
    // If the coin picture is missing, the popup is skipped but the coins are still added below.
    if (coin) {
        coin->setName("giftCoin");
        const engine::Size size = coin->getContentSize();
        if (AdvLabel* label = d::countLabel(count)) {
            label->setAnchorPoint(engine::Vec2(0, 0.5f));
            label->setFontSize(d::kCoinCountSize * size.height);
            label->setColor(d::kCoinCountColor);
            // For a coin 100 by 100, the count is 40 high and starts at x = 105, level with the
            // coin's middle.
            label->setPosition(d::kCoinCountX * size.width, 0.5f * size.height);
            coin->addChild(label);
        }
        showGift(coin, "", "");
    }
    // The coins are the player's at once; nothing waits for the popup.
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setOilBoosterCoins(profile->getOilBoosterCoins() + count);
}

void CounterGiftPopups::giveGamedevGift() {
    namespace d = countergiftpopups_detail;
    DecorManager* decor = DecorManager::getInstance();
    const DecorItemInfo item = decor->getItemInCategory(d::kGamedevCategory, d::kGamedevItem);
    decor->equipItem(d::kGamedevItem);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        ShopInteriorController::kInteriorReloadEvent);
    // The popup holds the icons' sheet from here until it goes.
    SheetHolds::getInstance()->load(d::kIconSheet);
    // An amount of 1 draws no count, and a lone icon leaves the gap unused. showGift passes the
    // sheet on to push, which releases it.
    showGift(iconRow({{d::kGamedevIcon, 1}}, d::kIconGap * d::frameWidth(d::kSizeFrame)), item.label, d::kIconSheet);
}

void CounterGiftPopups::tryGiveAutumnGiftbox() {
    namespace d = countergiftpopups_detail;
    Character* customer = stage_.shop ? stage_.shop->getCurrentCustomer() : nullptr;
    if (!customer) return;
    const std::string name = customer->getVisit().characterName;
    // The default reply for visitors not named below; they leave both the box and its flag as they
    // are.
    std::string answer = "autumn21_stranger_wrong";
    if (name == "m038" || name == "DeliveryMan") {
        answer = "autumn21_stranger_correct";
        // Only this branch takes the box away, and it clears the flag with it so the two stay in
        // step.
        stage_.shop->removeCounterGiftBox();
        PlayerProfile::getInstance()->setBool(d::kGiftBoxFlag, false, false);
    } else if (name == "f003") {
        answer = "autumn21_stranger_same";
    }
    customer->showDialogue(DialogueSystem::getInstance()->getLine(answer));
}
