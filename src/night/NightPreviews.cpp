// What the night shop shows before a decoration or an upgrade is bought: the player's own shop rebuilt with
// the new floor, wall, pizza box, dialogue bubble, mascot or shop item in place, or a plain card. Each preview
// carries the price; its buy button runs the price test and then the select operation of the item's kind.
// Owned and free items skip the preview where the kind allows it.
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LocalizedFormat.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "decor/ShopInteriorController.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "night/NightLayer.h"
#include "night/NightMenuCategoryButtons.h"
#include "night/NightShopRow.h"
#include "ui/AdvButton.h"
#include "ui/CoinMeter.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/InteriorPreviewLayer.h"
#include "ui/MoneyMeter.h"
#include "garden/GardenDecorController.h"
#include "garden/GardenDecorPreviewLayer.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace night_preview_detail {

constexpr const char* kTableNoticeComment = "Notification for decorations require tables upgrade";

// Both whole table sets and pieces that stand on tables count here. The buying touch uses this
// test, while the look-only touch checks "T_ITEM" alone, so a table set can still be looked at
// without the upgrade.
bool needsTables(const DecorItemInfo& item) { return item.isTableSet() || item.subType == "T_ITEM"; }

}  // namespace night_preview_detail

namespace npv = night_preview_detail;

// Copies the HUD meters' place and scale onto the popup. A node that is not a PopupView, or a
// meter the HUD doesn't have, is passed over. The callbacks replay a touch on the HUD's own meter
// with a null sender, and they capture this layer, which must therefore outlive the popup.
void NightLayer::addPopupMeters(engine::Node* node) {
    auto* popup = dynamic_cast<PopupView*>(node);
    if (!popup) return;
    if (CoinMeter* gemMeter = hud_.gemMeter)
        popup->addCoinMeter(gemMeter->getPosition(), gemMeter->getScale(), true,
                            [this] { onGemMeterTouched(nullptr, TouchType::BEGAN); });
    if (MoneyMeter* moneyMeter = hud_.moneyMeter)
        popup->addMoneyMeter(moneyMeter->getPosition(), moneyMeter->getScale(), true,
                             [this] { onMoneyMeterTouched(nullptr, TouchType::BEGAN); });
}

namespace {

// The player's shop as it stands, with `extra` placed among the switched-on items.
ShopInteriorConfig currentInterior(const std::vector<DecorItemInfo>& shopItems) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    DecorManager* decor = DecorManager::getInstance();
    ShopInteriorConfig config;
    // Wall and floor are stored without an extension and need ".ccz" added to name a texture; the
    // box entry is a sheet name and goes in as it stands.
    config.wallTexture = decor->getWallItem(profile->getCurrentWall()).spriteName + ".ccz";
    config.floorTexture = decor->getFloorItem(profile->getCurrentFloor()).spriteName + ".ccz";
    config.boxSheet = decor->getZuzuzBoxItem(profile->getCurrentZuzuzBox()).spriteName;
    // Being owned is not enough: a piece the player has switched off stays out of the picture.
    for (const DecorItemInfo& item : shopItems)
        if (profile->isDecorActivated(item.id)) config.items.push_back(item);
    config.animated = 1;
    config.withCounterProps = 0;
    config.previewMode = 0;
    return config;
}

}  // namespace

