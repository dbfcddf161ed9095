#pragma once
// How the title applies the commands the game server kept for the player: gifts of funds and gems, unlocks,
// story corrections, event resets, typed writes of single profile keys and offer-wall rewards. The names and the
// value ranges come from the server-command table (game/net/ServerCommandTable.h); a command outside its range,
// with an unknown name or an id the game's tables lack is skipped and the list goes on. The title layer hands
// each answer here and shows what the hooks ask for.
//
// The server is trusted only as far as the table lets it: typed writes reach only the listed keys with their
// listed type and within what the key holds (never money, gems, the day, the account or the settings), and the
// profile file leaves the computer only when the player allows data sharing. An answer is applied whole and
// then saved once: the saves its commands ask for wait for the end of it (core/ProfileSaveBatch.h).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GameManager;
class PlayerProfile;
class ServerCommandTable;
class ServerMessage;

class ServerCommandRules {
public:
    struct Command {
        std::string name;
        int32_t value = 0;
    };
    struct CustomCommand {
        std::string type;  // "int", "bool", "string" or "custom"
        std::string key;
        std::string value;
    };
    // What the title does for the player while a list is applied.
    struct Hooks {
        // A gift arrived: the "+" notice for "VM" (funds) or "PG" (gems) and the amount.
        std::function<void(const std::string& currency, int32_t amount)> showRewardNotice;
        // The progress changed underneath the title: it is built again from the profile.
        std::function<void()> goToTitle;
    };
    // What applying a list did.
    struct Outcome {
        int applied = 0;           // commands that matched a kind and were within range
        bool saved = false;        // the profile was saved (the list held at least one command)
        bool backToTitle = false;  // the title is entered again
    };

    // The commands change `profile` and read the topping catalogue of `game`; both outlive the rules.
    ServerCommandRules(GameManager& game, PlayerProfile& profile, const ServerCommandTable& table, Hooks hooks);

    // The most commands taken from one answer; the rest of it is dropped. No player gets this many gifts at
    // once, and an answer far longer would hold the title for as long as it took.
    static constexpr size_t kMostCommandsPerAnswer = 1000;

    Outcome applyServerCommands(const std::vector<Command>& commands);
    Outcome applyCustomServerCommands(const std::vector<CustomCommand>& commands);
    Outcome applyOfferWallRewards(const std::vector<Command>& rewards);

    // The lists of the three answers; empty for an answer of another kind (or none).
    static std::vector<Command> commandsOf(const ServerMessage* answer);
    static std::vector<CustomCommand> customCommandsOf(const ServerMessage* answer);
    static std::vector<Command> offerWallRewardsOf(const ServerMessage* answer);
    // Whether the answer is the kind each list comes in.
    static bool isCommandList(const ServerMessage* answer);
    static bool isCustomList(const ServerMessage* answer);
    static bool isOfferWallList(const ServerMessage* answer);

    // Story-progress corrections, also the server command's own steps.
    void restartChapter4();
    void resetEventRewards();

private:
    // Applies one command; false when it matched no kind or its value was refused. Sets `setDay` for a day.
    bool applyOne(const Command& command, bool& setDay);
    void giveFunds(int32_t amount);
    void giveGems(int32_t amount);
    void startChapter(int chapter, int32_t funds, int32_t gems);
    void progressUpdatedRemotely();

    GameManager& game_;
    PlayerProfile& profile_;
    const ServerCommandTable& table_;
    Hooks hooks_;
};
