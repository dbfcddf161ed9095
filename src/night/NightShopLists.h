#pragma once
// The night shop's lists of decorations and goods: a set's or season's items, the early-access set, a decoration
// tab's items, the trophy emblems, the topping looks, and the bundles, repairs, gadgets and Mother's Day flowers.
// Which entries each lists, in which order and when they are locked is DecorListRules; here the rows are made,
// set up and laid out. The night holds one and hands it the press handlers its rows get and where a row is kept.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/DecorItemInfo.h"
#include "engine/base/Geometry.h"
#include "engine/ui/Widget.h"

namespace engine {
class Ref;
namespace ui {
class ScrollView;
}
}  // namespace engine

class NightShopRow;
class NMVItemDecorations;

class NightShopLists {
public:
    using Press = std::function<void(engine::Ref* sender, engine::ui::Widget::TouchEventType type)>;
    // The night's press handlers for each kind of row, and where a decoration row is kept so a purchase redraws
    // every row of its item.
    struct Hooks {
        Press topping;
        Press decoration;
        Press decorationPreview;
        Press zuzuzBox;
        Press trophyEmblem;
        Press repair;
        Press gadget;
        Press flower;
        std::function<void(NightShopRow*)> keepRow;
    };

    // The sheets the rows load go to `extraSheets` (the night gives them back); `activeEventSets` are the sets
    // featured tonight. The night's day and entry flags are read when a list is built.
    NightShopLists(Hooks hooks, std::vector<std::string>& extraSheets, const std::vector<std::string>& activeEventSets,
                   const int32_t& nightDay, const int32_t& openFlags);

    // ---- the decoration lists (NightDecorationLists.cpp) ----
    // A set's or season's items: what is owned or usable (table items too with `listTables`), in the set order.
    engine::ui::ScrollView* buildDecorationSetList(std::vector<DecorItemInfo> items, const engine::Size& panelSize,
                                                   bool listTables);
    engine::ui::ScrollView* buildEarlyAccessList(const engine::Size& panelSize);
    // A decoration tab's items: those of the type named `key`, else of the sub-type, in the type order.
    engine::ui::ScrollView* buildDecorationTypeList(const engine::Size& panelSize, const std::string& key);
    engine::ui::ScrollView* buildTrophyEmblemList(const engine::Size& panelSize);
    engine::ui::ScrollView* buildToppingSkinList(const engine::Size& panelSize);
    // A decoration row with its sheet loaded, its offer countdown, "New!" banner, tag and press handlers.
    NMVItemDecorations* makeDecorationRow(const DecorItemInfo& item, bool inUse, bool owned, bool activatable,
                                          bool awaitingDelivery);
    // The row keeps its item, and the night finds it again when the item is bought or switched.
    void storeDecorationRow(NMVItemDecorations* row, const DecorItemInfo& item);
    // The locked look of a row that may not be switched tonight, or whose garden is not open yet.
    void applyDecorSwitchRules(NMVItemDecorations* row, DecorItemInfo item);

    // ---- the bundles, repairs, gadgets and flowers (NightGoodsLists.cpp) ----
    engine::ui::ScrollView* buildBundlesList(const engine::Size& panelSize);
    // The repairs due for the day after `dayNumber`; none due shows the "No repairs needed." paper.
    engine::ui::ScrollView* buildRepairsList(const engine::Size& panelSize, int32_t dayNumber);
    engine::ui::ScrollView* buildPriceItemsList(const engine::Size& panelSize);
    engine::ui::ScrollView* buildFlowersList(const engine::Size& panelSize);

private:
    // The line a decoration tab with nothing to list shows in its panel.
    void addEmptyTabMessage(engine::ui::ScrollView* view, const engine::Size& panelSize);
    std::string getDecorRequirementName(DecorItemInfo item) const;
    // The set lists' row steps: named by sub-type, pizza boxes pressed as boxes, a shop item's switch from the
    // profile, and no preview for what the shop picture cannot show.
    void setUpSetListRow(NMVItemDecorations* row, const DecorItemInfo& item);
    // "Requires ..." and no buttons: an owned item whose upgrade or plant is missing.
    void addRequirementLine(NMVItemDecorations* row, const DecorItemInfo& item);

    Hooks hooks_;
    std::vector<std::string>& extraSheets_;
    const std::vector<std::string>& activeEventSets_;
    const int32_t& nightDay_;
    const int32_t& openFlags_;
};
