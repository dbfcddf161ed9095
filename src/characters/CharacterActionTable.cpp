// The action table and its rows for the counter's everyday steps (orders, serving, sending away, paying),
// the tutorials and the events. Actions whose steps are a story hook of Character forward to it; the others
// do their few steps here. Steps that need the hosting scene are skipped when the character has none.
#include "characters/CharacterActionTable.h"

#include "characters/Character.h"
#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "game/achievements/AchievementSystem.h"
#include "game/StoryRunFlags.h"
#include "game/story/VisitStay.h"
#include "ui/AdvButton.h"
#include "ui/CustomizedPopupLayer.h"
#include "game/events/EventSystem.h"
#include "game/GameManager.h"
#include "game/story/PromoAdWeek.h"
#include "quests/TutorialSystem.h"
#include "game/social/SocialLocalManager.h"
#include "game/visits/VisitCounter.h"
#include "ui/MacroText.h"

namespace character_action_table_detail {

using Rows = CharacterActionTable::Rows;

// A row whose steps need nothing but the character.
void add(Rows& rows, const char* action, void (*steps)(Character&)) {
    // Wraps a plain function pointer, so the lambdas handed to add must capture nothing. The
    // follow-up string is dropped here, which means that a row built this way cannot name a
    // reaction line; rows that need one are assigned to the map directly.
    rows[action] = [steps](Character& character, std::string*) { steps(character); };
}

// A row that runs a hook of Character.
void forward(Rows& rows, const char* action, void (Character::*hook)()) {
    // The member pointer is copied into the row and applied to whichever character the row is
    // later run with, so one table serves every character.
    rows[action] = [hook](Character& character, std::string*) { (character.*hook)(); };
}

// A row that only asks the host for something.
void ask(Rows& rows, const char* action, void (CharacterDelegate::*call)()) {
    // The host is looked up when the row runs, not when the table is built, because the table
    // outlives any one visit. Nothing else happens here: the visit is neither counted nor
    // finished, so ending it is left to the host's call or to a later action.
    rows[action] = [call](Character& character, std::string*) {
        if (CharacterDelegate* host = character.getDelegate()) (host->*call)();
    };
}

// Accepts null, for callers that do not want a reaction line. When a row does not call this, the
// caller's string keeps its old content.
void setFollowUp(std::string* followUp, const char* lineId) {
    if (followUp) *followUp = lineId;
}

// The bear that the counter-button tutorial introduces as a friend.
constexpr int32_t kRizevadBearFriend = 10004;
// The event whose fails the Valentine's customers count.
constexpr const char* kValentineEvent = "ZUZUZ_MY_HEART";
// The pizza box that the Valentine's customer asks for.
constexpr uint32_t kBlueZuzuzBox = 18;
// How often Peppertiti's challenge was tried and failed.
constexpr const char* kPeppertitiTrials = "peppertiti_trial_count";

// ---- chapter 5: the visit scenes' rows ----

// The bears the finale sends away from the player's friends.
constexpr int32_t kRizevadBears[] = {20003, 20011, 20025};

// A notice that the host allows searching (the place's text), with "Okay!" closing it like its close button.
void showPermissionNotice(const std::string& text) {
    // The popup is created only when a scene is running, since the last step attaches it to that
    // scene. The single null check below therefore covers both a missing scene and a failed
    // creation.
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    CustomizedPopupLayer* popup = running ? CustomizedPopupLayer::create() : nullptr;
    if (!popup) return;
    popup->setName("permissionNotice");
    popup->addText(engine::TextHAlignment::CENTER, text);
    // Clicks the popup's own close button instead of removing the popup, so both buttons go
    // through one closing path. If the popup has no close button, the tap does nothing.
    popup->addGreenButton(I18N::translateNoComment("Okay!"), [popup] {
        if (AdvButton* close = popup->getCloseButton()) close->performClick();
    });
    // The frame may be absent from the cache, and then the minimum width falls back to 0.
    // Otherwise it is 80% of the original width, cut to whole units: a frame 333 wide gives 266.4,
    // stored as 266.
    engine::SpriteFrame* giftbox =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ui/frames/frame_giftbox");
    popup->minimumWidth = giftbox ? static_cast<int>(0.8f * giftbox->getOriginalSize().width) : 0;
    // Runs after the text, the button and the minimum width are in place, so that the arrangement
    // can take them into account. Content added after this call would need another layout.
    popup->layout();
    running->addChild(popup, 1000);
}

// Builds the notice for one chapter 5 character. The argument is the key into the character info
// table, so it has to match a name used there.
void showSearchPermitted(const char* character) {
    CSVManager* tables = CSVManager::getInstance();
    // An empty key list is taken as the sign that the chapter 5 tables have not been loaded yet.
    // The load has to come before the character's info is read just below.
    if (tables->getCh5InvestigationKeys().empty()) tables->loadChapter5Tables();
    const std::string text =
        formatLocalized(tables->getMiscLine("search_shop_permitted"), tables->getCh5CharacterInfo(character).text1);
    // Macros are expanded after the character's text has been put into the line, so macros in
    // either part are replaced.
    showPermissionNotice(macroText(text));
}

// Rows for the visits to the bears and the chapter's characters. Most touch the profile, the
// friend list or the host and leave the visit itself open.
void addChapter5VisitRows(Rows& rows) {
    // A negative id means that no bear is invited, and then neither the friend nor the achievement
    // is given. The id is reset to -1 after use, so running the action twice in a row rewards one
    // invitation once.
    add(rows, "do:invited_correct_bear", [](Character&) {
        PlayerProfile* profile = PlayerProfile::getInstance();
        const int32_t bear = profile->getChapter5BearInvitedId();
        if (bear < 0) return;
        SocialLocalManager* friends = SocialLocalManager::getInstance();
        friends->addNPCFriend(true, 0, friends->getNPC(bear));
        profile->setChapter5BearInvitedId(-1);
        AchievementSystem::getInstance()->addStat(1, true, "meet_bear_friend");
    });
    // Drops the invitation without adding a friend or counting the achievement. The -1 makes a
    // following do:invited_correct_bear return early.
    add(rows, "do:invited_wrong_bear", [](Character&) { PlayerProfile::getInstance()->setChapter5BearInvitedId(-1); });
    add(rows, "do:remove_rizevad_bears", [](Character&) {
        SocialLocalManager* friends = SocialLocalManager::getInstance();
        // The friend list works with NPC records, so each id is first turned into its record, just
        // as when a bear is added.
        for (int32_t bear : kRizevadBears) friends->removeNPCFriend(friends->getNPC(bear));
    });
    add(rows, "do:prep_for_ch5_finale", [](Character&) {
        PlayerProfile* profile = PlayerProfile::getInstance();
        // Moves every listed character to the "finished" step except "keh", whose step stays as it
        // was.
        for (const Ch5CharacterInfo& character : CSVManager::getInstance()->getCh5CharacterInfoList())
            if (character.name != "keh") profile->setCh5CallCharacterStep(character.name, "finished");
        // Undoes the flag that do:start_bears_rizevad_tutorial sets to true under the same key, so
        // the two spellings of the key must stay identical.
        profile->setStoryContentLocked("bear_sequence_started", false);
    });
    // Staying longer costs gems; the visit scene then lets its host say the stay line.
    add(rows, "do:visiting_scene_try_to_stay", [](Character& c) {
        // The price is read before the payment is tried, so that the popup shows the amount that
        // was asked for. A refused payment ends the action at once, and tryToStay is reached only
        // after a successful one.
        const Price price = visits::stayPrice();
        if (!visits::payForStay()) {
            if (c.delegate) c.delegate->showNotEnoughGems(price);
            return;
        }
        if (c.delegate) c.delegate->tryToStay();
    });
    // This line has no character detail to fill in, so it goes to the notice as stored, without
    // the formatting and macro steps that showSearchPermitted applies.
    add(rows, "do:ch5_octavia_visiting_popup",
        [](Character&) { showPermissionNotice(CSVManager::getInstance()->getMiscLine("artifact_room_permitted")); });
    add(rows, "do:ch5_revovure_visiting_popup", [](Character&) { showSearchPermitted("revovure"); });
    add(rows, "do:ch5_keh_visiting_popup", [](Character&) { showSearchPermitted("keh"); });
    add(rows, "do:ch5_cicero_visiting_popup", [](Character&) { showSearchPermitted("cicero"); });
    // These four change nothing on the character or in the profile. Everything they do lies with
    // the host, and without one they have no effect.
    ask(rows, "do:hide_submit", &CharacterDelegate::hideSubmit);
    ask(rows, "do:make_scene_interactable", &CharacterDelegate::makeSceneInteractable);
    ask(rows, "do:leave_visit_scene_from_dialog", &CharacterDelegate::leaveVisitScene);
    ask(rows, "do:go_to_keh_scene", &CharacterDelegate::goToKehScene);
}

}  // namespace character_action_table_detail