// Works in a fixed order: change the config or load the sheet the piece needs, build the interior
// from it, add what needs a live interior, then wrap it in the priced popup. The profile isn't
// written along the way; that is left to the select operation behind the buy button. `onClose`
// collects what has to be undone for the sheets when the popup goes.
void NightLayer::openShopItemPreview(const DecorItemInfo& item, bool owned, bool withMeters) {
    ShopInteriorConfig config = currentInterior(shop_.shopItems);
    std::function<void()> onClose;
    SheetHolds* holds = SheetHolds::getInstance();
    // A floor or wall takes the place of the current texture, since the shop shows one of each,
    // whereas an ordinary piece further down is added to the list.
    if (item.category == "2_SHOP_FLOOR") config.floorTexture = item.spriteName + ".ccz";
    else if (item.category == "1_SHOP_WALL") config.wallTexture = item.spriteName + ".ccz";
    else if (item.category == "3_KITCHEN_PIZZABOX") {
        holds->load(item.spriteName);
        // The name is copied into the callback because it runs after this method has returned,
        // when `item` may no longer exist. It has to be the very name that was loaded, so that
        // load and unload pair up.
        onClose = [sheet = item.spriteName] { SheetHolds::getInstance()->unload(sheet); };
    } else if (item.category == "7_OTHER_DIALOGUE_BUBBLE") {
        holds->useBubbleSheet(DecorManager::getInstance()->getDialogueBubbleItem(item.id).extraSheet);
        // Here the undo is not an unload but a switch back to the sheet of the player's bubble.
        // The profile is read at closing time, so a bubble chosen while the preview was open is
        // the one that returns.
        onClose = [] {
            SheetHolds::getInstance()->useBubbleSheet(
                DecorManager::getInstance()
                    ->getDialogueBubbleItem(static_cast<int>(PlayerProfile::getInstance()->getCurrentDialogueBox()))
                    .extraSheet);
        };
    } else if (item.category == "6_OTHER_MASCOT") {
        // A mascot with an extra sheet is drawn from that, otherwise from its sprite name. The
        // same choice is made again for the unload and for addMascot below; the three must agree,
        // or the mascot would ask for a sheet other than the one held.
        holds->load(item.extraSheet.empty() ? item.spriteName : item.extraSheet);
        onClose = [sheet = item.extraSheet.empty() ? item.spriteName : item.extraSheet] {
            SheetHolds::getInstance()->unload(sheet);
        };
    } else if (item.subType != "MYPAD") {
        config.items.push_back(item);
    } else {
        // A tablet case shows on the counter's tablet; the look at it writes nothing.
        config.withCounterProps = 1;
        config.previewMode = 1;
    }
    ShopInteriorController* interior =
        ShopInteriorController::create(ShopInteriorController::boxColourCodeFromProfile(), 0, config);
    // Without an interior there is no popup to run the undo later, so it runs here before leaving.
    if (!interior) {
        if (onClose) onClose();
        return;
    }
    // These steps act on the finished interior, so they come after its creation, and they rely on
    // the sheets loaded above.
    if (item.category == "3_KITCHEN_PIZZABOX") interior->showCounterBox(1, item.spriteName, false);
    if (item.category == "6_OTHER_MASCOT")
        interior->addMascot(item.extraSheet.empty() ? item.spriteName : item.extraSheet);
    if (item.subType == "MYPAD") interior->setMypadSkin(item.spriteSheets);
    if (item.category == "7_OTHER_DIALOGUE_BUBBLE") interior->previewDialogueBubble(item.spriteName);
    // The buy callback fires long after this call, while `item` is a reference to the caller's own
    // variable, hence the copy.
    const DecorItemInfo copy = item;
    InteriorPreviewLayer* popup = InteriorPreviewLayer::createWithPrice(
        interior, owned, item.costs, item.label, [this, copy, owned](engine::Ref* sender) {
            confirmPreviewPurchase(
                owned, Price(copy.costs),
                [this, copy] {
                    // The chain picks the select operation by category, and whatever matches none
                    // of them is handled as a shop item. A new category needs a branch here as
                    // well as in the touch handlers.
                    if (copy.category == "2_SHOP_FLOOR") selectFloor(copy);
                    else if (copy.category == "1_SHOP_WALL") selectWall(copy);
                    else if (copy.category == "3_KITCHEN_PIZZABOX") selectZuzuzBox(copy);
                    else if (copy.category == "7_OTHER_DIALOGUE_BUBBLE") selectDialogueBubble(copy);
                    else if (copy.category == "6_OTHER_MASCOT") selectMascot(copy);
                    else if (copy.category == "5_GARDEN_ITEM") selectGardenItem(copy);
                    else selectShopItem(copy);
                },
                dynamic_cast<engine::Node*>(sender));
        });
    if (!popup) return;
    popup->setName("interiorPreview");
    if (onClose) popup->setOnClose(onClose);
    if (withMeters) addPopupMeters(popup);
    addChild(popup, PREVIEW_Z_ORDER);
}

