#pragma once
// The visit scheduler: which story characters may come today, read from the visit table and handed out by day
// and slot (QuestSystemVisits.cpp). One instance, made on first use; the game data's loading has it read the
// visit table once at start-up. A visit's conditions are tested through the named conditions
// (game/NamedConditions.h).
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/ConditionTerm.h"
#include "core/TableReader.h"
#include "engine/base/Singleton.h"
#include "game/VisitDefinition.h"

class QuestSystem : public engine::Singleton<QuestSystem> {
public:
    // Reads the visit table ("quests.csv").
    void loadVisits(const std::string& tableName);
    // Whether a customer look may come to the counter now: not while a character of the day wears it (or is
    // the story character drawn with it), nor a chapter-2 story look while that chapter runs.
    bool isCharacterFree(const std::string& characterName);
    // Sets the visit counter of every ordinary visit of the table to 0.
    void resetVisitCounters();

    // ==== visits (QuestSystemVisits.cpp) ==========================================================
    // The scheduler reads the visit table once; the counter asks it for a day's visits slot by slot (0, 3, 4,
    // 1 when it builds the day, 2 at closing), and the story scenes by id or number. Short rows (under 14
    // fields) are skipped with a log line; rows of 14 to 20 fields read their missing columns as empty.

    // The groups of the table: ordinary rows (in file order) and the four drawn groups, which are not among
    // the ordinary rows. The day advance empties the attendees once the contest is over.
    enum VisitList : int {
        kOrdinaryVisits = 0,
        kJudgeVisits,           // character "*PCJudges"
        kAttendeeVisits,        // character "*PCAttendees"
        kChapter4Visits,        // id "Ch4 Customer"
        kPostConventionVisits,  // id "Post_ZuzuzCon Customer"
        kVisitListCount
    };
    std::array<std::vector<VisitDefinition>, kVisitListCount> visitLists;
    // Rows whose condition column is exactly "dracula_castle" (also in their own group).
    std::vector<VisitDefinition> castleVisits;

    // Where the visit table comes from: (member, header switch) -> rows. Empty: the data archive.
    void setVisitTableSource(TableReader::Source source);
    // The visits of one day and slot (VisitTiming 0-4), in the order they come: at most one chance visit, the
    // guaranteed ones in file order, then (slot 1) the story extras of chapters 3 and 4. Names in
    // `assumedTrue` hold for this call. A visit whose orders cannot be served today is left out.
    std::vector<VisitDefinition> getVisitsForDay(int day, int timing, const std::vector<std::string>& assumedTrue = {});
    // The ordinary visits of the slot (or of every slot for kVisitAnySlot) whose first condition is one of
    // `names`, with no other test.
    std::vector<VisitDefinition> getAvailableVisits(int timing, const std::set<std::string>& names);
    // A copy of the first ordinary row with that id (or number; for numbers the chapter-4 rows too); a
    // default definition, whose character is empty, when there is none.
    VisitDefinition findVisit(const std::string& id) const;
    VisitDefinition findVisitByNumber(int number) const;
    // Story locks, story progress and named conditions of the visit.
    bool visitConditionsHold(const VisitDefinition& visit, const std::vector<std::string>& assumedTrue);
    // Whether a day test holds: first and last 0 hold always; a range holds on its single day, and on each
    // day of a longer range with a chance of one in its length (drawn at every test).
    static bool dayMatches(int day, int first, int last, int comparison);
    // Today's set of characters in the shop: the counter empties it when it builds a day and adds each one it
    // schedules; isCharacterFree passes over them.
    void markCharacterToday(const std::string& characterId);
    void clearCharactersToday();
    const std::vector<std::string>& getCharactersToday() const { return charactersToday_; }
    // The drawn visits of the contest and of chapter 4: the first draw whose orders the player can make, within
    // one more try than the group has rows, else the last draw; none when the group is empty or no row meets
    // the request and its conditions.
    std::optional<VisitDefinition> drawJudgeVisit();
    std::optional<VisitDefinition> drawAttendeeVisit(bool orderRequired, bool orderWanted);
    std::optional<VisitDefinition> drawChapter4Visit();
    std::optional<VisitDefinition> drawPostZuzuzConVisit();

private:
    friend class engine::Singleton<QuestSystem>;
    QuestSystem() = default;

    // A deck draws every item of its source once, in a fresh shuffle, before any comes again.
    struct Deck {
        std::vector<size_t> left;
        size_t draw(size_t sourceSize);
    };
    void placeVisitRow(VisitDefinition visit, bool castle);
    std::optional<VisitDefinition> drawQualifyingVisit(int list, Deck& deck);
    void addStoryExtras(std::vector<VisitDefinition>& visits);

    TableReader::Source visitTableSource_;
    std::vector<std::string> charactersToday_;
    std::array<Deck, kVisitListCount> visitDecks_;
    Deck judgeLookDeck_;
    Deck attendeeLookDeck_;
    std::array<Deck, 3> reactionDecks_;  // good, mediocre, bad
};