using namespace character_action_table_detail;

// The table is built on the first call and shared from then on; the language makes the
// initialisation of a local static run once even with several threads. Builders assign by name, so
// if two of them used the same action, the later one in this list would win.
const CharacterActionTable::Rows& CharacterActionTable::rows() {
    static const Rows table = [] {
        Rows built;
        addCounterRows(built);
        addTutorialRows(built);
        addEventRows(built);
        addStoryChapterRows(built);
        addChapter5VisitRows(built);
        addChapter5CounterRows(built);
        addChapterExtrasRows(built);
        return built;
    }();
    return table;
}

// Returns null for an unknown action, so callers must check before running it. The pointer refers
// into the static table, which is not changed after it is built, so it can be kept for as long as
// the program runs.
const CharacterActionTable::Handler* CharacterActionTable::find(const std::string& action) {
    const Rows& table = rows();
    auto found = table.find(action);
    return found == table.end() ? nullptr : &found->second;
}

void CharacterActionTable::addCounterRows(Rows& rows) {
    // Registered although it is empty, so that find returns a handler for it and does not report
    // it as unknown.
    add(rows, "do:nothing", [](Character&) {});
    // The order is started on the character even when there is no host; only the handing over to
    // the counter is skipped.
    add(rows, "do:place_order", [](Character& c) {
        c.startOrder();
        if (c.delegate) c.delegate->takeOrder(false);
    });
    // Marks the order as taken directly, without startOrder. This is the one row in the table that
    // passes true to takeOrder.
    add(rows, "do:place_order_free", [](Character& c) {
        c.orderTaken = true;
        if (c.delegate) c.delegate->takeOrder(true);
    });
    // Counts the visit when the order is placed, so the action that later closes this visit should
    // not be one that counts it again.
    add(rows, "do:place_order_and_visit", [](Character& c) {
        c.countVisit();
        c.orderTaken = true;
        if (c.delegate) c.delegate->takeOrder(false);
    });
    forward(rows, "do:place_order_regular_pepperoni", &Character::doPlaceOrderRegularPepperoni);
    // Unlike do:place_order, this checks for the host first, so without one the order is not even
    // started. The second check covers the case that startOrder leaves the character without a
    // host.
    add(rows, "do:auto_prepare", [](Character& c) {
        if (!c.delegate) return;
        c.startOrder();
        if (c.delegate) c.delegate->autoPrepareOrder();
    });
    forward(rows, "do:order_details", &Character::doOrderDetails);
    forward(rows, "do:refuse_order", &Character::doRefuseOrder);
    forward(rows, "do:request_help", &Character::doRequestHelp);
    forward(rows, "do:request_help_free", &Character::doRequestHelpFree);
    // The dismissals differ in who ends the visit: this one uses finishVisit, the next two use
    // dismissAs with true, and do:dismissAndHide leaves the whole step to the host.
    add(rows, "do:dismiss", [](Character& c) { c.finishVisit(); });
    add(rows, "do:dismiss_served", [](Character& c) { c.dismissAs(true); });
    add(rows, "do:duvire_no_zuzuz", [](Character& c) { c.dismissAs(true); });
    add(rows, "do:dismissAndHide", [](Character& c) {
        if (c.delegate) c.delegate->dismissAndHide();
    });
    ask(rows, "do:pickup_order", &CharacterDelegate::openPickupOrder);
    // Pays before the visit is finished, because the amount is read from that visit. Without a
    // host no money is given, but the visit still ends.
    add(rows, "do:reward", [](Character& c) {
        if (c.delegate) c.delegate->giveFunds(c.visit.rewardAmount);
        c.finishVisit();
    });
    // Same amount and same order as do:reward, but booked through giveTips instead of giveFunds.
    add(rows, "do:give_tips", [](Character& c) {
        if (c.delegate) c.delegate->giveTips(c.visit.rewardAmount);
        c.finishVisit();
    });
    // Tops the funds up to 1000 exactly; above that the difference is taken back.
    add(rows, "do:first_day_reward", [](Character& c) {
        // With 350 in funds this gives 650; with 1200 it gives -200. Either way the funds end at
        // 1000, provided nothing else changes them in between.
        if (c.delegate) c.delegate->giveFunds(1000 - PlayerProfile::getInstance()->getFunds());
        c.finishVisit();
    });
    add(rows, "do:share_reward", [](Character& c) {
        if (c.delegate) c.delegate->giveFunds(2000);
        c.finishVisit();
    });
    // The order matters: the story states are updated after the count, so that they are worked out
    // from the new number, and before the visit is finished. The farmer's rows chain to this
    // action and rely on all three steps.
    add(rows, "do:increment_visits", [](Character& c) {
        c.countVisit();
        EventSystem::getInstance()->updateStoryStates();
        c.finishVisit();
    });
    // Sets the count instead of adding to it, so both 1 and 5 become 3. The story states are
    // refreshed afterwards for the same reason as above.
    add(rows, "do:increment_visits_to_3", [](Character& c) {
        VisitCounter::set(c.visit, 3);
        EventSystem::getInstance()->updateStoryStates();
        c.finishVisit();
    });
    forward(rows, "do:increment_collectible_visits", &Character::doIncrementCollectibleVisits);
    // The day of use is stored and the visit counted even without a host; only the charge is
    // skipped then.
    add(rows, "do:use_bug_spray", [](Character& c) {
        PlayerProfile::getInstance()->setLastBugsprayUse(static_cast<uint32_t>(GameManager::getInstance()->getDay()));
        c.countVisit();
        if (c.delegate) c.delegate->chargeBugSpray();
        c.finishVisit();
    });
    add(rows, "do:disable_tutorial", [](Character& c) {
        PlayerProfile::getInstance()->setTutorialActive(false);
        c.finishVisit();
    });
    // The visit is not finished here. The host shows the box, the exit animation plays, and the
    // animation's callback asks the host to dismiss the character. The host is checked again in
    // the callback because it may have changed by then.
    add(rows, "do:megabyte_put_zuzuz", [](Character& c) {
        if (!c.delegate) return;
        c.delegate->showMegabyteZuzuzBox();
        Character* robot = &c;
        c.playExitAnimation(
            [robot] {
                if (robot->delegate) robot->delegate->dismissMegabyte();
            },
            0.75f);
    });
    ask(rows, "do:ending", &CharacterDelegate::sellPizzeria);
    ask(rows, "do:special_character_challenge_failed", &CharacterDelegate::showSpecialChallengeFailed);
    ask(rows, "do:restart_day_autumn_quest_fail", &CharacterDelegate::showRestartDayFailedPopup);
}

