/*
 * Turns the server's answers into changes of the profile and the balances. Static readers cut an
 * answer into plain commands, and each of the three apply methods looks those up in the command
 * table, skips what the table does not know or accept, and counts the rest. The work happens
 * inside a save batch with one closing save, and an empty list returns before that save. Ordinary
 * commands act through applyOne, custom ones write single profile keys, and offer wall rewards are
 * only added to pending amounts. After the first two, the player may be sent back to the title,
 * once the batch has ended.
 */
#include "game/events/CurrentGenericEvent.h"
#include "game/ToppingStock.h"
#include "game/title/ServerCommandRules.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <utility>

#include "engine/base/Utf8.h"
#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/PlayerProfile.h"
#include "core/ProfileSaveBatch.h"
#include "core/Price.h"
#include "core/RemoteConfig.h"
#include "core/StorePlatform.h"
#include "core/SystemInfoUtils.h"
#include "engine/base/Log.h"
#include "engine/services/Director.h"
#include "engine/events/EventDispatcher.h"
#include "game/GameManager.h"
#include "game/NamedConditions.h"
#include "game/net/Analytics.h"
#include "game/net/ChapterGrants.h"
#include "game/net/ServerCommandTable.h"
#include "game/net/ServerMessageKinds.h"
#include "game/money/Wallet.h"
#include "game/story/ChapterSetUp.h"
#include "game/toppings/PlayerToppings.h"

namespace server_command_rules_detail {

constexpr const char* kProgressUpdatedEvent = "PROGRESS_UPDATED_REMOTELY";
constexpr const char* kFundsCurrency = "VM";
constexpr const char* kGemsCurrency = "PG";
constexpr int32_t kEggplantTopping = 14;
// The highest topping id of the regular run; past it only the wheat dough is a command's to give.
constexpr int32_t kLastRegularTopping = 29;
constexpr int32_t kLateTopping = 32;
constexpr int32_t kBulkTopping = 26;
constexpr int32_t kBulkToppingStock = 180;
constexpr int kEventTask = 1;
constexpr int kCounterGardenSeed = 10;
// What the reset command sets when the table names no amounts.
constexpr int64_t kResetFundsFallback = 25000;
constexpr int64_t kResetGemsFallback = 50;

// Sums are made in 64 bits and brought back here, so 2147483000 + 1000 ends at 2147483647 instead
// of wrapping to a negative balance.
int32_t clampToInt(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// The toppings a command may give or take: the regular run (eggplant only through its plant) and the late one.
bool commandTopping(const GameManager& game, int32_t id) {
    // Lets 29 and 32 through but stops 30, 31 and 33. Eggplant lies inside the regular run, so
    // callers have to deal with it before asking here.
    if (id != kLateTopping && id > kLastRegularTopping) return false;
    // The id of the topping found is compared with the one asked for, so an id that brings back
    // some other entry is refused.
    return game.getToppingById(id).id == id;
}

// Giving the plant again starts it over: it returns to state 0 and is no longer withered, whatever
// it was before.
void giveEggplantPlant(PlayerProfile* profile) {
    profile->setPlantReceived("eggplant", true);
    profile->setPlantState("eggplant", 0);
    profile->setPlantWithered("eggplant", false);
    profile->setPlantTutorialSeen("eggplant", true);
}

std::vector<ServerCommandRules::Command> listOf(const ServerMessage* answer, uint8_t kind) {
    std::vector<ServerCommandRules::Command> commands;
    // A null answer makes the cast give null, so the test below returns the empty list before
    // getMessageId is called. A message of another kind also gives an empty list, which the apply
    // methods take as nothing to do.
    const auto* list = dynamic_cast<const FieldMessage*>(answer);
    if (!list || answer->getMessageId() != kind) return commands;
    for (const wire::Record& record : list->field(0).records)
        commands.push_back({recordText(record, 0), static_cast<int32_t>(recordNumber(record, 1))});
    return commands;
}

}  // namespace server_command_rules_detail

// The hooks may be empty: each is tested before it is called, and the profile changes are made
// with or without it.
ServerCommandRules::ServerCommandRules(GameManager& game, PlayerProfile& profile, const ServerCommandTable& table,
                                       Hooks hooks)
    : game_(game), profile_(profile), table_(table), hooks_(std::move(hooks)) {}

bool ServerCommandRules::isCommandList(const ServerMessage* answer) {
    return answer && answer->getMessageId() == ServerCommandsList::kMessageId;
}
bool ServerCommandRules::isCustomList(const ServerMessage* answer) {
    return answer && answer->getMessageId() == ServerCommandsCustomList::kMessageId;
}
bool ServerCommandRules::isOfferWallList(const ServerMessage* answer) {
    return answer && answer->getMessageId() == OfferWallRewardCommandsList::kMessageId;
}

std::vector<ServerCommandRules::Command> ServerCommandRules::commandsOf(const ServerMessage* answer) {
    return server_command_rules_detail::listOf(answer, ServerCommandsList::kMessageId);
}

std::vector<ServerCommandRules::Command> ServerCommandRules::offerWallRewardsOf(const ServerMessage* answer) {
    return server_command_rules_detail::listOf(answer, OfferWallRewardCommandsList::kMessageId);
}

std::vector<ServerCommandRules::CustomCommand> ServerCommandRules::customCommandsOf(const ServerMessage* answer) {
    std::vector<CustomCommand> commands;
    const auto* list = dynamic_cast<const FieldMessage*>(answer);
    if (!list || !isCustomList(answer)) return commands;
    // All three parts stay text here. The value is turned into a number or a flag only in
    // applyCustomServerCommands, once the table has told which type the key holds.
    for (const wire::Record& record : list->field(0).records)
        commands.push_back({recordText(record, 0), recordText(record, 1), recordText(record, 2)});
    return commands;
}

void ServerCommandRules::progressUpdatedRemotely() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        server_command_rules_detail::kProgressUpdatedEvent);
}

