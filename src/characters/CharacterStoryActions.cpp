// The action table's rows for the story chapters 1 to 5 and their special visitors: the steps that close a
// story visit (reviews, visit counts, achievements) and the first days' visitors.
#include "characters/Character.h"
#include "characters/CharacterActionTable.h"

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
    };
    for (const auto& [action, hook] : hooks)
        rows[action] = [hook = hook](Character& character, std::string*) { (character.*hook)(); };
    // The visit scenes' closing line lets the player stay a little longer.
    rows["do:visiting_scene_stay"] = [](Character& character, std::string*) {
        if (character.delegate) character.delegate->stayInVisitScene();
    };
}
