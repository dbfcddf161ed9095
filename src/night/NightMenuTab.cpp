/*
 * Builds the plain values behind the night menu's main category buttons. The factories hand a
 * caption, the caller's mark, a fixed icon name and a fixed panel key to one shared helper, which
 * fills the struct. Captions come from the translation table or from the CSV misc lines. The key
 * column at the end repeats the factories' keys as separate literals, so a key changed in one
 * place has to be changed in the other as well.
 */
#include "night/NightMenuTab.h"

#include "core/CSVManager.h"
#include "core/I18nUtils.h"

namespace night_menu_tab_detail {

// The pressed frame's name is derived, not passed: "nightbuttonicon_dlc" gives
// "nightbuttonicon_dlc_pressed". With `ownPressedIcon` false both looks get the same name, for a
// category without a second frame.
NightMenuTab make(const std::string& title, bool newMark, const std::string& icon, const std::string& key,
                  bool ownPressedIcon = true) {
    NightMenuTab tab;
    tab.title = title;
    tab.newMark = newMark;
    tab.pressedIcon = ownPressedIcon ? icon + "_pressed" : icon;
    tab.icon = icon;
    tab.key = key;
    return tab;
}

}  // namespace night_menu_tab_detail

NightMenuTab NightMenuTab::dlcs(bool newMark) {
    return night_menu_tab_detail::make(I18N::translate("DLC", "Button label to show DLC list"), newMark,
                                       "nightbuttonicon_dlc", "DLCS");
}

NightMenuTab NightMenuTab::toppings(bool newMark) {
    return night_menu_tab_detail::make(I18N::translate("Toppings", "Button label to show toppings list"), newMark,
                                       "nightbuttonicon_toppings", "TOPPINGS");
}

NightMenuTab NightMenuTab::upgrades(bool newMark) {
    return night_menu_tab_detail::make(I18N::translate("Upgrades", "Button label to go to the upgrades menu"), newMark,
                                       "nightbuttonicon_upgrades", "UPGRADES");
}

NightMenuTab NightMenuTab::repairs(bool newMark) {
    return night_menu_tab_detail::make(I18N::translate("Repairs", "Button label to go to the repairs menu"), newMark,
                                       "nightbuttonicon_repairs", "REPAIRS");
}

NightMenuTab NightMenuTab::decorations(bool newMark) {
    return night_menu_tab_detail::make(I18N::translate("Decorations", "Button label to show decorations sub-menu"),
                                       newMark, "nightbuttonicon_decorations", "DECORATIONS");
}

NightMenuTab NightMenuTab::garden(bool newMark) {
    return night_menu_tab_detail::make(CSVManager::getInstance()->getMiscLine("garden_title"), newMark,
                                       "nightbuttonicon_gardendecor", "GARDEN");
}

// The key differs from the method's name: the panel is reached as "PRICE_ITEMS", the same word the
// column order uses.
NightMenuTab NightMenuTab::gadgets(bool newMark) {
    // The gadgets caption shares the decorations button's translator comment.
    return night_menu_tab_detail::make(I18N::translate("Gadgets", "Button label to show decorations sub-menu"), newMark,
                                       "nightbuttonicon_gadgets", "PRICE_ITEMS");
}

NightMenuTab NightMenuTab::flowers(bool newMark) {
    return night_menu_tab_detail::make(CSVManager::getInstance()->getMiscLine("night_menu_category_flowers"), newMark,
                                       "nightbuttonicon_revovure", "MOTHERS_DAY_22_FLOWERS", false);
}

// The list is built on the first call and lives until the program ends, so the returned reference
// may be kept.
const std::vector<std::string>& NightMenuTab::columnOrder() {
    static const std::vector<std::string> order = {"DLCS",        "TOPPINGS", "UPGRADES",    "REPAIRS",
                                                   "DECORATIONS", "GARDEN",   "PRICE_ITEMS", "MOTHERS_DAY_22_FLOWERS"};
    return order;
}
