// What customers say about their pizza: the band lines drawn from bags, the winter lines, complaints with the
// topping named, the mother's-day lines, the slow-service remarks and the topping request lines.
#include <set>

#include "CustomersFixture.h"
#include "core/I18nUtils.h"
#include "core_texts/TextsFixture.h"
#include "game/visits/CustomerReactions.h"

namespace {

// Checks the customers' remarks by drawing them at random and looking at what comes back. Score
// lines come from the ScoreReactionBags singleton, which remembers between draws what is left in a
// bag, so the order of draws matters and bag sizes can be checked exactly. The other remarks come
// from CustomerReactions and are drawn a few hundred times to collect the different lines. The
// profile's day and the events turned on must be set before the draws they should affect.
class Reactions : public customers_test::CustomersTest {
protected:
    // The catalogues live in a singleton, so the one a test adds here would go on translating the
    // lines of later tests.
    void TearDown() override {
        I18N::I18nUtils::getInstance().clearCatalogues();
        CustomersTest::TearDown();
    }

    // The run's score-line bags, and a line drawn from them on the profile's day.
    static ScoreReactionBags& bags() { return *ScoreReactionBags::getInstance(); }
    // Takes a line out of its bag, so tests also call it just for that effect. The day is read on
    // each call: a setDay counts from the next draw.
    std::string scoreLine(int32_t score) { return bags().draw(score, manager->getDay()); }
    std::string complaint(int32_t aspect, int32_t toppingId, bool onHalf) {
        return CustomerReactions::of(*manager).complaint(aspect, toppingId, onHalf);
    }

    // The first score of a band of the shipped score table.
    static int32_t firstScoreOf(CSVManager::Band band) { return CSVManager::getInstance()->getBandThresholds()[band]; }

