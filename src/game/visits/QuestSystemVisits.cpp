// The visit scheduler's half of the quest system: reading the visit table and handing out a day's visits.
#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>

#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "game/GameManager.h"
#include "game/dialogue/CustomerVoices.h"
#include "game/orders/OrderSpecParser.h"
#include "game/visits/CustomerPool.h"
#include "game/days/DayRunState.h"
#include "game/StoryRunFlags.h"
#include "game/visits/QuestSystem.h"
#include "game/toppings/PlayerToppings.h"
#include "game/NamedConditions.h"

namespace questsystem_visits_detail {

// Rows shorter than this cannot say who comes when; rows up to the full width read missing columns as empty.
constexpr size_t kLeastVisitFields = 14;

// The values are cell positions in a row of the visit table, so their order must follow the
// table's columns. A row of the least accepted width, 14 fields, ends at CustomerValue1 (13); the
// seven columns after it may be missing.
enum Column {
    Id = 0,
    VisitCount = 1,
    DayTest = 2,
    Chance = 3,
    StoryKey = 4,
    StoryValue = 5,
    LockCondition = 6,
    Conditions = 7,
    Timing = 8,
    Character = 9,
    Voice = 10,
    Dialogue = 11,
    Orders = 12,
    CustomerValue1 = 13,
    CustomerValue2 = 14,
    CustomerValue3 = 15,
    ReactionBad = 16,
    ReactionMediocre = 17,
    ReactionGood = 18,
    CustomerFlag = 19,
    Number = 20,
};

// The first two are matched against the character cell, the next two against the id, and those
// only when the row names no character (placeVisitRow).
constexpr const char* kJudgeGroup = "*PCJudges";
constexpr const char* kAttendeeGroup = "*PCAttendees";
constexpr const char* kChapter4Id = "Ch4 Customer";
constexpr const char* kPostConventionId = "Post_ZuzuzCon Customer";
constexpr const char* kCastleCondition = "dracula_castle";
constexpr const char* kFoodTruckCondition = "bonfyre_fest";

// Looks at the first condition alone: a row that has one of these names further back in its list
// counts as an ordinary visit and is scheduled by day.
bool isEventCounterRow(const VisitDefinition& visit) {
    if (visit.conditions.empty()) return false;
    const std::string& tag = visit.conditions.front().name;
    return tag == kCastleCondition || tag == kFoodTruckCondition;
}
// Rows with this dialogue write their orders cell in a different form, which readOrders splits
// itself instead of giving it to the order parser.
constexpr const char* kStandardDialogue = "standard";
// Never comes on a day of its own accord; the story calls it by id.
constexpr const char* kNeverScheduledId = "Vediv Uduru";
// A quest visit that grows less likely with every failed try.
constexpr const char* kFadingRetryDialogue = "valentine2_lulu_quest3_failed";
// ordersCanBeMade accepts this id without asking PlayerToppings whether the player has it.
constexpr int32_t kAnyTopping = 48;

// Looks that never come as a random visitor: they order no meat, and a scripted order may hold some.
const char* const kExcludedRandomLooks[] = {"f034", "f041"};
// Single digits on purpose: drawJudgeVisit puts them after "_0" in the reaction name, so a 10 here
// would give "_010".
const std::vector<size_t> kReactionNumbers = {1, 2, 3, 4, 5, 6, 7, 8, 9};
// Looks are dealt by index from judgeLookDeck_, so six judges in a row all look different when
// that deck starts full.
const std::vector<std::string> kJudgeLooks = {"f001pj", "f014pj", "f035pj", "m007pj", "m036pj", "Veggie_Man_pj"};
const std::vector<std::string> kAttendeeLooks = {"f003pa", "f005pa", "f021pa", "f023pa", "f025pa", "f026pa",
                                                 "f027pa", "f029pa", "f038pa", "b002pa", "m001pa", "m002pa",
                                                 "m004pa", "m008pa", "m017pa", "m019pa", "m023pa", "m026pa"};
// Story characters and the customer looks they are drawn with: while one is in the shop, nobody else wears it.
const std::pair<const char*, const char*> kSpecialCharacterLooks[] = {{"DeliveryMan", "m038"},
                                                                      {"Botanist", "f018h"},
                                                                      {"Pestcontrol", "m024"},
                                                                      {"OvenMan", "m024"},
                                                                      {"bandmate1", "m002"}};
// Looks that belong to chapter 2's story characters while that chapter runs.
const char* const kChapter2Looks[] = {"f012", "m019", "m010", "f016", "m034"};

// Keeps an empty cell apart from a written 0: the caller's `empty` value stands for "not given",
// for instance 100 for the chance or -1 for the customer values.
int cellInt(const CsvRow& row, Column column, int empty) {
    const std::string& cell = csvCell(row, column);
    return cell.empty() ? empty : stringToInt(cell);
}

// A voice written as a code letter ("m", "f", "b"); an empty one is "other".
int voiceOf(const std::string& part) { return part.empty() ? 3 : CustomerVoices::genderFromCode(part.substr(0, 1)); }

// Turns the day cell into a test and two bounds. ">5" becomes kDayGreater with first and last 5,
// "3-7" a range from 3 to 7, and "4" a range whose first and last day are both 4.
void readDayTest(const std::string& cell, VisitDefinition& visit) {
    std::string text = cell;
    visit.dayTest = VisitDefinition::kDayRange;
    if (const size_t at = text.find('>'); at != std::string::npos) {
        visit.dayTest = VisitDefinition::kDayGreater;
        text.erase(at, 1);
    } else if (const size_t below = text.find('<'); below != std::string::npos) {
        visit.dayTest = VisitDefinition::kDayLess;
        text.erase(below, 1);
    }
    // Runs after the sign is cut out, so that the number conversion sees digits only. Without a
    // dash the position is npos and substr takes the whole text.
    const size_t dash = text.find('-');
    visit.dayFirst = stringToInt(text.substr(0, dash));
    visit.dayLast = dash == std::string::npos ? visit.dayFirst : stringToInt(text.substr(dash + 1));
}

// The part before the comma decides first, so "pre,first" is still a visit before opening. The
// part after it counts only when the first is none of the four words, and whatever is left, an
// empty cell included, comes during the day.
int readTiming(const std::string& cell) {
    const size_t comma = cell.find(',');
    const std::string first = cell.substr(0, comma);
    const std::string second = comma == std::string::npos ? std::string() : cell.substr(comma + 1);
    if (first == "pre") return kVisitBeforeOpening;
    if (first == "post") return kVisitAfterClosing;
    if (first == "first") return kVisitFirst;
    if (first == "tbd") return kVisitOnRequest;
    if (second == "first") return kVisitFirstAmongDay;
    return kVisitDuringDay;
}

// Several characters come as one visit, joined by '&': "a&b" with the voices "m&f" makes a the
// visit's character with voice m, and b a companion with voice f.
void readCharacters(const std::string& characters, const std::string& voices, VisitDefinition& visit) {
    if (characters.find('&') == std::string::npos) {
        visit.character = characters;
        visit.voice = voiceOf(voices);
        return;
    }
    const std::vector<std::string> who = splitString(characters, "&");
    const std::vector<std::string> how = splitString(voices, "&");
    for (size_t i = 0; i < who.size(); ++i) {
        // The voice list may be shorter than the character list; those beyond its end get the
        // voice of an empty code.
        const int voice = voiceOf(i < how.size() ? how[i] : std::string());
        if (i == 0) {
            visit.character = who[i];
            visit.voice = voice;
        } else {
            visit.companions.emplace_back(who[i], voice);
        }
    }
}

// Needs visit.dialogue to be set already, since it picks the format. A standard row such as
// "3/wd/2" gives row 3, the flag set and option 2, and leaves the list of fixed orders empty, so
// the later order checks let it pass.
void readOrders(const CsvRow& row, VisitDefinition& visit) {
    const std::string& orders = csvCell(row, Orders);
    if (visit.dialogue != kStandardDialogue) {
        visit.orders = parseOrderSpec(orders);
        return;
    }
    const std::vector<std::string> parts = splitString(orders, "/");
    for (size_t i = 0; i < parts.size(); ++i) {
        // The first part is the row number by its position; after it "wd" and the option may come
        // in either order, and a second number would replace the first.
        if (i == 0) visit.standardOrderRow = stringToInt(parts[i]);
        else if (parts[i] == "wd") visit.standardOrderFlag = true;
        else visit.standardOrderOption = stringToInt(parts[i]);
    }
}

VisitDefinition readVisitRow(const CsvRow& row) {
    VisitDefinition visit;
    visit.id = csvCell(row, Id);
    const std::string& count = csvCell(row, VisitCount);
    const ConditionTerm countTerm = parseConditionTerm(count);
    visit.visitCountComparison = countTerm.comparison;
    // An empty cell becomes -1, which switches the counter test off; a written 0 is a real test
    // against the counter.
    visit.visitCountValue = count.empty() ? -1 : countTerm.value;
    readDayTest(csvCell(row, DayTest), visit);
    // A row without a chance counts as 100, which puts it among the guaranteed visits of
    // getVisitsForDay rather than the chance ones.
    visit.chance = cellInt(row, Chance, 100);
    visit.storyKey = csvCell(row, StoryKey);
    visit.storyValue = csvCell(row, StoryValue);
    visit.lockCondition = csvCell(row, LockCondition);
    visit.conditions = parseConditionTerms(csvCell(row, Conditions));
    visit.timing = readTiming(csvCell(row, Timing));
    readCharacters(csvCell(row, Character), csvCell(row, Voice), visit);
    visit.dialogue = csvCell(row, Dialogue);
    // Must stay after the dialogue is read: readOrders chooses the format of the orders cell by
    // it.
    readOrders(row, visit);
    visit.customerValue1 = cellInt(row, CustomerValue1, -1);
    visit.customerValue2 = cellInt(row, CustomerValue2, -1);
    visit.customerValue3 = cellInt(row, CustomerValue3, -1);
    // A bracketed count in a reaction is settled once, here.
    visit.reactionBad = expandRandomIndex(csvCell(row, ReactionBad));
    visit.reactionMediocre = expandRandomIndex(csvCell(row, ReactionMediocre));
    visit.reactionGood = expandRandomIndex(csvCell(row, ReactionGood));
    visit.customerFlag = cellInt(row, CustomerFlag, 0) == 1;
    // Rows without a number all carry 0, so a search for number 0 finds the first of them.
    visit.number = cellInt(row, Number, 0);
    return visit;
}

// A random customer look for a row that names none; empty (logged) when the day's pool has nobody to offer.
std::string drawRandomLook() {
    // Runs while the table is being read, so the day's pool must be filled before loadVisits. The
    // number of tries is limited because the pool may keep offering excluded looks; an empty look
    // ends the search at once.
    CustomerPool* pool = CustomerPool::getInstance();
    const size_t tries = pool->customers().size() + 1;
    for (size_t i = 0; i < tries; ++i) {
        const std::string look = pool->next(*QuestSystem::getInstance());
        if (look.empty()) break;
        if (std::find(std::begin(kExcludedRandomLooks), std::end(kExcludedRandomLooks), look) ==
            std::end(kExcludedRandomLooks))
            return look;
    }
    engine::log("Visits: no customer look left for a visit without a character");
    return std::string();
}

// Whether the visit's counter passes its test; a negative value tests nothing.
bool visitCountMatches(const VisitDefinition& visit) {
    // The counter is kept under the visit's id, so rows with the same id share one count, each
    // with its own test against it.
    const uint32_t counter = PlayerProfile::getInstance()->getCharacterCounter(visit.id);
    return compareConditionValue(static_cast<int>(counter), visit.visitCountValue, visit.visitCountComparison);
}

// Every topping the visit orders can be used now ("any" always can), the wheat dough included.
bool ordersCanBeMade(const std::vector<ZuzuzOrder>& orders) {
    // A visit without orders passes, and so does an empty half. Both halves of every order must be
    // available, so a single missing topping fails the whole visit.
    const GameManager* manager = GameManager::getInstance();
    auto available = [manager](const std::vector<int32_t>& half) {
        return std::all_of(half.begin(), half.end(), [manager](int32_t id) {
            return id == kAnyTopping || PlayerToppings(*manager, *PlayerProfile::getInstance()).isAvailable(id);
        });
    };
    for (const ZuzuzOrder& order : orders) {
        if (!available(order.firstHalf) || !available(order.secondHalf)) return false;
        if (order.wheatDough &&
            !PlayerToppings(*manager, *PlayerProfile::getInstance()).isAvailable(ToppingInfo::kWheatDough))
            return false;
    }
    return true;
}

// Expands the visit's fixed orders for what the shop has now; false when they cannot be served.
bool expandVisitOrders(VisitDefinition& visit) {
    // Has to come first, because further down an empty list is the sign of failure, while a visit
    // that never had orders is fine.
    if (visit.orders.empty()) return true;
    std::vector<ZuzuzOrder> expanded = expandOrderItems(visit.orders);
    // The expansion sits in a local list, so on failure the visit keeps its orders as written.
    // GroupDraw relies on this when it lets an unmakeable visit come all the same.
    if (expanded.empty()) return false;
    visit.orders = std::move(expanded);
    return true;
}

// One draw of a drawn group: the visit with its orders expanded for what the shop has now (kept as written
// when they cannot be), and whether the player can make them.
struct GroupDraw {
    std::optional<VisitDefinition> visit;
    bool makeable = false;

