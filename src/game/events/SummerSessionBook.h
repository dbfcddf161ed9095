#pragma once
// The summer event's fourteen beach sessions as the hub shows them: one status per session (0 locked, 4
// waiting for its day's turn, 1 playable, 2 played with its reward waiting, 3 collected), the reward table,
// the grid the boxes stand in, the name the Enter button answers to, collecting and the two-gem unlock.
// The hub (events/SummerEventPopup) holds one, made from the profile; every change is handed to `store` at
// once, before the reward is credited, so a crash never pays a session twice.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class SummerSessionBook {
public:
    static constexpr int kSessions = 14;
    static constexpr int32_t kLocked = 0;
    static constexpr int32_t kActive = 1;
    static constexpr int32_t kCompleted = 2;
    static constexpr int32_t kCollected = 3;
    static constexpr int32_t kWaiting = 4;
    static constexpr int32_t kUnlockGems = 2;
    // Session 13 is the big final box.
    static constexpr int kFinalSession = 13;

    struct Reward {
        std::string kind;  // empty: the table has no row for the session
        int32_t amount = 0;
    };
    using Grant = std::function<bool(const std::string& kind, int32_t amount)>;
    using Store = std::function<void(const std::vector<int32_t>& statuses)>;
    // Takes `gems` when the player has them, and says whether it did.
    using SpendGems = std::function<bool(int32_t gems)>;

    // What pressing a box comes to.
    enum class Press { Collected, OfferUnlock, Preview };
    enum class Unlock { Unlocked, NotEnoughGems, NotOffered };

    // Statuses beyond fourteen are dropped, missing ones read as locked; rewards as the table gives them.
    SummerSessionBook(std::vector<int32_t> statuses, std::vector<std::pair<std::string, int32_t>> rewards, Grant grant,
                      Store store);

    const std::vector<int32_t>& statuses() const { return statuses_; }
    int32_t status(int session) const;
    // The first session with the status, or -1.
    int firstWith(int32_t status) const;
    bool has(int32_t status) const { return firstWith(status) >= 0; }
    // Sessions played (2 or 3).
    int finishedCount() const;
    // A session's reward; an empty kind past the table's last row.
    Reward reward(int session) const;

    // A played session is collected; the lowest waiting one offers its unlock; anything else shows its prize.
    Press press(int session);
    // Collects every played session; the sessions collected, in order.
    std::vector<int> collectAll();
    // The lowest waiting session opens for two gems.
    Unlock unlock(int session, const SpendGems& spend);

    // The Enter button's name: "go_to_beach" when it may start a session, else the reason it may not.
    std::string enterName(bool entryAllowed, bool permit, bool visitedToday) const;
    bool enterBright(bool entryAllowed, bool permit, bool visitedToday) const;
    // The four stages a session plays at the beach.
    static std::vector<int> beachStages(int session);

    // Row and column of a session's box: rows of five, four and five.
    struct Place {
        int row = 0;
        int column = 0;
    };
    static Place place(int session);
    // Noon of the session's day, from midnight of the event's first day.
    static int64_t sessionNoon(int64_t firstDayMidnight, int session);

private:
    bool collect(int session);

    std::vector<int32_t> statuses_;
    std::vector<Reward> rewards_;
    Grant grant_;
    Store store_;
};