void CharacterActionTable::addTutorialRows(Rows& rows) {
    // The order is marked as taken even without a host. With one, the order is handed over before
    // the tutorial starts, so the tutorial has an order to work on.
    add(rows, "do:half_n_half_tutorial", [](Character& c) {
        c.orderTaken = true;
        if (!c.delegate) return;
        c.delegate->takeOrder(false);
        c.delegate->startHalfAndHalfTutorial();
    });
    add(rows, "do:pepperoni_tutorial", [](Character& c) {
        c.orderTaken = true;
        if (!c.delegate) return;
        c.delegate->takeOrder(false);
        c.delegate->setPepperoniTutorial(true);
    });
    // Every tutorial listener hears it; only the kitchen acts on it (its oven-booster tutorial becomes due).
    add(rows, "do:oven_booster_tutorial", [](Character& c) {
        TutorialSystem::TutorialListener::forEachRegistered(
            [](TutorialSystem::TutorialListener* listener) { listener->markKitchenTutorialShown(); });
        // The only row in this table that passes false to dismissAs; the other direct calls pass
        // true.
        c.dismissAs(false);
    });
    // Unlocks and then starts the introduction, leaving the visit open and the "seen" mark unset.
    // The next row is the way past the introduction: it unlocks, sets that mark and ends the
    // visit.
    add(rows, "do:duvire_tutorial", [](Character&) {
        PlayerProfile::getInstance()->setDuvireUnlocked();
        TutorialSystem::getInstance()->startDuvireIntro();
    });
    add(rows, "do:unlock_duvire", [](Character& c) {
        PlayerProfile::getInstance()->setDuvireUnlocked();
        PlayerProfile::getInstance()->setDuvireHasSeenTutorial();
        c.finishVisit();
    });
    // Two actions with the same effect: each moves the running tutorial on by one step, whatever
    // that step is. They rely on being triggered at the right moment, as neither checks the
    // current step.
    add(rows, "do:duvire_tutorial_open_warmer", [](Character&) { TutorialSystem::getInstance()->nextStep(); });
    add(rows, "do:duvire_tutorial_open_kitchen", [](Character&) { TutorialSystem::getInstance()->nextStep(); });
    // Both answers count the visit and clear the pending action. Accepting leaves the visit open
    // while the tutorial starts; declining finishes it at once.
    add(rows, "do:share_tutorial", [](Character& c) {
        c.countVisit();
        c.pendingAction.clear();
        TutorialSystem::getInstance()->startShareTutorial();
    });
    add(rows, "do:share_tutorial_no", [](Character& c) {
        c.countVisit();
        c.pendingAction.clear();
        c.finishVisit();
    });
    add(rows, "do:house_special_tutorial",
        [](Character&) { TutorialSystem::getInstance()->startRecipeBookTutorial(); });
    ask(rows, "do:tap_mypad", &CharacterDelegate::nextTutorialStep);
    forward(rows, "do:refuse_tutorial", &Character::doRefuseTutorial);
    forward(rows, "do:megabyte_tutorial", &Character::doMegabyteTutorial);
    // Starts no tutorial itself; it clears the pending action, counts the visit and then dismisses
    // the character.
    add(rows, "do:promo_ad_tutorial", [](Character& c) {
        c.pendingAction.clear();
        c.countVisit();
        c.dismissAs(true);
    });
    ask(rows, "do:goto_garden_garlic_tutorial", &CharacterDelegate::startGarlicGardenTutorial);
    ask(rows, "do:goto_garden_tomato_tutorial", &CharacterDelegate::startTomatoGardenTutorial);
    ask(rows, "do:goto_garden_jalapeno_tutorial", &CharacterDelegate::startJalapenoGardenTutorial);
    ask(rows, "do:summer22_garden_tutorial", &CharacterDelegate::startSummerGardenTutorial);
    // The farmer's quest and gift are the last words of a visit: the counter acts, then the farmer goes.
    add(rows, "do:start_farmer_harvest_quest", [](Character& c) {
        if (CharacterDelegate* host = c.getDelegate()) host->startFarmerHarvestQuest();
        c.chainAction("do:increment_visits");
    });
    add(rows, "do:farmer_gives_jalapeno", [](Character& c) {
        if (CharacterDelegate* host = c.getDelegate()) host->giveFarmerJalapenos();
        c.chainAction("do:increment_visits");
    });
    // The profile is written first, so the tutorial starts with the new value already in place.
    add(rows, "do:submit_tutorial", [](Character&) {
        PlayerProfile::getInstance()->setCh5CharacterVisited(0, WriteMode::Active);
        TutorialSystem::getInstance()->startSecondInvestigationTutorial();
    });
    // The flag and the friend are set before the tutorial starts, so the new friend is already in
    // the list when the player is led there.
    add(rows, "do:start_bears_rizevad_tutorial", [](Character&) {
        PlayerProfile::getInstance()->setStoryContentLocked("bear_sequence_started", true);
        SocialLocalManager* friends = SocialLocalManager::getInstance();
        friends->addNPCFriend(true, 0, friends->getNPC(kRizevadBearFriend));
        TutorialSystem::getInstance()->startCounterButtonTutorial();
    });
}

