/*
 * Loads the review table into full lists, which stay unchanged until the next load, and into decks
 * that draws use up. A draw picks from a deck, removes the line as a rule, and refills the deck
 * from its list when nothing is found. The line drawn last is shared by the ordinary, reject and
 * burnt draws, and ordinary draws use it to avoid an immediate repeat. Load a table before
 * drawing, as every draw comes back empty until then.
 */
#include "game/reviews/ReviewSystem.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <utility>

#include "core/CsvReader.h"
#include "core/GeneralUtils.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "core/SharedConstants.h"
#include "engine/base/Log.h"
#include "game/NamedConditions.h"

namespace reviewsystem_detail {
// Columns of the table; the conditions are optional.
enum Column : size_t { Score, Text, ReviewerName, CharacterId, Variant, Conditions };
// Score to Variant must be present.
constexpr size_t kLeastFields = 5;
constexpr const char* kRejectMarker = "reject_order";
constexpr const char* kBurntMarker = "burnt_zuzuz";

// Whether the name is "reviews.csv" or the member of one of the game's languages. Member names are built from
// a stored language code; anything else is never asked of the archive.
bool isKnownMember(const std::string& name) {
    if (name == ReviewSystem::kTableName) return true;
    for (const std::string& code : gameLanguageCodes())
        if (name == getLocalizedFileName(ReviewSystem::kTableName, code)) return true;
    return false;
}

// Shuffled by a generator seeded afresh from the shared one.
void shuffleDeck(std::vector<ReviewEntry>& deck) {
    std::mt19937 engine(static_cast<uint32_t>(randomValue()));
    std::shuffle(deck.begin(), deck.end(), engine);
}

// The entry at i leaves the deck; the last entry takes its place.
void removeAt(std::vector<ReviewEntry>& deck, size_t i) {
    // Constant work instead of shifting the rest, at the price of the deck's order. That order
    // carries no meaning, because draws shuffle the deck or pick a random place in it.
    deck[i] = std::move(deck.back());
    deck.pop_back();
}
}  // namespace reviewsystem_detail

void ReviewSystem::setTableSource(TableReader::Source source) { source_ = std::move(source); }

CsvRows ReviewSystem::readTable(const std::string& tableName) {
    auto read = [this](const std::string& member) {
        return source_ ? source_(member, true) : loadGameTable(member, true);
    };
    std::string member = tableName;
    // Checked before any read, so an unknown name goes straight to the English table.
    if (!reviewsystem_detail::isKnownMember(member)) {
        engine::log("Reviews: %s is no language's table; reading %s", tableName.c_str(), kTableName);
        member = kTableName;
    }
    if (member != kTableName) {
        try {
            // A table that cannot be read is recognised by std::runtime_error, so a replacement
            // source has to throw that type for the fallback to work; other exceptions leave this
            // method.
            return read(member);
        } catch (const std::runtime_error&) {
            // We ship the English table only; a language without its own reads that one.
            engine::logOnce("reviews-no-translation-" + member, "No %s in the data archive; reading %s instead",
                            member.c_str(), kTableName);
        }
    }
    try {
        return read(kTableName);
    } catch (const std::runtime_error&) {
        engine::log("Reviews: no table %s; customers leave no lines", kTableName);
        return {};
    }
}

void ReviewSystem::loadInGameLanguage() { loadReviews(getLocalizedFileName(kTableName, getGameLanguageCode(false))); }

void ReviewSystem::loadReviews(const std::string& tableName) {
    namespace d = reviewsystem_detail;
    loadedTable_ = tableName;
    // Lists and decks are emptied together, so no line of the previous language can still be
    // dealt. lastReview_ is left out on purpose of the reset and keeps its old text.
    allByScore_.clear();
    deckByScore_.clear();
    rejectLines_.clear();
    rejectDeck_.clear();
    burntLines_.clear();
    burntDeck_.clear();
    for (const CsvRow& row : readTable(tableName)) {
        // Skipped rows take no index, and the check keeps the reads up to Variant inside the row.
        if (row.size() < d::kLeastFields) continue;
        ReviewEntry entry;
        entry.score = stringToInt(row[d::Score]);
        entry.text = row[d::Text];
        entry.reviewerName = row[d::ReviewerName];
        entry.characterId = row[d::CharacterId];
        entry.variant = stringToInt(row[d::Variant]);
        entry.conditions = parseConditionTerms(csvCell(row, d::Conditions));
        std::vector<ReviewEntry>& ofScore = allByScore_[entry.score];
        // Taken before the push, so the first line of a score gets 0 and the third gets 2. Callers
        // find a line again by this number, so reordering a score's rows changes what a kept index
        // shows.
        entry.index = static_cast<int32_t>(ofScore.size());
        ofScore.push_back(entry);
        if (entry.conditions.empty()) continue;
        // Only the first condition is looked at; a marker further back does not put the line in a
        // special list. Marked lines also stay in their score's list, so getReview can find them
        // by index.
        const std::string& marker = entry.conditions.front().name;
        if (marker == d::kRejectMarker) rejectLines_.push_back(entry);
        else if (marker == d::kBurntMarker) burntLines_.push_back(entry);
    }
    deckByScore_ = allByScore_;
    // The burnt deck needs no copy here: it stays empty until the first burnt draw, when dealFrom
    // fills it from burntLines_.
    rejectDeck_ = rejectLines_;
}

