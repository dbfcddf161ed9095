// The commands the server keeps for the player, applied as the title applies them: each kind at the edges of
// its range, the typed writes only to the listed keys, the offer-wall rewards, and the chapter grants.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/PlayerProfile.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/net/ChapterGrants.h"
#include "game/title/ServerCommandRules.h"
#include "game/net/ServerCommandTable.h"
#include "support/FreshCounterGame.h"
#include "core/CSVManager.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace {

using Command = ServerCommandRules::Command;
using Custom = ServerCommandRules::CustomCommand;

// Every test starts from a saved profile of 1000 funds and 10 gems. The rules report back only
// through two hooks, which this fixture records in notices and titles, so a test can check both
// what the profile holds and what the title would have been asked to do.
class ServerCommands : public test_support::FreshCounterRules {
protected:
    ServerCommands() : FreshCounterRules("server-commands") {}
    void SetUp() override {
        FreshCounterRules::SetUp();
        game = GameManager::getInstance();
        // The baseline is saved, not just set: saved() rereads the file, so a refused gift has to
        // show 1000 and 10 there.
        profile->setFunds(1000);
        profile->setGems(10);
        profile->save();
    }
    // Each call builds new rules around the current singletons, so they follow the profile after
    // saved() has replaced it. The hooks write into the fixture, so notices and titles add up over
    // several calls until a test clears them.
    ServerCommandRules rules() {
        ServerCommandRules::Hooks hooks;
        // Currency and amount are joined into one string, so a gift of 175000 funds is recorded as
        // "VM175000".
        hooks.showRewardNotice = [this](const std::string& currency, int32_t amount) {
            notices.push_back(currency + std::to_string(amount));
        };
        hooks.goToTitle = [this] { ++titles; };
        return ServerCommandRules(*GameManager::getInstance(), *PlayerProfile::getInstance(),
                                  ServerCommandTable::shared(), hooks);
    }
    // The server's name for a kind, as the shared table gives it.
    static std::string name(const char* kind) {
        // A kind missing from the table has to fail here. Its empty name would be an unknown
        // command, which applies nothing, and the cases that expect a refusal would then pass for
        // the wrong reason.
        const std::string found = ServerCommandTable::shared().nameOf(kind);
        EXPECT_FALSE(found.empty()) << kind;
        return found;
    }
    // The funds and gems in the saved profile, as a reload would read them.
    std::pair<int32_t, int32_t> saved() {
        // Destroying the instance drops whatever was set but not saved, so the values returned
        // come from the file alone. The fixture's pointer must be taken again at once, and no
        // pointer to the old profile may be used after this call.
        PlayerProfile::destroyInstance();
        profile = PlayerProfile::getInstance();
        profile->load();
        return {profile->getFunds(), profile->getGems()};
    }

    GameManager* game = nullptr;
    std::vector<std::string> notices;
    int titles = 0;
};

// A gift over its limit is refused whole, not cut down to the limit: 175000 turns 1000 funds into
// 176000, while 175001 leaves 1000. Gems behave the same way, 10 + 1500 = 1510 but 1501 leaves 10.
// Zero and negative amounts are refused too.
TEST_F(ServerCommands, GiftsAreTakenUpToTheirLimits) {
    struct Case {
        const char* kind;
        int32_t value;
        int32_t funds, gems;  // what the saved profile holds afterwards
        const char* notice;   // "" for none
    };
    const Case cases[] = {
        {"gift_funds", 175000, 176000, 10, "VM175000"},
        {"gift_funds", 175001, 1000, 10, ""},
        {"gift_funds", 0, 1000, 10, ""},
        {"gift_gems", 1500, 1000, 1510, "PG1500"},
        {"gift_gems", 1501, 1000, 10, ""},
        {"gift_gems", -4, 1000, 10, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.value));
        // The case before has saved its own result and replaced the profile, so the baseline is
        // written again; otherwise the gifts would add up from case to case.
        profile->setFunds(1000);
        profile->setGems(10);
        profile->save();
        notices.clear();
        const ServerCommandRules::Outcome outcome = rules().applyServerCommands({{name(c.kind), c.value}});
        // This holds for the refused gifts as well: a list with at least one command is saved even
        // when none of them applies.
        EXPECT_TRUE(outcome.saved);
        EXPECT_EQ(saved(), std::make_pair(c.funds, c.gems));
        // The whole list is compared, so a notice for a refused gift or a second one for a taken
        // gift fails.
        EXPECT_EQ(notices,
                  std::string(c.notice).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice});
        EXPECT_EQ(titles, 0);
    }
}

