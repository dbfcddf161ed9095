#pragma once
// The game's loaded catalogues: the topping table and its codes, the order options, the day lengths, the
// reminders and the sprite-sheet list, each handed out read-only. One instance, made on the first getInstance()
// and kept until the program ends; the game data's loading (game/loading/GameDataLoad.h) reads its tables along
// with those of the other folders, at start-up and after a change of language. It keeps no working state and
// decides nothing: the rules are classes of their own in their domain folders (src/game/<domain>), each given the
// catalogues and the profile it reads, and whatever must outlive a restart is a key of the player profile.
//
//   GameManagerCore.cpp        the table source and its reader
//   GameManagerSheets.cpp      the sprite-sheet list
//   GameManagerToppings.cpp    the topping catalogue and codes
//   GameManagerOrderTables.cpp the order options, day lengths and notifications
#include <cstdint>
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

namespace engine {
class Scene;
}

class GameManager : public engine::Ref, public engine::Singleton<GameManager> {
public:
    ~GameManager() override;

    // -- the table source (GameManagerCore.cpp)
    // Where the manager's own tables come from: (member name, header switch) -> rows. The default reads the
    // data archive; tests hand in texts. An empty function restores the default.
    using TableSource = std::function<CsvRows(const std::string& member, bool hasHeader)>;
    void setTableSource(TableSource source);
    // The language code the tables are read in; the game's language (from the shared profile) until set.
    void setLanguageCodeSource(std::function<std::string()> source) { languageCodeSource_ = std::move(source); }
    // Reads the tables through the table source, in the game language (for the rules that keep a table's rows).
    TableReader tableReader() const;
    // The game day the player is on (the profile's "day").
    int32_t getDay() const;

    // -- the sprite-sheet list (GameManagerSheets.cpp)
    // Reads the loose "spritesheetCounts.csv"; its rows replace the sheet list.
    void readSpriteSheetTable();
    // Replaces the sheet list with the given rows (sheet name ... part count).
    void setSpriteSheetTable(CsvRows rows) { spriteSheetCounts_ = std::move(rows); }
    const CsvRows& spriteSheetCounts() const { return spriteSheetCounts_; }
    bool hasSpriteSheet(const std::string& name) const;
    // "Name#0" ... "Name#<parts-1>"; empty for a sheet the list does not name.
    std::vector<std::string> getSpriteSheetParts(const std::string& name) const;

    // -- topping catalogue and codes (GameManagerToppings.cpp)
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
    // -- order options, day lengths and notifications (GameManagerOrderTables.cpp)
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
    const std::vector<DazodOption>& dazodOptions() const { return dazodOptions_; }
    const std::vector<SauceOption>& sauceOptions() const { return sauceOptions_; }
    const std::vector<CookOption>& cookOptions() const { return cookOptions_; }
    const std::vector<LocalNotification>& localNotifications() const { return localNotifications_; }
    // Seconds of day 1, day 2, ... (column 1 of "dayLengths.csv") and the table's column 2.
    const std::vector<int32_t>& dayLengths() const { return dayLengths_; }
    const std::vector<int32_t>& dayLengthsColumn2() const { return dayLengthsColumn2_; }
    // Each empties its list and reads its table in the game language (English when untranslated).
    void loadDazodOptions();
    void loadSauceOptions();
    void loadCookOptions();
    void loadLocalNotifications();
    // Fills dayLengths (column 1) and dayLengthsColumn2 (column 2) from "dayLengths.csv".
    void loadDayLengths();

private:
    friend class engine::Singleton<GameManager>;
    GameManager();

    TableSource tableSource_;
    std::function<std::string()> languageCodeSource_;
    CsvRows spriteSheetCounts_;  // "spritesheetCounts.csv": sheet name ... part count
    std::map<int32_t, std::shared_ptr<ToppingInfo>> toppingsById_;
    std::map<std::string, std::shared_ptr<ToppingInfo>> toppingsByCode_;
    std::vector<DazodOption> dazodOptions_;
    std::vector<SauceOption> sauceOptions_;
    std::vector<CookOption> cookOptions_;
    std::vector<LocalNotification> localNotifications_;
    std::vector<int32_t> dayLengths_;
    std::vector<int32_t> dayLengthsColumn2_;
};
