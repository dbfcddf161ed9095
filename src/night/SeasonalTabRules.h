#pragma once
// The seasonal and special decoration tabs of the night menu, as rules without a scene. Each tab lists the
// decoration sets of one event and opens on the decorations row (some also on the garden row); it shows while
// its event runs, from day 3, and wears a "new" badge until its panel is first shown. Here: the tab table,
// when a tab is on and badged, the sets the events on tonight feature, the seen marks a shown panel sets, the
// end of a set's offer and the "New!" marks. The night scene asks these when it builds its category column
// and switches panels; the tests check them as tables.
#include <cstdint>
#include <string>
#include <vector>

#include "core/DecorItemInfo.h"

class SeasonalTabRules {
public:
    struct Tab {
        std::string key;
        bool garden = false;  // on the garden row, else on the decorations row
        bool pink = false;
        std::string title;  // a misc-lines key, or an English text when `translated`
        bool translated = false;
        std::string icon;
        std::vector<std::string> sets;
        std::string seenKey;  // empty: no badge
    };

    // Every tab in the column's order: the decorations row's, then the garden row's.
    static const std::vector<Tab>& tabs();
    // The tab with that key; nullptr for a key that is no seasonal tab.
    static const Tab* findTab(const std::string& key);
    // On while its event runs and from day 3 ("EARLY_ACCESS": while the session reports it, any day).
    static bool isTabOn(const std::string& key);
    // Whether the tab's badge shows: on, and its seen key still false.
    static bool hasBadge(const std::string& key);
    // The decoration sets of every event on now, in the order the list builders read them.
    static std::vector<std::string> activeEventSets();
    // Sets the seen marks of a panel just shown (a seasonal tab's, the pots and vases', the Eid lanterns').
    static void markPanelSeen(const std::string& key);
    // The end of a seasonal set's offer (the next occurrence of its remote end date); 0 for no offer end.
    static int64_t setOfferEndTime(const std::string& setKey);
    // "New!" for an item not owned whose set is among `activeSets`, else empty.
    static std::string newMarkText(const DecorItemInfo& item, const std::vector<std::string>& activeSets);
    // Whether the ceiling's sub-tab shows the Eid lanterns as new.
    static bool isEidLanternsNew(const std::string& subCategoryKey);
};
