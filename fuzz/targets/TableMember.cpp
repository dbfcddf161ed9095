// Any bytes as one table member, read by the loader the game reads that member with; every other member reads
// as a heading line only. The loaders promise to skip what they cannot use with a log line, so no exception
// may leave them: the source here never throws.
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "core/CSVManager.h"
#include "core/CsvReader.h"
#include "engine/services/FileUtils.h"
#include "fuzz/targets/FuzzTargets.h"
#include "game/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/reviews/ReviewSystem.h"
#include "game/visits/QuestSystem.h"

namespace fuzz_targets {

namespace {

// The members with a loader of their own; any other name is offered to the table registry's full load.
const std::map<std::string, std::function<void()>>& ownLoaders() {
    static const std::map<std::string, std::function<void()>> loaders = {
        {"dialog.csv", [] { GameManager::getInstance()->loadOrderDialogs(); }},
        {"autoOrder.csv", [] { GameManager::getInstance()->loadAutoOrders(); }},
        {"dazodOptions.csv", [] { GameManager::getInstance()->loadDazodOptions(); }},
        {"sauceOptions.csv", [] { GameManager::getInstance()->loadSauceOptions(); }},
        {"cookOptions.csv", [] { GameManager::getInstance()->loadCookOptions(); }},
        {"localNotifications.csv", [] { GameManager::getInstance()->loadLocalNotifications(); }},
        {"dayLengths.csv", [] { GameManager::getInstance()->loadDayLengths(); }},
        {"toppings.csv", [] { GameManager::getInstance()->loadToppings("toppings.csv"); }},
        {"achievement.csv", [] { GameManager::getInstance()->loadAchievements(); }},
        {"items.csv", [] { DecorManager::getInstance()->loadData(); }},
        {"itemCategories.csv", [] { DecorManager::getInstance()->loadData(); }},
        {"reviews.csv", [] { ReviewSystem::getInstance()->loadReviews("reviews.csv"); }},
        {"stories.csv", [] { DialogueSystem::getInstance()->loadStories("stories.csv"); }},
        {"quests.csv", [] { QuestSystem::getInstance()->loadVisits("quests.csv"); }},
        // The loose table of sprite-sheet parts, read from the file and then asked for every sheet it names.
        {"spritesheetCounts.csv",
         [] {
             GameManager* rules = GameManager::getInstance();
             rules->readSpriteSheetTable();
             for (const CsvRow& row : CsvRows(rules->spriteSheetCounts))
                 if (!row.empty()) (void)rules->getSpriteSheetParts(row[0]);
         }},
    };
    return loaders;
}

}  // namespace

void readTableMember(const uint8_t* data, size_t size) {
    fuzz_support::prepare();
    std::string member, text;
    fuzz_support::splitNameLine(data, size, member, text);
    fuzz_support::freshSingletons();

    // The loaders keep the source after this call returns (until the next input makes the singletons afresh), so
    // it holds its own copies of the member's name and text.
    auto source = [member, text](const std::string& asked, bool hasHeader) {
        return splitCsvText(asked == member ? text : std::string("heading\n"), "#", hasHeader);
    };
    CSVManager::getInstance()->setTableSource(source);
    GameManager::getInstance()->setTableSource(source);
    DecorManager::getInstance()->setTableSource(source);
    AchievementSystem::getInstance()->setTableSource(source);
    ReviewSystem::getInstance()->setTableSource(source);
    QuestSystem::getInstance()->setVisitTableSource(source);
    DialogueSystem::getInstance()->setTableSource([source](const std::string& asked) { return source(asked, true); });

    const auto& loaders = ownLoaders();
    const auto own = loaders.find(member);
    if (own == loaders.end()) {
        CSVManager::getInstance()->loadAll(5);  // chapter 5 reads every table of the registry
        return;
    }
    if (member == "spritesheetCounts.csv") {
        std::ofstream(fuzz_support::writableFolder() + member, std::ios::binary) << text;
        engine::FileUtils::getInstance()->addSearchPath(fuzz_support::writableFolder(), true);
    }
    own->second();
}

}  // namespace fuzz_targets