// Touch on a row's main button. Something owned or free is selected at once, and the rest opens a
// preview with meters so the player can top up. The row is remembered before any branch. Two kinds
// don't look at the price: a mascot and an ordinary shop item go by ownership alone, so a free one
// that isn't owned yet still passes through its preview or card.
void NightLayer::onDecorationTouched(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED) return;
    NightShopRow* row = rowOf(sender);
    if (!row) return;
    shop_.selectedRow = row;
    PlayerProfile* profile = PlayerProfile::getInstance();
    DecorManager* decor = DecorManager::getInstance();
    const DecorItemInfo item = row->getItem();
    const bool free = Price(item.costs).isFree();
    if (item.category == "2_SHOP_FLOOR") {
        const DecorItemInfo record = decor->getFloorItem(item.id);
        // An empty sprite name is taken as a record that doesn't exist, and the touch is dropped.
        if (record.spriteName.empty()) return;
        if (record.owned || free) selectFloor(item);
        else openShopItemPreview(item, false, true);
    } else if (item.category == "1_SHOP_WALL") {
        if (decor->getWallItem(item.id).spriteName.empty()) return;
        if (profile->isWallUnlocked(item.id) || free) selectWall(item);
        else openShopItemPreview(item, false, true);
    } else if (item.category == "3_KITCHEN_PIZZABOX") {
        if (profile->isZuzuzBoxUnlocked(item.id) || free) selectZuzuzBox(item);
        else openShopItemPreview(item, false, true);
    } else if (item.category == "7_OTHER_DIALOGUE_BUBBLE") {
        if (profile->isDialogueBubbleUnlocked(item.id) || free) selectDialogueBubble(item);
        else openShopItemPreview(item, false, true);
    } else if (item.category == "6_OTHER_MASCOT") {
        if (DecorManager::getInstance()->isMascotOwned(item.id)) selectMascot(item);
        else openShopItemPreview(item, false, true);
    } else if (item.category == "5_GARDEN_ITEM") {
        if (profile->isGardenDecorUnlocked(item.id) || free) selectGardenItem(item);
        else showGardenDecorPreview(item, false, true);
    } else {
        const bool owned = profile->isDecorUnlocked(item.id);
        // The table test comes before the ownership test on purpose of order: an owned table piece
        // without "MoreTables" must end in the activate notice and not reach selectShopItem. One
        // that isn't owned gets the buy notice.
        if (npv::needsTables(item) && !PlayerUpgrades(*CSVManager::getInstance(), *profile).has("MoreTables")) {
            if (owned) showTablesUpgradeActivateNotice();
            else showTablesUpgradeBuyNotice();
        } else if (owned) {
            selectShopItem(item);
        } else if (item.isKitchenEquipment()) {
            // Kitchen equipment is sold from a plain card instead of the rebuilt shop.
            const DecorItemInfo copy = item;
            openPurchasePreview(
                0, item.id, formatPrice(item.costs), "", item.label,
                [this, copy](engine::Node* card) {
                    confirmPreviewPurchase(
                        false, Price(copy.costs), [this, copy] { selectShopItem(copy); }, card);
                },
                true);
        } else {
            openShopItemPreview(item, false, true);
        }
    }
}

