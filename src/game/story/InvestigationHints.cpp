/*
 * Picks the dialogue line ids for chapter 5's hints, facts and requests from steps kept in the
 * player profile. Each suspect has a ladder of thresholds; climb turns an evidence step into a
 * line, and the hint functions choose between that and the line built from the story progress.
 * hasText then tells whether the chosen line can be spoken, which decides on a fallback or on
 * whether a paid hint costs anything. The take and submit functions also write steps or counts, so
 * calling one twice can give two different answers.
 */
#include "game/dialogue/AnswerPrices.h"
#include "game/ToppingStock.h"
#include "game/story/InvestigationHints.h"

#include <string>
#include <utility>
#include <vector>

#include "core/PlayerProfile.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/net/Analytics.h"
#include "game/money/Wallet.h"

namespace investigation_hints {

namespace investigation_hints_detail {

// The currency id given to both the price and the spending record, so the two agree.
constexpr int32_t kGems = 1;
constexpr int32_t kHintDelay = 4;
constexpr int32_t kRequestAmount = 300;
constexpr const char* kStory = "Ch5";
// Keh's photo once his artichokes are in.
constexpr int32_t kKehPhotoAfterRequest = 121210;
// The cutter's first free hint, and the step that remembers it was given.
constexpr int32_t kCutterFirstHint = 111000;
constexpr int32_t kCutterHintGiven = 111001;
// An item number for isChapter5ItemCollected; the 27 in kRequests is a topping number for the
// stock.
constexpr int32_t kDough = 27;

// The line applies to steps under the bound that no earlier rung has taken; the bound itself
// belongs to the next rung.
struct Rung {
    int32_t below;
    const char* line;
};
struct Ladder {
    const char* suspect;
    const char* evidence;
    std::vector<Rung> rungs;
    const char* finished;
};

// The order matters twice: climb needs each ladder's bounds ascending, and takeFreeHintLine hints
// at the first suspect whose ladder is unfinished. The list is static, so the pointers ladderOf
// hands out stay valid.
const std::vector<Ladder>& ladders() {
    static const std::vector<Ladder> all = {
        {"revovure",
         "photo_revovure",
         {{100000, "ch5_n_hint_act2_revovure_shop_not_open"},
          {200000, "ch5_n_hint_act2_revovure_request_not_completed"},
          {300000, "ch5_n_hint_act2_revovure_make_zuzuz"},
          {400000, "ch5_n_hint_act2_zucchini_seed_bag_not_found"},
          {500000, "ch5_n_hint_act2_zucchini_seed_bag_found"}},
         "ch5_n_hint_act2_revovure_finished"},
        {"cicero",
         "photo_cicero",
         {{200, "ch5_n_hint_act2_school_newspaper_not_found"},
          {1200, "ch5_n_hint_act2_school_newspaper_found"},
          {2200, "ch5_n_hint_act2_cicero_no_request"},
          {3200, "ch5_n_hint_act2_cicero_request_not_completed"},
          {4200, "ch5_n_hint_act2_article_not_found"},
          {5200, "ch5_n_hint_act2_cicero_article_found"}},
         "ch5_n_hint_act2_cicero_finished"},
        {"keh",
         "photo_keh",
         {{111210, "ch5_n_hint_act2_keh_shop_not_open"},
          {121210, "ch5_n_hint_act2_keh_request_not_completed"},
          {131210, "ch5_n_hint_act2_keh_mockup_not_found"},
          {141210, "ch5_n_hint_act2_keh_mockup_found"}},
         "ch5_n_hint_act2_keh_finished"},
    };
    return all;
}

const Ladder* ladderOf(const std::string& suspect) {
    for (const Ladder& ladder : ladders())
        if (suspect == ladder.suspect) return &ladder;
    return nullptr;
}

// The rung's line, or "" past the last rung.
std::string climb(const Ladder& ladder, int32_t step) {
    for (const Rung& rung : ladder.rungs) {
        // Cicero at 200 passes the first rung and gets the newspaper_found line, while -1 (not
        // found) stops at the first rung.
        if (step >= rung.below) continue;
        // A copy, because Keh's first rung appends a number: step 111100 leaves 100 after the
        // remainder, so the line ends in 2, and a step below zero ends in 1.
        std::string line = rung.line;
        // Keh's shop has several closed-shop hints, numbered by the hundreds of his step.
        if (rung.below == 111210) line += std::to_string(step < 0 ? 1 : (step % 1000) / 100 + 1);
        return line;
    }
    return "";
}

bool hasText(const std::string& line) {
    return !line.empty() && !DialogueSystem::getInstance()->getLineText(line).empty();
}

int32_t evidenceStep(const char* evidence) { return PlayerProfile::getInstance()->getCh5EvidenceStep(evidence); }

// Revovure's photo is known and the third act has not begun: N points at the submission first.
bool photoKnownBeforeAct3(int below) {
    return evidenceStep("photo_revovure") != -1 && PlayerProfile::getInstance()->getChapter5CurrentAct() < below;
}

struct Request {
    const char* character;
    int32_t topping;
};
constexpr Request kRequests[] = {{"revovure", 27}, {"keh", 29}, {"cicero", 28}};

// Ties a suspect to the line said when no fact is left and to the stat that counts the facts told.
struct FactSuspect {
    const char* suspect;
    const char* closing;
    const char* achievement;
};
constexpr FactSuspect kFactSuspects[] = {
    {"revovure", "ch5_flash_photo_revovure3_1", "total_revovure_facts"},
    {"keh", "ch5_flash_photo_keh2_1", "total_keh_facts"},
    {"cicero", "ch5_flash_photo_cicero2_1", "total_cicero_facts"},
};

}  // namespace investigation_hints_detail

namespace d = investigation_hints_detail;

// An empty result from climb selects the finished line here. takeFreeHintLine calls climb directly
// instead, because it needs that empty result to go on to the next suspect.
std::string suspectLine(const std::string& suspect, int step) {
    const d::Ladder* ladder = d::ladderOf(suspect);
    if (!ladder) return "";
    std::string line = d::climb(*ladder, step);
    return line.empty() ? ladder->finished : line;
}

std::string progressLine() { return "ch5_n_hint_" + PlayerProfile::getInstance()->getStoryProgress(d::kStory); }

PaidHint paidHint() {
    PaidHint hint;
    hint.line = d::photoKnownBeforeAct3(3) ? "ch5_n_submit_hint" : progressLine();
    // The line is returned even when it has no text; this flag tells the caller whether
    // chargePaidHint is due.
    hint.charged = d::hasText(hint.line);
    return hint;
}

Price paidHintPrice() { return Price({{d::kGems, AnswerPrices::getInstance().ch5HintPriceGems}}); }

bool chargePaidHint() {
    // Kept in a local because the stored price rises below: at a price of 3, 3 gems are spent and
    // logged, and the next hint costs 4.
    const int32_t price = AnswerPrices::getInstance().ch5HintPriceGems;
    // The payment comes first, so a refused one leaves the price, the log and the stat untouched.
    if (!Wallet::spendGems(Wallet::Posting::AnswerPrice, price)) return false;
    Analytics::getInstance()->logCurrencySpent(d::kGems, price);
    AnswerPrices::getInstance().ch5HintPriceGems = price + 1;
    AchievementSystem::getInstance()->addStat(1, true, "n_hint");
    return true;
}

std::string generalHintLine() {
    const std::string line = progressLine();
    return d::hasText(line) ? line : kNotReadyLine;
}

std::string takeFreeHintLine() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    std::string line;
    if (d::evidenceStep("zuzuz_cutter") == d::kCutterFirstHint) {
        line = "ch5_n_zuzuz_cutter1_1";
        // Moving the step from 111000 to 111001 keeps the next call out of this branch, so it gets
        // an ordinary hint.
        profile->setCh5EvidenceStep(d::kCutterHintGiven, "zuzuz_cutter");
    } else if (d::evidenceStep("photo_revovure") == -1 || profile->getChapter5CurrentAct() > 3) {
        // Without Revovure's photo, or from act 4 on, the story progress decides instead of the
        // ladders.
        line = progressLine();
    } else {
        for (const d::Ladder& ladder : d::ladders()) {
            // A finished ladder gives an empty line and the loop goes on; with all three finished
            // the line stays empty and the error line is returned.
            line = d::climb(ladder, d::evidenceStep(ladder.evidence));
            if (!line.empty()) break;
        }
    }
    return d::hasText(line) ? line : kErrorLine;
}

