// CSVManager: the tablet's daily quests, the news items that open a day, and the customers' refusal lines.
#include "core/CSVManager.h"
#include "core/CSVManagerParsing.h"
#include "core/CSVManagerTables.h"
#include "engine/base/Log.h"

void CSVManager::loadMyPadQuests() {
    myPadQuests_.clear();
    reader_.read(csvmanager_tables::kMyPadQuests, [this](const CsvRow& row) {
        MypadQuest quest;
        quest.id = stringToInt(row[0]);
        quest.type = questTypeFromName(row[1]);
        quest.target = stringToInt(row[2]);
        // A target may differ by story chapter ("6/8/10"): the slot takes the first, the night the chapter's.
        if (row[2].find('/') != std::string::npos) quest.chapterTargets = splitStringToInts(row[2], "/");
        quest.rarity = stringToInt(row[3]);
        quest.weight = stringToInt(row[4]);
        quest.icon = row[5];
        quest.text = row[6];
        // Price and reward go through the same cost parser, so both columns follow one notation.
        quest.price = parseCostText(row[7]);
        quest.reward = parseCostText(row[8]);
        quest.conditions = parseConditionTerms(row[9]);
        myPadQuests_.push_back(std::move(quest));
    });
}

void CSVManager::loadMyPadPremiumQuests() {
    myPadPremiumQuests_.clear();
    premiumQuestsByType_.clear();
    reader_.read(csvmanager_tables::kMyPadPremiumQuests, [this](const CsvRow& row) {
        MypadQuest quest;
        quest.id = stringToInt(row[0]);
        quest.type = questTypeFromName(row[1]);
        quest.target = stringToInt(row[2]);
        // Chapter targets have their own column here, so column 2 stays a single number and no
        // search for a slash is needed as in loadMyPadQuests.
        quest.chapterTargets = splitStringToInts(row[3], "/");
        quest.rarity = stringToInt(row[4]);
        quest.weight = stringToInt(row[5]);
        quest.icon = row[6];
        // The premium table has no price column: its column 7 is both the text and the price.
        quest.text = row[7];
        quest.price = parseCostText(row[7]);
        quest.reward = parseCostText(row[8]);
        quest.conditions = parseConditionTerms(row[9]);
        // The copy has to be made before the move below empties the quest. When two rows share a
        // type, the later one takes the place in this map, while the list keeps both.
        premiumQuestsByType_[quest.type] = quest;
        myPadPremiumQuests_.push_back(std::move(quest));
    });
}

void CSVManager::loadNews() {
    news_.clear();
    reader_.read(csvmanager_tables::kNews, [this](const CsvRow& row) {
        NewsEntry entry;
        entry.id = stringToInt(row[0]);
        entry.key = row[1];
        entry.conditions = parseConditionTerms(row[4]);
        entry.story = row[2];
        entry.storyProgress = row[3];
        entry.text = row[5];
        entry.visual = stringToInt(row[6]);
        entry.skippable = row[7] == "1";
        entry.action = row[8];
        // Rows with the same key collect under it in file order, so one key can hold several
        // candidate entries.
        news_[entry.key].push_back(std::move(entry));
    });
}

// Hands back a copy of all entries under the key with their conditions still unchecked; choosing
// among them is left to the caller. An unknown key gives an empty list.
std::vector<NewsEntry> CSVManager::getNewsEntry(const std::string& key) const {
    auto found = news_.find(key);
    return found == news_.end() ? std::vector<NewsEntry>() : found->second;
}

void CSVManager::loadRefuseResponses() {
    refuseResponses_.clear();
    reader_.read(csvmanager_tables::kRefuseResponses, [this](const CsvRow& row, size_t i) {
        int number = 0;
        // Parsed strictly because a lenient read would file a damaged row under number 0, among
        // that number's real lines.
        if (!csvmanager_parse::parseStrictInt(row[0], number)) {
            engine::log("refuseResponses.csv: row %zu does not begin with a number; skipped", i + 1);
            return;
        }
        refuseResponses_[number].push_back(row[1]);
    });
}

// Deals lines without replacement: a line taken from a pile does not return until that pile is
// empty and refilled. An unknown number gives an empty text.
std::string CSVManager::pickRefuseResponse(int32_t number) {
    auto texts = refuseResponses_.find(number);
    if (texts == refuseResponses_.end() || texts->second.empty()) return std::string();
    // Each number deals from its own pile, refilled from the table once it runs dry.
    std::vector<std::string>& pile = refusePiles_[number];
    if (pile.empty()) pile = texts->second;
    const size_t count = pile.size();
    size_t index = size_t(randomInt(uint32_t(count)));
    // Avoids saying the same line twice running, even across numbers, since the last line is
    // shared by all piles. In a pile of 3, a repeat at index 2 moves on to (2 + 1) % 3 = 0. In a
    // pile of 1 it wraps to itself, so the repeat stands.
    if (pile[index] == lastRefuseResponse_) index = (index + 1) % count;
    // Saved before the next line overwrites this slot with the pile's last text. Filling the gap
    // that way changes the pile's order, which doesn't matter as draws are random.
    lastRefuseResponse_ = pile[index];
    pile[index] = pile.back();
    pile.pop_back();
    return lastRefuseResponse_;
}