// Does not check the amount: the only limit is the table's test in applyOne, so another caller
// would need its own. The notice comes last, when the money is already posted.
void ServerCommandRules::giveFunds(int32_t amount) {
    Wallet::grantFunds(Wallet::Posting::ServerCommand, amount, Wallet::Keep::Permanent);
    Analytics::getInstance()->logCurrencyEarned(Price::kFunds, amount);
    if (hooks_.showRewardNotice) hooks_.showRewardNotice(server_command_rules_detail::kFundsCurrency, amount);
}

void ServerCommandRules::giveGems(int32_t amount) {
    Wallet::grantGems(Wallet::Posting::ServerCommand, amount, Wallet::Keep::Permanent);
    Analytics::getInstance()->logGemsGranted(Price{{Price::kGems, amount}});
    if (hooks_.showRewardNotice) hooks_.showRewardNotice(server_command_rules_detail::kGemsCurrency, amount);
}

void ServerCommandRules::startChapter(int chapter, int32_t funds, int32_t gems) {
    // The chapter is set up first and the balances are set after it, so the amounts passed in are
    // the ones that stand.
    ChapterSetUp(game_, profile_).setUp(chapter);
    Wallet::setBalances(Wallet::Posting::ChapterStart, funds, gems);
    if (chapter == 2)
        for (int32_t topping : {4, 5, 6, 7, 8}) PlayerToppings(game_, profile_).unlock(topping);
    // Any chapter other than 2 or 3 falls to chapter 4's content, so callers must pass only 2, 3
    // or 4.
    if (chapter == 2) chapter_grants::grantChapter2Content();
    else if (chapter == 3) chapter_grants::grantChapter3Content();
    else chapter_grants::grantChapter4Content();
    // Sent last, so whoever listens finds the chapter, the balances and the granted content
    // already in place.
    progressUpdatedRemotely();
}

