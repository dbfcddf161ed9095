// The achievement table we ship: every row loads, the store's names are each on one row, and the variables are
// ones the game counts. (Its first achievement's notice on screen is the ui suite's.)
#include <set>
#include <string>

#include "core/LanguageUtils.h"
#include "core/SharedConstants.h"
#include "core/SystemInfoUtils.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Image.h"
#include "game/achievements/AchievementSystem.h"
#include "game/decor/DecorManager.h"
#include "game/reviews/ZuzuzRecipe.h"
#include "game_late/LateRulesFixture.h"

namespace {

// Loads the shipped achievement table into the achievement system and checks it in two ways: row
// by row for values the game can use, and by earning three of its achievements. SetUp puts the
// table text in place, empties the log and then loads, so the log holds only what loading and the
// test itself wrote. The earning test changes the pizza history or the decorations, has the system
// count again, and only then reads an achievement's state.
class ShippedAchievementsTest : public late_test::LateRulesTest {
protected:
    void SetUp() override {
        LateRulesTest::SetUp();
        achievementTables_.members[AchievementSystem::kTableName] = late_test::shippedTableText("achievement.csv");
        log_.clear();
        AchievementSystem::getInstance()->load(
            getLocalizedFileName(AchievementSystem::kTableName, getGameLanguageCode(false)));
    }
};

TEST_F(ShippedAchievementsTest, EveryRowLoadsAndNamesWhatTheGameCounts) {
    const std::set<std::string> variables = {"served_customers",
                                             "no_refund",
                                             "total_ads_watched",
                                             "rating_stars",
                                             "total_upgrades_unlocked",
                                             "activate_gold_pizzabox",
                                             "all_customers_happy",
                                             "toppings_unlocked",
                                             "played_hours",
                                             "total_supreme_pizzas",
                                             "total_\u0441heese_pizzas",
                                             "total_pepperoni_pizzas",
                                             "total_half_pizzas",
                                             "total_sausage_pizzas",
                                             "total_mushroom_pizzas",
                                             "total_olive_pizzas",
                                             "total_pepper_pizzas",
                                             "total_onion_pizzas",
                                             "total_blank_pizzas",
                                             "total_bacon_pizzas",
                                             "total_ham_pizzas",
                                             "total_basil_pizzas",
                                             "total_pineapple_pizzas",
                                             "total_anchovy_pizzas",
                                             "total_wheat_pizzas",
                                             "total_corn_pizzas",
                                             "total_shrimp_pizzas",
                                             "total_chicken_pizzas",
                                             "total_tomato_pizzas",
                                             "total_jalapeno_pizzas",
                                             "total_garlic_pizzas",
                                             "total_fig_pizzas",
                                             "total_zucchini_pizzas",
                                             "total_artichoke_pizzas",
                                             "total_eggplant_pizzas",
                                             "total_clues",
                                             "total_artifacts",
                                             "total_revovure",
                                             "total_keh_items",
                                             "total_cicero_items",
                                             "n_hint",
                                             "meet_bear_friend",
                                             "total_weeding",
                                             "solve_tablet",
                                             "solve_diary",
                                             "total_revovure_facts",
                                             "total_keh_facts",
                                             "total_cicero_facts",
                                             "activate_cat_decor",
                                             "current_day",
                                             "purchase_decor_items",
                                             "special_customers_visits"};
    const std::set<std::string> categories = {"STORY", "PROGRESSION", "EVENT", "OTHER"};
    const std::vector<AchievementInfo> rows = achievements->getAchievements();
    EXPECT_EQ(log_.lines, std::vector<std::string>{}) << "no row skipped";
    EXPECT_GE(rows.size(), 57u);
    EXPECT_LE(rows.size(), 75u);  // with the chapter 2-4 story rows the server's chapter grants complete
    std::map<std::string, int> storeNames;
    for (const AchievementInfo& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_NE(row.id, 19);
        // The story rows count nothing: the chapter grants complete them by id.
        if (row.variable.rfind("story_", 0) != 0) {
            // The prefix test above uses rfind from position 0, which can only match at the very
            // start, so a name with "story_" further in is still looked up.
            EXPECT_EQ(variables.count(row.variable), 1u) << row.variable;
        }
        EXPECT_EQ(categories.count(row.category), 1u) << row.category;
        EXPECT_GE(row.chapter, 1);
        EXPECT_LE(row.chapter, 5);
        EXPECT_GE(row.getGems(), 1);
        EXPECT_LE(row.getGems(), 20);
        EXPECT_FALSE(row.title.empty());
        // 0 means no prerequisite. The link must run both ways: if row B names A, A's linkedId
        // must be B, so two rows cannot share one prerequisite.
        if (row.prerequisite != 0) {
            EXPECT_EQ(achievements->getAchievementById(row.prerequisite).linkedId, row.id);
        }
        const engine::ArtRecipe* icon = engine::ArtLibrary::getInstance()->findFrame("achievements/icons/" + row.icon);
        // Stops the test on a missing icon, because the drawing step dereferences the pointer.
        ASSERT_NE(icon, nullptr) << row.icon;
        engine::Image drawn;
        // The picture itself is not looked at. Drawing it gives the art library the chance to
        // report a glyph or shape it cannot draw, and the count of "art:" lines at the end picks
        // that up.
        engine::ArtLibrary::getInstance()->renderRecipe(*icon, drawn);
        // A name seen for the first time starts at 0, so a name on two rows ends at 2 and fails
        // the check below.
        if (!row.storeName.empty()) ++storeNames[row.storeName];
    }
    // operator[] adds a missing name with 0, so a store name without a row fails here instead of
    // going unnoticed.
    for (const auto& [internal, platform] : achievementNameMap()) EXPECT_EQ(storeNames[internal], 1) << internal;
    // After the loop every name of the map is a key here, so a larger size means the table has a
    // store name that the map lacks.
    EXPECT_EQ(storeNames.size(), achievementNameMap().size());
    EXPECT_NE(engine::ArtLibrary::getInstance()->findFrame("ui/achievement_icon"), nullptr);
    EXPECT_EQ(log_.count("art:"), 0u) << "every icon's glyph and shapes draw";
}

// The achievements that count the shop's decorations and the pizzas' reviews, over the shipped decoration
// catalogue: each is earned once the game state reaches it.
TEST_F(ShippedAchievementsTest, ShopDresserCosyCatsAndFiveStarsCanBeEarned) {
    // Looks the id up by its exact title and gives 0 for a title that is not in the table. Both
    // returns must have the same type for the lambda's result to be deduced.
    const auto idOf = [this](const std::string& title) {
        for (const AchievementInfo& row : achievements->getAchievements())
            if (row.title == title) return row.id;
        return 0;
    };
    const auto earned = [this](int32_t id) {
        return achievements->getAchievementById(id).state == AchievementInfo::kCompleted;
    };
    const int32_t fiveStars = idOf("Five Stars"), shopDresser = idOf("Shop Dresser"), cosyCats = idOf("Cosy Cats");
    // The product is 0 as soon as one of the three titles was not found.
    ASSERT_NE(fiveStars * shopDresser * cosyCats, 0);
    DecorManager* decor = DecorManager::getInstance();
    decor->loadData();
    profile->setDay(200);  // every shop item's first day has come

    // Five stars: a four-star review is not enough.
    ZuzuzRecipe pizza;
    pizza.stars = 4;
    addToZuzuzHistory(&pizza);
    achievements->recheckAll();
    EXPECT_FALSE(earned(fiveStars));
    pizza.stars = 5;
    addToZuzuzHistory(&pizza);
    achievements->recheckAll();
    EXPECT_TRUE(earned(fiveStars));

    // Ten shop decorations bought; the starting set does not count.
    std::vector<int32_t> forSale;
    // The starting items are unlocked here as well, so the check at nine bought also shows that
    // they are not counted.
    for (const DecorItemInfo& item : decor->getItemsByCategory("0_SHOP_ITEM")) {
        if (item.setName == "DEFAULT") profile->unlockDecor(item.id, WriteMode::Active);
        else forSale.push_back(item.id);
    }
    // forSale[9] is read below, so fewer than ten items must stop the test.
    ASSERT_GE(forSale.size(), 10u);
    for (size_t i = 0; i < 9; ++i) profile->unlockDecor(forSale[i], WriteMode::Active);
    achievements->recheckAll();
    EXPECT_FALSE(earned(shopDresser)) << "nine bought";
    // Index 9 is the tenth item: nine leave the achievement open, and this one completes it.
    profile->unlockDecor(forSale[9], WriteMode::Active);
    achievements->recheckAll();
    EXPECT_TRUE(earned(shopDresser));

    // Cats in the shop: the lucky cat bought and placed, the ceramic cat bought.
    const std::vector<DecorItemInfo> cats = decor->getItemsBySubtype("CAT");
    ASSERT_GE(cats.size(), 2u);
    profile->addRecentlyPurchasedDecor(cats[0].id);
    profile->activateDecor(cats[0].id, WriteMode::Active);
    // The cats' count is brought up to date by this call, with no recheckAll() in between. One
    // cat, though bought and placed, is not enough.
    achievements->updateCatDecorStat();
    EXPECT_FALSE(earned(cosyCats));
    // The second cat is bought but never placed, and the two together are enough.
    profile->addRecentlyPurchasedDecor(cats[1].id);
    achievements->updateCatDecorStat();
    EXPECT_TRUE(earned(cosyCats));
}

}  // namespace
