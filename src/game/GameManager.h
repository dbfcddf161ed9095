#pragma once
// The hub of the game rules. One instance, made on the first getInstance() and kept until the program
// ends; the splash scene's loading step calls init() once, and a language change or a profile taken from
// the server calls reloadData(). It reads the rule tables of the data archive, keeps the day's working
// state (the customer pool, the tablet badges, the current generic event, the topping skins, ...) and
// answers the rule questions of the scenes. It saves nothing itself: whatever must outlive a restart is a
// key of the player profile, read and written through the profile's accessors.
//
// The class is large, so its members are defined by area, one source file each:
//   GameManagerCore.cpp      start-up, reload, working state
//   GameManagerSheets.cpp    sprite sheets by name, drag threshold, range search
//   GameManagerToppings.cpp  the topping catalogue, codes, availability, unlocking, skins
//   GameManagerUpgrades.cpp  owning and buying upgrades
//   GameManagerGarden.cpp    the garden's share: limited stock, owned counts, garden stores and beds
// Each later area (orders, days, events, ...) adds its own section below and its own source file.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ConditionTerm.h"
#include "core/CsvReader.h"
#include "core/DrPriceItem.h"
#include "core/GardenBeds.h"
#include "core/GenericEventInfo.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Singleton.h"
#include "game/ToppingAmountListener.h"
#include "game/ToppingInfo.h"
#include "game/CookOption.h"
#include "game/DazodOption.h"
#include "game/SauceOption.h"
#include "game/ZuzuzOrder.h"

class GameManager : public engine::Ref, public engine::Singleton<GameManager> {
public:
    ~GameManager() override;

    // ==== core: start-up and reload (GameManagerCore.cpp) =========================================
    // Reads the rule tables and works out the start-up values. A missing table throws the reader's error.
    void init();
    // Reads the language-dependent tables again; the topping catalogue and the visit table stay as loaded.
    void reloadData();
    // Where the manager's own tables come from: (member name, header switch) -> rows. The default reads the
    // data archive; tests hand in texts. An empty function restores the default.
    using TableSource = std::function<CsvRows(const std::string& member, bool hasHeader)>;
    void setTableSource(TableSource source);
    // Has the dialogue store load this language's "stories.csv".
    void loadStories();
    // Has the review store load this language's "reviews.csv".
    void loadReviews();
    // A screen counts as large from a 7-inch diagonal, rounded to two decimals.
    static bool isLargeScreenSize(float widthPixels, float heightPixels, float dpi);

    // ---- working state (reset by the rules that own each value) ----
    bool deliveryBadgeSeen = false;
    bool questBadgeSeen = false;
    bool achievementBadgeSeen = false;
    CsvRows spriteSheetCounts;                          // "spritesheetCounts.csv": sheet name ... part count
    std::map<std::string, int32_t> loadedSpriteSheets;  // sheet name -> how many users hold it
    std::vector<std::string> customerPool;              // the day's generic customers
    uint32_t customerCursor = 0;
    int32_t queueCursor = 0;
    uint32_t talkSoundCounter = 0;  // drawn at start-up so the talk sounds start anywhere
    std::vector<int32_t> dayLengths;
    std::vector<int32_t> dayLengthsColumn2;
    std::map<int32_t, std::string> toppingSkins;  // topping id -> sprite set the kitchen draws it with
    float priceMultiplier = 1.0f;                 // never changed after construction
    float newToppingBoost = 30.0f;
    float weightGrowth = 1.5f;
    float weightAddend = 0.0f;
    bool largeScreen = false;
    GenericEventInfo currentGenericEvent;
    bool localReviewShown = false;       // set by the day's opening, cleared by the day advance
    bool criticReviewShown = false;      // likewise
    bool specialVisitorPending = false;  // a character of the day has a special-visit condition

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
    // Skin names of toppings 3 to 29: their code, or the chosen topping-skin decoration.
    void loadToppingSkins();
    // The same, with the castle night's own skins for onions, mushrooms and eggplant.
    void loadCastleToppingSkins();
    void setToppingSkin(int32_t id, const std::string& name);
    std::string getToppingSkin(int32_t id);

    // ==== upgrades (GameManagerUpgrades.cpp) =======================================================
    // Owned, or everything unlocked.
    bool hasUpgrade(const std::string& name) const;
    // Stores ownership (write mode 1 persistent) and updates the upgrades achievement.
    void buyUpgrade(int writeMode, const std::string& name);

    // ==== the garden's share (GameManagerGarden.cpp) ===============================================
    // The counted stock of a limited topping; 0 for a topping without a stock.
    int32_t getToppingAmount(int32_t toppingId) const;
    // Stores the stock and tells every listener; a topping without a stock only logs.
    void setToppingAmount(int32_t toppingId, int32_t amount);
    void addToppingAmountListener(ToppingAmountListener* listener);
    void removeToppingAmountListener(ToppingAmountListener* listener);
    // Toppings the player has (sauces, cheese, the doughs and tier 99+ left out), for the achievement.
    int32_t countOwnedToppings() const;
    // Owned upgrades; every upgrade with "unlock_all".
    int32_t countOwnedUpgrades() const;
    void refreshGardenStore();
    void refreshGardenRegularStore();
    void updateGardenPlants(GardenBeds& beds, int32_t elapsedSeconds);
    bool gardenBedNeedsAttention(int bed) const;
    // Seconds until the first growing plant is ready; -1 when nothing grows.
    int32_t getShortestGrowthTimer() const;
    // The gadget's row of "drPriceItems.csv"; a row named "notItem" when there is none.
    DrPriceItem getDrPriceItem(const std::string& name) const;
    bool isDrPriceItemActive(const std::string& name);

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

