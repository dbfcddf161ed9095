/*
 * Changes the player's gem and funds balances by signed amounts and reports each change to an
 * optional recorder. Grants, charges and setBalances() settle the sign and the limits first, then
 * meet in move(), which checks no balance of its own, picks the profile call for the asked Keep
 * and tells the recorder last.
 */
#include "game/money/Wallet.h"

#include <utility>

#include "core/PlayerProfile.h"

namespace wallet_detail {

Wallet::Recorder& recorder() {
    // Built on first use, so setRecorder() works even during static initialisation.
    static Wallet::Recorder instance;
    return instance;
}

}  // namespace wallet_detail

void Wallet::grantGems(Posting posting, int32_t gems, Keep keep) {
    if (gems < 0) {
        // The charge's answer is dropped here: a grant of -5 to a player with 3 gems changes
        // nothing.
        spendGems(posting, -gems, keep);
        return;
    }
    move(posting, true, gems, keep);
}

void Wallet::grantFunds(Posting posting, int32_t funds, Keep keep) {
    if (funds < 0) {
        spendFunds(posting, -funds, keep);
        return;
    }
    move(posting, false, funds, keep);
}

bool Wallet::spendGems(Posting posting, int32_t gems, Keep keep) {
    if (gems <= 0) return true;
    if (PlayerProfile::getInstance()->getGems() < gems) return false;
    move(posting, true, -gems, keep);
    return true;
}

bool Wallet::spendFunds(Posting posting, int32_t funds, Keep keep) {
    if (funds <= 0) return true;
    if (PlayerProfile::getInstance()->getFunds() < funds) return false;
    move(posting, false, -funds, keep);
    return true;
}

void Wallet::setBalances(Posting posting, int32_t funds, int32_t gems, Keep keep) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The target becomes a difference: with 120 funds held, a target of 50 posts -70 and a target
    // of -10 posts -120.
    const int32_t fundsChange = (funds < 0 ? 0 : funds) - profile->getFunds();
    const int32_t gemsChange = (gems < 0 ? 0 : gems) - profile->getGems();
    move(posting, false, fundsChange, keep);
    move(posting, true, gemsChange, keep);
}

void Wallet::move(Posting posting, bool gems, int32_t change, Keep keep) {
    // A zero change neither saves the profile nor reaches the recorder.
    if (change == 0) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (keep == Keep::Permanent) {
        if (gems) profile->addGemsPermanently(change);
        else profile->addFundsPermanently(change);
    } else {
        if (gems) profile->addGems(change);
        else profile->addFunds(change);
        if (keep == Keep::Saved) profile->save();
    }
    // Called after the profile has changed, so a recorder that reads the balance sees the new one.
    if (wallet_detail::recorder()) wallet_detail::recorder()(posting, gems ? "gems" : "funds", change);
}

void Wallet::setRecorder(Recorder recorder) { wallet_detail::recorder() = std::move(recorder); }

const char* Wallet::nameOf(Posting posting) {
    switch (posting) {
    case Posting::Purchase: return "purchase";
    case Posting::Gift: return "gift";
    case Posting::AnswerPrice: return "answer price";
    case Posting::PromoCode: return "promo code";
    case Posting::ServerCommand: return "server command";
    case Posting::AvatarItem: return "avatar item";
    case Posting::TimeAttackReward: return "time-attack reward";
    case Posting::EventPrize: return "event prize";
    case Posting::QuestReward: return "quest reward";
    case Posting::Rename: return "rename";
    case Posting::Compensation: return "compensation";
    case Posting::ChapterStart: return "chapter start";
    case Posting::GardenFind: return "garden find";
    case Posting::StorePurchase: return "store purchase";
    }
    // Reached only by a value with no case above; a new posting needs its own case.
    return "?";
}
