// The data we ship: the archive the build packs from data/tables loads whole, every row is well formed,
// and the tables agree with each other (names one table uses exist in the other).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/CSVManager.h"
#include "core/CsvReader.h"
#include "core/GeneralUtils.h"
#include "engine/base/Log.h"
#include "platform/GameSettings.h"
#include "support/FreshSingletons.h"

namespace {

class ShippedData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        test_support::resetSingletons();
        engine::resetLogOnce();
        engine::LogSink previous = engine::setLogSink([](std::string_view line) { log().emplace_back(line); });
        CSVManager* tables = CSVManager::getInstance();
        try {
            tables->loadAll(5);
        } catch (const std::exception& error) {
            loadError() = error.what();
        }
        engine::setLogSink(previous);
    }
    static void TearDownTestSuite() { test_support::resetSingletons(); }

    static std::vector<std::string>& log() {
        static std::vector<std::string> lines;
        return lines;
    }
    static std::string& loadError() {
        static std::string error;
        return error;
    }
    static CSVManager* tables() { return CSVManager::getInstance(); }
};

TEST_F(ShippedData, LoadsWholeWithNoRowSkipped) {
    ASSERT_EQ(loadError(), "");
    EXPECT_TRUE(log().empty()) << "first complaint: " << (log().empty() ? "" : log().front());
}

TEST_F(ShippedData, EveryOnDemandTaskTableOfTheEventsLoads) {
    for (const GenericEventInfo& event : tables()->getGenericEvents()) {
        std::vector<std::string> lines;
        engine::LogSink previous = engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
        if (event.longForm == 0) tables()->loadGenericEventTasks(event.stepCount, event.taskTable);
        else tables()->loadGenericEventTasksNoConditions(event.stepCount, event.taskTable);
        engine::setLogSink(previous);
        EXPECT_TRUE(lines.empty()) << event.taskTable << ": " << (lines.empty() ? "" : lines.front());
        const auto everyConditionHolds = [](const std::vector<ConditionTerm>&) { return true; };
        EXPECT_FALSE(tables()->getActiveGenericEventTasks(everyConditionHolds).empty()) << event.taskTable;
    }
}

TEST_F(ShippedData, ScoresFrom0To100WithRisingBands) {
    std::map<int32_t, ScoreReference> scores = tables()->getScoreReference();
    for (int score = 0; score <= 100; ++score) ASSERT_EQ(scores.count(score), 1u) << score;
    const auto& bands = tables()->getBandThresholds();
    EXPECT_GT(bands[CSVManager::BandAverage], 0);
    for (size_t i = 1; i < bands.size(); ++i) EXPECT_GT(bands[i], bands[i - 1]);
    EXPECT_EQ(scores[100].band, "Perfect");
    EXPECT_FALSE(tables()->isScorePaid(0.0f));
    EXPECT_TRUE(tables()->isScorePaid(100.0f));
    std::map<int32_t, RelationshipReference> relationship = tables()->getRelationshipReference();
    for (int points = 0; points <= 100; ++points) EXPECT_EQ(relationship.count(points), 1u) << points;
}