// Touch on a row's look button. Nothing is selected directly, even if owned or free: ownership is
// worked out per category and passed on, so the popup and its purchase step know whether there is
// anything to pay. These previews carry no meters.
void NightLayer::onDecorationPreviewTouched(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED) return;
    NightShopRow* row = rowOf(sender);
    if (!row) return;
    shop_.selectedRow = row;
    PlayerProfile* profile = PlayerProfile::getInstance();
    const DecorItemInfo item = row->getItem();
    bool owned = false;
    if (item.category == "2_SHOP_FLOOR") owned = profile->isFloorUnlocked(item.id);
    else if (item.category == "1_SHOP_WALL") owned = profile->isWallUnlocked(item.id);
    else if (item.category == "3_KITCHEN_PIZZABOX") owned = profile->isZuzuzBoxUnlocked(item.id);
    else if (item.category == "7_OTHER_DIALOGUE_BUBBLE") owned = profile->isDialogueBubbleUnlocked(item.id);
    else if (item.category == "6_OTHER_MASCOT") owned = DecorManager::getInstance()->isMascotOwned(item.id);
    else if (item.category == "5_GARDEN_ITEM") {
        // Garden pieces are shown in the garden, not the shop interior, so they leave by their own
        // preview.
        showGardenDecorPreview(item, profile->isGardenDecorUnlocked(item.id), false);
        return;
    } else {
        owned = profile->isDecorUnlocked(item.id);
        if (item.subType == "T_ITEM" && !PlayerUpgrades(*CSVManager::getInstance(), *profile).has("MoreTables")) {
            if (owned) showTablesUpgradeActivateNotice();
            else showTablesUpgradeBuyNotice();
            return;
        }
    }
    openShopItemPreview(item, owned, false);
}

void NightLayer::onZuzuzBoxTouched(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED) return;
    // The node is kept beside the cast row because the box is looked up by the node's tag, not by
    // the row's item.
    engine::Node* node = rowNodeOf(sender);
    NightShopRow* row = dynamic_cast<NightShopRow*>(node);
    if (!row) return;
    shop_.selectedRow = row;
    const DecorItemInfo box = DecorManager::getInstance()->getZuzuzBoxItem(node->getTag());
    // The lookup must return the box that was asked for; a record with another id means there is
    // none for this tag, and nothing happens.
    if (box.id != node->getTag()) return;
    if (PlayerProfile::getInstance()->isZuzuzBoxUnlocked(box.id) || Price(box.costs).isFree()) {
        selectZuzuzBox(box);
        return;
    }
    openPurchasePreview(
        1, box.id, formatPrice(box.costs), "", box.label,
        [this, box](engine::Node* card) {
            // Ownership is read again when the card's button is pressed, not when the card opens,
            // so a box unlocked in between is passed on as owned.
            confirmPreviewPurchase(
                PlayerProfile::getInstance()->isZuzuzBoxUnlocked(box.id), Price(box.costs),
                [this, box] { selectZuzuzBox(box); }, card);
        },
        true);
}

void NightLayer::onGardenDecorationTouched(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED) return;
    NightShopRow* row = rowOf(sender);
    if (!row) return;
    shop_.selectedRow = row;
    // The row supplies just the id; price, sprite and label come from the manager's record, which
    // is also what gets selected.
    const DecorItemInfo item = DecorManager::getInstance()->getGardenItem(row->getItem().id);
    if (item.spriteName.empty()) return;
    if (PlayerProfile::getInstance()->isGardenDecorUnlocked(item.id) || Price(item.costs).isFree())
        selectGardenItem(item);
    else showGardenDecorPreview(item, false, true);
}

void NightLayer::onGardenDecorationPreviewTouched(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED) return;
    NightShopRow* row = rowOf(sender);
    if (!row) return;
    shop_.selectedRow = row;
    const DecorItemInfo item = row->getItem();
    showGardenDecorPreview(item, PlayerProfile::getInstance()->isGardenDecorUnlocked(item.id), false);
}

