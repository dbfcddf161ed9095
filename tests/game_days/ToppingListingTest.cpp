// Which toppings the night shop lists: the pizza's base never, story toppings once they are the player's, the
// story-app, garden and truffle toppings by their own gate, then the unlock tier and the permits. The profile
// is one in memory.
#include <gtest/gtest.h>

#include <string>

#include "core/PlayerProfile.h"
#include "core/ToppingInfo.h"
#include "game/night/ToppingListing.h"
#include "support/FreshSingletons.h"

namespace {

class ToppingListingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("listing"));
        profile->useMemoryStorage();
    }
    void TearDown() override { fresh_.end(); }

    static ToppingInfo topping(int32_t id, int32_t tier, bool shownLocked = true, bool permit = false) {
        ToppingInfo info;
        info.id = id;
        info.keyName = "topping" + std::to_string(id);
        info.unlockTier = tier;
        info.column12Off = shownLocked;
        if (permit) info.text10 = info.text11 = "permit";
        return info;
    }

    PlayerProfile::Separate profile = PlayerProfile::makeSeparate();

private:
    test_support::FreshSingletons fresh_;
};

TEST_F(ToppingListingTest, EachToppingPassesItsOwnGate) {
    using topping_listing::isListed;
    using topping_listing::Standing;
    const Standing owned{true, false, false};
    const Standing none{};
    // The base and a story topping not yet handed over.
    EXPECT_FALSE(isListed(topping(ToppingInfo::kCheese, 0), *profile, owned));
    EXPECT_FALSE(isListed(topping(ToppingInfo::kDough, 0), *profile, owned));
    EXPECT_FALSE(isListed(topping(5, 0, false), *profile, none));
    EXPECT_TRUE(isListed(topping(5, 0, false), *profile, owned));

    // A story-app topping waits for the story, whatever its tier.
    EXPECT_FALSE(isListed(topping(15, 0), *profile, owned));
    profile->setCanUnlockTopping("topping15", true);
    EXPECT_TRUE(isListed(topping(15, 0), *profile, none));

    // The garden's toppings come with chapter 4's garden step.
    profile->setChapter4Progress(48);
    EXPECT_FALSE(isListed(topping(ToppingInfo::kGarlic, 0), *profile, owned));
    profile->setChapter4Progress(49);
    EXPECT_TRUE(isListed(topping(ToppingInfo::kJalapeno, 0), *profile, none));

    // The truffle only while the pass sells it in bulk.
    EXPECT_FALSE(isListed(topping(ToppingInfo::kTruffle, 0), *profile, owned));
    EXPECT_TRUE(isListed(topping(ToppingInfo::kTruffle, 0), *profile, Standing{false, false, true}));

    // Tier 1 with the big counter or at chapter 2's fifth step; higher tiers need an owned permit.
    EXPECT_TRUE(isListed(topping(6, 0), *profile, none));
    EXPECT_FALSE(isListed(topping(6, 1), *profile, none));
    EXPECT_TRUE(isListed(topping(6, 1), *profile, Standing{false, true, false}));
    profile->setChapter2Progress(5);
    EXPECT_TRUE(isListed(topping(6, 1), *profile, none));
    EXPECT_FALSE(isListed(topping(22, 99, true, true), *profile, none));
    EXPECT_TRUE(isListed(topping(22, 99, true, true), *profile, owned));
    EXPECT_FALSE(isListed(topping(22, 99, true, false), *profile, owned));
}

}  // namespace