void ServerCommandRules::restartChapter4() {
    GameManager* game = &game_;
    PlayerProfile* profile = &profile_;
    // Lays the chapter-3 base that the setters below then adjust, so it has to come first. The
    // result is day 78 at chapter-3 step 7, with chapter 4 not started: its day and progress are
    // both 0.
    ChapterSetUp(*game, *profile).setUp(3);
    profile->setChapter3Progress(7);
    profile->setCanUnlockTopping("SHRIMP", true);
    profile->setDay(78);
    profile->setChapter3Ranking(20);
    profile->setChapter3GoodShrimpPizzas(0);
    profile->setChapter3FitnessGuyFailed(false);
    profile->setChapter3CookOffTie(false);
    profile->setChapter3ZuzuzPaloozaJudgeCount(0);
    profile->setChapter3ZuzuzPaloozaTotalScore(0.0f);
    profile->setChapter3ZuzuzPaloozaWin(false);
    profile->setChapter3RefusedVialUse(false);
    profile->setChapter3VialUsed(false);
    for (const char* character :
         {"Zuvoruve", "Revovure_Ch4", "Vediru", "Zarazuvu", "Vozar", "Price", "Zaror", "Botanist_Ch4", "Farmer_Ch4"})
        profile->setCharacterCounter(character, 0);
    const char* late[] = {"GARLIC", "SLICED_TOMATO", "JALAPENO"};
    // Owning a topping, being allowed to unlock it and its stock are three separate records, so
    // all three are cleared for each of these toppings.
    for (const char* topping : late) profile->setHasTopping(topping, false, WriteMode::Active);
    for (const char* topping : late) profile->setCanUnlockTopping(topping, false);
    for (const char* topping : late) profile->setToppingAmount(topping, 0);
    profile->setChapter4StartedDay(0);
    profile->setChapter4Progress(0);
    profile->setChapter4GardenGarlicTutorialDone(false);
    profile->setChapter4GardenTomatoTutorialDone(false);
    profile->setChapter4GardenJalapenoTutorialDone(false);
    profile->setChapter4GavePlantladyDust(false);
    profile->setChapter4MegabyteCorrectAnswers(0);
    profile->setChapter4GotMegabyte(false);
    profile->setChapter4InvestedInCars(false);
    profile->setChapter4GaveZarorFundsAmount(0);
    profile->setChapter4InvestigationReveal(false);
    profile->setChapter4BdpInvestment(false);
    profile->setChapter4GardenDecorUnlocked(false);
    profile->setChapter4FarmerQuestStarted(false);
    profile->setChapter4FarmerQuestCurrentAmount(0);
}

void ServerCommandRules::resetEventRewards() {
    const GenericEventInfo current = CurrentGenericEvent::getInstance().info();
    // Only between events: a running event's marks are the player's own.
    if (!current.eventId.empty()) return;
    const std::vector<GenericEventTask> tasks = CSVManager::getInstance()->getActiveGenericEventTasks(
        [](const std::vector<ConditionTerm>& terms) { return checkConditions(terms); });
    // Each task gets one mark more than there are steps: a step count of 5 writes six false
    // values.
    for (const GenericEventTask& task : tasks)
        profile_.setGenericEventCollected(task.taskNumber, current.stepCount,
                                          std::vector<bool>(size_t(current.stepCount) + 1, false));
}