    // Every call replaces the visit taken before, so after a run of failures the last draw is the
    // one that stays.
    void take(VisitDefinition drawn) {
        // Expansion comes first, so the toppings are checked on the orders as they will really be
        // served; if it fails, the check is skipped.
        makeable = expandVisitOrders(drawn) && ordersCanBeMade(drawn.orders);
        visit = std::move(drawn);
    }
    // A group stops drawing at the first visit the player can make. When no draw can be made, the last one still
    // comes: the contest's judges and the story's customers belong to their step, and a visitor whose order
    // cannot be fully made is better than a story step without its visitors.
    bool done() const { return makeable; }
};

// A bracketed count in the dialogue or the character picks anew each time the visit is handed out.
void resolveRandomParts(VisitDefinition& visit) {
    // Give it a copy of a table row, never the row itself: once the bracketed text is replaced
    // there is nothing left to pick from next time.
    visit.dialogue = expandRandomIndex(visit.dialogue);
    visit.character = expandRandomIndex(visit.character);
}

// Skips the fading retry visit more often the more often it was tried: never at 0 tries, 40 percent at 1-2,
// 60 at 3-4, 80 at 5-6, 90 from 7.
bool skipFadingRetry(const VisitDefinition& visit) {
    if (visit.dialogue != kFadingRetryDialogue) return false;
    // The count is read from the profile under "try_count_" followed by the dialogue name; a visit
    // never tried reads as 0.
    const int tries = PlayerProfile::getInstance()->getInt("try_count_" + visit.dialogue, 0);
    int skipPercent = 0;
    if (tries >= 7) skipPercent = 90;
    else if (tries >= 5) skipPercent = 80;
    else if (tries >= 3) skipPercent = 60;
    else if (tries >= 1) skipPercent = 40;
    // The roll runs from 0 to 99, so 40 percent skips on 0 to 39. With nothing to skip no random
    // number is drawn.
    return skipPercent > 0 && randomInt(100) < skipPercent;
}

}  // namespace questsystem_visits_detail

