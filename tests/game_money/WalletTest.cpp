// The wallet: every posting kind moves exactly its balance and reports itself under its own name, a charge the
// player cannot afford is refused and moves nothing, a balance set outright never goes below nothing, and each
// posting keeps as long as it says (the day's copy, the saved profile, or saved at once).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/KeyValueStorage.h"
#include "core/ProfileSaveBatch.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/money/Wallet.h"
#include "support/FreshSingletons.h"

namespace money_test {
namespace {

// The game's profile, loaded from a temporary folder at noon on 15 June 2023; the wallet reads no table.
class WalletTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("wallet"));
        setLocalClock([] { return int64_t(1686830400); });
        setServerClockOffset(0);
        profile = PlayerProfile::getInstance();
        profile->load();
        profile->setFunds(1000);
        profile->setGems(10);
        Wallet::setRecorder([this](Wallet::Posting posting, const char* currency, int32_t change) {
            posted.push_back(std::string(Wallet::nameOf(posting)) + " " + currency + " " + std::to_string(change));
        });
    }
    void TearDown() override {
        Wallet::setRecorder(nullptr);
        fresh_.end();
        setLocalClock(nullptr);
    }
    PlayerProfile* profile = nullptr;
    std::vector<std::string> posted;

private:
    test_support::FreshSingletons fresh_;
};