    // Collects the different results of repeated draws. The count must make a missed line next to
    // impossible: of six equally likely lines, 200 draws miss a given one with a chance of
    // (5/6)^200, about 10^-16.
    template <class Draw>
    static std::set<std::string> drawMany(int times, Draw draw) {
        std::set<std::string> seen;
        for (int i = 0; i < times; ++i) seen.insert(draw());
        return seen;
    }
};

TEST_F(Reactions, ABandsLinesAreAllSaidOnceBeforeAnyComesAgain) {
    profile->setDay(6);
    const int32_t good = firstScoreOf(CSVManager::BandGood);
    std::vector<std::string> said;
    // Eleven draws use up the Good bag exactly; it stays empty until the next draw asks for a
    // line.
    for (int i = 0; i < 11; ++i) said.push_back(scoreLine(good));
    EXPECT_EQ(std::set<std::string>(said.begin(), said.end()).size(), 11u);
    EXPECT_TRUE(bags().bags().at("Good").empty());
    const std::string twelfth = scoreLine(good);
    EXPECT_NE(twelfth, said.back()) << "a new cycle never starts with the line just said";
    EXPECT_EQ(said.front().empty(), false);
    // Out-of-range scores take the band of 0 and of 100.
    EXPECT_EQ(bags().bags().count("Bad"), 1u);
    // The draw at -5 fills the Bad bag with 24 lines and takes one, which leaves 23; at 130 the
    // Perfect bag goes from 33 to 32.
    scoreLine(-5);
    EXPECT_EQ(bags().bags().at("Bad").size(), 23u);
    scoreLine(130);
    EXPECT_EQ(bags().bags().at("Perfect").size(), 32u);
}

TEST_F(Reactions, TheFirstDaysHaveShortBagsThatRefillWhenEmpty) {
    profile->setDay(2);
    const std::string first = scoreLine(0);
    const std::string second = scoreLine(0);
    EXPECT_NE(first, second);
    EXPECT_TRUE(bags().bags().at("Bad").empty());
    scoreLine(0);  // refilled with the two lines, one drawn
    EXPECT_EQ(bags().bags().at("Bad").size(), 1u);
    // A bag filled on day 2 keeps its short list after day 4 begins; the next fill takes the full one.
    profile->setDay(4);
    // The first draw takes the last short line; the second finds the bag empty and fills it with
    // 24 lines, less the one drawn.
    scoreLine(0);
    scoreLine(0);
    EXPECT_EQ(bags().bags().at("Bad").size(), 23u);
}

TEST_F(Reactions, WinterLinesComeFromNinetyOnAndUseTheirOwnBag) {
    turnOn({"WINTER_22"});
    profile->setDay(3);
    for (int i = 0; i < 300; ++i) scoreLine(89);
    EXPECT_TRUE(bags().bags().at("Winter").empty()) << "never filled below 90";
    // At 12 in 100, 300 draws give about 36 winter lines with a standard deviation near 5.6, so
    // the limits of 15 and 60 leave ample room for chance.
    int winter = 0;
    for (int i = 0; i < 300; ++i) {
        scoreLine(95);
        if (bags().lastBand() == "Winter") ++winter;
    }
    // About 12 in 100.
    EXPECT_GT(winter, 15);
    EXPECT_LT(winter, 60);
    profile->setDay(2);
    // Winter lines left over from day 3 would otherwise still be in the bag and fail the check for
    // an empty one.
    bags().reset();
    for (int i = 0; i < 300; ++i) scoreLine(99);
    EXPECT_TRUE(bags().bags().at("Winter").empty()) << "not before day 3";
}

TEST_F(Reactions, TheSilentLineIsNeverTranslatedAndResetsTakeANewLanguage) {
    texts_test::MoMessage silent{"", "...", "", {"!!!"}};
    texts_test::MoMessage thanks{"", "Thanks.", "", {"Danke."}};
    const std::vector<uint8_t> mo = texts_test::buildMo({silent, thanks}, false);
    profile->setDay(9);
    const int32_t average = firstScoreOf(CSVManager::BandAverage);
    const int32_t good = firstScoreOf(CSVManager::BandGood);
    scoreLine(good);  // the Good bag is filled in English
    I18N::I18nUtils::getInstance().addCatalogue(
        mo.data(), mo.size(), [](int) { return 0; }, 1, "default");
    std::set<std::string> said;
    // A bag gives each line once before any repeats, so 20 draws are sure to reach the silent line
    // as long as the bag holds no more than 20.
    for (int i = 0; i < 20; ++i) said.insert(scoreLine(average));
    EXPECT_EQ(said.count("..."), 1u);
    EXPECT_EQ(said.count("!!!"), 0u);
    // The last line outlives the reset, so a refilled bag can still avoid starting with it.
    const std::string last = bags().lastLine();
    bags().reset();
    EXPECT_EQ(bags().bags().size(), 7u);
    EXPECT_EQ(bags().lastLine(), last);
    std::set<std::string> good10;
    for (int i = 0; i < 11; ++i) good10.insert(scoreLine(good));
    EXPECT_EQ(good10.count("Danke."), 1u);
}

TEST_F(Reactions, ComplaintsNameTheToppingAndTheHalf) {
    for (int32_t aspect : {7, 8, 9, -1, 11})
        EXPECT_EQ(complaint(aspect, 3, true), "No complaints I guess...") << aspect;
    profile->setDay(5);
    const std::set<std::string> tooLittle = drawMany(200, [&] { return complaint(1, 3, true); });
    EXPECT_EQ(tooLittle.size(), 6u);
    EXPECT_EQ(tooLittle.count("Not enough pepperoni on this half!"), 1u);
    EXPECT_EQ(tooLittle.count("Where\u2019s the pepperoni on this half?! We want the pepperoni!"), 1u);
    const std::set<std::string> wrongTopping = drawMany(200, [&] { return complaint(2, 30, false); });
    EXPECT_EQ(wrongTopping.count("Where did [toppings] come from?!"), 1u) << "none (30) is never named";
    EXPECT_EQ(wrongTopping.count("I... didn\u2019t ask for [toppings]..."), 1u);
    EXPECT_EQ(wrongTopping.count("Wrong. [Topping] shouldn\u2019t be there."), 1u);
    // The placeholder's capital carries over to the name: for topping 5, [Topping] becomes
    // Mushroom.
    const std::set<std::string> named = drawMany(200, [&] { return complaint(2, 5, false); });
    EXPECT_EQ(named.count("Wrong. Mushroom shouldn\u2019t be there."), 1u);
    profile->setDay(3);
    EXPECT_EQ(drawMany(100, [&] { return complaint(4, 3, false); }),
              std::set<std::string>{"It smell delicious, but the slices could be cut more evenly."});
    EXPECT_EQ(drawMany(200, [&] { return complaint(10, 3, false); }).size(), 6u);
}

TEST_F(Reactions, MothersDayLinesByScoreAndVoice) {
    const int32_t average = firstScoreOf(CSVManager::BandAverage);
    const int32_t ok = firstScoreOf(CSVManager::BandOk);
    EXPECT_EQ(CustomerReactions::mothersDayLine(average - 1, 1), "");
    const auto lines = [&](int32_t score, int32_t voice) {
        return drawMany(300, [&] { return CustomerReactions::mothersDayLine(score, voice); });
    };
    EXPECT_EQ(lines(average, 0).size(), 3u);
    // The scores ok - 1 and ok lie on either side of a boundary: three neutral lines below it,
    // larger lists that depend on the voice from it up to 93.
    const std::set<std::string> neutral = lines(ok - 1, 1);
    const std::set<std::string> goodMale = lines(ok, 0);
    const std::set<std::string> goodFemale = lines(93, 1);
    const std::set<std::string> goodOther = lines(93, 2);
    EXPECT_EQ(neutral.size(), 3u);
    EXPECT_EQ(goodMale.size(), 8u);
    EXPECT_EQ(goodFemale.size(), 8u);
    EXPECT_EQ(goodOther.size(), 6u);
    // Both sets have eight lines, so their sizes alone would not show that the voices differ.
    EXPECT_NE(goodMale, goodFemale);
    EXPECT_EQ(lines(94, 0), (std::set<std::string>{"I\u2019ll share this pizza with my mother.",
                                                   "My mom will definitely love this!"}));
}

TEST_F(Reactions, SlowServiceRemarksByPatienceAndScore) {
    EXPECT_EQ(CustomerReactions::slowServiceAddOn(10, 0.4f), "");
    EXPECT_EQ(CustomerReactions::slowServiceAddOn(100, 1.25f), "");
    const auto remarks = [&](int32_t score, float patience) {
        return drawMany(300, [&] { return CustomerReactions::slowServiceAddOn(score, patience); });
    };
    // Patience from 0.2 up to just below 0.4 shares one list, 0.19 falls into the slower one, and
    // 0.4 brings no remark. A score of 70 changes the wording that 69 still gets.
    const std::set<std::string> bitSlowComplaint = remarks(69, 0.2f);
    EXPECT_EQ(bitSlowComplaint.size(), 6u);
    EXPECT_EQ(remarks(0, 0.39f), bitSlowComplaint);
    EXPECT_EQ(remarks(69, 0.19f).size(), 7u);
    EXPECT_NE(remarks(70, 0.2f), bitSlowComplaint);
    EXPECT_EQ(remarks(70, 0.0f).count("Yet I had to wait so much!"), 1u);
}

TEST_F(Reactions, RequestLinesKeepTheirPlaceholders) {
    const std::set<std::string> requests =
        drawMany(400, [&] { return CustomerReactions::specialToppingRequestLine(); });
    const std::set<std::string> locked = drawMany(400, [&] { return CustomerReactions::lockedToppingLine(); });
    EXPECT_EQ(requests.size(), 15u);
    EXPECT_EQ(locked.size(), 16u);
    EXPECT_EQ(requests.count("I love [topping]. Do you have [topping]?"), 1u);
    EXPECT_EQ(locked.count("[Topping] [topping] [topping]."), 1u);
    // The search leaves out the first letter so that [topping] and [Topping] both match.
    for (const std::string& line : requests) EXPECT_NE(line.find("opping]"), std::string::npos) << line;
}

}  // namespace