// Hands out an index into the caller's list, not an item. sourceSize must be above 0, since
// nothing could be taken from an empty deck; the callers test their lists first. It counts only at
// a refill, so a deck must be emptied when its list changes.
size_t QuestSystem::Deck::draw(size_t sourceSize) {
    // A refill does not look at what was drawn last, so the final index of one shuffle may come
    // again as the first of the next.
    if (left.empty()) {
        left.resize(sourceSize);
        for (size_t i = 0; i < sourceSize; ++i) left[i] = i;
        std::mt19937 shuffler(static_cast<uint32_t>(randomInt(2147483647u)));
        std::shuffle(left.begin(), left.end(), shuffler);
    }
    const size_t item = left.front();
    left.erase(left.begin());
    return item;
}

// Set it before loadVisits, which passes the source on to its reader; rows already loaded are not
// touched.
void QuestSystem::setVisitTableSource(TableReader::Source source) { visitTableSource_ = std::move(source); }

void QuestSystem::loadVisits(const std::string& tableName) {
    namespace d = questsystem_visits_detail;
    // A second load replaces the first instead of adding to it.
    for (std::vector<VisitDefinition>& list : visitLists) list.clear();
    castleVisits.clear();
    // The decks hold indices into the lists just cleared, so they must go with them; an old index
    // could point past the end of a shorter list. The decks for looks and reactions index fixed
    // lists and may stay as they are.
    visitDecks_ = {};
    TableReader reader;
    reader.setSource(visitTableSource_);
    const TableLayout layout{.member = tableName.c_str(), .minFields = d::kLeastVisitFields, .skipBlankRows = true};
    reader.read(layout, [this](const CsvRow& row) {
        // The castle test compares the whole raw cell, so a row with further conditions beside
        // that name is not copied to castleVisits, though isEventCounterRow may still recognise it
        // by its first condition.
        placeVisitRow(d::readVisitRow(row), csvCell(row, d::Conditions) == d::kCastleCondition);
    });
}