ReviewEntry ReviewSystem::drawReview(int32_t score, const std::string& characterId, int32_t variant, bool fallback) {
    namespace d = reviewsystem_detail;
    // Returns before lastReview_ is touched and before the lookup below could create a deck for a
    // score such as 6.
    if (!isScoreInRange(score)) return ReviewEntry();
    ReviewEntry result;
    bool found = false;

    // A character's own score-0 line answers for every score, and stays in its deck.
    if (!characterId.empty()) {
        if (auto zero = deckByScore_.find(0); zero != deckByScore_.end()) {
            d::shuffleDeck(zero->second);
            for (const ReviewEntry& entry : zero->second) {
                // A variant of 0 or less fits any visit, while a line of variant 2 answers only
                // when variant 2 is asked for. Neither the line's conditions nor the line dealt
                // last are looked at here, so the same line may answer twice running.
                if (entry.characterId == characterId && (entry.variant <= 0 || entry.variant == variant)) {
                    result = entry;
                    found = true;
                    break;
                }
            }
        }
    }

    if (!found) {
        std::vector<ReviewEntry>& deck = deckByScore_[score];
        d::shuffleDeck(deck);
        for (size_t i = 0; i < deck.size(); ++i) {
            const ReviewEntry& entry = deck[i];
            if (!checkConditions(entry.conditions, {})) continue;
            if (!characterId.empty() &&
                (entry.characterId != characterId || (entry.variant > 0 && entry.variant != variant)))
                continue;
            // Without a character, lines that belong to one are passed over and stay in the deck
            // for that character.
            if (characterId.empty() && !entry.characterId.empty()) continue;
            if (entry.text == lastReview_.text) continue;
            // entry refers into the deck, so it has to be copied before removeAt overwrites its
            // place. The loop must also end right after, as the deck has changed under it.
            result = entry;
            found = true;
            d::removeAt(deck, i);
            break;
        }
        if (!found) {
            const auto all = allByScore_.find(score);
            // The whole deck is replaced, even when it still held lines that did not suit this
            // request. Lines already dealt can therefore come again before those leftovers do.
            deck = all != allByScore_.end() ? all->second : std::vector<ReviewEntry>();
            // Passing false limits this to one retry. The second pass still skips the text dealt
            // last, so a score whose only suitable line was just dealt gives an empty entry.
            if (fallback) result = drawReview(score, characterId, variant, false);
        }
    }
    // An empty result is stored too, so the next draw compares against an empty text.
    lastReview_ = result;
    return result;
}

ReviewEntry ReviewSystem::dealFrom(std::vector<ReviewEntry>& deck, const std::vector<ReviewEntry>& lines) {
    // Refilled on the draw after the last line went, so with three lines the fourth draw starts a
    // new round. Nothing compares against lastReview_ here, and the new round may open with the
    // line that closed the old one.
    if (deck.empty()) deck = lines;
    if (deck.empty()) return ReviewEntry();
    const size_t i = static_cast<size_t>(randomInt(static_cast<uint32_t>(deck.size())));
    // Copied out before removeAt gives the place to another line.
    lastReview_ = deck[i];
    reviewsystem_detail::removeAt(deck, i);
    return lastReview_;
}

ReviewEntry ReviewSystem::drawRejectReview() { return dealFrom(rejectDeck_, rejectLines_); }

ReviewEntry ReviewSystem::drawBurntReview() { return dealFrom(burntDeck_, burntLines_); }

ReviewEntry ReviewSystem::getReview(int32_t score, int32_t index) const {
    if (!isScoreInRange(score)) return ReviewEntry();
    const auto all = allByScore_.find(score);
    if (all == allByScore_.end() || all->second.empty()) return ReviewEntry();
    const std::vector<ReviewEntry>& lines = all->second;
    // Has to come before the range test, which would turn -1 away as negative.
    if (index == -1) return lines[static_cast<size_t>(randomInt(static_cast<uint32_t>(lines.size())))];
    if (index < 0 || static_cast<size_t>(index) >= lines.size()) return ReviewEntry();
    return lines[static_cast<size_t>(index)];
}