    // ==== calendar and seasonal switches (GameManagerCalendar.cpp) =================================
    // Each seasonal feature is on while its remote "<KEY>_ENABLED" holds and today (local) lies in its
    // "<KEY>_START_DATE" to "<KEY>_END_DATE" window. Cheap enough for every frame: no table or file reads.
    bool isPieDay22Active() const;
    bool isSummer23Active() const;
    bool isGoldenSetActive() const;
    bool isWoodenSetActive() const;
    bool isMarbleSetActive() const;
    // Off as well while the game speaks Arabic.
    bool isHalloween23Active() const;
    bool isAutumn22Active() const;
    bool isWinter22Active() const;
    bool isLunar23Active() const;
    bool isValentines23Active() const;
    bool isCarnival23Active() const;
    bool isZuzuzPass1Active() const;
    // The recurring event's window runs on the UTC calendar.
    bool isRecurringEventActive() const;
    bool isStPatricks23Active() const;
    bool isEaster23Active() const;
    bool isEarth23Active() const;
    bool isMothersDay23Active() const;
    bool isChildrensDay23Active() const;
    bool isArabicEventActive() const;
    bool isArabicTitleScreenActive() const;
    bool isRecurringEventEnabled() const;
    std::string getRecurringEventStartDate() const;
    std::string getRecurringEventEndDate() const;
    // "_winter", "_autumn", "_dracula", "_garden", "_arabic" or "": the title and night art of the season.
    std::string getSeasonalArtSuffix() const;
    // Night-menu tabs: the season is on and the player is at least on day 3.
    bool isHalloween23ShopTabShown() const;
    bool isAutumn22ShopTabShown() const;
    bool isWinter22ShopTabShown() const;
    bool isValentines23ShopTabShown() const;
    bool isCarnival23ShopTabShown() const;
    bool isStPatricks23ShopTabShown() const;
    bool isEarth23ShopTabShown() const;
    bool isEaster23ShopTabShown() const;
    bool isMothersDay23ShopTabShown() const;
    bool isChildrensDay23ShopTabShown() const;
    bool isSummer23ShopTabShown() const;
    bool isGoldenSetShopTabShown() const;
    bool isWoodenSetShopTabShown() const;
    bool isMarbleSetShopTabShown() const;
    // The Valentine tab, once the Valentine story has passed its fifth step.
    bool isValentinesProposalShopTabShown() const;
    // The mother's-day tab, once that story has passed its fourth step.
    bool isMothersDayRevovureShopTabShown() const;
    // The mother's-day flower offer: the story waits on a flower after a failed one, and the bed has grown.
    bool isMothersDayFlowerTabShown() const;
    bool isValentineProposalDue() const;
    bool isMothersDayVaseFrozen() const;
    // How many of the eight pieces of the mother's-day set the player owns.
    int32_t getMothersDaySetPieceCount() const;
    // All eight owned, and none of the six decorations still on the recently-bought list.
    bool isMothersDaySetReady() const;
    bool isDecorRecentlyPurchased(int32_t decorId) const;
    // Clears the Valentine visitors' counters and the "ZUZUZ_MY_HEART" event keys.
    void resetValentineEvent();
    // Whether a Halloween night is in state 2 (its counter button shows a badge).
    bool hasMarkedHalloweenNight() const;
    bool hasSummerSessionInState(int32_t state) const;
    // Once a day: counts the event keys and opens the nights whose day has come. The night opened last,
    // or -1.
    int32_t updateHalloweenNights();
    // Once a day: opens the sessions whose day has come; the first one opened, or -1. A peek changes
    // nothing stored.
    int32_t updateSummerSessions(bool peek);
    // The music file of a scene kind: 1 castle night, 2 food truck, 3 time attack, else the day's tune.
    std::string getBackgroundMusic(int kind) const;

private:
    friend class engine::Singleton<GameManager>;
    GameManager();

    CsvRows readTable(const std::string& member, bool hasHeader) const;
    // Hooks through which the table registry and the profile ask the rules for what lies above them.
    void connectCoreServices();
    void applySkinOverride(int32_t toppingId, int itemNumber);
    void applyToppingStoryStep(int32_t id);

    TableSource tableSource_;
    std::string keptBubbleSheet_;
    std::map<int32_t, std::shared_ptr<ToppingInfo>> toppingsById_;
    std::map<std::string, std::shared_ptr<ToppingInfo>> toppingsByCode_;
    std::vector<ToppingAmountListener*> toppingAmountListeners_;
};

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