TEST_F(WalletTest, EveryPostingKindMovesItsBalanceUnderItsName) {
    using P = Wallet::Posting;
    const struct {
        P posting;
        bool gems;
        int32_t amount;  // negative: a charge
        const char* name;
    } cases[] = {
        {P::Purchase, true, -3, "purchase"},
        {P::Purchase, false, -250, "purchase"},
        {P::Gift, true, 2, "gift"},
        {P::AnswerPrice, true, -1, "answer price"},
        {P::PromoCode, true, 5, "promo code"},
        {P::PromoCode, false, 700, "promo code"},
        {P::ServerCommand, false, 300, "server command"},
        {P::ServerCommand, true, 4, "server command"},
        {P::AvatarItem, true, -2, "avatar item"},
        {P::AvatarItem, false, -100, "avatar item"},
        {P::TimeAttackReward, true, 3, "time-attack reward"},
        {P::TimeAttackReward, false, 500, "time-attack reward"},
        {P::EventPrize, true, 6, "event prize"},
        {P::QuestReward, true, 2, "quest reward"},
        {P::Rename, true, -5, "rename"},
        {P::Compensation, true, 10, "compensation"},
        {P::GardenFind, false, 40, "garden find"},
        {P::StorePurchase, true, 20, "store purchase"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        posted.clear();
        const int32_t funds = profile->getFunds();
        const int32_t gems = profile->getGems();
        if (c.gems) {
            if (c.amount < 0) EXPECT_TRUE(Wallet::spendGems(c.posting, -c.amount));
            else Wallet::grantGems(c.posting, c.amount);
        } else {
            if (c.amount < 0) EXPECT_TRUE(Wallet::spendFunds(c.posting, -c.amount));
            else Wallet::grantFunds(c.posting, c.amount);
        }
        EXPECT_EQ(profile->getGems() - gems, c.gems ? c.amount : 0);
        EXPECT_EQ(profile->getFunds() - funds, c.gems ? 0 : c.amount);
        EXPECT_EQ(posted, (std::vector<std::string>{std::string(c.name) + (c.gems ? " gems " : " funds ") +
                                                    std::to_string(c.amount)}));
    }
}

TEST_F(WalletTest, AChargeThePlayerCannotAffordIsRefusedAndMovesNothing) {
    const struct {
        const char* what;
        std::function<bool()> charge;
        bool done;
    } cases[] = {
        {"all the gems", [] { return Wallet::spendGems(Wallet::Posting::Purchase, 10); }, true},
        {"one gem too many", [] { return Wallet::spendGems(Wallet::Posting::AnswerPrice, 11); }, false},
        {"one coin too many", [] { return Wallet::spendFunds(Wallet::Posting::AvatarItem, 1001); }, false},
        {"a negative grant is a charge, refused alike",
         [] {
             Wallet::grantGems(Wallet::Posting::ServerCommand, -11);
             return false;
         },
         false},
        {"nothing to pay", [] { return Wallet::spendGems(Wallet::Posting::Purchase, 0); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        profile->setFunds(1000);
        profile->setGems(10);
        posted.clear();
        EXPECT_EQ(c.charge(), c.done);
        if (!c.done) {
            EXPECT_EQ(profile->getGems(), 10);
            EXPECT_EQ(profile->getFunds(), 1000);
            EXPECT_TRUE(posted.empty());
        }
        EXPECT_GE(profile->getGems(), 0);
    }
}

TEST_F(WalletTest, BalancesSetOutrightNeverGoBelowNothing) {
    Wallet::setBalances(Wallet::Posting::ServerCommand, 25000, 50);
    EXPECT_EQ(profile->getFunds(), 25000);
    EXPECT_EQ(profile->getGems(), 50);
    EXPECT_EQ(posted, (std::vector<std::string>{"server command funds 24000", "server command gems 40"}));
    Wallet::setBalances(Wallet::Posting::ChapterStart, -5, -1);
    EXPECT_EQ(profile->getFunds(), 0);
    EXPECT_EQ(profile->getGems(), 0);
}

TEST_F(WalletTest, APostingKeepsAsLongAsItSays) {
    // A day under way: its copy is dropped when the day is replayed.
    profile->save();
    profile->beginProvisionalSession();
    Wallet::grantGems(Wallet::Posting::Gift, 1, Wallet::Keep::Day);
    Wallet::grantGems(Wallet::Posting::PromoCode, 2, Wallet::Keep::Permanent);
    EXPECT_EQ(profile->getGems(), 13);
    profile->endProvisionalSession(false);
    EXPECT_EQ(profile->getGems(), 12) << "the promo code's gems outlive the dropped day, the gift's do not";

    Wallet::grantFunds(Wallet::Posting::TimeAttackReward, 500, Wallet::Keep::Saved);
    profile->load();
    EXPECT_EQ(profile->getFunds(), 1500) << "saved at once";
}

// A permanent grant is on disk the moment it is shown: the game ended right after it (no further save) starts
// again with it, once, whether it came outside a day, during a day that was then lost or committed, or among
// others held by a save batch; the backup holds it too, for a damaged profile.
TEST_F(WalletTest, APermanentGrantOutlivesAnEndRightAfterIt) {
    enum class Day { None, Lost, Committed };
    const struct {
        const char* what;
        Day day;
        bool batched;
        bool gems;
        int32_t amount;
    } cases[] = {
        {"gems at night", Day::None, false, true, 25},
        {"funds at night", Day::None, false, false, 15000},
        {"gems during a day the game ends in", Day::Lost, false, true, 7},
        {"funds during a day the game ends in", Day::Lost, false, false, 450},
        {"gems during a day that is committed", Day::Committed, false, true, 3},
        {"funds among a batch of grants", Day::None, true, false, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        profile->setFunds(1000);
        profile->setGems(10);
        ASSERT_TRUE(profile->save());
        if (c.day != Day::None) {
            profile->beginProvisionalSession();
            profile->setFunds(1800);  // the day's own earnings, the day's to keep
        }
        {
            std::optional<ProfileSaveBatch> batch;
            if (c.batched) batch.emplace();
            if (c.gems) Wallet::grantGems(Wallet::Posting::PromoCode, c.amount, Wallet::Keep::Permanent);
            else Wallet::grantFunds(Wallet::Posting::ServerCommand, c.amount, Wallet::Keep::Permanent);
        }
        if (c.day == Day::Committed) profile->endProvisionalSession(true);

        // The process ends here: nothing else is saved.
        PlayerProfile::destroyInstance();
        profile = PlayerProfile::getInstance();
        profile->load();
        const int32_t dayFunds = c.day == Day::Committed ? 1800 : 1000;
        EXPECT_EQ(profile->getGems(), 10 + (c.gems ? c.amount : 0));
        EXPECT_EQ(profile->getFunds(), dayFunds + (c.gems ? 0 : c.amount));
        if (c.day != Day::Committed) {
            velmora::KeyValueStorage backup("profile.dat.bak");
            EXPECT_EQ(backup.getLong(c.gems ? "gems" : "funds", 0), c.gems ? 10 + c.amount : 1000 + c.amount);
        }
    }
}

}  // namespace
}  // namespace money_test