// Decides the row's one group and stores it there. The character cell is looked at first: an id of
// chapter 4 or of the time after the convention leads to its group only when the row names nobody.
void QuestSystem::placeVisitRow(VisitDefinition visit, bool castle) {
    namespace d = questsystem_visits_detail;
    int list = kOrdinaryVisits;
    if (visit.character.empty()) {
        // The look is drawn here, once per load, so such a row keeps the same customer each time
        // it is handed out. The voice is taken from the look and replaces the one read from the
        // table.
        visit.character = d::drawRandomLook();
        visit.voice = CustomerVoices::customerGender(visit.character);
        visit.randomCharacter = true;
        if (visit.id == d::kChapter4Id) list = kChapter4Visits;
        else if (visit.id == d::kPostConventionId) list = kPostConventionVisits;
    } else if (visit.character == d::kJudgeGroup) {
        list = kJudgeVisits;
    } else if (visit.character == d::kAttendeeGroup) {
        list = kAttendeeVisits;
    }
    // The copy must be made before the next line moves the visit away.
    if (castle) castleVisits.push_back(visit);
    visitLists[static_cast<size_t>(list)].push_back(std::move(visit));
}

bool QuestSystem::dayMatches(int day, int first, int last, int comparison) {
    // Comes before the comparison, so a row whose bounds are both 0 holds whatever its sign says.
    if (first == 0 && last == 0) return true;
    switch (comparison) {
    // Strict on both sides: ">5" begins on day 6 and "<5" ends with day 4. dayLast plays no part
    // in either.
    case VisitDefinition::kDayGreater: return day > first;
    case VisitDefinition::kDayLess: return day < first;
    default: break;
    }
    // With the range 3-7, day 2 and day 8 fail here. Day 4 gets through and then holds only if the
    // roll of 0 to 4 gives 1, so a visit may come on several days of its span or on none.
    if (day < first || day > last) return false;
    // A single day holds for certain and needs no roll.
    if (first == last) return true;
    // A span of days: one day of it, drawn afresh at every test.
    return day == first + randomInt(static_cast<uint32_t>(last - first + 1));
}