// Returns whether the command was carried out, which is what the caller counts. setDay is only
// ever raised here, never cleared, so one set_day anywhere in the list is remembered to its end.
bool ServerCommandRules::applyOne(const Command& command, bool& setDay) {
    namespace d = server_command_rules_detail;
    const ServerCommandTable::Row* row = table_.findByName(command.name);
    // The table's limits are tested before any branch runs, and several branches below use the
    // value without a check of their own.
    if (!row || !ServerCommandTable::accepts(*row, command.value)) return false;
    const int32_t v = command.value;
    // The branch is chosen by the row's kind, not by the name the server sent, so the table
    // decides which name leads to which action.
    const std::string& kind = row->kind;
    PlayerProfile* profile = &profile_;
    GameManager* game = &game_;

    if (kind == "unlock_topping") {
        // Must come before the general test, which eggplant would pass as 14 is below 29; it would
        // then be unlocked like any topping instead of arriving as a plant.
        if (v == d::kEggplantTopping) {
            d::giveEggplantPlant(profile);
            return true;
        }
        if (!d::commandTopping(*game, v)) return false;
        PlayerToppings(*game, *profile).unlock(v);
    } else if (kind == "remove_topping") {
        // Eggplant cannot be taken away by this command, just as it is not unlocked directly
        // above.
        if (v == d::kEggplantTopping || !d::commandTopping(*game, v)) return false;
        profile->setHasTopping(game->getToppingById(v).keyName, false, WriteMode::Active);
    } else if (kind == "gift_funds") {
        giveFunds(v);
    } else if (kind == "gift_gems") {
        giveGems(v);
    } else if (kind == "add_winter_candies") {
        // The value may lower the count, but not below zero: 30 candies and a command of -50 make
        // -20, which is stored as 0.
        const int64_t total = int64_t(v) + profile->getWinter2022Candies();
        profile->setWinter2022Candies(total < 1 ? 0 : d::clampToInt(total));
    } else if (kind == "unlock_decoration") {
        profile->unlockDecor(v, WriteMode::Active);
    } else if (kind == "unlock_wall") {
        profile->unlockWall(v, WriteMode::Active);
    } else if (kind == "unlock_floor") {
        profile->unlockFloor(v, WriteMode::Active);
    } else if (kind == "unlock_pizza_box") {
        profile->unlockZuzuzBox(v, WriteMode::Active);
    } else if (kind == "unlock_garden_decoration") {
        profile->unlockGardenDecor(v, WriteMode::Active);
    } else if (kind == "unlock_dialogue_bubble") {
        profile->unlockDialogueBubble(v, WriteMode::Active);
    } else if (kind == "unlock_emblem") {
        profile->unlockEmblem(v);
    } else if (kind == "unlock_topping_skin") {
        profile->unlockToppingSkin(v, WriteMode::Active);
    } else if (kind == "unlock_exterior") {
        profile->unlockExterior(v);
    } else if (kind == "grant_upgrade") {
        // The grant's own answer is passed on, so an upgrade it turns down is not counted as
        // applied. Achievements below do the same.
        return chapter_grants::grantUpgradeById(v);
    } else if (kind == "complete_achievement") {
        return chapter_grants::completeAchievementById(v);
    } else if (kind == "set_day") {
        profile->setDay(static_cast<uint32_t>(v));
        // Makes the caller go back to the title after the save.
        setDay = true;
    } else if (kind == "set_chapter_state") {
        ChapterSetUp(*game, profile_).setUp(v);
        progressUpdatedRemotely();
    } else if (kind == "upload_profile_file") {
        // The profile holds the player's own data: it leaves only with their consent.
        if (!isDataCollectionAllowed()) return false;
        Analytics::getInstance()->sendProfileFile();
    } else if (kind == "upload_analytics_cache") {
        Analytics::getInstance()->sendCacheFile();
    } else if (kind == "reset_analytics") {
        Analytics::getInstance()->reset();
    } else if (kind == "set_purchase_total") {
        profile->setIapPurchasedAmount(static_cast<uint32_t>(v));
    } else if (kind == "clear_offer_flag") {
        profile->setRevovureOffer(0);
    } else if (kind == "reset_winter_visitor") {
        profile->resetCharacterCounter("Duzader22");
        profile->setDuzaderLeft(false);
        profile->setDuzaderExchangedWintermints(false);
        profile->setBool("HAS_SEEN_WINTER_22_EVENT_TUTORIAL", false, false);
    } else if (kind == "remove_buddies_and_late_toppings") {
        for (const char* buddy : {"ShrimpBuddy", "CornBuddy", "ChickenBuddy"})
            profile->setHasUpgrade(buddy, false, WriteMode::Active);
        for (const char* topping : {"SHRIMP", "CHICKEN", "CORN", "GARLIC", "SLICED_TOMATO", "JALAPENO"})
            profile->setHasTopping(topping, false, WriteMode::Active);
    } else if (kind == "reset_funds_and_gems") {
        // The command's own value is not used: the amounts come from the table, or are 25000 funds
        // and 50 gems when it names none.
        Wallet::setBalances(Wallet::Posting::ServerCommand,
                            d::clampToInt(table_.amountOf("reset_funds_amount", d::kResetFundsFallback)),
                            d::clampToInt(table_.amountOf("reset_gems_amount", d::kResetGemsFallback)));
    } else if (kind == "restart_chapter_4") {
        restartChapter4();
    } else if (kind == "add_event_task_progress") {
        profile->setGenericEventTaskProgress(
            d::kEventTask, d::clampToInt(int64_t(v) + profile->getGenericEventTaskProgress(d::kEventTask)));
    } else if (kind == "add_garden_seeds") {
        // The amount comes first and the seed's id second, while the getter takes the id alone.
        profile->setCounterGardenSeed(d::clampToInt(int64_t(v) + profile->getCounterGardenSeed(d::kCounterGardenSeed)),
                                      d::kCounterGardenSeed);
    } else if (kind == "unlock_avatar_component") {
        profile->unlockAvatarComponent(v);
    } else if (kind == "reset_event_rewards") {
        resetEventRewards();
    } else if (kind == "add_pass_tokens") {
        profile->setZuzuzPassTokens(d::clampToInt(int64_t(v) + profile->getZuzuzPassTokens()));
    } else if (kind == "bulk_purchase_topping") {
        PlayerToppings(*game, *profile).unlock(d::kBulkTopping);
        profile->setStoryContentLocked("can_bulk_purchase_topping_tr", true);
        // Raises the stock to 180 and never lowers it: 50 becomes 180, while 200 stays 200.
        // Sending the command twice therefore adds nothing.
        if (ToppingStock::amount(profile_, d::kBulkTopping) < d::kBulkToppingStock)
            ToppingStock::getInstance()->setAmount(profile_, d::kBulkTopping, d::kBulkToppingStock);
    } else if (kind == "repair_login_streak") {
        // The streak is copied back from the last one stored, not from the command's value, and
        // the last played day becomes the server's current date.
        profile->setCurrentLoginStreak(profile->getLastLoginStreak());
        profile->setLastPlayedDateOffline(formatMonthDay(getServerTime()));
        profile->setBool("HAS_SEEN_LOG_IN_TODAY", false, true);
    } else if (kind == "start_chapter_2") {
        startChapter(2, 30000, 200);
    } else if (kind == "start_chapter_3") {
        startChapter(3, 50000, 300);
    } else if (kind == "start_chapter_4") {
        startChapter(4, 100000, 400);
    } else if (kind == "start_late_chapter_4") {
        // The late start differs only in the money: the story it grants is chapter 4's.
        startChapter(4, 150000, 500);
    } else if (kind == "set_up_chapter_5") {
        // Not done through startChapter, whose last branch would give chapter 4's content here.
        ChapterSetUp(*game, profile_).setUp(5);
    } else {
        // Offer wall kinds have no branch above, so such a reward arriving in an ordinary answer
        // ends here and is not counted.
        return false;
    }
    return true;
}

