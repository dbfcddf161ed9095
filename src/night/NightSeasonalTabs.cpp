// Seasonal and special decoration sets get tabs of their own in the night menu while their event runs (from
// day 3), on the decorations row and for some also on the garden row, each with a "new" badge until its panel
// is first shown. Here: which tabs exist and when each is on, the sets each lists, the badges' seen keys, and
// the parts of switching panels that belong to them.
#include "core/CSVManager.h"
#include "core/ConditionTerm.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "game/decor/DecorManager.h"
#include "engine/base/Log.h"
#include "game/GameManager.h"
#include "night/NightLayer.h"
#include "night/NightMenuCategoryButtons.h"
#include "ui/AdvButton.h"
#include "game/net/ServerAPI.h"

namespace night_seasonal_detail {

using GM = GameManager;
using Switch = bool (GameManager::*)() const;

struct TabSwitch {
    const char* key;
    Switch on;  // the event's switch
};

// The tabs whose event switch is the same as another tab's share it by key below.
const TabSwitch kSwitches[] = {
    {"AUTUMN", &GM::isAutumn22Active},
    {"WINTER", &GM::isWinter22Active},
    {"VALENTINES", &GM::isValentines23Active},
    {"VALENTINES_PROPOSAL", &GM::isValentines23Active},
    {"CARNIVAL", &GM::isCarnival23Active},
    {"ST_PATRICKS", &GM::isStPatricks23Active},
    {"EASTER", &GM::isEaster23Active},
    {"EARTH_DAY", &GM::isEarth23Active},
    {"MOTHERS_DAY", &GM::isMothersDay23Active},
    {"MOTHERS_DAY_REVOVURE", &GM::isMothersDay23Active},
    {"WOODEN", &GM::isWoodenSetActive},
    {"GOLDEN", &GM::isGoldenSetActive},
    {"CHILDRENS_DAY", &GM::isChildrensDay23Active},
    {"SUMMER", &GM::isSummer23Active},
    {"HALLOWEEN", &GM::isHalloween23Active},
    {"MARBLE", &GM::isMarbleSetActive},
    {"WINTER_GARDEN", &GM::isWinter22Active},
    {"ST_PATRICKS_GARDEN", &GM::isStPatricks23Active},
    {"EARTH_DAY_GARDEN", &GM::isEarth23Active},
    {"MOTHERS_DAY_GARDEN", &GM::isMothersDay23Active},
    {"CHILDRENS_DAY_GARDEN", &GM::isChildrensDay23Active},
    {"SUMMER_GARDEN", &GM::isSummer23Active},
};

constexpr int32_t kFirstTabDay = 3;

// The keys whose panel marks its tab seen when shown.
const char* const kSeenOnShow[] = {"HALLOWEEN",     "WINTER",
                                   "VALENTINES",    "VALENTINES_PROPOSAL",
                                   "CARNIVAL",      "ST_PATRICKS",
                                   "EASTER",        "EARTH_DAY",
                                   "MOTHERS_DAY",   "MOTHERS_DAY_REVOVURE",
                                   "CHILDRENS_DAY", "CHILDRENS_DAY_GARDEN",
                                   "SUMMER",        "SUMMER_GARDEN",
                                   "GOLDEN",        "WOODEN",
                                   "MARBLE",        "AUTUMN"};

}  // namespace night_seasonal_detail

namespace nst = night_seasonal_detail;

