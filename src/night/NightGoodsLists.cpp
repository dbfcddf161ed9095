// The night shop's short lists besides decorations: the bundles the player has, the repairs the next day needs
// (or the paper saying none is), the gadgets of the fourth chapter and the Mother's Day flowers. Which entries
// each lists is DecorListRules; here the rows are made and laid out.
#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/GameManager.h"
#include "game/GardenGadgets.h"
#include "game/night/DecorListRules.h"
#include "game/night/RepairOffers.h"
#include "night/ItemListView.h"
#include "night/NMVItemDLC.h"
#include "night/NMVItemDecorations.h"
#include "night/NMVItemRepairs.h"
#include "night/NightShopLists.h"
#include "ui/AdvButton.h"
#include "game/upgrades/ShopEquipment.h"

namespace night_goods_lists_detail {

// The profile key is read with a fallback of "NONE", so with nothing stored the list marks a
// flower only if one carries that very name.
constexpr const char* kFlowerKey = "MOTHERS_DAY_23_EVENT_NEXT_FLOWER";
const engine::Color4B kPaperText(38, 18, 73, 255);
// Text width and font size are shares of the paper's own size, so the note follows the art: on a
// sheet 300 high the font is 27.
constexpr float kPaperTextWidth = 0.9f;
constexpr float kPaperFontShare = 0.09f;

}  // namespace night_goods_lists_detail

// The rules pick the bundles from the garden flag; the loop itself drops a bundle only when its
// row can't be created. Rows are gathered first and handed over together, because placeRows lays
// out the whole set against the panel size.
engine::ui::ScrollView* NightShopLists::buildBundlesList(const engine::Size& panelSize) {
    engine::ui::ScrollView* view = ItemListView::create(panelSize, panelSize, ItemListView::kBackground);
    view->setName("bundlesList");
    const bool gardenOpen = PlayerProfile::getInstance()->isChapter4GardenGarlicTutorialDone();
    std::vector<engine::Node*> rows;
    for (const DecorListRules::Bundle& bundle : DecorListRules::listedBundles(gardenOpen)) {
        // Every bundle here is the player's: the row shows its checkmark and no button.
        NMVItemDLC* row = NMVItemDLC::create(
            "dlc_" + std::to_string(bundle.icon),
            DecorListRules::bundleTitle(*CSVManager::getInstance(), *PlayerProfile::getInstance(), bundle), 0, true);
        if (!row) continue;
        // The name is the untranslated title key and the tag is the icon number, so a lookup by
        // either works the same in each language.
        row->setName(bundle.titleKey);
        row->setTag(bundle.icon);
        row->setAnchorPoint(engine::Vec2(0, 0.5f));
        rows.push_back(row);
    }
    ItemListView::placeRows(view, rows, panelSize);
    return view;
}

// Lists what must be repaired for the coming day, not for the one passed in: with dayNumber 12 the
// outlook is taken for day 13. When no row results, the panel gets a paper with a short message
// instead.
engine::ui::ScrollView* NightShopLists::buildRepairsList(const engine::Size& panelSize, int32_t dayNumber) {
    namespace d = night_goods_lists_detail;
    engine::ui::ScrollView* view = ItemListView::create(panelSize, panelSize, ItemListView::kBackground);
    view->setName("repairsList");
    const std::vector<std::string> due = DecorListRules::dueRepairs(
        DecorListRules::outlookFor(*CSVManager::getInstance(), *PlayerProfile::getInstance(), dayNumber + 1));
    std::vector<engine::Node*> rows;
    // The rules give only names; offersFor combines them with the repairs table into offers that
    // carry the icon, title and price a row needs.
    for (const repair_offers::Offer& entry : repair_offers::offersFor(due, CSVManager::getInstance()->getRepairs())) {
        // The entry's comment goes in as the second argument of translate, where other calls pass
        // their note for translators; it isn't a text for the row.
        NMVItemRepairs* row = NMVItemRepairs::create(entry.icon, I18N::translate(entry.title, entry.comment), "",
                                                     entry.price, false, false);
        if (!row) continue;
        row->setName(entry.name);
        row->setAnchorPoint(engine::Vec2(0, 0.5f));
        // Each row gets the same hook, so the row's name, set above, is what tells one repair from
        // another.
        row->setButtonCallback(hooks_.repair);
        rows.push_back(row);
    }
    ItemListView::placeRows(view, rows, panelSize);
    // The test is on the rows built, not on the names due, so the paper also appears when names
    // were due but gave no row.
    if (!rows.empty()) return view;

    // Nothing due: a sheet of paper says so at the top of the panel.
    const float scale = ItemListView::layoutFor(ItemListView::rowFrameSize(), panelSize, 1).rowScale;
    engine::Sprite* top = engine::Sprite::createWithSpriteFrameName("receipt_purple_top");
    if (!top) return view;
    top->setName("noRepairsPaper");
    // The scale is the one a list with a single row would use, so the paper matches the size of a
    // lone row.
    top->setScale(scale);
    // Anchored at its top centre and placed on the panel's upper edge, the sheet hangs down from
    // there.
    top->setAnchorPoint(engine::Vec2(0.5f, 1));
    top->setPosition(panelSize.width / 2, panelSize.height);
    view->getInnerContainer()->addChild(top, 1);
    // This size is unscaled, which is right for placing children: the lower sheet and the label
    // sit in the paper's own coordinates and take its scale from the parent.
    const engine::Size paper = top->getContentSize();
    if (engine::Sprite* bottom = engine::Sprite::createWithSpriteFrameName("receipt_purple_bottom")) {
        bottom->setAnchorPoint(engine::Vec2(0.5f, 1));
        // With its anchor at the top, y = 0 makes the lower sheet start exactly where the upper
        // one ends. If its frame is missing, the message still shows on the upper sheet.
        bottom->setPosition(paper.width / 2, 0);
        top->addChild(bottom);
    }
    engine::Label* line =
        engine::Label::createWithTTF(I18N::translate("No repairs needed.", "Label for empty repairs tap"),
                                     getFontName(getGameLanguageCode(false), true), d::kPaperFontShare * paper.height);
    line->setName("noRepairsLabel");
    line->setTextColor(d::kPaperText);
    // The text wraps at 0.9 of the sheet, 360 on one 400 wide; a height of 0 sets no limit, so a
    // long translation can take more lines.
    line->setDimensions(d::kPaperTextWidth * paper.width, 0);
    line->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    line->setPosition(paper.width / 2, paper.height / 2);
    top->addChild(line);
    return view;
}