void CharacterActionTable::addEventRows(Rows& rows) {
    // The seasonal stories' hooks.
    const std::pair<const char*, void (Character::*)()> hooks[] = {
        {"do:valentines_event_start", &Character::doValentinesEventStart},
        {"do:valentines_progress", &Character::doValentinesProgress},
        {"do:valentines_reward", &Character::doValentinesReward},
        {"do:valentines_end", &Character::doValentinesEnd},
        {"do:valentine2_bassist_ask", &Character::doValentine2BassistAsk},
        {"do:valentine22_event_start", &Character::doValentine22EventStart},
        {"do:valentine22_event_progress", &Character::doValentine22EventProgress},
        {"do:mother_day_progress", &Character::doMotherDayProgress},
        {"do:mother_day_check_reward", &Character::doMotherDayCheckReward},
        {"do:mother_day_reward_pizzabox", &Character::doMotherDayRewardPizzabox},
        {"do:mother_day_reward_fund", &Character::doMotherDayRewardFund},
        {"do:mother_day_return_return4", &Character::doMotherDayReturnReturn4},
        {"do:mother_day_return_return5", &Character::doMotherDayReturnReturn5},
        {"do:mother_day_final2", &Character::doMotherDayFinal2},
        {"do:mothersday22_event_start", &Character::doMothersday22EventStart},
        {"do:mothersday22_event_progress", &Character::doMothersday22EventProgress},
        {"do:mothersday22_event_reward", &Character::doMothersday22EventReward},
        {"do:check_vase", &Character::doCheckVase},
        {"do:get_vase", &Character::doGetVase},
        {"do:mothersday22_flower_selected_red", &Character::doMothersday22FlowerSelectedRed},
        {"do:mothersday22_flower_selected_white", &Character::doMothersday22FlowerSelectedWhite},
        {"do:mothersday22_flower_selected_orange", &Character::doMothersday22FlowerSelectedOrange},
        {"do:mothersday22_check_eggplant_pot_harvest_count", &Character::doMothersday22CheckEggplantPotHarvestCount},
        {"do:mothersday22_give_revovure_flowers", &Character::doMothersday22GiveRevovureFlowers},
        {"do:mothersday22_unfreeze_vase", &Character::doMothersday22UnfreezeVase},
        {"do:mothersday22_reset_selected_flower", &Character::doMothersday22ResetSelectedFlower},
        {"do:halloween_reward", &Character::doHalloweenReward},
        {"do:halloween23_dracula_timer", &Character::doHalloween23DraculaTimer},
        {"do:dracula_tutorial1", &Character::doDraculaTutorial1},
        {"do:check_dracula_event_results", &Character::doCheckDraculaEventResults},
        {"do:summer_event_start", &Character::doSummerEventStart},
        {"do:summer_event_progress", &Character::doSummerEventProgress},
        {"do:get_garden_gnome", &Character::doGetGardenGnome},
        {"do:summer22_check_garden_status_1", &Character::doSummer22CheckGardenStatus1},
        {"do:summer22_check_garden_status_2", &Character::doSummer22CheckGardenStatus2},
        {"do:summer22_check_garden_status_3", &Character::doSummer22CheckGardenStatus3},
        {"do:summer22_has_license", &Character::doSummer22HasLicense},
        {"do:summer22_refund_seeds", &Character::doSummer22RefundSeeds},
        {"do:summer_22_game_dev_present", &Character::doSummer22GameDevPresent},
        {"do:reset_summer23_pnn", &Character::doResetSummer23Pnn},
        {"do:autumn_event_start", &Character::doAutumnEventStart},
        {"do:autumn_event_progress", &Character::doAutumnEventProgress},
        {"do:get_autumn_giftbox", &Character::doGetAutumnGiftbox},
        {"do:autumn_give_oven_tokens", &Character::doAutumnGiveOvenTokens},
        {"do:autumn_event_gamedev_gift", &Character::doAutumnEventGamedevGift},
        {"do:duzader_arrive_and_dismiss", &Character::doDuzaderArriveAndDismiss},
        {"do:duzader_exchange_and_leave", &Character::doDuzaderExchangeAndLeave},
        {"do:pesto_event_timer", &Character::doPestoEventTimer},
        {"do:surfer_get_no_discount", &Character::doSurferGetNoDiscount},
        {"do:surfer_get_half_discount", &Character::doSurferGetHalfDiscount},
        {"do:surfer_get_full_discount", &Character::doSurferGetFullDiscount},
        {"do:get_surfer_half_discount_reward", &Character::doGetSurferHalfDiscountReward},
        {"do:get_surfer_full_discount_reward", &Character::doGetSurferFullDiscountReward},
    };
    // Each row copies its name and member pointer, so the local array may disappear when this
    // function returns. A new plain hook needs just one more line in the array.
    for (const auto& [action, hook] : hooks) forward(rows, action, hook);
    // The Valentine's tasks judge the served pizza and name the reaction line.
    const std::pair<const char*, void (Character::*)(std::string*)> judged[] = {
        {"do:valentines_progress_if_free_zuzuz", &Character::doValentinesProgressIfFreeZuzuz},
        {"do:valentines_progress_if_half_cut", &Character::doValentinesProgressIfHalfCut},
        {"do:valentines_progress_if_with_sg", &Character::doValentinesProgressIfWithSg},
        {"do:valentines_progress_if_pizzabox", &Character::doValentinesProgressIfPizzabox},
        {"do:valentines_event_over", &Character::doValentinesEventOver},
    };
    // These hooks take the follow-up string, which add and forward would drop. The pointer is
    // handed on unchecked, so a hook must cope with null. The "hook = hook" form is needed because
    // C++17 does not allow a structured binding to be captured directly.
    for (const auto& [action, hook] : judged)
        rows[action] = [hook = hook](Character& character, std::string* followUp) { (character.*hook)(followUp); };

    addValentineRows(rows);
    addSeasonRows(rows);
}