const std::vector<NightLayer::SeasonalTab>& NightLayer::getSeasonalTabs() {
    static const std::vector<SeasonalTab> tabs = {
        {"AUTUMN",
         false,
         false,
         "Autumn",
         true,
         "nightbuttonicon_autumn",
         {"AUTUMN_21", "AUTUMN_22"},
         "HAS_SEEN_AUTUMN_2021_TAB"},
        {"WINTER",
         false,
         false,
         "Winter",
         true,
         "nightbuttonicon_winter",
         {"CHRISTMAS", "CHRISTMAS_20", "WINTER_21", "WINTER_22"},
         "HAS_SEEN_WINTER_2022_TAB"},
        {"VALENTINES",
         false,
         false,
         "holiday_name_valentines",
         false,
         "nightbuttonicon_valentines",
         {"VALENTINE", "VALENTINE_20", "VALENTINE_21", "VALENTINES_23"},
         "HAS_SEEN_VALENTINES_2023_TAB"},
        {"VALENTINES_PROPOSAL",
         false,
         false,
         "night_menu_category_valentines_proposal",
         false,
         "nightbuttonicon_proposal",
         {"VALENTINES_22"},
         "HAS_SEEN_VALENTINES_PROPOSAL_2023_TAB"},
        {"CARNIVAL",
         false,
         false,
         "holiday_name_carnival",
         false,
         "nightbuttonicon_valentines",
         {"CARNIVAL_23"},
         "HAS_SEEN_CARNIVAL_2023_TAB"},
        {"ST_PATRICKS",
         false,
         false,
         "holiday_name_stpatricks",
         false,
         "nightbuttonicon_stpatricks",
         {"STPATRICKS_21", "STPATRICKS_22", "STPATRICKS_23"},
         "HAS_SEEN_ST_PATRICKS_2023_TAB"},
        {"EASTER",
         false,
         false,
         "holiday_name_easter",
         false,
         "nightbuttonicon_easter",
         {"EASTER_23"},
         "HAS_SEEN_EASTER_2023_TAB"},
        {"EARTH_DAY",
         false,
         false,
         "holiday_name_earth",
         false,
         "nightbuttonicon_earth_day",
         {"EARTH_21", "EARTH_22", "EARTH_23"},
         "HAS_SEEN_EARTH_DAY_2023_TAB"},
        {"MOTHERS_DAY",
         false,
         false,
         "holiday_name_mothers_day",
         false,
         "nightbuttonicon_mothers_day",
         {"MOTHER_DAY", "MOTHERS_DAY_21", "MOTHERS_DAY_22", "MOTHERS_DAY_23"},
         "HAS_SEEN_MOTHERS_DAY_2022_TAB"},
        {"MOTHERS_DAY_REVOVURE",
         false,
         false,
         "night_menu_category_mothers_day_revovure",
         false,
         "nightbuttonicon_revovure",
         {},
         "HAS_SEEN_MOTHERS_DAY_2022_REVOVURE_TAB"},
        {"WOODEN",
         false,
         false,
         "night_menu_category_wooden",
         false,
         "nightbuttonicon_wooden",
         {"WOODEN_SET"},
         "HAS_SEEN_WOODEN_TAB"},
        {"EARLY_ACCESS", false, true, "early_access", false, "nightbuttonicon_early_access", {}, ""},
        {"GOLDEN",
         false,
         true,
         "night_menu_category_gold",
         false,
         "nightbuttonicon_golden",
         {"GOLDEN_SET", "GOLDEN_ANIMAL"},
         "HAS_SEEN_GOLDEN_TAB"},
        {"CHILDRENS_DAY",
         false,
         true,
         "holiday_name_childrens_day",
         false,
         "nightbuttonicon_children",
         {"CHILDRENS_DAY_23"},
         "HAS_SEEN_CHILDRENS_DAY_23_TAB"},
        {"SUMMER",
         false,
         true,
         "holiday_name_summer",
         false,
         "nightbuttonicon_summer",
         {"SUMMER_SET", "SUMMER_21", "SUMMER_22", "SUMMER_23"},
         "HAS_SEEN_SUMMER_23_TAB"},
        {"HALLOWEEN",
         false,
         true,
         "holiday_name_halloween",
         false,
         "nightbuttonicon_halloween",
         {"HALLOWEEN_OLD", "HALLOWEEN", "HALLOWEEN_20", "HALLOWEEN_21", "HALLOWEEN_22", "HALLOWEEN_23"},
         "HAS_SEEN_HALLOWEEN_23_TAB"},
        {"MARBLE",
         false,
         true,
         "night_menu_category_marble",
         false,
         "nightbuttonicon_marble",
         {"MARBLE_SET"},
         "HAS_SEEN_MARBLE_TAB"},
        {"WINTER_GARDEN",
         true,
         false,
         "Winter",
         true,
         "nightbuttonicon_winter",
         {"WINTER_22", "WINTER_21"},
         "HAS_SEEN_WINTER_2022_TAB"},
        {"ST_PATRICKS_GARDEN",
         true,
         false,
         "holiday_name_stpatricks",
         false,
         "nightbuttonicon_stpatricks",
         {"STPATRICKS_23"},
         "HAS_SEEN_ST_PATRICKS_2023_TAB"},
        {"EARTH_DAY_GARDEN",
         true,
         false,
         "holiday_name_earth",
         false,
         "nightbuttonicon_earth_day",
         {"EARTH_23", "EARTH_22"},
         "HAS_SEEN_EARTH_DAY_2023_TAB"},
        {"MOTHERS_DAY_GARDEN",
         true,
         false,
         "holiday_name_mothers_day",
         false,
         "nightbuttonicon_mothers_day",
         {"MOTHERS_DAY_22", "MOTHERS_DAY_23"},
         "HAS_SEEN_MOTHERS_DAY_2022_TAB"},
        {"CHILDRENS_DAY_GARDEN",
         true,
         true,
         "holiday_name_childrens_day",
         false,
         "nightbuttonicon_children",
         {"CHILDRENS_DAY_23"},
         "HAS_SEEN_CHILDRENS_DAY_GARDEN_23_TAB"},
        {"SUMMER_GARDEN",
         true,
         true,
         "holiday_name_summer",
         false,
         "nightbuttonicon_summer",
         {"SUMMER_23", "SUMMER_22"},
         "HAS_SEEN_SUMMER_GARDEN_23_TAB"},
    };
    return tabs;
}

bool NightLayer::isSeasonalTabOn(const std::string& key) {
    GameManager* manager = GameManager::getInstance();
    if (key == "EARLY_ACCESS") return ServerAPI::getInstance()->isEarlyAccess();
    if (manager->getDay() < nst::kFirstTabDay) return false;
    for (const nst::TabSwitch& tab : nst::kSwitches) {
        if (key != tab.key) continue;
        if (!(manager->*tab.on)()) return false;
        DecorManager* decor = DecorManager::getInstance();
        if (key == "VALENTINES_PROPOSAL")
            return decor->areConditionsMet(parseConditionTerms("valentine22_event_progress>5"));
        if (key == "MOTHERS_DAY_REVOVURE")
            return decor->areConditionsMet(parseConditionTerms("mothersday22_event_progress>4"));
        return true;
    }
    return false;
}