void NightLayer::showGardenDecorPreview(const DecorItemInfo& item, bool owned, bool withMeters) {
    // The player's own garden with the item in place.
    const DecorItemInfo copy = item;
    // A zero price would read oddly as a number, so a free piece shows the word instead. The
    // purchase step still gets the real costs, not this text.
    const std::string priceText =
        Price(item.costs).isFree()
            ? I18N::translate("Free!", "Label for an upgrade that is available at no cost to the user ($0.00)")
            : formatPrice(item.costs);
    GardenDecorController* picture = GardenDecorController::create(item.id, true);
    if (!picture) return;
    engine::Node* popup = GardenDecorPreviewLayer::create(
        picture, owned, priceText, item.label, [this, copy, owned](engine::Ref* preview) {
            confirmPreviewPurchase(
                owned, Price(copy.costs), [this, copy] { selectGardenItem(copy); },
                dynamic_cast<engine::Node*>(preview));
        });
    if (!popup) return;
    if (withMeters) addPopupMeters(popup);
    addChild(popup, PREVIEW_Z_ORDER);
}

// Chooses between two kinds of preview by the upgrade's name. Tables and the mascot change how the
// shop looks and are shown in it; the others get a card, with texts of its own for one and a
// number filled in for another. Each path ends in the same `onBuy`, which holds its own copy of
// the upgrade.
void NightLayer::showUpgradePreview(const UpgradeInfo& upgrade) {
    const std::string priceText = formatPrice(upgrade.price);
    auto onBuy = [this, upgrade](engine::Node* card) { onUpgradeConfirmedAndClose(upgrade, card); };
    if (upgrade.name == "MoreTables" || upgrade.name == "ZuzuzMascot") {
        ShopInteriorConfig config = currentInterior(shop_.shopItems);
        std::function<void()> onClose;
        DecorManager* decor = DecorManager::getInstance();
        SheetHolds* holds = SheetHolds::getInstance();
        if (upgrade.name == "MoreTables") {
            // The look of the upgrade is the default set's tables added to the current shop. Their
            // sheets are noted in `shop_.extraSheets` instead of in `onClose`, so closing this
            // popup doesn't unload them. A table without a sheet name is still placed, with
            // nothing to load.
            for (const DecorItemInfo& table : decor->getItemsBySet("DEFAULT")) {
                if (!table.isTableSet()) continue;
                config.items.push_back(table);
                if (!table.spriteSheets.empty()) {
                    holds->load(table.spriteSheets);
                    shop_.extraSheets.push_back(table.spriteSheets);
                }
            }
        } else {
            const DecorItemInfo mascot = decor->getItemOfSubtype("MASCOT", 1);
            const std::string sheet = mascot.extraSheet.empty() ? mascot.spriteName : mascot.extraSheet;
            // With no sheet name nothing is loaded, and `onClose` stays empty so that no unload is
            // made without a load.
            if (!sheet.empty()) {
                holds->load(sheet);
                onClose = [sheet] { SheetHolds::getInstance()->unload(sheet); };
            }
        }
        ShopInteriorController* interior =
            ShopInteriorController::create(ShopInteriorController::boxColourCodeFromProfile(), 0, config);
        if (!interior) {
            if (onClose) onClose();
            return;
        }
        // The mascot needs the interior to exist, so it is fetched a second time here, with the
        // same sheet choice as the load above.
        if (upgrade.name == "ZuzuzMascot") {
            const DecorItemInfo mascot = decor->getItemOfSubtype("MASCOT", 1);
            interior->addMascot(mascot.extraSheet.empty() ? mascot.spriteName : mascot.extraSheet);
        }
        InteriorPreviewLayer* popup = InteriorPreviewLayer::createWithPrice(
            interior, false, upgrade.price, upgrade.name == "ZuzuzMascot" ? upgrade.firstText : "",
            [onBuy](engine::Ref* sender) { onBuy(dynamic_cast<engine::Node*>(sender)); });
        if (!popup) return;
        popup->setName("interiorPreview");
        if (onClose) popup->setOnClose(onClose);
        if (upgrade.name == "MoreTables") addPopupMeters(popup);
        addChild(popup, PREVIEW_Z_ORDER);
        return;
    }
    if (upgrade.name == "PNN_MotherDay") {
        openPurchasePreview(5, upgrade.id, priceText, upgrade.firstText,
                            I18N::translate("Buys a slot on PNN for an advertisement. Maybe this could help someone "
                                            "you know?",
                                            "Upgrade long description"),
                            onBuy, true);
        return;
    }
    std::string description = upgrade.secondText;
    // This upgrade's text is a format string and must be filled in before it is shown; the other
    // descriptions go to the card as they are.
    if (upgrade.name == "GreenThumb") description = formatLocalized(description, GREEN_THUMB_FORMAT_ARGUMENT);
    openPurchasePreview(0, upgrade.id, priceText, upgrade.firstText, description, onBuy, true);
}

