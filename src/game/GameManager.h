#pragma once
// The hub of the game rules. One instance, made on the first getInstance() and kept until the program
// ends; the splash scene's loading step calls init() once, and a language change or a profile taken from
// the server calls reloadData(). It reads the rule tables of the data archive, keeps the day's working
// state (the topping skins, ...) and answers the rule questions of the
// scenes. It saves nothing itself: whatever must outlive a restart is a key of the player profile, read and
// written through the profile's accessors. The garden's and the events' rules are classes of their own in
// game/garden and game/events; of their working state, the topping stock with its listeners is held here.
//
// The class is large, so its members are defined by area, one source file each:
//   GameManagerCore.cpp      start-up, reload, working state
//   GameManagerSheets.cpp    sprite sheets by name, drag threshold, range search
//   GameManagerToppings.cpp  the topping catalogue, codes, availability, unlocking, skins
//   GameManagerUpgrades.cpp  owning and buying upgrades
// A new rule does not come here: it is a class of its own in its domain folder (src/game/<domain>), given
// the tables and the profile it reads.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Ch5EvidenceGroup.h"
#include "core/ConditionTerm.h"
#include "core/TableReader.h"
#include "core/DrPriceItem.h"
#include "core/GardenBeds.h"
#include "core/GenericEventInfo.h"
#include "core/LeaderboardData.h"
#include "core/NewsEntry.h"
#include "core/Price.h"
#include "core/ProfileWriteMode.h"
#include "core/RepairItem.h"
#include "core/ToppingInfo.h"
#include "core/UpgradeInfo.h"
#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Singleton.h"
#include "game/CookOption.h"
#include "game/DazodOption.h"
#include "game/SauceOption.h"
#include "game/ZuzuzOrder.h"
#include "game/garden/ToppingStock.h"

namespace engine {
class Scene;
}

class GameManager : public engine::Ref, public engine::Singleton<GameManager> {
public:
    ~GameManager() override;

    // ==== core: start-up and reload (GameManagerCore.cpp) =========================================
    // Reads the rule tables and works out the start-up values. A missing table throws the reader's error.
    void init();
    // init() has read every table (a restart at the splash then keeps them as they are).
    bool isInitialised() const { return initialised_; }
    // Reads the language-dependent tables again; the topping catalogue and the visit table stay as loaded.
    void reloadData();
    // Where the manager's own tables come from: (member name, header switch) -> rows. The default reads the
    // data archive; tests hand in texts. An empty function restores the default.
    using TableSource = std::function<CsvRows(const std::string& member, bool hasHeader)>;
    void setTableSource(TableSource source);
    // Reads the tables through the table source, in the game language (for the rules that keep a table's rows).
    TableReader tableReader() const;
    // Has the dialogue store load this language's "stories.csv".
    void loadStories();
    // Has the review store load this language's "reviews.csv".
    void loadReviews();
    // A screen counts as large from a 7-inch diagonal, rounded to two decimals.
    static bool isLargeScreenSize(float widthPixels, float heightPixels, float dpi);
    // The game day the player is on (the profile's "day").
    int32_t getDay() const;

    // ---- working state (reset by the rules that own each value) ----
    CsvRows spriteSheetCounts;                          // "spritesheetCounts.csv": sheet name ... part count
    std::map<std::string, int32_t> loadedSpriteSheets;  // sheet name -> how many users hold it
    std::vector<int32_t> dayLengths;
    std::vector<int32_t> dayLengthsColumn2;
    std::map<int32_t, std::string> toppingSkins;  // topping id -> sprite set the kitchen draws it with
    float priceMultiplier = 1.0f;                 // never changed after construction

    // ==== sprite sheets by name (GameManagerSheets.cpp) ============================================
    // Reads the loose "spritesheetCounts.csv"; its rows replace the sheet table.
    void readSpriteSheetTable();
    bool hasSpriteSheet(const std::string& name) const;
    // "Name#0" ... "Name#<parts-1>"; empty for a sheet the table does not list.
    std::vector<std::string> getSpriteSheetParts(const std::string& name) const;
    // Counted: the first user loads the frames of every part, later users only add one to the count.
    void loadSpriteSheet(const std::string& name);
    // The last user's unload drops the frames and textures; unloading a sheet nobody holds only logs.
    void unloadSpriteSheet(const std::string& name);
    // Whether someone holds the sheet now (loaded and not yet unloaded by its last user).
    bool isSpriteSheetLoaded(const std::string& name) const;