// Chapter progress decides which gadgets are offered, while the effect of each is worked out per
// row from the profile and the oven.
engine::ui::ScrollView* NightShopLists::buildPriceItemsList(const engine::Size& panelSize) {
    GameManager* manager = GameManager::getInstance();
    engine::ui::ScrollView* view = ItemListView::create(panelSize, panelSize, ItemListView::kBackground);
    view->setName("priceItemsList");
    const int32_t progress = int32_t(PlayerProfile::getInstance()->getChapter4Progress());
    // The oven's condition depends on the day and not on the gadget, so it is worked out once
    // before the loop.
    const int32_t oven =
        ShopEquipment(*CSVManager::getInstance(), *PlayerProfile::getInstance()).ovenCondition(manager->getDay());
    std::vector<engine::Node*> rows;
    for (const DrPriceItem& gadget :
         DecorListRules::offeredGadgets(CSVManager::getInstance()->getDrPriceItems(), progress)) {
        // Being active in the profile isn't the whole answer: the rule also weighs the gadget's
        // name and the oven's condition, and its result sets the row's state.
        const bool inEffect = DecorListRules::gadgetInEffect(
            gadget.name, GardenGadgets(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive(gadget.name),
            oven);
        // The table's columns have plain numbered names: here text5 is the icon, text1 and text3
        // are the translated texts, and number4 is the price in funds.
        NMVItemRepairs* row = NMVItemRepairs::create(gadget.text5, I18N::translateNoComment(gadget.text1),
                                                     I18N::translateNoComment(gadget.text3),
                                                     Price{{Price::kFunds, gadget.number4}}, inEffect, false);
        if (!row) continue;
        row->setName(gadget.name);
        row->setAnchorPoint(engine::Vec2(0, 0.5f));
        row->setButtonCallback(hooks_.gadget);
        rows.push_back(row);
    }
    ItemListView::placeRows(view, rows, panelSize);
    return view;
}

engine::ui::ScrollView* NightShopLists::buildFlowersList(const engine::Size& panelSize) {
    namespace d = night_goods_lists_detail;
    engine::ui::ScrollView* view = ItemListView::create(panelSize, panelSize, ItemListView::kBackground);
    view->setName("flowersList");
    // The choice is read once, so the marks show what was chosen when the list was built.
    const std::string chosen = PlayerProfile::getInstance()->getString(d::kFlowerKey, "NONE");
    std::vector<engine::Node*> rows;
    for (const FlowerItem& flower : CSVManager::getInstance()->getFlowerItems()) {
        // The match is on the flower's table name, not its translated title, so changing the
        // language keeps the mark.
        const bool isChosen = flower.name == chosen;
        NMVItemDecorations* row = NMVItemDecorations::create(flower.text4, I18N::translateNoComment(flower.text1), "",
                                                             Price{{Price::kFunds, 0}}, isChosen, true, false, false);
        if (!row) continue;
        row->setName(flower.name);
        row->setAnchorPoint(engine::Vec2(0, 0.5f));
        row->setButtonCallback(hooks_.flower);
        // The row shows the flower and whether it is the next one; nothing is paid for it.
        if (AdvButton* buy = row->getBuyButton()) buy->removeFromParent();
        row->removePreviewButton();
        rows.push_back(row);
    }
    ItemListView::placeRows(view, rows, panelSize);
    return view;
}