TEST_F(ShippedData, TheBasicDayFindsItsRows) {
    for (const char* repair : {"OvenRepair", "LocksRepair", "BugSpray", "WarmerRepair", "WindowWash"}) {
        std::vector<RepairItem> repairs = tables()->getRepairs();
        EXPECT_TRUE(std::any_of(repairs.begin(), repairs.end(), [&](const RepairItem& r) { return r.name == repair; }))
            << repair;
    }
    // The rival's poster comes off for the wash's gem price, at the counter as in the night shop.
    const std::vector<RepairItem> repairs = tables()->getRepairs();
    auto wash =
        std::find_if(repairs.begin(), repairs.end(), [](const RepairItem& r) { return r.name == "WindowWash"; });
    ASSERT_NE(wash, repairs.end());
    EXPECT_TRUE(std::any_of(wash->price.begin(), wash->price.end(), [](const std::pair<int32_t, int32_t>& p) {
        return p.first == Price::kGems && p.second > 0;
    }));
    std::vector<DrPriceItem> gadgets = tables()->getDrPriceItems();
    for (const char* gadget : {"mountain_rain", "cleaning_machine", "bugs_spray", "oven_glue", "lock"})
        EXPECT_TRUE(std::any_of(gadgets.begin(), gadgets.end(), [&](const DrPriceItem& g) { return g.name == gadget; }))
            << gadget;
    std::vector<UpgradeInfo> upgrades = tables()->getUpgrades();
    for (const char* upgrade : {"AutoSaucer", "LongerDays"})
        EXPECT_TRUE(std::any_of(upgrades.begin(), upgrades.end(), [&](const UpgradeInfo& u) {
            return u.name == upgrade;
        })) << upgrade;
    for (const FlowerItem& flower : tables()->getFlowerItems()) EXPECT_GT(flower.number3, 0) << flower.name;

    // Every refusal level has the fifteen lines the refusal tutorial counts on.
    ASSERT_FALSE(tables()->getRefuseResponses().empty());
    EXPECT_EQ(tables()->getRefuseResponses().begin()->first, 0);
    for (const auto& [level, lines] : tables()->getRefuseResponses()) EXPECT_GE(lines.size(), 15u) << level;

    // The news groups the day's opening asks for.
    std::vector<std::string> keys = {"LOG_IN_FIRST",
                                     "LOG_IN",
                                     "NO_NEWS",
                                     "ENDING",
                                     "DOG",
                                     "ZA_FACT",
                                     "ZA_FACT_INTRO",
                                     "ZA_FACT_INTRO_FIRST",
                                     "ZA_FACT_OLIVER",
                                     "ZA_FACT_ENDING",
                                     "STOLEN_1",
                                     "STOLEN_2",
                                     "INFESTED_1",
                                     "INFESTED_2",
                                     "CRITIC_REVIEW_0"};
    for (int stars = 1; stars <= 5; ++stars) {
        keys.push_back("CRITIC_REVIEW_" + std::to_string(stars));
        keys.push_back("LOCAL_REVIEW_" + std::to_string(stars));
    }
    for (int j = 1; j <= 10; ++j) keys.push_back("POST_CH4_" + std::to_string(j));
    for (int j = 1; j <= 6; ++j) keys.push_back("JOKE_" + std::to_string(j));
    for (const std::string& key : keys) EXPECT_FALSE(tables()->getNewsEntry(key).empty()) << key;
    for (const NewsEntry& entry : tables()->getNewsEntry("LOG_IN"))
        if (entry.action == "DAY_PARAM") {
            EXPECT_NE(entry.text.find("%d1"), std::string::npos) << entry.id;
        }

    std::set<int32_t> newsIds;
    for (const auto& [key, entries] : tables()->getNews())
        for (const NewsEntry& entry : entries) {
            EXPECT_TRUE(newsIds.insert(entry.id).second) << "news id " << entry.id;
            // Only a streak greeting is filled with a number; any other "%d1" would show as it stands.
            if (entry.action != "DAY_PARAM") {
                EXPECT_EQ(entry.text.find("%d1"), std::string::npos) << entry.id;
            }
        }
    // Streak greetings for the first week, enough facts and reviews that they rarely repeat, and a story item
    // on each chapter-5 step the day advance moves to.
    for (int streak = 1; streak <= 7; ++streak)
        EXPECT_FALSE(tables()->getNewsEntry("LOG_IN_" + std::to_string(streak)).empty()) << streak;
    EXPECT_GE(tables()->getNewsEntry("ZA_FACT").size(), 20u);
    for (int stars = 0; stars <= 5; ++stars) {
        EXPECT_GE(tables()->getNewsEntry("CRITIC_REVIEW_" + std::to_string(stars)).size(), 3u) << stars;
        if (stars > 0) {
            EXPECT_GE(tables()->getNewsEntry("LOCAL_REVIEW_" + std::to_string(stars)).size(), 3u) << stars;
        }
    }
    std::set<std::string> chapter5Steps;
    for (const NewsEntry& entry : tables()->getNewsEntry("STORY"))
        if (entry.story == "Ch5") chapter5Steps.insert(entry.storyProgress);
    for (const char* step :
         {"act1_peppertiti_conv1", "act1_revovure_conv1", "act1_octavia_conv1", "act1_cicero_conv2",
          "act1_octavia_conv3", "act1_peppertiti_conv2", "act1_octavia_n_conv1", "act3_sealing_process"})
        EXPECT_TRUE(chapter5Steps.count(step)) << step;
}