std::string suspectHintLine(const std::string& suspect) {
    const d::Ladder* ladder = d::ladderOf(suspect);
    // An unknown suspect becomes an empty line, which hasText rejects, so one fallback covers both
    // cases.
    const std::string line = ladder ? suspectLine(suspect, d::evidenceStep(ladder->evidence)) : "";
    return d::hasText(line) ? line : kErrorLine;
}

void rearmHintDelay() { PlayerProfile::getInstance()->setChapter5NHintDelay(d::kHintDelay); }

bool submitRequest(const std::string& character) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (profile->getCh5CallCharacterStep(character) != "request") return false;
    for (const d::Request& request : d::kRequests) {
        if (character != request.character) continue;
        ToppingStock::getInstance()->setAmount(*profile, request.topping,
                                               ToppingStock::amount(*profile, request.topping) - d::kRequestAmount);
        // 121210 is the bound of Keh's request_not_completed rung, so from here his ladder gives
        // the mockup_not_found line.
        if (character == "keh") profile->setCh5EvidenceStep(d::kKehPhotoAfterRequest, "photo_keh");
        return true;
    }
    return false;
}

std::string takeNextFactLine(const std::string& suspect) {
    for (const d::FactSuspect& entry : d::kFactSuspects) {
        if (suspect != entry.suspect) continue;
        PlayerProfile* profile = PlayerProfile::getInstance();
        // The stored count is the number of the last fact told: at 2, the line looked up ends in
        // fact3.
        const int32_t next = profile->getCh5FlashFacts(suspect) + 1;
        const std::string line = "ch5_flash_photo_" + suspect + "_fact" + std::to_string(next);
        // Missing text marks the end of the facts, so they must be numbered without gaps.
        // Returning before the writes keeps the count in place, and later calls give the closing
        // line again.
        if (!d::hasText(line)) return entry.closing;
        profile->setCh5FlashFacts(suspect, next);
        AchievementSystem::getInstance()->addStat(1, true, entry.achievement);
        return line;
    }
    return kErrorLine;
}

void finishFlash() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setChapter5FlashDelay(-1);
    if (profile->getCh5CallCharacterStep("flash") != "finished") profile->setCh5CallCharacterStep("flash", "submit");
}

void checkDoughFound() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const std::string progress = profile->getStoryProgress(d::kStory);
    // act3_dough_not_found is accepted too, so a later check can move on once the dough is
    // collected. Other progress is left alone, which keeps the story from being thrown back.
    if (progress != "act3_stone_tablet" && progress != "act3_dough_not_found") return;
    profile->setStoryProgress(
        d::kStory, profile->isChapter5ItemCollected(d::kDough) ? "act3_peppertiti_conv4" : "act3_dough_not_found");
}

std::string sealStatusLine() {
    const std::string step = PlayerProfile::getInstance()->getCh5CallCharacterStep("keh");
    if (step == "seal2") return "ch5_keh_req_visit5_failed1";
    if (step == "seal3") return "ch5_keh_req_visit6_failed1";
    // Every step other than seal2 and seal3 ends up here, an unset one included.
    return "ch5_keh_req_visit4_failed1";
}

}  // namespace investigation_hints
