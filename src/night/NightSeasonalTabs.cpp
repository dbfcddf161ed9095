// The seasonal tabs in the night menu's column: their sub-buttons under "DECORATIONS" or "GARDEN" while their
// event runs, the badges they wear until their panel is first shown, and their panels, made when first asked
// for. Which tabs exist and when each is on are SeasonalTabRules.
#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "engine/scene/Node.h"
#include "night/NightLayer.h"
#include "night/NightMenuCategoryButtons.h"
#include "night/SeasonalTabRules.h"
#include "ui/AdvButton.h"

void NightLayer::buildPanelOnDemand(const std::string& key) {
    auto found = menu_.panels.find(key);
    if (found == menu_.panels.end() || found->second || !menu_.panelArea) return;
    engine::Node* panel = buildItemListPanel(key, menu_.panelArea->getContentSize());
    if (!panel) panel = buildNamedPanel(key);
    panel->setName("panel_" + key);
    menu_.panelArea->addChild(panel);
    found->second = panel;
}

void NightLayer::addSeasonalTabButtons() {
    shop_.activeEventSets = SeasonalTabRules::activeEventSets();
    if (!menu_.column) return;
    for (const SeasonalTabRules::Tab& tab : SeasonalTabRules::tabs()) {
        if (!SeasonalTabRules::isTabOn(tab.key)) continue;
        const std::string parent = tab.garden ? "GARDEN" : "DECORATIONS";
        const std::string caption =
            tab.translated ? I18N::translateNoComment(tab.title) : CSVManager::getInstance()->getMiscLine(tab.title);
        AdvButton* button =
            menu_.column->addSubButton(tab.key, tab.icon, caption, SeasonalTabRules::hasBadge(tab.key), parent);
        if (!button) continue;
        // Only the garden's tabs have a pressed picture of their own; the others keep theirs when chosen.
        button->setIcon(tab.icon, tab.garden ? tab.icon + "_pressed" : tab.icon);
        menu_.buttons[tab.key] = button;
    }
}

void NightLayer::refreshSeasonalBadges() {
    for (const SeasonalTabRules::Tab& tab : SeasonalTabRules::tabs()) {
        const auto button = menu_.buttons.find(tab.key);
        if (button != menu_.buttons.end()) button->second->setNotifyBadge(SeasonalTabRules::hasBadge(tab.key));
    }
}

void NightLayer::openSeasonalTab(const std::string& set) {
    // The menu may still be building behind the receipt.
    menuBuild_.finish();
    showMenuPanel();
    buildPanelOnDemand(set);
    chooseFirstTab(set);
}
