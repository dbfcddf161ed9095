// The action table's rows for the story chapters 1 to 5 and their special visitors: the steps that close a
// story visit (reviews, visit counts, achievements), the first days' visitors, the stewards' challenges, the
// chapter-3 contest and vial, the chapter-4 investments, note-writers, gadget seller and garden, and the
// botanist's eggplant pot.
#include "characters/Character.h"
#include "characters/CharacterActionTable.h"
#include "core/PlayerProfile.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/achievements/Chapter4Milestones.h"

namespace character_story_actions_detail {

using Rows = CharacterActionTable::Rows;

void addStep(Rows& rows, const char* action, void (*steps)(Character&)) {
    rows[action] = [steps](Character& character, std::string*) { steps(character); };
}

// A story step that only writes its fact, then lets the visitor go with nothing left to say.
void addClosingStep(Rows& rows, const char* action, void (*fact)()) {
    rows[action] = [fact](Character& character, std::string*) {
        fact();
        character.pendingAction.clear();
        character.finishVisit();
    };
}

// The cactus that the chapter-1 visitor leaves on the counter.
constexpr int kCactus = 64;
// The homeless investor pays back 10,000 (5,000 when half was returned early) with 24,000 of profit.
constexpr int kHoboPayBack = 34000;
constexpr int kHoboPayBackAfterHalf = 29000;
constexpr int kCoinsReturn = 50000;
constexpr int kRocketsReturn = 25000;

}  // namespace character_story_actions_detail

using namespace character_story_actions_detail;