bool QuestSystem::visitConditionsHold(const VisitDefinition& visit, const std::vector<std::string>& assumedTrue) {
    // The lock, the story progress and the named conditions must all hold. `assumedTrue` reaches
    // only the last of them and cannot open a lock or stand in for progress.
    if (!visit.lockCondition.empty() && !evaluateStoryLockCondition(visit.lockCondition)) return false;
    // Progress is tested only when the row gives both key and value; a key alone tests nothing.
    if (!visit.storyKey.empty() && !visit.storyValue.empty() &&
        PlayerProfile::getInstance()->getStoryProgress(visit.storyKey) != visit.storyValue)
        return false;
    return checkConditions(visit.conditions, assumedTrue);
}

std::vector<VisitDefinition> QuestSystem::getVisitsForDay(int day, int timing,
                                                          const std::vector<std::string>& assumedTrue) {
    namespace d = questsystem_visits_detail;
    std::vector<VisitDefinition> visits;
    const std::vector<VisitDefinition>& ordinary = visitLists[kOrdinaryVisits];

    // Chance visits: one roll for the slot, so two of them never both come.
    if (timing >= kVisitDuringDay && timing <= kVisitFirstAmongDay) {
        // One roll of 1 to 100 is held against every row. With chances 30 and 60, a 45 admits only
        // the second row, while a 20 admits both and one is then picked evenly. A row with chance
        // 0 never comes.
        const int roll = randomInt(100) + 1;
        std::vector<VisitDefinition> candidates;
        for (const VisitDefinition& row : ordinary) {
            if (row.chance >= 100 || row.timing != timing || roll > row.chance) continue;
            if (d::isEventCounterRow(row)) continue;
            if (!dayMatches(day, row.dayFirst, row.dayLast, row.dayTest) || !d::visitCountMatches(row)) continue;
            if (!visitConditionsHold(row, assumedTrue)) continue;
            // Expansion changes the orders, so it works on a copy and the table row stays as it
            // was read.
            VisitDefinition candidate = row;
            if (!d::expandVisitOrders(candidate)) continue;
            // A row with a standard order names it by number and has no fixed orders to check
            // here.
            if (candidate.standardOrderRow == 0 && !d::ordersCanBeMade(candidate.orders)) continue;
            candidates.push_back(std::move(candidate));
        }
        // Also keeps the draw below from being asked for a number out of none.
        if (!candidates.empty()) {
            VisitDefinition chosen =
                candidates[static_cast<size_t>(randomInt(static_cast<uint32_t>(candidates.size())))];
            d::resolveRandomParts(chosen);
            visits.push_back(std::move(chosen));
        }
    }

    // Guaranteed visits, in file order.
    for (const VisitDefinition& row : ordinary) {
        if (row.timing != timing || row.id == d::kNeverScheduledId) continue;
        // The event counters' rows carry a session's number in their day column: no day schedules them.
        if (d::isEventCounterRow(row)) continue;
        // Compares the dialogue as written in the table, before any bracket in it is resolved, and
        // rolls anew on each call.
        if (d::skipFadingRetry(row)) continue;
        // The other half of the split by chance: rows below 100 had their turn in the shared roll
        // above.
        if (row.chance < 100) continue;
        if (!dayMatches(day, row.dayFirst, row.dayLast, row.dayTest) || !d::visitCountMatches(row)) continue;
        if (!visitConditionsHold(row, assumedTrue)) continue;
        VisitDefinition visit = row;
        // Goes before the order check because that one compares the character's final name.
        d::resolveRandomParts(visit);
        // A visit whose orders cannot be expanded is left out whoever it is; the exception below
        // covers only toppings the player lacks.
        if (!d::expandVisitOrders(visit)) continue;
        // The critic and the botanist come whatever the shop has: their visit is about something else.
        if (!d::ordersCanBeMade(visit.orders) && visit.character != "Food_Critic" && visit.character != "Botanist")
            continue;
        // A side effect of merely asking for the visits: the flag is raised here and not lowered
        // in this method, so extra calls are not free of consequences.
        if (hasSpecialVisitCondition(visit.conditions)) DayRunState::getInstance().specialVisitorPending = true;
        visits.push_back(std::move(visit));
    }

    // Last, because some of the extras are put at the front of the finished list, before the
    // chance and guaranteed visits.
    if (timing == kVisitDuringDay) addStoryExtras(visits);
    return visits;
}

