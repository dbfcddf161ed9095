// The review lines: decks per score, the line dealt last, characters' own lines and variants, rejected orders
// and burnt pizzas, lookups by score and index, and which table a language reads.
#include <set>

#include "quests/DailyQuestsFixture.h"
#include "game/reviews/ReviewSystem.h"

namespace {

const char* kReviewTable =
    "score#text#reviewer#character#variant#conditions\n"
    "4#four A#Ann##\n"
    "4#four B#Bob##0#\n"
    "4#four later#Cy##0#current_day>3\n"  // not on day 1
    "2#two only#Dee##\n"
    "1#one plain#Eve##\n"
    "1#sent away#Fay###reject_order\n"
    "0#charcoal one#Gus###burnt_zuzuz\n"
    "0#charcoal two#Hal###burnt_zuzuz\n"
    "0#anyone zero#Ida##\n"
    "0#wanderer's own#Wanderer#Hobo1#0#\n"
    "3#duzader's own#Duzader#Duz#0#\n"
    "3#duzader second visit#Duzader#Duz#2#\n"
    "3#anyone three#Jo##\n"
    "5#short row#Kim\n";  // four cells: skipped

class ReviewLinesTest : public daily_test::DailyQuestsTest {
protected:
    void SetUp() override {
        DailyQuestsTest::SetUp();
        reviews = ReviewSystem::getInstance();
        reviews->setTableSource(tables.source());
        tables.members["reviews.csv"] = kReviewTable;
        reviews->loadReviews("reviews.csv");
    }
    std::string draw(int32_t score, const std::string& character = "", int32_t variant = 0, bool fallback = false) {
        return reviews->drawReview(score, character, variant, fallback).text;
    }
    ReviewSystem* reviews = nullptr;
};

TEST_F(ReviewLinesTest, AScoreDealsEachOfItsLinesBeforeAnyAgain) {
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        setRandomSeed(seed);
        reviews->loadReviews("reviews.csv");  // full decks
        const std::string first = draw(4);
        const std::string second = draw(4, "", 0, true);
        const std::string third = draw(4, "", 0, true);
        EXPECT_EQ((std::set<std::string>{first, second}), (std::set<std::string>{"four A", "four B"}));
        EXPECT_NE(third, second);
        EXPECT_FALSE(third.empty());
    }
}

TEST_F(ReviewLinesTest, TheLineDealtLastBlocksTheOnlyLineOnce) {
    EXPECT_EQ(draw(2), "two only");
    EXPECT_EQ(draw(2, "", 0, true), "");  // both tries meet the line dealt last
    EXPECT_TRUE(reviews->getLastReview().text.empty());
    EXPECT_EQ(draw(2), "two only");
    // Out of range, and nothing moves.
    EXPECT_EQ(draw(6), "");
    EXPECT_EQ(draw(-1), "");
    EXPECT_EQ(reviews->getLastReview().text, "two only");
}

TEST_F(ReviewLinesTest, CharactersAndVariants) {
    struct Case {
        const char* what;
        int32_t score;
        const char* character;
        int32_t variant;
        std::set<std::string> possible;
    };
    const std::vector<Case> cases = {
        // A character's score-0 line answers for every score and never leaves its deck.
        {"own zero line, score 5", 5, "Hobo1", 0, {"wanderer's own"}},
        {"own zero line again", 5, "Hobo1", 0, {"wanderer's own"}},
        {"own zero line, score 1", 1, "Hobo1", 7, {"wanderer's own"}},
        // Of a character's lines of the score, a variant line only for its variant.
        {"variant 1", 3, "Duz", 1, {"duzader's own"}},
        {"someone else's line is not dealt", 3, "Nobody", 0, {""}},
        {"anyone's lines are nobody's character", 0, "", 0, {"anyone zero"}},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.possible.count(draw(c.score, c.character, c.variant))) << c.what;

    // A character's line of the requested score leaves the deck like any other.
    std::set<std::string> dealt;
    for (int i = 0; i < 2; ++i) dealt.insert(draw(3, "Duz", 2));
    EXPECT_EQ(dealt, (std::set<std::string>{"duzader's own", "duzader second visit"}));
    EXPECT_EQ(draw(3, "Duz", 2), "");  // the deck is used up; it is filled again
    EXPECT_FALSE(draw(3, "Duz", 2).empty());
}

TEST_F(ReviewLinesTest, RejectAndBurntLinesComeOnlyFromTheirOwnDraws) {
    for (int i = 0; i < 20; ++i) {
        const std::string line = draw(1, "", 0, true);
        EXPECT_TRUE(line == "one plain" || line.empty()) << line;
    }
    EXPECT_EQ(reviews->drawRejectReview().text, "sent away");
    EXPECT_EQ(reviews->drawRejectReview().text, "sent away");
    EXPECT_EQ(reviews->getLastReview().text, "sent away");
    std::set<std::string> burnt = {reviews->drawBurntReview().text, reviews->drawBurntReview().text};
    EXPECT_EQ(burnt, (std::set<std::string>{"charcoal one", "charcoal two"}));
    for (int i = 0; i < 10; ++i) {
        const std::string zero = draw(0);
        EXPECT_TRUE(zero == "anyone zero" || zero.empty()) << zero;
    }
    // Stored lines are still found by score and index.
    const ReviewEntry rejected = reviews->getReview(1, 1);
    EXPECT_EQ(rejected.text, "sent away");
    EXPECT_EQ(rejected.reviewerName, "Fay");
}

