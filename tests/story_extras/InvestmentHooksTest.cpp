// Chapter 4's money stories on a character: each action's booking, money through the host and next line, as
// one table; Zaror's five loans; and the gadget seller going on once the chooser of his advert has closed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/PlayerProfile.h"
#include "story_hooks/StoryHooksFixture.h"

namespace {

// The story host that also writes down the gifts, the contest's prize, the failed challenge and the adverts.
class ExtrasHost : public story_hooks_test::StoryHost {
public:
    // The journal is passed in rather than owned, so it must outlive the host; a host that could
    // not be made comes back as null, with no journal set.
    static ExtrasHost* create(std::vector<std::string>* journal) {
        ExtrasHost* host = engine::createAndInit<ExtrasHost>();
        if (host) host->setJournal(journal);
        return host;
    }
    // The key goes into the entry so that a row can tell one gift from another: a loan total of
    // 15000 is heard as "gift:zaror_150".
    void showItemGiftPopup(const std::string& key) override { note("gift:" + key); }
    void showPaloozaReward() override { note("palooza"); }
    void onChallengeFailedExit() override { note("challenge-failed"); }
    void showPromoAdPopup(int week, bool closeButton, const std::function<void()>& onDone) override {
        // Week and close button share one entry: week 6 with the button reads "ads6+close", week 1
        // without it "ads1".
        note("ads" + std::to_string(week) + (closeButton ? "+close" : ""));
        // The callback is kept and not run here, so the test itself decides when the chooser
        // closes.
        advertDone = onDone;
    }
    std::function<void()> advertDone;

protected:
    ExtrasHost() = default;
    // The constructor is protected, so the engine's factory needs friendship to build this class.
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);
};

class InvestmentHooks : public story_hooks_test::StoryHooksTest {
protected:
    // The base fixture sets up first because its host, scene and log are used here. Its plain host
    // is then swapped for one that shares the same log, so takeLog also hears the gifts and
    // adverts.
    void SetUp() override {
        StoryHooksTest::SetUp();
        host->removeFromParent();
        extras = ExtrasHost::create(&log_);
        scene_->addChild(extras);
        // Both base pointers move to the new host; otherwise host would still point at the node
        // just taken off the scene.
        host = story = extras;
        profile = PlayerProfile::getInstance();
    }
    ExtrasHost* extras = nullptr;
    PlayerProfile* profile = nullptr;
};

// The rows run in order on one profile, so what one books is still there for the next. With the
// half marked as returned hobo2_come8_yes pays 29000; once hobo2_keep_pi_half has cleared that
// mark it pays 34000, which is 5000 more, the sum handed back earlier. Moving a row can change
// what later rows expect.
TEST_F(InvestmentHooks, EachActionBooksPaysAndSaysItsLine) {
    const struct {
        const char* action;
        // Prepares the profile just before the action; null where the state left by the earlier
        // rows will do.
        std::function<void(PlayerProfile*)> before;
        // Everything the host noted during the action, in order and parted by spaces; empty when
        // it must hear nothing.
        const char* heard;
        const char* line;  // "" when the character says nothing new
        // Checks what the action left in the profile; null where the row is judged by the log and
        // the line alone.
        std::function<bool(PlayerProfile*)> booked;
    } cases[] = {
        {"do:hobo2_come5_yes", nullptr, "take10000", "hobo2_come5_yes",
         [](PlayerProfile* p) { return p->getBool("hobo_2_vividavide_invested", false); }},
        {"do:hobo2_return_pi_half", nullptr, "funds5000", "hobo2_come6_okay",
         [](PlayerProfile* p) { return p->isHobo2VividavideInvestHalfReturned(); }},
        {"do:hobo2_come8_yes", [](PlayerProfile* p) { p->setHobo2VividavideInvestHalfReturned(true); }, "funds29000",
         "hobo2_come8_yes", nullptr},
        {"do:hobo2_keep_pi_half", nullptr, "", "hobo2_come6_keep_it",
         [](PlayerProfile* p) { return !p->isHobo2VividavideInvestHalfReturned(); }},
        {"do:hobo2_come8_yes", nullptr, "funds34000", "hobo2_come8_yes", nullptr},
        {"do:hobo2_duvire_invest", nullptr, "take15000", "hobo2_come7_yes",
         [](PlayerProfile* p) { return p->getBool("hobo_2_duvire_invested", false); }},
        {"do:invest_in_cars", nullptr, "take20000", "CEO_Visit1_13",
         [](PlayerProfile* p) { return p->isChapter4InvestedInCars(); }},
        {"do:get_cars_investment_return", nullptr, "funds40000", "CEO_Visit3_1", nullptr},
        {"do:invest_in_rockets", nullptr, "take25000 dismiss-served", "",
         [](PlayerProfile* p) { return p->getChapter4InvestedProject() == "Rocket"; }},
        // The company check fails at the default target (BDP), however the rest stands.
        {"do:check_if_ratch_becomes_bdp_ceo",
         [](PlayerProfile* p) {
             // Both flags are set, so only the target is left to fail the check. This row has to
             // stay above the one that sets the target to Zuvoruve, since that choice would remain
             // in the profile.
             p->setChapter4BdpInvestment(true);
             p->setChapter4InvestigationReveal(true);
         },
         "dismiss-served", "", nullptr},
        {"do:set_investigation_target_to_zuvoruve", nullptr, "", "N_Visit3_9",
         [](PlayerProfile* p) { return p->getChapter4InvestigationTarget() == "Zuvoruve"; }},
        {"do:get_coins_investment_return", nullptr, "funds50000", "CEO_Visit4_4_RevealInvest", nullptr},
        {"do:set_investigation_place_to_hq", nullptr, "", "N_Visit4_7",
         [](PlayerProfile* p) { return p->getChapter4InvestigationPlace() == "HQ"; }},
        {"do:get_vozar_reward", nullptr, "gift:vozar", "N_Visit6_6", nullptr},
        {"do:get_zuvoruve_reward", nullptr, "review5:Zuvoruve:5 gift:zuvoruve dismiss", "", nullptr},
        {"do:zaror_give_seeds_and_box", [](PlayerProfile* p) { p->setChapter4GaveZarorFundsAmount(15000); },
         "gift:zaror_150", "Zaror_Visit5_hundred_4", nullptr},
        {"do:zaror_give_money_back", [](PlayerProfile* p) { p->setChapter4GaveZarorFundsAmount(25000); }, "funds30000",
         "Zaror_Visit5_max_5", nullptr},
        {"do:zaror_give_money_back_leave", [](PlayerProfile* p) { p->setChapter4GaveZarorFundsAmount(0); },
         "funds0 dismiss", "", nullptr},
        {"do:give_plantlady_dust", nullptr, "gift:plantlady_dust dismiss", "",
         [](PlayerProfile* p) { return p->getBool("chapter_4_gave_plantlady_dust", false); }},
        {"do:get_palooza_reward", nullptr, "palooza dismiss", "", nullptr},
        {"do:peppertiti_challenge_failed", nullptr, "challenge-failed", "",
         [](PlayerProfile* p) { return p->getInt("peppertiti_trial_count", 0) == 1; }},
    };
    for (const auto& c : cases) {
        if (c.before) c.before(profile);
        Character* figure = visitor();
        // Taken before the action, so a row with an empty line can prove that the speech did not
        // change.
        const std::string before = said(figure);
        figure->performDialogueAction(nullptr, c.action);
        // Reading the log also empties it, which is why each row lists only its own entries.
        EXPECT_EQ(takeLog(), c.heard) << c.action;
        EXPECT_EQ(said(figure), *c.line ? text(c.line) : before) << c.action;
        if (c.booked) {
            EXPECT_TRUE(c.booked(profile)) << c.action;
        }
    }
}