// Chapter 4 goes first: while its progress is 1 to 49, chapter 3 is not looked at. The extras skip
// the tests of day, chance and visit counter that ordinary rows go through.
void QuestSystem::addStoryExtras(std::vector<VisitDefinition>& visits) {
    namespace d = questsystem_visits_detail;
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const GameManager* manager = GameManager::getInstance();
    const int c4 = static_cast<int>(profile->getChapter4Progress());
    const int c3 = static_cast<int>(profile->getChapter3Progress());
    // Takes the empty result of a draw as well, and tests the conditions once more with no name
    // assumed true.
    auto appendWhenHolds = [&](std::optional<VisitDefinition> drawn) {
        if (drawn && visitConditionsHold(*drawn, {})) visits.push_back(std::move(*drawn));
    };

    if (c4 > 0 && c4 <= 49) {
        if (c4 >= 8 && c4 <= 15 && randomInt(2) == 1) {
            // The investors' customer seen least so far.
            std::vector<std::string> least;
            uint32_t fewest = UINT32_MAX;
            // Collects all ids that share the lowest count. Counts of 2, 1, 1, 3, 1 start with the
            // first id, drop it at the second, and end with the second, third and fifth. The first
            // id always enters, so the list is never empty for the draw below.
            for (int i = 1; i <= 5; ++i) {
                const std::string id = "BDPCustomer" + std::to_string(i);
                const uint32_t count = profile->getCharacterCounter(id);
                if (count < fewest) least.clear();
                if (count <= fewest) {
                    fewest = count;
                    least.push_back(id);
                }
            }
            VisitDefinition visit =
                findVisit(least[static_cast<size_t>(randomInt(static_cast<uint32_t>(least.size())))]);
            // An empty character is how findVisit says that the table has no such row.
            if (!visit.character.empty()) {
                // The result is left unused: when the orders cannot be expanded, the visit comes
                // with them as written.
                d::expandVisitOrders(visit);
                visits.insert(visits.begin(), std::move(visit));
            }
        }
        // Eight times in ten, from progress 11 to 47 with a pause from 36 to 40.
        if (c4 >= 11 && c4 <= 47 && (c4 < 36 || c4 > 40) && randomInt(10) < 8) appendWhenHolds(drawChapter4Visit());
        if (c4 >= 1 && c4 <= 7)
            for (int i = 0; i < 2; ++i)
                if (randomInt(10) < 5) appendWhenHolds(drawPostZuzuzConVisit());
        return;
    }

    // The first branch that fits wins. At progress 27 with ranking 12, an odd number of days since
    // the chapter began brings one judge, and an even number falls through to the six attendees.
    // At 31 without the finalist flag, the last branch may still bring an attendee.
    if (c3 == 31 && StoryRunFlags::getInstance().chapter3Finalist) {
        // Each judge goes to the front, so the one drawn last comes first and all six come before
        // the rest of the day.
        for (int i = 0; i < 6; ++i)
            if (std::optional<VisitDefinition> judge = drawJudgeVisit())
                visits.insert(visits.begin(), std::move(*judge));
    } else if (c3 >= 6 && c3 < 30 && profile->getChapter3Ranking() > 10 &&
               (manager->getDay() - static_cast<int>(profile->getChapter3StartedDay())) % 2 != 0) {
        if (std::optional<VisitDefinition> judge = drawJudgeVisit()) visits.push_back(std::move(*judge));
    } else if (c3 >= 26 && c3 <= 28) {
        // The contest days: six attendees, four of them ordering.
        const bool wantsOrder[] = {true, false, true, true, false, true};
        // Each entry asks for a row with or without orders. An entry for which no row fits is
        // passed over, so fewer than six may come.
        for (bool wanted : wantsOrder)
            if (std::optional<VisitDefinition> attendee = drawAttendeeVisit(true, wanted))
                visits.push_back(std::move(*attendee));
    } else if (c3 >= 5 && c3 <= 32 && randomInt(100) < 80) {
        // With orderRequired false the second argument has no effect: rows with and without orders
        // are both accepted.
        if (std::optional<VisitDefinition> attendee = drawAttendeeVisit(false, false))
            visits.push_back(std::move(*attendee));
    }
}

