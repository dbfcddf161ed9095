#pragma once
// The player's funds and gems outside the day's receipt: every grant and every charge that is not a sale, tip,
// refund, supply or rent of the running day (those are DayLedger's) goes through here as a named posting, so the
// two balances have one writer. A charge that would take a balance below zero is refused and moves nothing; the
// caller then shows the game's own "not enough" notice. Each posting says how long it keeps: only in the day's
// working copy, in the saved profile as well (a discarded day keeps it), or with the profile saved at once.
// Tests read the postings back through a recorder.
#include <cstdint>
#include <functional>

class Wallet {
public:
    // What a posting is for; its name is what the recorder and the logs see.
    enum class Posting {
        Purchase,          // the night's shop, gadgets, garden and event unlocks bought with funds or gems
        Gift,              // a character hands the player gems at the counter
        AnswerPrice,       // a dialogue answer with a gem price (the helper, a hint, a longer visit)
        PromoCode,         // a redeemed promo code
        ServerCommand,     // a command pushed by the server
        AvatarItem,        // an avatar component bought in the social hub
        TimeAttackReward,  // a time-attack medal's reward
        EventPrize,        // an event, festival or pass reward
        QuestReward,       // a daily quest's or an achievement's reward
        Rename,            // a new shop or player name
        Compensation,      // the title screen's one-time gift
        ChapterStart,      // a chapter started over sets both balances
        GardenFind,        // what weeding the garden turns up
        StorePurchase,     // what a bundle bought at the store brings
    };
    // How long a posting keeps.
    enum class Keep {
        Day,        // the day's working copy only: a replayed day takes it back
        Permanent,  // the saved profile and the day's copy, saved at once with the backup written
        Saved,      // the working copy, then the profile saved at once
    };

    // Adds to the gems or the funds (a negative grant is treated as a charge).
    static void grantGems(Posting posting, int32_t gems, Keep keep = Keep::Day);
    static void grantFunds(Posting posting, int32_t funds, Keep keep = Keep::Day);
    // Takes gems or funds; false, and nothing moved, when the player has fewer. A charge of 0 or less is a
    // no-op that succeeds.
    static bool spendGems(Posting posting, int32_t gems, Keep keep = Keep::Day);
    static bool spendFunds(Posting posting, int32_t funds, Keep keep = Keep::Day);
    // Both balances become these (a chapter started over, a server reset); negative values become 0.
    static void setBalances(Posting posting, int32_t funds, int32_t gems, Keep keep = Keep::Day);

    static const char* nameOf(Posting posting);

    // What every posting that moved something reports: its kind, the currency ("funds" or "gems") and the
    // signed change. Tests and the play test's receipts listen; empty by default.
    using Recorder = std::function<void(Posting, const char* currency, int32_t change)>;
    static void setRecorder(Recorder recorder);

private:
    static void move(Posting posting, bool gems, int32_t change, Keep keep);
};
