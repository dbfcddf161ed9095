#pragma once
// The game-wide decoration catalogue: every item the player can own and show (shop decorations, walls,
// floors, pizza boxes, exterior and garden decorations, mascots, dialogue bubbles, trophy emblems, topping
// skins, kitchen equipment and tablet cases), which of them the player owns and uses, which the shop may
// offer now, which placement slots exclude each other, and the operations that place and equip them.
//
// One instance, made on first use and kept until exit. The game-state manager fills it at start-up and after
// a language or profile change (loadData). Ownership and use live in the player profile only: every query
// rewrites the `owned` and `inUse` flags of the rows it returns from the profile before copying them out.
// Placing and equipping write the profile at once (saving is the caller's business).
//
// The member files:
//   DecorManager.cpp          queries, ownership, availability, conflicts
//   DecorManagerLoading.cpp   reading "items.csv" and "itemCategories.csv"
//   DecorManagerPlacing.cpp   placing and equipping, the complete-set tests, the layout texts, the default shop
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/CsvReader.h"
#include "core/DecorCategory.h"
#include "core/DecorItemInfo.h"
#include "engine/base/Ref.h"
#include "engine/base/Singleton.h"

class DecorManager : public engine::Ref, public engine::Singleton<DecorManager> {
public:
    ~DecorManager() override;

    // ---- loading (DecorManagerLoading.cpp) ----
    // The category table, then the item table.
    void loadData();
    void loadCategories();
    void loadItems();
    // Where the two tables come from: (member name, header switch) -> rows. The default reads the data
    // archive; tests hand in texts. An empty function restores the default.
    using TableSource = std::function<CsvRows(const std::string& member, bool hasHeader)>;
    void setTableSource(TableSource source);
    // The enabled flag of the first sub-category of that name (categories by name, then file order); true
    // when no sub-category bears it.
    bool isCategoryEnabled(const std::string& name) const;
    // The categories in order of first appearance in the table, and the sub-categories filed under one.
    std::vector<DecorCategory> getCategories() const;
    std::vector<DecorCategory> getSubCategories(const DecorCategory& category);

    // ---- plain queries: matching rows, refreshed, in catalogue order ----
    std::vector<DecorItemInfo> getItemsByCategory(const std::string& category);
    std::vector<DecorItemInfo> getItemsByType(const std::string& type);
    std::vector<DecorItemInfo> getItemsBySubtype(const std::string& subType);
    std::vector<DecorItemInfo> getItemsBySet(const std::string& setName);
    // Rows whose category is in `categories`, or with `exclude` set, rows whose category is not.
    std::vector<DecorItemInfo> getItemsInCategories(const std::set<std::string>& categories, bool exclude);
    // The first row of that category (type, sub-type) with that id; the default record when none.
    DecorItemInfo getItemInCategory(const std::string& category, int32_t id);
    DecorItemInfo getItemOfType(const std::string& type, int32_t id);
    DecorItemInfo getItemOfSubtype(const std::string& subType, int32_t id);
    DecorItemInfo getShopItem(int32_t id);
    DecorItemInfo getWallItem(int32_t id);
    DecorItemInfo getFloorItem(int32_t id);
    DecorItemInfo getZuzuzBoxItem(int32_t id);
    DecorItemInfo getGardenItem(int32_t id);
    DecorItemInfo getDialogueBubbleItem(int32_t id);

    // ---- availability: what a shop or picker may show now ----
    // Today's rows of a category (type, sub-type): not before their first day, of an active set or owned,
    // and shown only to owners when hidden or when their conditions do not hold.
    std::vector<DecorItemInfo> getAvailableItemsInCategory(const std::string& category);
    std::vector<DecorItemInfo> getAvailableItemsOfType(const std::string& type);
    std::vector<DecorItemInfo> getAvailableItemsOfSubtype(const std::string& subType);
    std::vector<DecorItemInfo> getAvailableZuzuzBoxes();
    std::vector<DecorItemInfo> getAvailableExteriorItems();
    // Rows of the given sets only (owned or not), on the given day; every category but exterior, garden and
    // topping skins, or the garden alone.
    std::vector<DecorItemInfo> getAvailableItemsForSets(const std::set<std::string>& sets, int32_t day);
    std::vector<DecorItemInfo> getAvailableGardenItemsForSets(const std::set<std::string>& sets, int32_t day);
    std::vector<DecorItemInfo> getAvailableTrophies();