ServerCommandRules::Outcome ServerCommandRules::applyServerCommands(const std::vector<Command>& commands) {
    Outcome outcome;
    bool setDay = false;
    {
        // The gifts and unlocks each ask for a save; the answer is written once, when all of it is applied.
        ProfileSaveBatch batch;
        // Commands past the limit are dropped without a trace in the outcome, and a refused
        // command does not stop those after it.
        for (size_t i = 0; i < std::min(commands.size(), kMostCommandsPerAnswer); ++i)
            if (applyOne(commands[i], setDay)) ++outcome.applied;
        // An empty list leaves saved as false. A list whose commands were all refused still goes
        // on to the save and reports saved with applied at 0.
        if (commands.empty()) return outcome;
        profile_.save();
    }
    outcome.saved = true;
    if (setDay) {
        outcome.backToTitle = true;
        if (hooks_.goToTitle) hooks_.goToTitle();
    }
    return outcome;
}

ServerCommandRules::Outcome ServerCommandRules::applyCustomServerCommands(const std::vector<CustomCommand>& commands) {
    namespace d = server_command_rules_detail;
    Outcome outcome;
    bool wrote = false;
    PlayerProfile* profile = &profile_;
    {
        ProfileSaveBatch batch;
        for (size_t i = 0; i < std::min(commands.size(), kMostCommandsPerAnswer); ++i) {
            const CustomCommand& command = commands[i];
            if (command.type == "custom") {
                // The empty key is refused first so that it cannot match an empty name from the
                // table.
                if (command.key.empty() || command.key != table_.nameOf("custom_achievement")) continue;
                setSteamAchievementProgress(command.value, 100.0f);
                // Leaves `wrote` alone, so an answer made only of achievements is saved but does
                // not send the player to the title.
                ++outcome.applied;
                continue;
            }
            const ServerCommandTable::ProfileKey* key = table_.findProfileKey(command.key);
            // The type the server states must be the one the table has for the key, so a number
            // cannot be written over a key that holds text.
            if (!key || key->type != command.type) continue;
            // The key is one of the table's own, so it may be logged; the value is the server's and is not.
            bool changed = false;
            if (!ServerCommandTable::holdsValue(*key, command.value)) {
                engine::log("Server write to %s refused: not a value it holds", command.key.c_str());
                continue;
            }
            if (command.type == "int") {
                // No parse error is looked for here, because holdsValue has already accepted the
                // text.
                const int32_t number = int32_t(std::strtol(command.value.c_str(), nullptr, 10));
                // A key that was never stored reads as 0, so a server write of 0 to it counts as
                // no change and is not stored. Flags behave likewise with false, and texts with
                // the empty string.
                changed = profile->getInt(command.key, 0) != number;
                if (changed) profile->setInt(command.key, number, false);
            } else if (command.type == "bool") {
                // Only "1" and "true" give true; any other accepted text gives false.
                const bool flag = command.value == "1" || command.value == "true";
                changed = profile->getBool(command.key, false) != flag;
                if (changed) profile->setBool(command.key, flag, false);
            } else {
                changed = profile->getString(command.key, "") != command.value;
                if (changed) profile->setString(command.key, command.value, false);
            }
            // A write that leaves the value as it was changes nothing the title shows.
            wrote = wrote || changed;
            // Counts accepted writes, changed or not. Three values that were already in place give
            // applied 3 and saved, with no return to the title.
            ++outcome.applied;
        }
        if (commands.empty()) return outcome;
        profile->save();
    }
    outcome.saved = true;
    if (wrote) {
        outcome.backToTitle = true;
        if (hooks_.goToTitle) hooks_.goToTitle();
    }
    return outcome;
}