bool NightLayer::hasSeasonalBadge(const std::string& key) {
    for (const SeasonalTab& tab : getSeasonalTabs())
        if (tab.key == key)
            return !tab.seenKey.empty() && isSeasonalTabOn(key) &&
                   !PlayerProfile::getInstance()->getBool(tab.seenKey, false);
    return false;
}

std::vector<std::string> NightLayer::collectActiveEventSets() {
    GameManager* m = GameManager::getInstance();
    std::vector<std::string> sets;
    auto add = [&sets](bool on, std::initializer_list<const char*> names) {
        if (on) sets.insert(sets.end(), names.begin(), names.end());
    };
    add(m->isWinter22Active(), {"WINTER_22", "WINTER_21", "CHRISTMAS_20", "CHRISTMAS"});
    add(m->isGoldenSetActive(), {"GOLDEN_SET"});
    add(m->isWoodenSetActive(), {"WOODEN_SET"});
    add(m->isLunar23Active(), {"GOLDEN_ANIMAL"});
    add(m->isValentines23Active(), {"VALENTINES_23", "VALENTINES_22", "VALENTINE_21", "VALENTINE_20", "VALENTINE"});
    add(m->isCarnival23Active(), {"CARNIVAL_23"});
    add(m->isStPatricks23Active(), {"STPATRICKS_21", "STPATRICKS_22", "STPATRICKS_23"});
    add(m->isEaster23Active(), {"EASTER_23"});
    add(m->isEarth23Active(), {"EARTH_23", "EARTH_21", "EARTH_22"});
    add(m->isMothersDay23Active(), {"MOTHERS_DAY_23", "MOTHERS_DAY_22", "MOTHERS_DAY_21", "MOTHER_DAY"});
    add(m->isChildrensDay23Active(), {"CHILDRENS_DAY_23"});
    add(m->isSummer23Active(), {"SUMMER_23", "SUMMER_22", "SUMMER_21", "SUMMER_SET"});
    add(m->isHalloween23Active(),
        {"HALLOWEEN_23", "HALLOWEEN_22", "HALLOWEEN_21", "HALLOWEEN_20", "HALLOWEEN", "HALLOWEEN_OLD"});
    add(m->isAutumn22Active(), {"AUTUMN_22", "AUTUMN_21"});
    add(m->isRecurringEventActive(), {"WOODEN_SET"});
    add(m->isArabicEventActive(), {"ARABIC_SET"});
    return sets;
}

void NightLayer::buildPanelOnDemand(const std::string& key) {
    auto found = panels.find(key);
    if (found == panels.end() || found->second || !panelArea) return;
    // stand-in: the decoration and garden list builders fill a seasonal panel with the rows of its sets'
    // available items; until then the panel stands empty under its key.
    engine::Node* panel = engine::Node::create();
    panel->setName("panel_" + key);
    panel->setContentSize(panelArea->getContentSize());
    panelArea->addChild(panel);
    found->second = panel;
}

void NightLayer::markPanelSeen(const std::string& key) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    for (const char* seen : nst::kSeenOnShow) {
        if (key != seen) continue;
        for (const SeasonalTab& tab : getSeasonalTabs())
            if (tab.key == key && !tab.seenKey.empty()) profile->setBool(tab.seenKey, true, true);
        return;
    }
    if ((key == "PLANT_POTS" || key == "VASES") && GameManager::getInstance()->hasUpgrade("Vase"))
        profile->setBool("HAS_SEEN_POT_OR_VASE_TAB", true, true);
    if (key == "CEILING" && GameManager::getInstance()->isArabicEventActive())
        profile->setBool("HAS_SEEN_EID_LANTERNS", true, true);
}

void NightLayer::addSeasonalTabButtons() {
    activeEventSets = collectActiveEventSets();
    if (!categoryColumn) return;
    for (const SeasonalTab& tab : getSeasonalTabs()) {
        if (!isSeasonalTabOn(tab.key)) continue;
        const std::string parent = tab.garden ? "GARDEN" : "DECORATIONS";
        const std::string caption =
            tab.translated ? I18N::translateNoComment(tab.title) : CSVManager::getInstance()->getMiscLine(tab.title);
        AdvButton* button = categoryColumn->addSubButton(tab.key, tab.icon, caption, hasSeasonalBadge(tab.key), parent);
        if (!button) continue;
        button->setIcon(tab.icon, tab.garden ? tab.icon + "_pressed" : "NONE");
        categoryButtons[tab.key] = button;
    }
}

void NightLayer::refreshSeasonalBadges() {
    for (const SeasonalTab& tab : getSeasonalTabs())
        if (categoryButtons.count(tab.key)) categoryButtons[tab.key]->setNotifyBadge(hasSeasonalBadge(tab.key));
}