void CharacterActionTable::addStoryChapterRows(Rows& rows) {
    const std::pair<const char*, void (Character::*)()> hooks[] = {
        {"do:basil_steward_success", &Character::doBasilStewardSuccess},
        {"do:wheat_steward_success", &Character::doWheatStewardSuccess},
        {"do:pineapple_steward_success", &Character::doPineappleStewardSuccess},
        {"do:pork_steward_success", &Character::doPorkStewardSuccess},
        {"do:anchovy_steward_success", &Character::doAnchovyStewardSuccess},
        {"do:final_steward_success", &Character::doFinalStewardSuccess},
        {"do:peppertiti_gift", &Character::doPeppertitiGift},
        {"do:lulu_reward", &Character::doLuluReward},
        {"do:gang_member_declined", &Character::doGangMemberDeclined},
        {"do:poet_reaction", &Character::doPoetReaction},
        {"do:poet_final", &Character::doPoetFinal},
        {"do:mathstudent_success", &Character::doMathstudentSuccess},
        {"do:mathstudent_final", &Character::doMathstudentFinal},
        {"do:force_silly_review", &Character::doForceSillyReview},
        {"do:final_silly_review", &Character::doFinalSillyReview},
        {"do:record_critic_review", &Character::doRecordCriticReview},
        {"do:hobo_served", &Character::doHoboServed},
        {"do:dog_seen_achievement", &Character::doDogSeenAchievement},
        {"do:dismiss_pcjudge", &Character::doDismissPcjudge},
        {"do:megabyte_piechart_review", &Character::doMegabytePiechartReview},
        {"do:house_special_piechart_review", &Character::doHouseSpecialPiechartReview},
        {"do:revovure_check_firstrun", &Character::doRevovureCheckFirstrun},
        {"do:get_purchased_items", &Character::doGetPurchasedItems},
        {"do:give_gold_pig", &Character::doGiveGoldPig},
        {"do:accept_velvette", &Character::doAcceptVelvette},
        {"do:reject_velvette", &Character::doRejectVelvette},
        {"do:revovure_poster_removal_bought", &Character::doRevovurePosterRemovalBought},
        {"do:iris_note_ch", &Character::doIrisNoteCh},
        {"do:iris_note_pe", &Character::doIrisNotePe},
        {"do:iris_note_mu", &Character::doIrisNoteMu},
        {"do:iris_note_pemu", &Character::doIrisNotePemu},
        {"do:iris_complete", &Character::doIrisComplete},
        {"do:iris_fail", &Character::doIrisFail},
        {"do:show_N_tip", &Character::doShowNTip},
        {"do:purchase_price_glue", &Character::doPurchasePriceGlue},
        {"do:trust_and_check_if_purchased_price_glue", &Character::doTrustAndCheckIfPurchasedPriceGlue},
        {"do:suspect_and_check_if_purchased_price_glue", &Character::doSuspectAndCheckIfPurchasedPriceGlue},
        {"do:purchase_price_spray", &Character::doPurchasePriceSpray},
        {"do:check_if_purchased_price_spray", &Character::doCheckIfPurchasedPriceSpray},
        {"do:purchase_price_lock", &Character::doPurchasePriceLock},
        {"do:get_eggplant", &Character::doGetEggplant},
    };
    for (const auto& [action, hook] : hooks)
        rows[action] = [hook = hook](Character& character, std::string*) { (character.*hook)(); };

    // The stewards' challenges: a failed one is counted per steward and the counter offers the retry.
    const std::pair<const char*, const char*> stewards[] = {
        {"do:stewards_challenge_failed", "first"}, {"do:basil_steward_failed", "basil"},
        {"do:wheat_steward_failed", "wheat"},      {"do:pineapple_steward_failed", "pineapple"},
        {"do:pork_steward_failed", "pork"},        {"do:anchovy_steward_failed", "anchovy"},
    };
    for (const auto& [action, steward] : stewards)
        rows[action] = [steward = std::string(steward)](Character& character, std::string*) {
            PlayerProfile::getInstance()->incrementStewardsTrials(steward);
            if (character.delegate) character.delegate->onStewardChallengeFailed();
        };
    addStep(rows, "do:stewards_gift", [](Character& c) { c.finishVisit(); });
    // The homeless man's bear buddy is earned by a player who fed him more than five times. He brings it
    // once: the answer that takes it counts the visit as it closes it.
    addStep(rows, "do:bear_buddy", [](Character& c) {
        if (PlayerProfile::getInstance()->isHobo1CounterAboveFive())
            AchievementSystem::getInstance()->setStat(1, false, "earn_bears");
        c.countVisit();
        c.finishVisit();
    });
    addStep(rows, "do:give_cactus", [](Character& c) {
        if (c.delegate) c.delegate->unlockCounterDecor(kCactus);
    });
    // The neighbour's offer of the chapter-1 toppings is for today, and made once: taking it counts the visit.
    addStep(rows, "do:unlock_all_ch1_toppings", [](Character& c) {
        PlayerProfile::getInstance()->setRevovureOffer(static_cast<uint32_t>(GameManager::getInstance()->getDay()));
        c.countVisit();
        c.finishVisit();
    });
    addStep(rows, "do:revovure_poster_removal_denied", [](Character& c) {
        if (velmora::KeyValueStorage* active = PlayerProfile::getInstance()->getActiveStorage())
            active->setBool("revovure_poster_price_visit", true);
        c.chainAction("do:increment_visits");
    });

    // The visit scenes' closing line lets the player stay a little longer.
    rows["do:visiting_scene_stay"] = [](Character& character, std::string*) {
        if (character.delegate) character.delegate->stayInVisitScene();
    };
    addChapter3Rows(rows);
    addChapter4Rows(rows);
}