TEST_F(ServerCommands, ToppingsAndTheEggplantPlant) {
    const std::string unlock = name("unlock_topping");
    rules().applyServerCommands({{unlock, 14}, {unlock, 30}, {unlock, 32}, {unlock, 6}, {unlock, 2}});
    EXPECT_TRUE(profile->isPlantReceived("eggplant"));
    EXPECT_FALSE(PlayerToppings(*game, *PlayerProfile::getInstance()).isUnlockedById(14))
        << "14 gives the plant, not the topping";
    EXPECT_TRUE(PlayerToppings(*game, *PlayerProfile::getInstance()).isUnlockedById(32));
    EXPECT_TRUE(PlayerToppings(*game, *PlayerProfile::getInstance()).isUnlockedById(6));
    const std::string remove = name("remove_topping");
    // Topping 6 was just seen unlocked, so finding it locked afterwards proves the removal and not
    // merely the starting state.
    rules().applyServerCommands({{remove, 6}});
    EXPECT_FALSE(PlayerToppings(*game, *PlayerProfile::getInstance()).isUnlockedById(6));
}

// Day 0 and day 10000 are refused and day 5 is taken. In the second list the day and the gift
// count as applied, which makes 2, and the refused day after them neither undoes day 5 nor adds a
// second return.
TEST_F(ServerCommands, ADayWithinRangeBringsTheTitleBackOnceAfterTheList) {
    const std::string day = name("set_day");
    const uint32_t before = profile->getDay();
    ServerCommandRules::Outcome outcome = rules().applyServerCommands({{day, 0}});
    EXPECT_EQ(profile->getDay(), before);
    EXPECT_FALSE(outcome.backToTitle);
    outcome = rules().applyServerCommands({{day, 5}, {name("gift_gems"), 3}, {day, 10000}});
    EXPECT_EQ(profile->getDay(), 5u);
    EXPECT_EQ(outcome.applied, 2);
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(notices, std::vector<std::string>{"PG3"}) << "the gift's notice is asked for before the return";
}

TEST_F(ServerCommands, AnEmptyOrUnknownListSavesNothingItNeedNot) {
    profile->setFunds(4321);  // not saved: a save would write it
    ServerCommandRules::Outcome outcome = rules().applyServerCommands({});
    EXPECT_FALSE(outcome.saved);
    // The reload throws away the unsaved 4321 and finds the 1000 from SetUp, which shows that the
    // empty list wrote nothing.
    EXPECT_EQ(saved().first, 1000);
    outcome = rules().applyServerCommands({{"no such command", 5}, {"", 0}});
    // Saving depends on the list having entries, not on their being known: two unknown commands
    // still cause a save with 0 applied.
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.applied, 0);
}

TEST_F(ServerCommands, TypedWritesReachOnlyTheListedKeys) {
    // Each key starts at a marker value; a refused write leaves the marker.
    struct Case {
        Custom command;
        std::string holds;
    };
    // "True" with a capital is not refused but taken as false: the loop starts that key at true
    // and expects 0 afterwards. 4294967296 is 2^32, one past what 32 bits hold, and must be
    // refused rather than wrap to 0. A string write to a number's key is refused, and username is
    // not a listed key.
    const Case cases[] = {
        {{"bool", "zuzuz_pass_info_seen", "true"}, "1"},
        {{"bool", "server_connection_popup_seen", "1"}, "1"},
        {{"bool", "rizevad_unlocked", "True"}, "0"},
        {{"int", "chapter_4_progress", "12"}, "12"},
        {{"int", "chapter_4_progress", "twelve"}, "-7"},
        {{"int", "chapter_4_progress", "4294967296"}, "-7"},
        {{"string", "chapter_4_progress", "7"}, "-7"},
        {{"string", "house_special_title", "Tuesday Special"}, "Tuesday Special"},
        {{"string", "username", "Mallory"}, "marker"},
    };
    for (const Case& c : cases) {
        const std::string& key = c.command.key;
        SCOPED_TRACE(key + "=" + c.command.value);
        std::string holds;
        if (c.command.type == "bool") {
            // A bool has no spare value for a marker, so it starts at the opposite of what is
            // expected. Each bool case therefore passes only if the write really flips the value.
            profile->setBool(key, !(c.holds == "1"), false);
            rules().applyCustomServerCommands({c.command});
            holds = profile->getBool(key, false) ? "1" : "0";
        } else if (c.command.type == "int" || key == "chapter_4_progress") {
            // The branch also takes the string-typed write to chapter_4_progress, because the key
            // holds a number and must be read back as one. The marker -7 differs from the getter's
            // default 0, so a lost key would not pass for an untouched one.
            profile->setInt(key, -7, false);
            rules().applyCustomServerCommands({c.command});
            holds = std::to_string(profile->getInt(key, 0));
        } else {
            profile->setString(key, "marker", false);
            rules().applyCustomServerCommands({c.command});
            holds = profile->getString(key, "");
        }
        EXPECT_EQ(holds, c.holds);
    }
    // Money is never the server's to write this way.
    rules().applyCustomServerCommands({{"int", "funds", "999999"}, {"int", "gems", "999"}, {"int", "day", "3"}});
    EXPECT_EQ(profile->getFunds(), 1000);
    EXPECT_EQ(profile->getGems(), 10);
}