TEST_F(ShippedData, NamesUsedAcrossTablesExist) {
    // Garden: seed offers name plants; plant ids are their positions.
    for (const GardenStoreItem& item : tables()->getGardenStoreItems())
        if (item.itemKind == "seed") {
            EXPECT_NE(tables()->getPlantIdByName(item.plantName), -1) << item.name;
        }
    std::vector<GardenPlant> plants = tables()->getGardenPlantData();
    for (size_t i = 0; i < plants.size(); ++i) {
        EXPECT_EQ(plants[i].seedType, int32_t(i)) << plants[i].name;
        EXPECT_GT(plants[i].weedTimer, 0) << plants[i].name;
        EXPECT_GT(plants[i].refinedWeedInterval, 0) << plants[i].name;
    }

    // Store: every offer's group has a row.
    std::set<std::string> groups;
    for (const IapStoreGroup& group : tables()->getIapStoreGroups()) groups.insert(group.id);
    for (const auto& [group, items] : tables()->getIapStoreItemsByGroup()) EXPECT_EQ(groups.count(group), 1u) << group;

    // Chapter 4: every choice names an ad and a colour.
    for (const auto& row : tables()->getChapter4PromoAds())
        for (const Chapter4PromoAdChoice& choice : row) {
            EXPECT_NE(choice.index, -1) << choice.text;
            EXPECT_NE(choice.tier, Chapter4PromoAdChoice::NoTier) << choice.text;
        }

    // Quests: real types; the last regular slot's quest reads back under rarity 0 and 3.
    auto hasQuest = [&](const char* type, int rarity) {
        const auto& quests = tables()->getMyPadQuests();
        return std::any_of(quests.begin(), quests.end(), [&](const MypadQuest& q) {
            return q.type == questTypeFromName(type) && q.rarity == rarity;
        });
    };
    EXPECT_TRUE(hasQuest("LOG_IN", 0));
    EXPECT_TRUE(hasQuest("FINISH_QUESTS", 0));
    EXPECT_TRUE(hasQuest("FINISH_QUESTS", 3));
    for (const MypadQuest& quest : tables()->getMyPadQuests()) {
        EXPECT_NE(quest.type, 0) << quest.id;
        EXPECT_FALSE(tables()->getQuestAppLine(quest.text).empty()) << quest.text;
        EXPECT_NE(quest.reward.kind, CostText::kNone) << quest.id;
    }
    for (const MypadQuest& quest : tables()->getMyPadPremiumQuests()) EXPECT_NE(quest.type, 0) << quest.id;

    // Order codes: members are topping codes of the game or other codes.
    static const std::set<std::string> kToppingWords = {
        "tms", "pes", "ch", "pe", "sg", "mu",  "ol", "on", "bp", "bn", "pi", "an", "hm", "bl", "ep", "sh",
        "co",  "ck",  "ga", "st", "ja", "dbs", "po", "pb", "tf", "ao", "tr", "fg", "zu", "ae", "wt", "wd"};
    for (const auto& [name, code] : tables()->getZuzuzOrderCodes()) {
        EXPECT_TRUE(code.type == "ZUZUZ" || code.type == "CATEGORY") << name;
        if (code.type != "ZUZUZ") continue;
        for (const std::string& member : code.members)
            EXPECT_EQ(kToppingWords.count(member), 1u) << name << " " << member;
    }

    // Past stories and generic events name story-app and popup lines that exist.
    for (const PastEventStory& story : tables()->getPastEventStories()) {
        EXPECT_FALSE(tables()->getStoryAppLine(story.titleKey).empty()) << story.id;
        EXPECT_FALSE(tables()->getStoryAppLine(story.descriptionKey).empty()) << story.id;
    }
    for (const GenericEventInfo& event : tables()->getGenericEvents())
        EXPECT_FALSE(tables()->getPopupLine(event.titleKey).empty()) << event.eventId;

    // Chapter 5: the characters the investigation names have their texts.
    for (const char* name : {"revovure", "keh", "cicero", "octavia"})
        EXPECT_FALSE(tables()->getCh5CharacterInfo(name).text1.empty()) << name;
}

TEST_F(ShippedData, EveryEvidenceGroupStartsAtStepZeroAndItsAnswersLeadToItsOwnEvidence) {
    // A found piece of evidence stands at step 0, and a suspect's answer moves it to another step: each step
    // must name evidence of the same group, or the collection app shows an empty page.
    const auto& table = tables()->getCh5InvestigationTable();
    ASSERT_FALSE(table.empty());
    for (const auto& [name, group] : table) {
        ASSERT_FALSE(group.evidenceNumbers.empty()) << name;
        EXPECT_EQ(group.evidenceNumbers.front(), 0) << name;
        // Steps are the story's own numbers (the whole slab is 111111), each on one row only.
        EXPECT_EQ(group.evidence.size(), group.evidenceNumbers.size()) << name << ": a step on two rows";
        for (const auto& [number, evidence] : group.evidence)
            for (const auto& [suspect, answer] : evidence.suspects)
                if (!answer.first.empty()) {
                    EXPECT_EQ(group.evidence.count(answer.second), 1u) << name << " " << number << " " << suspect;
                }
    }
}

TEST_F(ShippedData, LooseSpriteSheetCountsSitInTheResourceFolder) {
    CsvRows rows = loadCsvFromFile(",", false, "spritesheetCounts.csv");
    ASSERT_FALSE(rows.empty());
    std::set<std::string> names;
    for (const CsvRow& row : rows) {
        ASSERT_GE(row.size(), 2u);
        EXPECT_TRUE(names.insert(row.front()).second) << row.front();
        EXPECT_GE(stringToInt(row.back()), 1) << row.front();
    }
    for (const char* sheet : {"Splash", "UI Sprites"}) EXPECT_EQ(names.count(sheet), 1u) << sheet;
    // Enough generic customers of each kind for a day's pool.
    for (char kind : {'f', 'm', 'b'})
        EXPECT_GE(std::count_if(names.begin(), names.end(),
                                [&](const std::string& n) { return n.size() > 1 && n[0] == kind && isdigit(n[1]); }),
                  3)
            << kind;
}

}  // namespace