    // ---- sheets kept for the day and loaded ahead (GameManagerHeldSheets.cpp) ----
    // The sheets the day's scenes share: the HUD, the counter, the kitchen, the night shop and the news.
    static const std::vector<std::string>& daySheets();
    // The day's own hold on a sheet, taken once (loading the sheet when nobody holds it) and kept across the
    // day's scene changes, so a scene built again every day loads and draws nothing.
    void holdSheetForDay(const std::string& name);
    bool isSheetHeldForDay(const std::string& name) const;
    // The day's hold on every sheet someone holds now: a day scene calls it once it is built (its shop, kitchen,
    // figures and decorations are what the next scenes of the day show again) and the counter at the day's end.
    void holdLoadedSheetsForDay();
    // Gives back every day hold and forgets what was queued: the player left the day's road.
    void releaseDaySheets();
    // Queues sheets to be loaded a part at a time over the next frames (runSheetPreload), each then held for
    // the day (`forDay`) or only left in the frame cache for the scene that is about to load it.
    void preloadSheets(const std::vector<std::string>& names, bool forDay);
    // Loads queued parts until `budgetSeconds` of work are spent (at least one part a call): their pages decode
    // on the side and reach the graphics card in the slices that follow. Scenes call it every frame of a closing
    // animation; answers whether parts are still queued or pictures still on the way.
    bool runSheetPreload(double budgetSeconds);
    bool hasSheetsToPreload() const { return !sheetPreloads_.empty(); }
    // Swaps the sheet of the dialogue-bubble decoration in use for that of the bubble `bubbleSkinId`.
    void updateDecorSpriteSheet(int bubbleSkinId);
    // A touch that moves farther than this (pixels) is a drag.
    float getDragThreshold() const;
    // Binary search over rows sorted by non-overlapping [low, high] ranges; `bounds(row)` gives the pair.
    // Returns the row holding `value` and its index, or (a default row, the index where it would be).
    template <class Row, class Bounds>
    static std::pair<Row, int> findRowByRange(const std::vector<Row>& rows, int count, int value, Bounds bounds);

    // ==== topping catalogue and codes (GameManagerToppings.cpp) ====================================
    // Rebuilds the catalogue from the named table; rows with a code the code table lacks are skipped.
    void loadToppings(const std::string& fileName);
    // The "none" record (id 30) when the id or code is unknown.
    ToppingInfo getToppingById(int32_t id) const;
    ToppingInfo getToppingByCode(const std::string& code) const;
    // Every record, in id order.
    std::vector<ToppingInfo> getToppingList() const;
    // The records in the group, in id order.
    std::vector<ToppingInfo> getToppingsOfGroup(int32_t group) const;
    // The main group; 51 for the "none" record.
    int32_t getToppingGroup(int32_t id) const;
    // Every code and group word with its id (case-sensitive).
    static std::map<std::string, int32_t> getToppingCodeMap();
    // The catalogue's code of a topping id, for writing orders (ZuzuzOrder::toCodeString); an id the catalogue
    // does not know writes the "none" record's empty code.
    ZuzuzOrder::ToppingCodeOf toppingCodeOf() const;
    // Owned (or everything unlocked) and switched on.
    bool isToppingUnlocked(const std::string& keyName) const;
    bool isToppingUnlockedById(int32_t id) const;
    // Whether the kitchen sets out a container for it; "none" and the generic sauce always count.
    bool isToppingOwned(int32_t id) const;
    // Whether it may be ordered and used now (garden stock, season and ownership).
    bool isToppingAvailable(int32_t id) const;
    // Available now, or once harvested or given by the pizza pass.
    bool hasEverHadTopping(int32_t id) const;
    // Makes the topping the player's, runs its story step and updates the toppings achievement.
    void unlockTopping(int32_t id);
    // Toppings the player has (sauces, cheese, the doughs and tier 99+ left out), for the achievement.
    int32_t countOwnedToppings() const;
    // The counted stock of the limited toppings, with the listeners told of its changes.
    ToppingStock& getToppingStock() { return toppingStock_; }
    // Skin names of toppings 3 to 29: their code, or the chosen topping-skin decoration.
    void loadToppingSkins();
    // The same, with the castle night's own skins for onions, mushrooms and eggplant.
    void loadCastleToppingSkins();
    void setToppingSkin(int32_t id, const std::string& name);
    std::string getToppingSkin(int32_t id);
    // The topping-skin decoration chosen for a topping (0: its own look). The profile keeps it by the topping's
    // code, so a topping the catalogue does not know has none (reads 0, stores nothing).
    int32_t getItemSkinId(int32_t toppingId) const;
    void setItemSkinId(int32_t toppingId, int32_t skinId, WriteMode writeMode);
    // The sauce in slot 1 or 2 as a topping id (30: none). A slot still holding an old numeric id is
    // converted and stored as a code from then on.
    int32_t getSauceSlot(int32_t slot) const;
    // Stores the topping's code; a topping the catalogue does not know is not stored.
    void setSauceSlot(int32_t slot, int32_t toppingId);