ServerCommandRules::Outcome ServerCommandRules::applyOfferWallRewards(const std::vector<Command>& rewards) {
    namespace d = server_command_rules_detail;
    Outcome outcome;
    PlayerProfile* profile = &profile_;
    // Stays open until the function returns, as there is no change of scene to wait for it.
    ProfileSaveBatch batch;
    for (size_t i = 0; i < std::min(rewards.size(), kMostCommandsPerAnswer); ++i) {
        const Command& reward = rewards[i];
        const ServerCommandTable::Row* row = table_.findByName(reward.name);
        // The amount must be above zero even if the table's row would accept less, so a reward can
        // never reduce what is pending.
        if (!row || reward.value <= 0 || !ServerCommandTable::accepts(*row, reward.value)) continue;
        // Only these two kinds lead to a key; an ordinary command that arrives in this list gets
        // null and is skipped.
        const char* key = row->kind == "offerwall_funds"  ? "offerwall_pending_funds"
                          : row->kind == "offerwall_gems" ? "offerwall_pending_gems"
                                                          : nullptr;
        if (!key) continue;
        // Adds to what is still waiting, so rewards of 100 and 250 leave 350 pending. The balances
        // themselves are not touched here.
        profile->setInt(key, d::clampToInt(int64_t(profile->getInt(key, 0)) + reward.value), true);
        ++outcome.applied;
    }
    if (rewards.empty()) return outcome;
    profile->save();
    outcome.saved = true;
    return outcome;
}
