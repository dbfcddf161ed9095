// Gifts that characters hand over at the counter: the gift popup over a picture of the counter, oil booster
// coins, the autumn game-makers' decoration, the autumn gift box handed to a stranger, and the pizza-contest
// prize.
#include <string>
#include <vector>

#include "characters/Character.h"
#include "game/SheetHolds.h"
#include "game/dialogue/DialogueSystem.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "counter/CounterLayer.h"
#include "game/decor/DecorManager.h"
#include "decor/ShopInteriorController.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/ScreenLinks.h"
#include "game/money/DayLedger.h"
#include "ui/AdvLabel.h"
#include "ui/CustomizedPopupLayer.h"

namespace countergifts_detail {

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

constexpr const char* kGiftBoxFlag = "HAS_AUTUMN_GIFTBOX";

// The contest prize: money (not multiplied) and two decorations.
constexpr int kContestPrize = 20000;
constexpr int32_t kContestDecorations[] = {116, 117};

float frameWidth(const char* name) {
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
    return frame ? frame->getOriginalSize().width : 0.0f;
}

AdvLabel* countLabel(int count) {
    return AdvLabel::create(getBitmapFontName(getGameLanguageCode(false), false), "x " + std::to_string(count),
                            engine::TextHAlignment::LEFT);
}

}  // namespace countergifts_detail

void CounterLayer::showGiftPopup(engine::Node* giftRow, const std::string& secondText, const std::string& heldSheet) {
    namespace d = countergifts_detail;
    CustomizedPopupLayer* popup =
        makeGiftPopup(I18N::translate("Congratulations!\nYou've got:", "Description on got funds popup."), nullptr);
    if (popup) {
        if (!secondText.empty()) popup->addText(engine::TextHAlignment::CENTER, secondText);
        popup->addContentNode(giftRow);
        popup->minimumWidth = static_cast<int>(d::kWidthShare * d::frameWidth(d::kSizeFrame));
    }
    pushGiftPopup(popup, heldSheet.empty() ? std::vector<std::string>{} : std::vector<std::string>{heldSheet});
}

void CounterLayer::giveOilBoosterCoins(int count) {
    namespace d = countergifts_detail;
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName(d::kCoinFrame);
    if (coin) {
        coin->setName("giftCoin");
        const engine::Size size = coin->getContentSize();
        if (AdvLabel* label = d::countLabel(count)) {
            label->setAnchorPoint(engine::Vec2(0, 0.5f));
            label->setFontSize(d::kCoinCountSize * size.height);
            label->setColor(d::kCoinCountColor);
            label->setPosition(d::kCoinCountX * size.width, 0.5f * size.height);
            coin->addChild(label);
        }
        showGiftPopup(coin, "", "");
    }
    // The coins are the player's at once; nothing waits for the popup.
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setOilBoosterCoins(profile->getOilBoosterCoins() + count);
}

void CounterLayer::giveGamedevGift() {
    namespace d = countergifts_detail;
    DecorManager* decor = DecorManager::getInstance();
    const DecorItemInfo item = decor->getItemInCategory(d::kGamedevCategory, d::kGamedevItem);
    decor->equipItem(d::kGamedevItem);
    getEventDispatcher()->dispatchCustomEvent(ShopInteriorController::kInteriorReloadEvent);
    // The popup holds the icons' sheet from here until it goes.
    SheetHolds::getInstance()->load(d::kIconSheet);
    showGiftPopup(buildGiftIconRow({{d::kGamedevIcon, 1}}, d::kIconGap * d::frameWidth(d::kSizeFrame)), item.label,
                  d::kIconSheet);
}

void CounterLayer::tryGiveAutumnGiftbox() {
    namespace d = countergifts_detail;
    Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr;
    if (!customer) return;
    const std::string name = customer->getVisit().characterName;
    std::string answer = "autumn21_stranger_wrong";
    if (name == "m038" || name == "DeliveryMan") {
        answer = "autumn21_stranger_correct";
        shopInterior->removeCounterGiftBox();
        PlayerProfile::getInstance()->setBool(d::kGiftBoxFlag, false, false);
    } else if (name == "f003") {
        answer = "autumn21_stranger_same";
    }
    customer->showDialogue(DialogueSystem::getInstance()->getLine(answer));
}

void CounterLayer::showPaloozaReward() {
    namespace d = countergifts_detail;
    auto collect = [this] {
        ledger().takeOtherIncome(d::kContestPrize);
        refreshMoneyMeter();
        if (shopInterior) shopInterior->playTipJarEffect(d::kContestPrize, false);
        PlayerProfile* profile = PlayerProfile::getInstance();
        for (int32_t id : d::kContestDecorations) profile->unlockDecor(id, WriteMode::Active);
    };
    // The prize is collected on the popup's Claim; a popup that cannot be shown still pays it.
    if (engine::Scene* scene = screen_links::call(&screen_links::Slots::paloozaWinScene, captureScreen(), collect))
        engine::Director::getInstance()->pushScene(scene);
    else collect();
}
