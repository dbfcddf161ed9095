/*
 * Checks free helper functions that split and convert text, parse and evaluate conditions, map
 * names to numbers, draw random numbers and append to a log. A condition text is split at "&&" and
 * each piece becomes a term with a name, a comparison and a number. Story lock conditions are
 * evaluated against the profile instead, so those tests need a started game. The random generator
 * is shared state, so an expected word holds only straight after seeding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <regex>

#include "SaveFolderFixture.h"
#include "core/ConditionTerm.h"
#include "core/GeneralUtils.h"
#include "core/SharedConstants.h"

TEST(GeneralUtils, SplitStringCases) {
    struct Case {
        const char* text;
        const char* separator;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"a&&b", "&&", {"a", "b"}},        {"a", "&&", {"a"}},     {"a&&", "&&", {"a", "", ""}},
        {"&&", "&&", {"", "", ""}},        {"", "&&", {}},         {"a,b", "", {"a,b"}},
        {"1,2,", ",", {"1", "2", "", ""}}, {",x", ",", {"", "x"}},
    };
    // A separator at the end yields two empty pieces, not one: "a&&" gives "a", "" and "". Empty
    // text gives no piece at all, and an empty separator returns the text whole.
    for (const Case& c : cases) EXPECT_EQ(splitString(c.text, c.separator), c.pieces) << '"' << c.text << '"';
    // Empty pieces become 0, so "1,2," turns into four numbers and callers must allow for the
    // extra zeros.
    EXPECT_EQ(splitStringToInts("1,2,", ","), (std::vector<int>{1, 2, 0, 0}));
}

TEST(GeneralUtils, ParseConditionTermCases) {
    struct Case {
        const char* text;
        const char* name;
        int comparison;
        int value;
    };
    const Case cases[] = {
        {"day>3", "day", ConditionTerm::Greater, 3},
        {"chapter=2", "chapter", ConditionTerm::Equal, 2},
        {"level<10", "level", ConditionTerm::Less, 10},
        {"level>=5", "level>", ConditionTerm::Equal, 5},  // "=" is looked for first
        {"a<=3", "a<", ConditionTerm::Equal, 3},
        {"tutorial_done", "tutorial_done", ConditionTerm::Equal, 0},
        {"42", "42", ConditionTerm::Equal, 42},
        {"x=abc", "x", ConditionTerm::Equal, 0},
        {"x=-4", "x", ConditionTerm::Equal, -4},
        {"", "", ConditionTerm::Equal, -1},
    };
    // Without an operator the whole text serves as both name and value, so "42" gives 42 and a
    // plain word gives 0; empty text gives -1.
    for (const Case& c : cases) {
        ConditionTerm term = parseConditionTerm(c.text);
        EXPECT_EQ(term.name, c.name) << c.text;
        EXPECT_EQ(term.comparison, c.comparison) << c.text;
        EXPECT_EQ(term.value, c.value) << c.text;
    }
    std::vector<ConditionTerm> terms = parseConditionTerms("day>3&&chapter=2");
    ASSERT_EQ(terms.size(), 2u);
    EXPECT_EQ(terms[1].name, "chapter");
    EXPECT_TRUE(parseConditionTerms("").empty());
}

TEST(GeneralUtils, TextConversions) {
    EXPECT_EQ(stringToInt("  -12abc"), -12);
    EXPECT_EQ(stringToInt("abc"), 0);
    EXPECT_EQ(stringToInt("99999999999"), INT32_MAX);
    EXPECT_EQ(toStringFloat(0.5f), "0.5");
    EXPECT_EQ(toStringFloat(1234567.0f), "1.23457e+06");
    std::string text = "x";
    // The replacement contains the searched text, so a replace that scanned its own output would
    // never end.
    stringReplaceAll("x", "xx", text);
    EXPECT_EQ(text, "xx");
    text = "a-b-c";
    EXPECT_TRUE(stringReplaceFirst(text, "-", "+"));
    EXPECT_EQ(text, "a+b-c");
    EXPECT_FALSE(stringReplaceFirst(text, "?", "!"));
    text = "MiXeD Ä";
    toLowerInPlace(text);
    EXPECT_EQ(text, "mixed Ä");
    const uint8_t bytes[] = {0x00, 0x7F, 0x80};
    EXPECT_EQ(hexDump(bytes, 3), "00 7f 80");
}

TEST(GeneralUtils, NameTablesAndTiers) {
    EXPECT_EQ(questTypeToName(1), "LOG_IN");
    EXPECT_EQ(questTypeToName(69), "FINISH_CHAPTER_FOUR");
    EXPECT_EQ(questTypeToName(70), "NONE");
    EXPECT_EQ(questTypeFromName("HOUSE_SPECIAL"), 66);
    // The lookup is case-sensitive, and an unknown name gives 0, the same as "NONE".
    EXPECT_EQ(questTypeFromName("log_in"), 0);
    EXPECT_EQ(questTypeFromName("NONE"), 0);
    EXPECT_EQ(getFlowerTypeName(2), "MOONFLOWER");
    EXPECT_EQ(getFlowerTypeFromName("TROPICANA_ROSE"), 3);
    EXPECT_EQ(getFlowerTypeName(0), "NONE");
    const std::pair<int, int> tiers[] = {{95, 5}, {94, 4}, {90, 4}, {89, 3}, {80, 3}, {79, 2}, {70, 2}, {69, 1}};
    // The lowest scores of tiers 5, 4, 3 and 2 are 95, 90, 80 and 70; the pairs test both sides of
    // each bound.
    for (auto [score, tier] : tiers) EXPECT_EQ(reviewTierForScore(score), tier) << score;

    EXPECT_EQ(achievementNameMap().at("ACH_ZUZUZ"), "achievement01");
    EXPECT_EQ(achievementNameMap().at("ACH_"), "achievement38");
    EXPECT_EQ(achievementNameMap().at("ACH_NO_PIZZERIA_ABOVE"), "achievement62");
}

TEST(GeneralUtils, SharedGeneratorIsSeedable) {
    setRandomSeed(5489);
    EXPECT_EQ(sharedRandomEngine()(), 3499211612u);  // the generator's published first word
    // Seeding again makes the next word known: if either call below took a word, the check after
    // them would see the second one.
    setRandomSeed(5489);
    EXPECT_EQ(randomInt(0), 0);
    EXPECT_EQ(randomInt(1), 0);
    EXPECT_EQ(sharedRandomEngine()(), 3499211612u) << "draws below 2 take no word";
    for (int i = 0; i < 100; ++i) {
        int value = randomInt(2);
        EXPECT_TRUE(value == 0 || value == 1);
        EXPECT_LT(randomInt(7), 7);
        EXPECT_LE(randomValue(), 2147483646);
    }
}

class StoryLockTest : public SaveFolderFixture {};

TEST_F(StoryLockTest, ConditionsReadTheProfileLocks) {
    PlayerProfile* profile = startGame();
    profile->setStoryContentLocked("a", true);
    EXPECT_TRUE(evaluateStoryLockCondition(""));
    // A bare name holds when that content is locked, "!" when it is not, and all pieces must hold.
    EXPECT_TRUE(evaluateStoryLockCondition("a&&!b"));
    // The empty piece between the doubled separators counts as true.
    EXPECT_TRUE(evaluateStoryLockCondition("a&&&&!b"));
    EXPECT_FALSE(evaluateStoryLockCondition("a&&b"));
    profile->setStoryContentLocked("b", true);
    EXPECT_FALSE(evaluateStoryLockCondition("a&&!b"));
    EXPECT_FALSE(evaluateStoryLockCondition("!a"));

    EXPECT_TRUE(isGoldenSetFirstGroupIncomplete());
    for (int id : {178, 179, 181}) profile->unlockDecor(id, WriteMode::Active);
    // The three decors alone are not enough; box 13 completes the group.
    EXPECT_TRUE(isGoldenSetFirstGroupIncomplete());
    profile->unlockZuzuzBox(13, WriteMode::Active);
    EXPECT_FALSE(isGoldenSetFirstGroupIncomplete());

    appendToGameLog("Loading profile...");
    appendToGameLog("Login done");
    // Each line as given, after its time stamp.
    const std::string stamp = "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3} ";
    // regex_match must cover the whole file, so a further line or a missing line break fails the
    // check.
    EXPECT_TRUE(std::regex_match(engine::FileUtils::getInstance()->getStringFromFile(path("game.log")),
                                 std::regex(stamp + "Loading profile\\.\\.\\.\n" + stamp + "Login done\n")));
}