void CharacterActionTable::addChapter3Rows(Rows& rows) {
    // Chapter 3: the contest invitation, the athlete, the cook-off and the vial.
    addStep(rows, "do:pizzacon_invitation_accept", [](Character& c) {
        c.pendingAction.clear();
        if (!c.delegate) return;
        c.delegate->revealRiderIdButton();
        c.finishVisit();
    });
    addClosingStep(rows, "do:athlete_order_passed",
                   [] { PlayerProfile::getInstance()->setChapter3FitnessGuyFailed(false); });
    addClosingStep(rows, "do:athlete_order_failed",
                   [] { PlayerProfile::getInstance()->setChapter3FitnessGuyFailed(true); });
    addClosingStep(rows, "do:cook_off_tie", [] { PlayerProfile::getInstance()->setChapter3CookOffTie(true); });
    addClosingStep(rows, "do:cook_off_fail", [] { PlayerProfile::getInstance()->setChapter3CookOffTie(false); });
    addClosingStep(rows, "do:refuse_serum_use", [] { PlayerProfile::getInstance()->setChapter3RefusedVialUse(true); });
    addStep(rows, "do:plantlady_check_chapter3_vial_use", [](Character& c) {
        c.pendingAction.clear();
        c.countVisit();
        c.finishVisit();
    });
    addClosingStep(rows, "do:hobo2_data_collected", [] {
        PlayerProfile::getInstance()->setHobo2InvestStoryStarted();
        PlayerProfile::getInstance()->setHobo2DataCollected(true);
    });
    addClosingStep(rows, "do:hobo2_data_not_collected", [] {
        PlayerProfile::getInstance()->setHobo2InvestStoryStarted();
        PlayerProfile::getInstance()->setHobo2DataCollected(false);
    });
    addStep(rows, "do:hobo2_come8_leave_pay", [](Character& c) {
        c.pendingAction.clear();
        if (!c.delegate) return;
        c.delegate->giveFunds(
            PlayerProfile::getInstance()->isHobo2VividavideInvestHalfReturned() ? kHoboPayBackAfterHalf : kHoboPayBack);
        c.finishVisit();
    });
}

void CharacterActionTable::addChapter4Rows(Rows& rows) {
    // Chapter 4: the robot helper, the investments' returns, the false review, the garden and the eggplant.
    addStep(rows, "do:get_megabyte", [](Character& c) {
        c.pendingAction.clear();
        c.countVisit();
        PlayerProfile::getInstance()->setChapter4GotMegabyte(true);
        PlayerProfile::getInstance()->grantFreeMegabyteHelp();
        story_milestones::record(*PlayerProfile::getInstance());
        c.dismissAs(true);
    });
    addStep(rows, "do:get_coins_investment_return", [](Character& c) {
        if (c.delegate) c.delegate->giveFunds(kCoinsReturn);
        c.chainAction("do:check_if_ratch_becomes_bdp_ceo");
    });
    addStep(rows, "do:get_rockets_investment_return", [](Character& c) {
        if (c.delegate) c.delegate->giveFunds(kRocketsReturn);
        c.chainAction("do:check_if_ratch_becomes_bdp_ceo");
    });
    addStep(rows, "do:lie_bdp_review", [](Character& c) {
        if (!c.delegate) return;
        c.delegate->postReview(1, "BDP Customer", c.visit.gender, 0);
        c.finishVisit();
    });
    addStep(rows, "do:unlock_garden_decor", [](Character& c) {
        c.pendingAction.clear();
        c.countVisit();
        PlayerProfile::getInstance()->setChapter4GardenDecorUnlocked(true);
        c.finishVisit();
    });
    // The pot's watering and harvest take a moment on screen; the botanist speaks once they are over.
    addStep(rows, "do:water_eggplant", [](Character& c) {
        if (!c.delegate) return;
        engine::RefPtr<Character> botanist(&c);
        c.delegate->waterCounterPlant([botanist] { botanist->sayEggplantWillBeBack(); });
    });
    addStep(rows, "do:water_to_ready_eggplant", [](Character& c) {
        if (!c.delegate) return;
        engine::RefPtr<Character> botanist(&c);
        c.delegate->markCounterPlantReady();
        c.delegate->waterCounterPlant([botanist] { botanist->sayEggplantHarvest(); });
    });
    addStep(rows, "do:harvest_eggplant", [](Character& c) {
        if (!c.delegate) return;
        engine::RefPtr<Character> botanist(&c);
        c.delegate->harvestCounterPlant([botanist] { botanist->sayEggplantZuzuzRequest(); });
    });
}
