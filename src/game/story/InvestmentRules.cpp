/*
 * Holds the fixed sums and thresholds of the chapter 4 money stories as functions of their
 * arguments alone.
 */
#include "game/story/InvestmentRules.h"

int32_t InvestmentRules::vividavidePayout(bool halfReturned) { return 24000 + (halfReturned ? 5000 : 10000); }

std::string InvestmentRules::zarorLoanLine(int32_t totalLent) {
    if (totalLent >= 25000) return "Zaror_Visit4_8";
    // The first loan of 5000 takes the default line; exact totals work because loans come in steps
    // of kZarorLoan.
    switch (totalLent) {
    case 10000: return "Zaror_Visit4_7_more1";
    case 15000: return "Zaror_Visit4_7_more2";
    case 20000: return "Zaror_Visit4_7_more3";
    default: return "Zaror_Visit4_7";
    }
}

std::string InvestmentRules::zarorBoxGift(int32_t totalLent) {
    if (totalLent >= 20000) return "zaror_200";
    if (totalLent >= 15000) return "zaror_150";
    return "zaror_100";
}

// Lending 25000 returns 30000. The 64-bit product keeps large totals from overflowing before the
// division.
int32_t InvestmentRules::zarorRepayment(int32_t totalLent) {
    // In whole hundredths, so 1.2 of every amount comes out exact rather than a hundredth short.
    return static_cast<int32_t>(static_cast<int64_t>(totalLent) * 12 / 10);
}

bool InvestmentRules::ratchBecomesCeo(bool ratchInvested, const std::string& investigationTarget, bool reveal) {
    return ratchInvested && investigationTarget == "Zuvoruve" && reveal;
}
