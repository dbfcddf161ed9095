// The registry as a whole: loading order and reloads, languages, chapter 5, line tables, refusal draws,
// damaged rows and the empty answers of lookups.
#include "TablesFixture.h"
#include "core/SharedConstants.h"

namespace {

using Registry = TablesFixture;

TEST_F(Registry, BeforeLoadingEveryLookupIsEmpty) {
    CSVManager* tables = registry();
    EXPECT_TRUE(tables->getPopupLine("merch_popup_title").empty());
    EXPECT_TRUE(tables->getMiscLine("zen_mode").empty());
    EXPECT_TRUE(tables->getIapStoreItem("lamp").id.empty());
    EXPECT_TRUE(tables->getTitlePopup("x").id.empty());
    EXPECT_EQ(tables->getPlantIdByName("tomato"), -1);
    EXPECT_EQ(tables->getPromoAdIdByName("billboard"), -1);
    EXPECT_TRUE(tables->getGardenPlant(0).name.empty());
    EXPECT_TRUE(tables->getNewsEntry("STORY").empty());
    EXPECT_TRUE(tables->pickRefuseResponse(1).empty());
    EXPECT_FALSE(tables->isScorePaid(50.0f));
    EXPECT_TRUE(tables->getCh5InvestigationKeys().empty());
    EXPECT_TRUE(tables->getCh5CharacterInfo("keh").name.empty());
    EXPECT_TRUE(tables->getActiveGenericEventTasks(nullptr).empty());
    EXPECT_TRUE(reads_.empty());
}

TEST_F(Registry, LoadAllReadsInOrderAndChapterFiveOnlyFromChapterFive) {
    allTablesEmpty();
    table("ch5CharacterInfo.csv", "keh#Keh#t2#t3#t4#t5#t6#7#t8\n");
    registry()->loadAll(4);
    EXPECT_EQ(reads_.front(), "scoreReference.csv");
    EXPECT_EQ(reads_.back(), "zuzuzOrderCodes.csv");
    EXPECT_EQ(std::count(reads_.begin(), reads_.end(), "ch5Investigation.csv"), 0);
    EXPECT_TRUE(registry()->getCh5CharacterInfo("keh").name.empty());
    // Promo ads before the chapter-4 choices that name them; store items before the groups that file them.
    auto at = [&](const char* member) { return std::find(reads_.begin(), reads_.end(), member) - reads_.begin(); };
    EXPECT_LT(at("promoAdData.csv"), at("chapter4PromoAd.csv"));
    EXPECT_LT(at("iapStoreBundleItems.csv"), at("iapStoreGroups.csv"));
    EXPECT_LT(at("titlePopups.csv"), at("zuzuzPassTitlePopups.csv"));

    reads_.clear();
    registry()->loadAll(5);
    EXPECT_LT(at("news.csv"), at("ch5Investigation.csv"));
    EXPECT_LT(at("ch5CharacterInfo.csv"), at("zuzuzOrderCodes.csv"));
    EXPECT_EQ(registry()->getCh5CharacterInfo("keh").text1, "Keh");

    // Back below chapter 5 the tables keep what the last load left.
    registry()->loadAll(1);
    EXPECT_EQ(registry()->getCh5CharacterInfo("keh").text1, "Keh");
}

TEST_F(Registry, AMissingMemberStopsLoadingWithTheReadersError) {
    allTablesEmpty();
    members_.erase("refuseResponses.csv");
    try {
        registry()->loadAll(1);
        FAIL() << "loading went on without a table";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Can't unzip file: refuseResponses.csv from archive: memory");
    }
    allTablesEmpty();
    members_["news.csv"] = "";  // an empty member is no table either
    EXPECT_THROW(registry()->loadAll(1), std::runtime_error);
}

TEST_F(Registry, LanguagesReadTheirOwnMembersAndFallBackToEnglish) {
    allTablesEmpty();
    table("popupLines.csv", "greeting#Hello\n");
    table("popupLines_fr.csv", "greeting#Bonjour\n");
    table("repairs.csv", "1#OvenRepair####pic#a#b\n");
    table("repairs_fr.csv", "1#WrongTable####pic#a#b\n");  // repairs are not per language
    table("miscLines.csv", "zen_mode#Calm mode\nzen_mode#Calm Mode\n");
    std::string language = "fr";
    registry()->setLanguageCodeSource([&] { return language; });
    registry()->loadAll(1);
    EXPECT_EQ(registry()->getPopupLine("greeting"), "Bonjour");
    EXPECT_EQ(registry()->getMiscLine("zen_mode"), "Calm Mode");  // a later key replaces the text
    EXPECT_EQ(registry()->getRepairs().at(0).name, "OvenRepair");
    EXPECT_TRUE(logged("miscLines_fr.csv"));
    size_t fallbackLines = std::count_if(log_.lines.begin(), log_.lines.end(), [](const std::string& line) {
        return line.find("upgrades_fr.csv") != line.npos;
    });
    EXPECT_EQ(fallbackLines, 1u);

    // Reloading in another language replaces every table: no duplicated rows, the new texts.
    language = "";
    registry()->loadAll(1);
    registry()->loadAll(1);
    EXPECT_EQ(registry()->getPopupLine("greeting"), "Hello");
    EXPECT_EQ(registry()->getRepairs().size(), 1u);
    EXPECT_EQ(std::count(reads_.begin(), reads_.end(), "upgrades_fr.csv"), 1);
    fallbackLines = std::count_if(log_.lines.begin(), log_.lines.end(),
                                  [](const std::string& line) { return line.find("upgrades_fr.csv") != line.npos; });
    EXPECT_EQ(fallbackLines, 1u);
}

TEST_F(Registry, LineTablesCompareKeysExactly) {
    table("popupLines.csv", "promo_code_error_short#Too short!\n");
    table("questAppLines.csv", "quest_log_in#Open the tablet\n");
    table("storyAppLines.csv", "locked_story_line#Unlocks on %s1\n");
    table("miscLines.csv", "zen_mode#Calm mode\n");
    registry()->loadLineTables();
    EXPECT_EQ(registry()->getPopupLine("promo_code_error_short"), "Too short!");
    EXPECT_EQ(registry()->getQuestAppLine("quest_log_in"), "Open the tablet");
    EXPECT_EQ(registry()->getStoryAppLine("locked_story_line"), "Unlocks on %s1");
    EXPECT_EQ(registry()->getMiscLine("zen_mode"), "Calm mode");
    EXPECT_TRUE(registry()->getMiscLine("Zen_mode").empty());
    EXPECT_TRUE(registry()->getMiscLine("zen_mode ").empty());
    EXPECT_TRUE(registry()->getPopupLine("zen_mode").empty());  // each table holds its own keys
}

TEST_F(Registry, RefusalsDealEveryLineBeforeRepeatingAndNeverTwiceInARow) {
    table("refuseResponses.csv", "1#Only this.\n2#Left.\n2#Right.\n3#a\n3#b\n3#c\n3#d\n3#e\n");
    registry()->loadRefuseResponses();
    setRandomSeed(7);
    EXPECT_EQ(registry()->pickRefuseResponse(1), "Only this.");
    EXPECT_EQ(registry()->pickRefuseResponse(1), "Only this.");

    std::string previous = registry()->pickRefuseResponse(2);
    for (int i = 0; i < 9; ++i) {
        std::string next = registry()->pickRefuseResponse(2);
        EXPECT_NE(next, previous);  // two lines alternate
        previous = next;
    }

    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        setRandomSeed(seed);
        std::vector<std::string> dealt;
        for (int i = 0; i < 10; ++i) dealt.push_back(registry()->pickRefuseResponse(3));
        for (int round = 0; round < 2; ++round) {
            std::vector<std::string> hand(dealt.begin() + round * 5, dealt.begin() + round * 5 + 5);
            std::sort(hand.begin(), hand.end());
            EXPECT_EQ(hand, (std::vector<std::string>{"a", "b", "c", "d", "e"})) << "seed " << seed;
        }
        for (size_t i = 1; i < dealt.size(); ++i) EXPECT_NE(dealt[i], dealt[i - 1]) << "seed " << seed;
    }

    EXPECT_TRUE(registry()->pickRefuseResponse(9).empty());
}

TEST_F(Registry, ShortRowsAreSkippedWithOneLogLineEach) {
    table("upgrades.csv",
          "1#AutoSaucer##1#0#EQUIPMENT#100##pic#0#a##b\n"
          "2#Broken#only#three\n"
          "\n"
          "3#LongerDays##1#0#EQUIPMENT#100##pic#0#a##b\n");
    table("miscLines.csv", "lonely_key\nzen_mode#Calm\n");
    table("popupLines.csv", "");
    table("questAppLines.csv", "");
    table("storyAppLines.csv", "");
    registry()->loadUpgrades();
    registry()->loadLineTables();
    std::vector<UpgradeInfo> upgrades = registry()->getUpgrades();
    ASSERT_EQ(upgrades.size(), 2u);
    EXPECT_EQ(upgrades[1].name, "LongerDays");
    EXPECT_EQ(std::count_if(log_.lines.begin(), log_.lines.end(),
                            [](const std::string& line) { return line.find("upgrades.csv") != line.npos; }),
              2);
    EXPECT_TRUE(logged("miscLines.csv"));
    EXPECT_EQ(registry()->getMiscLine("zen_mode"), "Calm");
}

}  // namespace