    // ==== upgrades, equipment, helpers, themes (GameManagerUpgrades.cpp) ===========================
    // Owned: the upgrade's own key, and for the mascot and more-tables upgrades also a mascot other than the
    // first, or any table, from the decoration shop (only while the upgrade is still sold).
    bool ownsUpgrade(const std::string& name) const;
    // Owned, or everything unlocked.
    bool hasUpgrade(const std::string& name) const;
    // Switched on in the shop; the decoration shop's mascot or table switches its upgrade on as well.
    bool isUpgradeActive(const std::string& name) const;
    // Stores ownership (where the write mode says) and updates the upgrades achievement, persistent with it.
    void buyUpgrade(WriteMode writeMode, const std::string& name);
    // Owned upgrades; every upgrade with "unlock_all".
    int32_t countOwnedUpgrades() const;
    // The first row of "upgrades.csv" with that name, at the helpers' fixed price; an empty row when none.
    UpgradeInfo getUpgradeByName(const std::string& name) const;
    // The first row with that id, price as written; an empty row (id 0) when none.
    UpgradeInfo getUpgradeById(int32_t id) const;
    // What one night-shop tab lists, in table order: rows on offer (conditions hold, the day has come, not
    // hidden) or already owned, never the four mascots the shop does not sell, the truffle helper only when
    // owned and its conditions hold.
    std::vector<UpgradeInfo> getUpgradesOfCategory(const std::string& category) const;
    RepairItem getRepairByName(const std::string& name) const;
    // Topping id -> the helper upgrade that serves it (all 25; only the owned; only the switched-on).
    std::map<int32_t, std::string> getHelperUpgrades() const;
    std::map<int32_t, std::string> getOwnedHelperUpgrades() const;
    std::map<int32_t, std::string> getActiveHelperUpgrades() const;
    // Seconds a customer waits: 120, 138 with "HappyFolks".
    float getCustomerPatience() const;
    // Percent: 100 up to two days after the last repair, then 10 less a day, down to 10.
    int32_t getOvenCondition(int32_t day) const;
    // What the kitchen scales its baking speed by: 2 when boosted, less than 1 for an oven below 60 percent.
    float getOvenSpeedFactor(int32_t day, bool boosted, bool ignoreWear) const;
    // Pizzas the warmer holds: 4, wearing down by one every two days after a repair when "ZuzuzWarmer" is owned.
    int32_t getWarmerCapacity(int32_t day) const;
    // 0, or the chance of bugs while a seven-day wave (one in every fourteen days from two days after chapter 2
    // began) runs and no spray keeps them off.
    float getBugLevel(int32_t day);
    // The chance of a night break-in, growing from day 11 (day 17 after one lock repair; never after two).
    float getBreakInChance(int32_t day) const;
    // Ends a gadget whose time is up ("mountain_rain" after a day of real time, "cleaning_machine" and
    // "bugs_spray" after two game days); other names are left alone.
    void expireDrPriceItem(const std::string& name);
    // The decoration themes on offer now.
    std::set<std::string> getAvailableDecorThemes() const;
    // "WHITE" 1 ... "PINK" 11; 0 for any other word.
    static int32_t getColorCode(const std::string& word);
    // Whether the graphics chip is one the scenes spare their clipping nodes (judged by the driver's names).
    bool isLowEndGpu() const;
    static bool isLowEndGpuNamed(const std::string& vendor, const std::string& renderer);