void CharacterActionTable::addValentineRows(Rows& rows) {
    // Valentine's events. Two customers judge the served pizza box and name the reaction line.
    rows["do:valentines_wrong_zuzuz"] = [](Character& c, std::string* followUp) {
        VisitCounter::set(c.visit, 6);
        setFollowUp(followUp, "valentine2_lulu_quest3_reaction_bad");
    };
    // Judges the box that the profile currently holds. Box 18 sets the count to 7 and names the
    // good reaction; any other box names the "not blue" line and leaves the count alone, so the
    // customer's story does not move on.
    rows["do:valentines_progress_if_blue"] = [](Character& c, std::string* followUp) {
        PlayerProfile* profile = PlayerProfile::getInstance();
        if (profile->getCurrentZuzuzBox() != kBlueZuzuzBox) {
            setFollowUp(followUp, "valentine2_lulu_quest3_reaction_not_blue");
            return;
        }
        VisitCounter::set(c.visit, 7);
        setFollowUp(followUp, "valentine2_lulu_quest3_reaction_good");
    };
    add(rows, "do:valentines_reset_fail", [](Character& c) {
        PlayerProfile::getInstance()->setEventFails(kValentineEvent, 0);
        c.finishVisit();
    });
    // Adds one to the stored fails, so 2 becomes 3. It uses the same event key as
    // do:valentines_reset_fail, which puts the number back to 0.
    add(rows, "do:valentine_fail", [](Character& c) {
        PlayerProfile* profile = PlayerProfile::getInstance();
        profile->setEventFails(kValentineEvent, profile->getEventFails(kValentineEvent) + 1);
        c.finishVisit();
    });
    ask(rows, "do:valentine_quit_popup", &CharacterDelegate::showValentineQuitPrompt);
    ask(rows, "do:valentine22_start_cut_scene", &CharacterDelegate::playValentineProposal);
    // The flag is set before the chained dismissal ends the visit, so whatever runs during the
    // dismissal can already see it.
    add(rows, "do:valentine22_zariz_set_check", [](Character& c) {
        StoryRunFlags::getInstance().zarizChecked = true;
        c.chainAction("do:dismiss");
    });
}