// Switches on a counter upgrade without any price test, so it is meant for one that needs
// activating, not buying. `row` may be null; otherwise it is held as a bare pointer and has to
// outlive the popup.
void NightLayer::showStackedCounterPopup(const UpgradeInfo& upgrade, NightShopRow* row) {
    CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
    popup->setName("stackedCounterPopup");
    popup->setTitle(upgrade.firstText);
    popup->addContentNode(engine::Sprite::create("stacked_counter_preview.ccz"));
    popup->addText(engine::TextHAlignment::CENTER, upgrade.secondText);
    const std::string key = upgrade.name;
    popup->addGreenButton(I18N::translate("Activate", "Button label to activate the decoration"),
                          [this, popup, key, row] {
                              // Closing can drop the last reference to the popup, and with it this
                              // callback and its captures. The extra reference keeps both alive
                              // until the lines after closePopup have used `key` and `row`.
                              engine::RefPtr<CustomizedPopupLayer> keep(popup);
                              closePopup(popup);
                              PlayerProfile::getInstance()->activateUpgrade(WriteMode::Active, key);
                              AudioManager::getInstance()->playEffect("Audio/Buying upgrades");
                              if (row) row->updateLook(true, true);
                          });
    popup->layout();
    addChild(popup, PREVIEW_Z_ORDER);
}

namespace {

// Shows a one-button message above the layer's other popups' callers; `name` lets the node be
// found by name among the scene's children.
void showNotice(engine::Node* scene, const std::string& text, const char* name) {
    CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
    popup->setName(name);
    popup->addText(engine::TextHAlignment::CENTER, text);
    popup->addGreenButton(I18N::translate("Okay", "Caption for button to close notification popup"), [popup] {
        // As in the counter popup, the reference holds the popup while its own button closes it.
        // The close is called as if a touch had just ended, with no sender.
        engine::RefPtr<CustomizedPopupLayer> keep(popup);
        popup->close(nullptr, engine::ui::Widget::TouchEventType::ENDED);
    });
    popup->layout();
    scene->addChild(popup, NightLayer::NOTICE_Z_ORDER);
}

}  // namespace

void NightLayer::showTablesUpgradeBuyNotice() {
    showNotice(this,
               I18N::translate("Buy the table upgrade to be able to buy this decoration!", npv::kTableNoticeComment),
               "tablesBuyNotice");
}

void NightLayer::showTablesUpgradeActivateNotice() {
    showNotice(
        this,
        I18N::translate("Buy the table upgrade to be able to activate this decoration!", npv::kTableNoticeComment),
        "tablesActivateNotice");
}

void NightLayer::addToppingSkinsTab() {
    // May be called repeatedly: once the button is in the map, or while there is no column yet,
    // the call does nothing.
    if (!menu_.column || menu_.buttons.count("TOPPING_SKINS")) return;
    const std::string caption = CSVManager::getInstance()->getMiscLine("topping_skins");
    AdvButton* button =
        menu_.column->addSubButton("TOPPING_SKINS", "nightbuttonicon_toppings", caption, false, "TOPPINGS");
    // A failed creation leaves the map untouched, so a later call can try again.
    if (!button) return;
    // The sub-button borrows both frames of the toppings button it sits under.
    button->setIcon("nightbuttonicon_toppings", "nightbuttonicon_toppings_pressed");
    menu_.buttons["TOPPING_SKINS"] = button;
}
