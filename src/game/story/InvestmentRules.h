#pragma once
// The sums and answers of chapter 4's money stories, without a character: what the second hobo pays back,
// what Zaror says to each loan and what he gives back for the total lent, and whether Tobin Ratch ends up
// running the company. The story hooks of the characters (CharacterInvestmentHooks.cpp) book them.
#include <cstdint>
#include <string>

class InvestmentRules {
public:
    // Each loan to Zaror is this much.
    static constexpr int32_t kZarorLoan = 5000;

    // The Vividavide's payout: 24000 plus what is still in it (5000 after half was handed back, else 10000).
    static int32_t vividavidePayout(bool halfReturned);
    // Zaror's answer to the loans so far, by the new total lent.
    static std::string zarorLoanLine(int32_t totalLent);
    // The seed box Zaror brings for the total lent: "zaror_200" from 20000, "zaror_150" from 15000, else
    // "zaror_100".
    static std::string zarorBoxGift(int32_t totalLent);
    // The money back: 1.2 times the total lent, truncated.
    static int32_t zarorRepayment(int32_t totalLent);
    // Ratch takes over the company only when he invested in it, the investigation aimed at Zuvoruve and the
    // player chose to reveal what was found.
    static bool ratchBecomesCeo(bool ratchInvested, const std::string& investigationTarget, bool reveal);
};
