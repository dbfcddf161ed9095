// The news show's rules without a scene: the newscaster of a show, the studio guests and who stays on for
// the next item, the customer who reads a local review, the typing time and the picture files.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "night/NewsShowRules.h"
#include "support/FreshSingletons.h"

namespace {

using Rules = NewsShowRules;

// Fills in the key alone and leaves the entry's other fields at their defaults, so the newscaster
// tests turn on keys and their order.
NewsEntry itemOf(const std::string& key) {
    NewsEntry entry;
    entry.key = key;
    return entry;
}

class NewsRules : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no rule runs without its fresh
    // singletons; TearDown still runs.
    void SetUp() override { ASSERT_TRUE(fresh_.begin("news-rules")); }
    void TearDown() override { fresh_.end(); }

    test_support::FreshSingletons fresh_;
};

TEST_F(NewsRules, TheDogReadsAShowThatOpensWithItsItemAndAPresenterAnyOther) {
    EXPECT_EQ(Rules::newscasterFor({itemOf("DOG"), itemOf("STORY")}), "Dog");
    const std::set<std::string> presenters = {"f001", "f025", "newsguy"};
    // Any of the three presenters is a correct answer, so the call is repeated and checked for
    // membership rather than for one id. The dog's item comes second here, which must not bring
    // the dog in.
    for (int i = 0; i < 20; ++i) {
        const std::string id = Rules::newscasterFor({itemOf("STORY"), itemOf("DOG")});
        EXPECT_EQ(presenters.count(id), 1u) << id;
    }
    EXPECT_EQ(presenters.count(Rules::newscasterFor({})), 1u) << "an empty show has a presenter too";
}

TEST_F(NewsRules, StudioGuestsAndWhoStaysOnForTheNextItem) {
    // An empty id does not mean "no guest": LOCAL_REVIEW is a guest whose id is left open. The tag
    // does not tell either, since the empty speaker also gets kCriticTag; only isGuestSpeaker
    // separates the two.
    const struct {
        const char* speaker;
        bool guest;
        const char* id;
        int tag;
    } cases[] = {
        {"CRITIC_REVIEW", true, "Food_Critic", Rules::kCriticTag},
        {"DR_PRICE", true, "Price", Rules::kPriceTag},
        {"OLIVER", true, "b002", Rules::kOliverTag},
        {"LOCAL_REVIEW", true, "", Rules::kCriticTag},
        {"", false, "", Rules::kCriticTag},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speaker);
        EXPECT_EQ(Rules::isGuestSpeaker(c.speaker), c.guest);
        const Rules::Guest guest = Rules::studioGuestFor(c.speaker);
        EXPECT_EQ(guest.id, c.id);
        EXPECT_EQ(guest.tag, c.tag);
    }
    EXPECT_TRUE(Rules::guestStaysFor(Rules::kPriceTag, "DR_PRICE"));
    EXPECT_TRUE(Rules::guestStaysFor(Rules::kOliverTag, "OLIVER"));
    EXPECT_FALSE(Rules::guestStaysFor(Rules::kPriceTag, "OLIVER"));
    EXPECT_FALSE(Rules::guestStaysFor(Rules::kCriticTag, "CRITIC_REVIEW")) << "every review brings its critic";
    EXPECT_FALSE(Rules::guestStaysFor(-1, "DR_PRICE")) << "no guest on screen";
}

TEST_F(NewsRules, ALocalReviewerComesFromAFewPlacesBackInThePoolAndIsNeverTheNewscaster) {
    EXPECT_EQ(Rules::localGuestFrom({}, 3, "f001"), "");
    EXPECT_EQ(Rules::localGuestFrom({"f001", "f001"}, 3, "f001"), "") << "nobody but the newscaster";
    // Cursor 7 lies past the end of this two-entry pool, and the pick must still land on the one
    // customer who is not reading the news.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Rules::localGuestFrom({"f001", "m003"}, 7, "f001"), "m003");

    const std::vector<std::string> pool = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    // Index 9 is "j", so two back is index 7, "h", and five back is index 4, "e"; "i" and "j"
    // itself are too recent.
    const std::set<std::string> fewBack = {"h", "g", "f", "e"};  // cursor 9: two to five places back
    for (int i = 0; i < 20; ++i) EXPECT_EQ(fewBack.count(Rules::localGuestFrom(pool, 9, "newsguy")), 1u);
}

TEST_F(NewsRules, ALineTakesAFifthOfASecondForFourLettersAndASecondAndAHalfAPause) {
    EXPECT_FLOAT_EQ(Rules::revealSeconds(""), 0.0f);
    EXPECT_FLOAT_EQ(Rules::revealSeconds("abcd"), 4 * 0.05f);
    // The \a is the pause mark and costs no letter time: four letters give 0.2 s, plus 1.5 s makes
    // 1.7 s.
    EXPECT_FLOAT_EQ(Rules::revealSeconds("ab\acd"), 4 * 0.05f + 1.5f);
    EXPECT_FLOAT_EQ(Rules::revealSeconds("ÄÖ"), 2 * 0.05f) << "letters, not bytes";
}

TEST_F(NewsRules, ThePictureNameTakesOnlyANumberAndAKnownLanguage) {
    EXPECT_EQ(Rules::visualFileName(3, "en"), "TV_visuals_3.ccz");
    // An unknown language must leave no trace in the name, neither path parts nor format
    // specifiers.
    EXPECT_EQ(Rules::visualFileName(3, "../../etc/passwd%s%n"), "TV_visuals_3.ccz");
    EXPECT_EQ(Rules::visualFileName(3, "fr"), "TV_visuals_3.ccz") << "no French picture ships";
}

}  // namespace