TEST_F(ReviewLinesTest, GetReviewByScoreAndIndex) {
    EXPECT_EQ(reviews->getReview(4, 2).text, "four later");
    EXPECT_EQ(reviews->getReview(4, 2).index, 2);
    EXPECT_EQ(reviews->getReview(0, 3).characterId, "Hobo1");
    EXPECT_EQ(reviews->getReview(3, 1).variant, 2);
    EXPECT_EQ(reviews->getReview(3, 3).text, "");   // past the end
    EXPECT_EQ(reviews->getReview(6, 0).text, "");   // no such score
    EXPECT_EQ(reviews->getReview(5, -1).text, "");  // the short row was skipped
    EXPECT_EQ(reviews->getReview(2, -1).text, "two only");
    EXPECT_EQ(reviews->getReview(2, -2).text, "");
    EXPECT_TRUE(reviews->getLastReview().text.empty());  // lookups deal nothing
}

TEST_F(ReviewLinesTest, ALanguageWithoutItsTableReadsEnglish) {
    log.clear();
    reviews->loadReviews("reviews_fr.csv");
    reviews->loadReviews("reviews_fr.csv");
    EXPECT_EQ(reviews->getReview(2, 0).text, "two only");
    EXPECT_EQ(log.count("reviews_fr.csv"), 1u);
    // A table of its own is read.
    tables.members["reviews_de.csv"] = "h\n2#zwei#Uwe##\n";
    reviews->loadReviews("reviews_de.csv");
    EXPECT_EQ(reviews->getReview(2, 0).text, "zwei");
    // No table at all: no lines, and no crash.
    tables.members.clear();
    reviews->loadReviews("reviews.csv");
    EXPECT_EQ(draw(2, "", 0, true), "");
    EXPECT_EQ(reviews->drawBurntReview().text, "");
}

TEST_F(ReviewLinesTest, TheStoredLanguageNamesTheTableOnlyForTheGamesLanguages) {
    const std::pair<const char*, const char*> cases[] = {
        {"fr", "reviews_fr.csv"}, {"pt_BR", "reviews_pt-BR.csv"}, {"zh-Hant", "reviews_zh-TW.csv"},
        {"en", "reviews.csv"},    {"xx", "reviews.csv"},          {"../../save", "reviews.csv"},
        {"", "reviews.csv"},      {"sv-SE", "reviews.csv"},
    };
    for (const auto& [code, table] : cases) {
        profile->setCurrentLanguage(code);
        if (*code == '\0') continue;  // an empty code asks the system, whose language this machine decides
        reviews->loadInGameLanguage();
        EXPECT_EQ(reviews->getLoadedTable(), table) << code;
    }
    // Whatever name reaches the reader, only the game's own members are asked of the archive.
    tables.reads.clear();
    reviews->loadReviews("../profile.dat");
    EXPECT_EQ(tables.reads, (std::vector<std::string>{"reviews.csv"}));
    EXPECT_EQ(reviews->getReview(2, 0).text, "two only");
}

TEST(ShippedReviews, EveryScoreHasLinesAndEveryConditionIsKnown) {
    // The shipped table through the archive, on a fresh profile.
    test_support::FreshSingletons fresh;
    ASSERT_TRUE(fresh.begin("reviews"));
    PlayerProfile::getInstance()->load();
    ReviewSystem* reviews = ReviewSystem::getInstance();
    reviews->loadReviews("reviews.csv");
    for (int32_t score = 0; score <= ReviewSystem::kHighestScore; ++score) {
        int generic = 0;
        for (int32_t i = 0; !reviews->getReview(score, i).text.empty(); ++i) {
            const ReviewEntry line = reviews->getReview(score, i);
            EXPECT_FALSE(line.reviewerName.empty()) << line.text;
            for (size_t t = 0; t < line.conditions.size(); ++t) {
                const std::string& name = line.conditions[t].name;
                if (t == 0 && (name == "reject_order" || name == "burnt_zuzuz")) continue;
                const std::string bare = !name.empty() && name[0] == '!' ? name.substr(1) : name;
                EXPECT_NE(namedConditionTable().find(bare), nullptr) << line.text;
            }
            if (line.characterId.empty() && line.conditions.empty()) ++generic;
        }
        EXPECT_GE(generic, 6) << "score " << score;
    }
    std::set<std::string> reject;
    std::set<std::string> burnt;
    for (int i = 0; i < 3; ++i) {
        reject.insert(reviews->drawRejectReview().text);
        burnt.insert(reviews->drawBurntReview().text);
    }
    EXPECT_EQ(reject.size(), 3u);
    EXPECT_EQ(burnt.size(), 3u);
    EXPECT_FALSE(reviews->drawReview(3, "Hobo1", 2, true).text.empty());
    fresh.end();
}

}  // namespace