TEST_F(ServerCommands, TypedWritesStayWithinWhatTheKeyHolds) {
    // Each key starts at a marker; a refused write leaves it, a write of the value it holds is no change.
    struct Case {
        const char* what;
        Custom command;
        bool taken;
    };
    // 0xC3 opens a two-byte character and needs a continuation byte after it, so a run of nothing
    // else is malformed UTF-8 from start to end, besides being far over the title's length.
    std::string invalid(60000, '\xC3');
    // Progress is taken from 0 to 50. Text limits count bytes, not characters, and differ by key:
    // a title may have 64, while an order of 512 is still taken. Text must also be well-formed
    // UTF-8, which rules out a lead byte at the end, C0 AF as a two-byte form of the slash, and ED
    // A0 80, which encodes the surrogate U+D800.
    const Case cases[] = {
        {"progress at its last step", {"int", "chapter_4_progress", "50"}, true},
        {"progress at its first", {"int", "chapter_4_progress", "0"}, true},
        {"progress past its steps", {"int", "chapter_4_progress", "51"}, false},
        {"progress at the lowest int", {"int", "chapter_4_progress", "-2147483648"}, false},
        {"earlier progress at the highest int", {"int", "chapter_4_prev_progress", "2147483647"}, false},
        {"a counter below 0", {"int", "chapter_4_farmer_quest_current_amount", "-1"}, false},
        {"a counter", {"int", "chapter_4_farmer_quest_current_amount", "12"}, true},
        {"a title in another script", {"string", "house_special_title", "Pizza \xC3\xA9t\xC3\xA9"}, true},
        {"a title of 64 bytes", {"string", "house_special_title", std::string(64, 't')}, true},
        {"a title of 65 bytes", {"string", "house_special_title", std::string(65, 't')}, false},
        {"a title of 60,000 broken bytes", {"string", "house_special_title", invalid}, false},
        {"a cut character", {"string", "house_special_title", "Pizza \xC3"}, false},
        {"an overlong slash", {"string", "house_special_title", "a\xC0\xAF"}, false},
        {"a lone surrogate", {"string", "house_special_title", "a\xED\xA0\x80"}, false},
        {"an order of 512 bytes", {"string", "house_special_order", std::string(512, 'o')}, true},
        {"an order of 65,535 bytes", {"string", "house_special_order", std::string(65535, 'o')}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string& key = c.command.key;
        const bool number = c.command.type == "int";
        // The marker 3 is a valid value that no case writes, so every accepted number is a change
        // and must bring the title back.
        if (number) profile->setInt(key, 3, false);
        else profile->setString(key, "marker", false);
        // The counter belongs to the fixture and outlives each rules object, so it is cleared to
        // count this case alone.
        titles = 0;
        rules().applyCustomServerCommands({c.command});
        const std::string holds = number ? std::to_string(profile->getInt(key, 0)) : profile->getString(key, "");
        EXPECT_EQ(holds, c.taken ? c.command.value : std::string(number ? "3" : "marker"));
        EXPECT_EQ(titles, c.taken ? 1 : 0) << "only a change brings the title back";
        // The same write again leaves the value as it is: no return to the title.
        rules().applyCustomServerCommands({c.command});
        EXPECT_EQ(titles, c.taken ? 1 : 0);
    }
}

// The saves of the profile files while `apply` runs, as the folder sees them: each file written whole
// (renamed into place) counts once per write.
std::map<std::string, int> writesDuring(const std::function<void()>& apply) {
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    // Non-blocking matters for the loop below: once the queued events are used up, read returns -1
    // and the loop ends, where a blocking read would wait forever.
    const int watch = inotify_init1(IN_NONBLOCK);
    EXPECT_GE(watch, 0);
    // The watch must stand before apply runs, since earlier writes are not reported. Closing a
    // written file catches direct writes, and the move catches files renamed into place.
    inotify_add_watch(watch, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    apply();
    std::map<std::string, int> writes;
    // The buffer is read in place as inotify_event records, so it needs their alignment. One read
    // returns as many whole events as fit.
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t length; (length = read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            const std::string name = event->len ? event->name : "";
            // A file written under a temporary name and then renamed raises two events. Dropping
            // the one with .tmp leaves only the move to the final name, so the write counts once.
            if (name.find(".tmp") == std::string::npos) ++writes[name];
            // Records vary in size: len is the space the name takes including its padding, so the
            // step uses len and not the length of the name.
            at += sizeof(inotify_event) + event->len;
        }
    }
    close(watch);
    return writes;
}

TEST_F(ServerCommands, ALongAnswerIsAppliedUpToItsBoundAndSavedOnce) {
    // Each gift is worth one gem, so the final balance directly counts the commands applied: the
    // 10 from SetUp plus the bound.
    const std::vector<Command> gifts(100000, Command{name("gift_gems"), 1});
    ServerCommandRules::Outcome outcome;
    const std::map<std::string, int> writes = writesDuring([&] { outcome = rules().applyServerCommands(gifts); });
    EXPECT_EQ(outcome.applied, int(ServerCommandRules::kMostCommandsPerAnswer));
    EXPECT_TRUE(outcome.saved);
    // One save: the profile written once, and its backup moved in from the old file and written once as the
    // gifts' copy; not once per gift.
    EXPECT_EQ(writes.count("profile.dat") ? writes.at("profile.dat") : 0, 1);
    EXPECT_LE(writes.count("profile.dat.bak") ? writes.at("profile.dat.bak") : 0, 2);
    EXPECT_EQ(saved().second, 10 + int32_t(ServerCommandRules::kMostCommandsPerAnswer));
}

// An achievement command is saved but leaves the player where they are; only a typed write asks
// for the title. In the second list the unknown custom key is skipped, so the bool write alone
// makes up the 1 applied.
TEST_F(ServerCommands, ACustomOnlyListSavesAndStays) {
    ServerCommandRules::Outcome outcome =
        rules().applyCustomServerCommands({{"custom", name("custom_achievement"), "ACH_ZUZUZ"}});
    EXPECT_TRUE(outcome.saved);
    EXPECT_FALSE(outcome.backToTitle);
    EXPECT_EQ(titles, 0);
    outcome =
        rules().applyCustomServerCommands({{"custom", "other", "ACH_ZUZUZ"}, {"bool", "zuzuz_pass_info_seen", "1"}});
    EXPECT_EQ(outcome.applied, 1);
    EXPECT_EQ(titles, 1) << "a write brings the title back";
}

// Amounts of one currency add up, and the negative one is skipped: 10 + 5 = 15 funds and 2 gems.
// The ordinary funds gift in the same list is not an offer-wall reward, so it changes neither the
// pending sum nor the 1000 funds.
TEST_F(ServerCommands, OfferWallRewardsWaitAsPendingAmounts) {
    const std::string funds = name("offerwall_funds");
    const std::string gems = name("offerwall_gems");
    rules().applyOfferWallRewards({{funds, -3}, {funds, 10}, {funds, 5}, {gems, 2}, {name("gift_funds"), 50}});
    // Reading the profile again from its file shows that the rewards were saved by the call
    // itself, with no save from the test.
    PlayerProfile::destroyInstance();
    profile = PlayerProfile::getInstance();
    profile->load();
    EXPECT_EQ(profile->getInt("offerwall_pending_funds", 0), 15);
    EXPECT_EQ(profile->getInt("offerwall_pending_gems", 0), 2);
    EXPECT_EQ(profile->getFunds(), 1000) << "the rewards wait; they are not funds yet";
}

TEST_F(ServerCommands, ChapterGrants) {
    chapter_grants::grantChapter2Content();
    EXPECT_TRUE(PlayerToppings(*game, *PlayerProfile::getInstance()).isUnlockedById(3))
        << "chapter 2 brings chapter 1 along";
    EXPECT_TRUE(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance())
                    .has(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).byId(3).name));
    EXPECT_TRUE(profile->isPlantReceived("eggplant"));
    EXPECT_EQ(AchievementSystem::getInstance()->getAchievementById(70).state, AchievementInfo::kCompleted);

    profile->setDay(12);
    // Starting the count at 0 makes the later 1 the work of the grants alone, and a grant that
    // added one each time would show 2.
    profile->setInt("free_megabyte_help", 0, false);
    chapter_grants::grantChapter4Content();
    chapter_grants::grantChapter4Content();
    EXPECT_EQ(profile->getDay(), 200u);
    EXPECT_EQ(profile->getFreeMegabyteHelp(), 1) << "twice still one free help";
    EXPECT_TRUE(PlayerToppings(*game, *PlayerProfile::getInstance()).isUnlockedById(20));

    // Ids that match nothing are answered with false, so a caller can tell that no grant took
    // place.
    EXPECT_FALSE(chapter_grants::grantUpgradeById(987654));
    EXPECT_FALSE(chapter_grants::completeAchievementById(987654));
}

}  // namespace