void CharacterActionTable::addSeasonRows(Rows& rows) {
    // Halloween, summer, autumn, winter, spring and other events.
    add(rows, "do:activate_halloween_2020_story", [](Character&) {});
    add(rows, "do:halloween23_dracula_challenge", [](Character& c) {
        if (c.delegate) c.delegate->startDraculaChallenge();
        c.finishVisit();
    });
    // Raises the waiting flag and moves the summer story on; do:bodii_100_revenue_end lowers it
    // and chains to the same progress action. The flag changes first, so the progress step sees
    // the new state.
    add(rows, "do:bodii_100_revenue_start", [](Character& c) {
        PlayerProfile::getInstance()->setBodiiWaitingFor100Revenue(true);
        c.chainAction("do:summer_event_progress");
    });
    add(rows, "do:bodii_100_revenue_end", [](Character& c) {
        PlayerProfile::getInstance()->setBodiiWaitingFor100Revenue(false);
        c.chainAction("do:summer_event_progress");
    });
    add(rows, "do:summer_event_popup_tutorial_done", [](Character& c) {
        // There may be no active storage, and then only the saving is skipped. The flag is written
        // before the event buttons are refreshed, so the refresh can take it into account.
        if (velmora::KeyValueStorage* active = PlayerProfile::getInstance()->getActiveStorage())
            active->setBool("summer_2021_event_popup_tutorial_done", true);
        if (c.delegate) c.delegate->refreshEventButtons();
        c.chainAction("do:summer_event_progress");
    });
    add(rows, "do:bodii_bye", [](Character& c) {
        PlayerProfile::getInstance()->setBool("SUMMER_21_BODII_HAS_BYED", true, false);
        c.chainAction("do:dismiss");
    });
    ask(rows, "do:try_to_give_autumn_giftbox", &CharacterDelegate::tryGiveAutumnGiftbox);
    add(rows, "do:autumn_giftbox_wrong_target", [](Character& c) { c.finishVisit(); });
    // Counts the visit but does not end it, like do:duzader_open_rewards_popup below.
    add(rows, "do:duzader_gift_box_tutorial", [](Character& c) {
        c.pendingAction.clear();
        c.countVisit();
        if (c.delegate) c.delegate->refreshWinterButton();
    });
    // Clearing and counting happen even without a host, but both the menu and the dismissal need
    // one. The same split applies to do:duzader_leave.
    add(rows, "do:show_gift_box_popup", [](Character& c) {
        c.pendingAction.clear();
        c.countVisit();
        if (!c.delegate) return;
        c.delegate->openSkinsMenu();
        c.dismissAs(true);
    });
    add(rows, "do:duzader_leave", [](Character& c) {
        c.pendingAction.clear();
        c.countVisit();
        if (!c.delegate) return;
        c.delegate->setDuzaderLeft();
        c.dismissAs(true);
    });
    add(rows, "do:duzader_open_rewards_popup", [](Character& c) {
        c.pendingAction.clear();
        c.countVisit();
        if (c.delegate) c.delegate->openDuzaderRewards();
    });
    // Without a host nothing happens at all, not even the dismissal, so the character stays.
    // do:oats_request follows the same rule.
    add(rows, "do:start_egg_hunt", [](Character& c) {
        if (!c.delegate) return;
        c.delegate->startEggHunt();
        c.dismissAs(true);
    });
    add(rows, "do:oats_request", [](Character& c) {
        if (!c.delegate) return;
        c.delegate->sendOatsRequest();
        c.dismissAs(true);
    });
    // Counts and finishes the visit in any case; the host is needed only for the 10000.
    add(rows, "do:pesto_event_reward", [](Character& c) {
        c.countVisit();
        if (c.delegate) c.delegate->giveFunds(10000);
        c.finishVisit();
    });
}

