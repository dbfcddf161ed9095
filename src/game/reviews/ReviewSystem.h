#pragma once
// The review lines customers leave after eating: a star score from 0 to 5, a line and the name it is shown
// under, read from this language's "reviews.csv". One instance, made on first use; the game-state manager has
// it load its table at start-up and after every change of language.
//
// Lines are dealt like cards: each score has a deck that shrinks with every line dealt and is filled again from
// the whole list when a draw finds nothing, so no line comes twice before the others of its score have come.
// Characters may have lines of their own; a character's line of score 0 is theirs for any score and never
// leaves its deck. Lines whose first condition is "reject_order" or "burnt_zuzuz" belong to rejected orders
// and burnt pizzas and are dealt only by their own draws. Callers keep a line's score and index in their review
// record and show it again through getReview.
#include <map>
#include <string>
#include <vector>

#include "core/TableReader.h"
#include "engine/base/Singleton.h"
#include "game/reviews/ReviewEntry.h"

class ReviewSystem : public engine::Singleton<ReviewSystem> {
public:
    static constexpr const char* kTableName = "reviews.csv";
    static constexpr int32_t kHighestScore = 5;

    virtual ~ReviewSystem() = default;

    // Where the table comes from: (member, header switch) -> rows. Empty: the data archive.
    void setTableSource(TableReader::Source source);
    // Reads the table `tableName`: "reviews.csv" or one language's own ("reviews_fr.csv"). A language without
    // its own table, or a name that is no language's, reads the English one with one log line; no table at all
    // leaves every draw empty. The line dealt last is kept.
    void loadReviews(const std::string& tableName);
    // Reads the game language's own "reviews.csv" (the English one for a language without its own).
    void loadInGameLanguage();
    // The table the last load asked for ("" before the first).
    const std::string& getLoadedTable() const { return loadedTable_; }

    // Deals a line of the score: the character's own score-0 line when it has one for this variant, else a
    // line of the score whose conditions hold, that suits the character (or is nobody's when none is asked
    // for) and differs from the line dealt last. With `fallback`, a draw that finds nothing tries once more
    // on the refilled deck. An empty entry when nothing suits or the score is out of range.
    ReviewEntry drawReview(int32_t score, const std::string& characterId, int32_t variant, bool fallback);
    // Deals a line for a rejected order / a burnt pizza; empty when the table has none.
    ReviewEntry drawRejectReview();
    ReviewEntry drawBurntReview();
    // The line of the score at the index (-1: any line of the score, at random); empty when there is none.
    // The decks are left as they are.
    ReviewEntry getReview(int32_t score, int32_t index) const;

    // The line dealt last (empty at first).
    const ReviewEntry& getLastReview() const { return lastReview_; }

private:
    friend class engine::Singleton<ReviewSystem>;
    ReviewSystem() = default;

    CsvRows readTable(const std::string& tableName);
    // Takes a random line out of the deck, refilling it from `lines` when it is empty.
    ReviewEntry dealFrom(std::vector<ReviewEntry>& deck, const std::vector<ReviewEntry>& lines);
    static bool isScoreInRange(int32_t score) { return score >= 0 && score <= kHighestScore; }

    TableReader::Source source_;
    std::string loadedTable_;
    std::map<int32_t, std::vector<ReviewEntry>> allByScore_;
    std::map<int32_t, std::vector<ReviewEntry>> deckByScore_;
    std::vector<ReviewEntry> rejectLines_;
    std::vector<ReviewEntry> rejectDeck_;
    std::vector<ReviewEntry> burntLines_;
    std::vector<ReviewEntry> burntDeck_;
    ReviewEntry lastReview_;
};