    // ---- ownership and rules ----
    // Rewrites the row's owned and in-use flags from the profile.
    void refreshOwnership(DecorItemInfo& item) const;
    // True for an empty list, else whether every term holds now.
    bool areConditionsMet(const std::vector<ConditionTerm>& terms) const;
    // Whether two placement slots exclude each other (the same slot always does).
    static bool doSlotsConflict(const std::string& slotA, const std::string& slotB);

    // ---- placing and equipping (DecorManagerPlacing.cpp) ----
    // Puts a shop decoration up, taking down the placed ones whose slot conflicts with it.
    void placeShopItem(int32_t id);
    // Marks a shop item owned and placed, as placeShopItem does, and makes it the kitchen's station or the
    // tablet's case when it is one.
    void equipItem(int32_t id);
    void placeGardenItem(int32_t id);
    void equipGardenItem(int32_t id);
    // The calm mode's fixed set: clears the placed items (but the few that stay), puts up 285-290 with
    // wall 31, floor 23 and box 39.
    void applyZenSet();
    bool ownsZenSet() const;
    // Complete sets in the shop: the candle set (127-132, wall 18, floor 17) and the fireplace set (137-147,
    // wall 19).
    bool isCandleSetPlaced() const;
    bool isFireplaceSetPlaced() const;
    std::vector<DecorItemInfo> getUnownedWinterGardenItems();
    bool isWinterGardenSetPlaced();
    int32_t countOwnedItemsInSet(const std::string& setName);
    // The current mascot's sheet name; empty without a mascot.
    std::string getCurrentMascotName();
    bool hasMascot();
    // Whether the player owns a mascot other than mascot 1, and a table set or single table item.
    bool ownsAnyMascot() const;
    bool ownsAnyTableSet() const;
    // Whether the player owns the mascot: its own key, and for mascot 1 also any other mascot (it comes free).
    bool isMascotOwned(int32_t id) const;
    // A new game: owns and puts in use the items of the "DEFAULT" set that are not owned yet (wall, floor,
    // box and bubble become current when none is; equipment is switched on in its slot).
    void resetShopSkinsToDefault();
    // The event cake (290) shows its card once the Valentine story is finished.
    void updateEventCakeSprite();
    // "f<floor>;w<wall>;b<box>;" then "d<id>;" per placed shop item.
    std::string getShopLayoutString();
    // "g<id>;" per placed garden item, then "bed:<row>:<col>:<plant>:<state>:<stage>;" for all 24 beds.
    std::string getGardenLayoutString();

private:
    friend class engine::Singleton<DecorManager>;
    DecorManager();

    template <class Match>
    std::vector<DecorItemInfo> collect(Match&& match);
    std::vector<DecorItemInfo> available(std::vector<DecorItemInfo> rows, bool dayTest);
    std::vector<DecorItemInfo> availableForSets(std::vector<DecorItemInfo> rows, const std::set<std::string>& sets,
                                                int32_t day);
    static DecorItemInfo firstWithId(const std::vector<DecorItemInfo>& rows, int32_t id);
    void clearConflictingShopItems(const DecorItemInfo& item);
    void clearConflictingGardenItems(const DecorItemInfo& item);

    TableSource tableSource_;
    std::map<std::string, std::vector<DecorCategory>> subCategories_;
    std::vector<DecorCategory> categories_;
    std::vector<DecorItemInfo> items_;
};