// Rows for the chapter side stories: plain hooks first, then the ventures, the adverts and the
// contest, which need an extra value or a callback.
void CharacterActionTable::addChapterExtrasRows(Rows& rows) {
    const std::pair<const char*, void (Character::*)()> hooks[] = {
        {"do:hobo2_come5_yes", &Character::doHobo2Come5Yes},
        {"do:hobo2_return_pi_half", &Character::doHobo2ReturnPiHalf},
        {"do:hobo2_keep_pi_half", &Character::doHobo2KeepPiHalf},
        {"do:hobo2_duvire_invest", &Character::doHobo2DuvireInvest},
        {"do:hobo2_come8_yes", &Character::doHobo2Come8Yes},
        {"do:invest_in_cars", &Character::doInvestInCars},
        {"do:get_cars_investment_return", &Character::doGetCarsInvestmentReturn},
        {"do:invest_in_coins", &Character::doInvestInCoins},
        {"do:invest_in_rockets", &Character::doInvestInRockets},
        {"do:ratch_invest_bdp", &Character::doRatchInvestBdp},
        {"do:set_investigation_target_to_zuvoruve", &Character::doSetInvestigationTargetToZuvoruve},
        {"do:set_investigation_target_to_bdp", &Character::doSetInvestigationTargetToBdp},
        {"do:set_investigation_place_to_factory", &Character::doSetInvestigationPlaceToFactory},
        {"do:set_investigation_place_to_hq", &Character::doSetInvestigationPlaceToHq},
        {"do:decide_to_reveal", &Character::doDecideToReveal},
        {"do:check_if_ratch_becomes_bdp_ceo", &Character::doCheckIfRatchBecomesBdpCeo},
        {"do:check_if_can_get_vozar_reward", &Character::doCheckIfCanGetVozarReward},
        {"do:get_vozar_reward", &Character::doGetVozarReward},
        {"do:get_zuvoruve_reward", &Character::doGetZuvoruveReward},
        {"do:zuvoruve_story_heard", &Character::doZuvoruveStoryHeard},
        {"do:learn_n_secret", &Character::doLearnNSecret},
        {"do:give_zaror_fund", &Character::doGiveZarorFund},
        {"do:zaror_give_seeds", &Character::doZarorGiveSeeds},
        {"do:zaror_give_seeds_leave", &Character::doZarorGiveSeedsLeave},
        {"do:zaror_give_seeds_and_box", &Character::doZarorGiveSeedsAndBox},
        {"do:zaror_give_seeds_and_box_leave", &Character::doZarorGiveSeedsAndBoxLeave},
        {"do:zaror_give_seeds_and_box_max", &Character::doZarorGiveSeedsAndBoxMax},
        {"do:zaror_give_money_back", &Character::doZarorGiveMoneyBack},
        {"do:zaror_give_money_back_leave", &Character::doZarorGiveMoneyBackLeave},
        {"do:give_plantlady_dust", &Character::doGivePlantladyDust},
    };
    for (const auto& [action, hook] : hooks) forward(rows, action, hook);

    // The ventures' returns; the second part of the story (who runs the company) follows either way.
    const std::pair<const char*, int> returns[] = {{"do:get_coins_investment_return", 50000},
                                                   {"do:get_rockets_investment_return", 25000}};
    // The amount is copied into each row, so coins pay 50000 and rockets 25000 through one body.
    // The payment comes before the chained action, which runs even when there is no host to pay
    // through.
    for (const auto& [action, amount] : returns)
        rows[action] = [amount = amount](Character& c, std::string*) {
            if (c.delegate) c.delegate->giveFunds(amount);
            c.chainAction("do:check_if_ratch_becomes_bdp_ceo");
        };

    // The gadget seller's adverts: the host opens the week's chooser and the seller goes on once it closes.
    struct Advert {
        const char* action;
        // Doubles as the selector for the boss case, so an ordinary advert must not use 0.
        int week;  // 0: the boss week, from the chapter's progress
        void (Character::*done)();
    };
    const Advert adverts[] = {
        {"do:promo_ad_popup_ch4_garlic", 1, &Character::onPromoAdGarlicDone},
        {"do:promo_ad_popup_ch4_sliced_tomato", 2, &Character::onPromoAdSlicedTomatoDone},
        {"do:promo_ad_popup_ch4_jalapeno", 3, &Character::onPromoAdJalapenoDone},
        {"do:promo_ad_popup_ch4_house_special", 4, &Character::onPromoAdHouseSpecialDone},
        {"do:promo_ad_popup_ch4_boss_week", 0, &Character::onPromoAdBossWeekDone},
    };
    // The whole advert is copied into the row because the array is local to this function. The
    // boss week is worked out when the row runs, from the progress at that time: an entry with
    // week 3 passes 3 and false, while week 0 passes the result of bossWeek and true.
    for (const Advert& advert : adverts)
        rows[advert.action] = [advert](Character& c, std::string*) {
            if (!c.delegate) return;
            const bool boss = advert.week == 0;
            const int week =
                boss ? PromoAdWeek::bossWeek(static_cast<int32_t>(PlayerProfile::getInstance()->getChapter4Progress()))
                     : advert.week;
            // The callback runs later, when the character might otherwise have been released, so
            // it holds a counted reference that keeps the seller alive until the callback itself
            // is dropped.
            engine::RefPtr<Character> seller(&c);
            c.delegate->showPromoAdPopup(week, boss, [seller, done = advert.done] { ((*seller).*done)(); });
        };

    // The contest's prize, and the retry after Peppertiti's pizza went wrong.
    add(rows, "do:get_palooza_reward", [](Character& c) {
        c.pendingAction.clear();
        if (c.delegate) c.delegate->showPaloozaReward();
        c.finishVisit();
    });
    add(rows, "do:peppertiti_challenge_failed", [](Character& c) {
        PlayerProfile* profile = PlayerProfile::getInstance();
        // A missing entry reads as 0, so the first failure stores 1 and the second 2. The count is
        // stored before the host takes over the exit, and the visit is not finished here.
        profile->setInt(kPeppertitiTrials, profile->getInt(kPeppertitiTrials, 0) + 1, false);
        if (c.delegate) c.delegate->onChallengeFailedExit();
    });
}