    // ==== orders and their prices (GameManagerOrders.cpp) ==========================================
    // What the customer pays for one pizza before tips: the dough once, plus each topping's sale price
    // (half of it on a half), truncated to whole cents after every topping, times priceMultiplier.
    int32_t getOrderPrice(const ZuzuzOrder& order) const;
    // The sale price and the supply cost of a topping; "none" (30) is priced as the dough, an unknown id
    // as 0.
    int32_t getToppingPrice(int32_t id) const;
    int32_t getToppingCost(int32_t id) const;
    // 3.0 while the chapter-4 campaign makes this topping dear, else 1.0; the kitchen applies it to costs.
    float getToppingPriceMultiplier(int32_t id) const;
    // Oven seconds: 5 with the "SpeedyOven" upgrade switched on or when `fast`, else 10.
    float getOvenBakeTime(bool fast) const;

    // ==== order options, day lengths and notifications (GameManagerOrderTables.cpp) ================
    // One row of "localNotifications.csv": a reminder the game may hand the system when it goes to the
    // background. Columns: number, identifier, date (M/D or empty), hour, condition, the three texts
    // passed on, a spare text, disabled ("1"), day count.
    struct LocalNotification {
        int32_t number = 0;
        std::string identifier;  // "g_<group>/..." rows form groups of which one is picked
        uint32_t fireTime = 0;   // worked out when the table is read; 0 for a date without "/"
        int32_t hour = 0;
        int32_t dayCount = 0;  // not 0: also a reminder at `hour` that many days after today
        std::string date;
        std::string condition;  // named conditions joined by "&&"; empty always holds
        std::string firstText;
        std::string secondText;
        std::string thirdText;  // the text the system shows
        std::string extraText;  // not used by the game
        bool disabled = false;
    };
    std::vector<DazodOption> dazodOptions;
    std::vector<SauceOption> sauceOptions;
    std::vector<CookOption> cookOptions;
    std::vector<LocalNotification> localNotifications;
    // Each empties its list and reads its table in the game language (English when untranslated).
    void loadDazodOptions();
    void loadSauceOptions();
    void loadCookOptions();
    void loadLocalNotifications();
    // Fills dayLengths (column 1) and dayLengthsColumn2 (column 2) from "dayLengths.csv".
    void loadDayLengths();
    // Seconds the day lasts: the day's row (the last row for later days), plus 60 with "LongerDays" on.
    float getDayLength(int32_t day) const;

private:
    friend class engine::Singleton<GameManager>;
    GameManager();

    // Tells the table registry where the game language comes from.
    void connectCoreServices();
    void applySkinOverride(int32_t toppingId, int itemNumber);
    // The first part of a sheet that nobody holds still missing from the frame cache; "" when none is.
    std::string firstPartToLoad(const std::string& name) const;
    void applyToppingStoryStep(int32_t id);

    TableSource tableSource_;
    bool initialised_ = false;
    std::string keptBubbleSheet_;
    std::set<std::string> dayHeldSheets_;
    struct SheetPreload {
        std::string name;
        bool forDay = false;
    };
    std::deque<SheetPreload> sheetPreloads_;
    std::map<int32_t, std::shared_ptr<ToppingInfo>> toppingsById_;
    std::map<std::string, std::shared_ptr<ToppingInfo>> toppingsByCode_;
    ToppingStock toppingStock_;
};

// Replaces the price of a helper's or the Auto Cutter's row by the helpers' fixed 500.00 in funds.
void applyHelperPrice(UpgradeInfo& row);

template <class Row, class Bounds>
std::pair<Row, int> GameManager::findRowByRange(const std::vector<Row>& rows, int count, int value, Bounds bounds) {
    engine::log("Passed array size: %lu", static_cast<unsigned long>(rows.size()));
    // The count never reaches past the rows we were given.
    if (count > static_cast<int>(rows.size())) count = static_cast<int>(rows.size());
    int lo = 0;
    int hi = count < 0 ? 0 : count;
    int steps = 0;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        ++steps;
        const std::pair<int, int> range = bounds(rows[static_cast<size_t>(mid)]);
        if (value < range.first) {
            hi = mid;
        } else if (value <= range.second) {
            engine::log("Value was found by %d steps", steps);
            return {rows[static_cast<size_t>(mid)], mid};
        } else {
            lo = mid + 1;
        }
    }
    engine::log("Value wasn't found by %d steps", steps);
    if (hi < static_cast<int>(rows.size())) return {rows[static_cast<size_t>(hi)], hi};
    return {Row(), hi};
}