// Unlike the other groups, judges are drawn without testing the row's conditions; only whether the
// order can be made decides when the drawing stops.
std::optional<VisitDefinition> QuestSystem::drawJudgeVisit() {
    namespace d = questsystem_visits_detail;
    const std::vector<VisitDefinition>& judges = visitLists[kJudgeVisits];
    d::GroupDraw draw;
    for (size_t tries = 0; tries <= judges.size() && !draw.done() && !judges.empty(); ++tries)
        draw.take(judges[visitDecks_[kJudgeVisits].draw(judges.size())]);
    std::optional<VisitDefinition>& found = draw.visit;
    if (!found) return std::nullopt;
    // Replaces the group marker in the character field by a real look; the voice has to be set
    // after it, since it is derived from that look.
    found->character = d::kJudgeLooks[judgeLookDeck_.draw(d::kJudgeLooks.size())];
    found->voice = CustomerVoices::customerGender(found->character);
    // Good, mediocre and bad each have their own deck, so a number comes back within a kind only
    // after all nine were used. The names built from them, such as "pcjudge_reaction_good_07",
    // replace the reactions read from the table.
    const std::string good = std::to_string(d::kReactionNumbers[reactionDecks_[0].draw(d::kReactionNumbers.size())]);
    const std::string mediocre =
        std::to_string(d::kReactionNumbers[reactionDecks_[1].draw(d::kReactionNumbers.size())]);
    const std::string bad = std::to_string(d::kReactionNumbers[reactionDecks_[2].draw(d::kReactionNumbers.size())]);
    found->reactionGood = "pcjudge_reaction_good_0" + good;
    found->reactionMediocre = "pcjudge_reaction_mediocre_0" + mediocre;
    found->reactionBad = "pcjudge_reaction_bad_0" + bad;
    return found;
}

std::optional<VisitDefinition> QuestSystem::drawAttendeeVisit(bool orderRequired, bool orderWanted) {
    namespace d = questsystem_visits_detail;
    // Two loops: the inner one looks for a row that fits the request and its conditions, the outer
    // one repeats that until the order can be made.
    const std::vector<VisitDefinition>& attendees = visitLists[kAttendeeVisits];
    const size_t tries = attendees.size() + 1;
    d::GroupDraw found;
    for (size_t attempt = 0; attempt < tries && !found.done() && !attendees.empty(); ++attempt) {
        // A row that fits the request, within one more draw than there are rows.
        std::optional<VisitDefinition> fitting;
        for (size_t draw = 0; draw < tries && !fitting; ++draw) {
            // Rows turned down below are spent too: they do not come again until the deck is
            // shuffled anew.
            const VisitDefinition& row = attendees[visitDecks_[kAttendeeVisits].draw(attendees.size())];
            // Skips a row without orders when one is wanted, and a row with orders when none is
            // wanted.
            if (orderRequired && row.orders.empty() == orderWanted) continue;
            if (visitConditionsHold(row, {})) fitting = row;
        }
        if (!fitting) return std::nullopt;
        found.take(std::move(*fitting));
    }
    if (!found.visit) return std::nullopt;
    VisitDefinition& attendee = *found.visit;
    // The same replacement as for judges: a look from the attendees' own deck instead of the group
    // marker, then the voice that belongs to it.
    attendee.character = d::kAttendeeLooks[attendeeLookDeck_.draw(d::kAttendeeLooks.size())];
    attendee.voice = CustomerVoices::customerGender(attendee.character);
    return found.visit;
}