TEST_F(InvestmentHooks, FiveLoansToZarorAndASixth) {
    // The fifth line stands twice: a sixth loan is still accepted and gets the same answer as the
    // fifth.
    const char* lines[] = {"Zaror_Visit4_7",       "Zaror_Visit4_7_more1", "Zaror_Visit4_7_more2",
                           "Zaror_Visit4_7_more3", "Zaror_Visit4_8",       "Zaror_Visit4_8"};
    for (const char* line : lines) {
        // Each loan is asked for by a new figure, so the place in the series has to come from the
        // profile and not from the character.
        Character* zaror = visitor("", "Zaror");
        zaror->performDialogueAction(nullptr, "do:give_zaror_fund");
        EXPECT_EQ(said(zaror), text(line)) << line;
        EXPECT_EQ(takeLog(), "take5000") << line;
    }
    // Six loans of 5000 each.
    EXPECT_EQ(profile->getChapter4GaveZarorFundsAmount(), 30000);
    // Lent without a host: the total still grows, nothing is charged.
    alone("Zaror")->performDialogueAction(nullptr, "do:give_zaror_fund");
    EXPECT_EQ(profile->getChapter4GaveZarorFundsAmount(), 35000);
    EXPECT_EQ(takeLog(), "");
}

TEST_F(InvestmentHooks, TheSellerGoesOnOnceTheChooserOfHisAdvertIsGone) {
    // Set once for all rows; the boss row expects week 6 with the chapter at this progress.
    profile->setChapter4Progress(37);
    const struct {
        const char* action;
        const char* heard;
        // The text the seller starts with; only the boss advert begins from a line of its own.
        const char* opening;
        const char* next;
    } adverts[] = {
        {"do:promo_ad_popup_ch4_garlic", "ads1", "", "Price_Visit1_4"},
        {"do:promo_ad_popup_ch4_sliced_tomato", "ads2", "", "Price_Visit2_9"},
        {"do:promo_ad_popup_ch4_jalapeno", "ads3", "", "Price_Visit3_8"},
        {"do:promo_ad_popup_ch4_house_special", "ads4", "", "Price_Visit4_9"},
        {"do:promo_ad_popup_ch4_boss_week", "ads6+close", "Price_Boss_1", "Price_Boss_1_1"},
    };
    for (const auto& c : adverts) {
        Character* seller = visitor(c.opening, "Price");
        seller->performDialogueAction(nullptr, c.action);
        EXPECT_EQ(takeLog(), c.heard) << c.action;
        // Calling an empty std::function throws, so the test stops here if the advert never handed
        // over its callback.
        ASSERT_TRUE(extras->advertDone) << c.action;
        // Stands for the player closing the chooser; the seller's next line is checked only after
        // it.
        extras->advertDone();
        EXPECT_EQ(said(seller), text(c.next)) << c.action;
        // Cleared so that a later row whose advert never opens cannot pass on this row's callback.
        extras->advertDone = nullptr;
    }
    // With no host there is no chooser, and no line.
    alone("Price")->performDialogueAction(nullptr, "do:promo_ad_popup_ch4_garlic");
    EXPECT_EQ(takeLog(), "");
}

}  // namespace