// The list and the deck must belong together, because the deck's indices are used on this list.
// The visit keeps the look it was given when the table was loaded.
std::optional<VisitDefinition> QuestSystem::drawQualifyingVisit(int list, Deck& deck) {
    namespace d = questsystem_visits_detail;
    const std::vector<VisitDefinition>& rows = visitLists[static_cast<size_t>(list)];
    const size_t tries = rows.size() + 1;
    d::GroupDraw found;
    for (size_t attempt = 0; attempt < tries && !found.done() && !rows.empty(); ++attempt) {
        std::optional<VisitDefinition> fitting;
        for (size_t draw = 0; draw < tries && !fitting; ++draw) {
            const VisitDefinition& row = rows[deck.draw(rows.size())];
            // Copies the row, so that expanding its orders in take leaves the table untouched.
            if (visitConditionsHold(row, {})) fitting = row;
        }
        if (!fitting) return std::nullopt;
        found.take(std::move(*fitting));
    }
    return found.visit;
}

std::optional<VisitDefinition> QuestSystem::drawChapter4Visit() {
    return drawQualifyingVisit(kChapter4Visits, visitDecks_[kChapter4Visits]);
}

std::optional<VisitDefinition> QuestSystem::drawPostZuzuzConVisit() {
    return drawQualifyingVisit(kPostConventionVisits, visitDecks_[kPostConventionVisits]);
}

std::vector<VisitDefinition> QuestSystem::getAvailableVisits(int timing, const std::set<std::string>& names) {
    namespace d = questsystem_visits_detail;
    std::vector<VisitDefinition> visits;
    for (const VisitDefinition& row : visitLists[kOrdinaryVisits]) {
        // Checks for an empty list before front(), which needs at least one condition.
        if (row.conditions.empty() || !names.count(row.conditions.front().name)) continue;
        if (timing != kVisitAnySlot && row.timing != timing) continue;
        VisitDefinition visit = row;
        // Only the random parts are settled here; the orders leave as they stand in the table,
        // neither expanded nor checked.
        d::resolveRandomParts(visit);
        visits.push_back(std::move(visit));
    }
    return visits;
}

VisitDefinition QuestSystem::findVisit(const std::string& id) const {
    // Rows of the four drawn groups are not found by id; castle rows are, when they also stand
    // among the ordinary ones.
    for (const VisitDefinition& row : visitLists[kOrdinaryVisits])
        if (row.id == id) return row;
    return VisitDefinition();
}

VisitDefinition QuestSystem::findVisitByNumber(int number) const {
    // Ordinary rows are searched first, so they win when a chapter-4 row has the same number.
    for (int list : {kOrdinaryVisits, kChapter4Visits})
        for (const VisitDefinition& row : visitLists[static_cast<size_t>(list)])
            if (row.number == number) return row;
    return VisitDefinition();
}

void QuestSystem::resetVisitCounters() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Several rows may share an id and with it a counter; the set makes sure each counter is
    // written once.
    std::set<std::string> done;
    for (const VisitDefinition& row : visitLists[kOrdinaryVisits])
        if (done.insert(row.id).second) profile->setCharacterCounter(row.id, 0);
}

// Adds without looking for duplicates; a name entered twice does no harm to isCharacterFree, which
// only searches for a match.
void QuestSystem::markCharacterToday(const std::string& characterId) { charactersToday_.push_back(characterId); }

void QuestSystem::clearCharactersToday() { charactersToday_.clear(); }

bool QuestSystem::isCharacterFree(const std::string& look) {
    namespace d = questsystem_visits_detail;
    // Independent of who is in the shop: in chapter 2 these looks are refused even when today's
    // list is empty.
    if (PlayerProfile::getInstance()->getCurrentChapter() == 2 &&
        std::find(std::begin(d::kChapter2Looks), std::end(d::kChapter2Looks), look) != std::end(d::kChapter2Looks))
        return false;
    for (const std::string& name : charactersToday_) {
        // A match anywhere in the name is enough, so "f001pj" in today's list also blocks the look
        // "f001". An empty look is contained in every name and is therefore refused as soon as the
        // list has an entry.
        if (name.find(look) != std::string::npos) return false;
        // Here the name must match exactly: with "OvenMan" in the shop the look "m024" is taken,
        // though his name does not contain it.
        for (const auto& [character, worn] : d::kSpecialCharacterLooks)
            if (name == character && look == worn) return false;
    }
    return true;
}
