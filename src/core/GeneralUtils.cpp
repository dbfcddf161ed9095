/*
 * Random draws share one engine: randomInt and randomValue both go through uniformBelow, so each
 * draw moves the sequence the next caller sees. The text helpers work only on their arguments,
 * either returning a new string or editing the caller's in place, and splitStringToInts chains
 * splitString and stringToInt. The type lookups search or index fixed tables in which the position
 * is the type number. The golden-set tests and the character id read the player's profile afresh
 * on each call, and the date range takes its layouts from the CSV tables, so none of those results
 * is cached here.
 */
#include "core/GeneralUtils.h"

#include <cstdio>
#include <ctime>
#include <locale>
#include <sstream>

#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "engine/base/NumberParsing.h"
#include "engine/services/FileUtils.h"
#include "platform/GameLogFile.h"

namespace generalutils_detail {

// Multiply-and-reject: one generator word per draw, occasionally more, no modulo bias.
uint32_t uniformBelow(uint32_t n) {
    std::mt19937& engine = sharedRandomEngine();
    // The high 32 bits of word * n always lie in 0 .. n-1. With n = 100, the word 2147483648 gives
    // 100 * 2^31, whose high half is 50.
    uint64_t product = uint64_t(uint32_t(engine())) * n;
    uint32_t low = uint32_t(product);
    // The low half decides whether a draw is rejected. The threshold is always below n, so a low
    // half of n or more is certain to pass and the division is skipped.
    if (low < n) {
        // This is 2^32 mod n, computed in 32 bits: for n = 100, 4294967196 % 100 = 96. Redrawing
        // while the low half is under 96 leaves every result with the same number of generator
        // words.
        uint32_t threshold = uint32_t(-n) % n;
        while (low < threshold) {
            product = uint64_t(uint32_t(engine())) * n;
            low = uint32_t(product);
        }
    }
    return uint32_t(product >> 32);
}

// The index is the type number, so the order is fixed: inserting or moving a name renumbers the
// types after it. New names go at the end.
const char* const kQuestTypeNames[] = {"NONE",
                                       "LOG_IN",
                                       "FINISH_QUESTS",
                                       "ANY_ZUZUZ",
                                       "CUSTOMER_HAPPY",
                                       "EARN_TIP",
                                       "MAKE_CUTS",
                                       "OVEN_BOOSTER",
                                       "PERFECT_ZUZUZ",
                                       "PLAY_GAME_DAY",
                                       "PUT_MEAT_TOPPINGS",
                                       "PUT_VEGGIE_TOPPINGS",
                                       "REDECOR_SHOP",
                                       "SERVE_CUSTOMERS",
                                       "TAKE_PHOTO",
                                       "WATER_EGGPLANT",
                                       "DELIVER_DUVIRE",
                                       "PUT_CHEESE",
                                       "PUT_SAUCE",
                                       "PUT_SEAFOOD_TOPPINGS",
                                       "PUT_FRUIT_TOPPINGS",
                                       "PLANT_CROP",
                                       "FERTILIZE_GARDEN",
                                       "WATCH_AD",
                                       "GAME_DAY_PROFIT",
                                       "GAME_DAY_CUSTOMER",
                                       "GAME_DAY_REFUND",
                                       "UNLOCK_CHEESE",
                                       "UNLOCK_PEPPERONI",
                                       "UNLOCK_HALFHALF",
                                       "UNLOCK_SAUSAGE",
                                       "UNLOCK_MUSHROOM",
                                       "UNLOCK_OLIVE",
                                       "UNLOCK_ONION",
                                       "UNLOCK_BELLPEPPER",
                                       "HOBO_CHAPTER_ONE",
                                       "HARVEST_EGGPLANT",
                                       "FESTIVAL_HALFHALF",
                                       "FESTIVAL_SAUSAGE",
                                       "FESTIVAL_MUSHROOM",
                                       "FESTIVAL_OLIVE",
                                       "FINISH_CHAPTER_ONE",
                                       "UNLOCK_PESTO",
                                       "FIRST_PIECHART",
                                       "FESTIVAL_ANCHOVY",
                                       "FESTIVAL_BASIL",
                                       "FESTIVAL_PORK",
                                       "FESTIVAL_WHEAT",
                                       "FESTIVAL_PINEAPPLE",
                                       "FESTIVAL_HAWAIIAN",
                                       "HOBO_CHAPTER_TWO",
                                       "FINISH_CHAPTER_TWO",
                                       "FIRST_DUVIRE",
                                       "UNLOCK_SHRIMP",
                                       "UNLOCK_CHICKEN",
                                       "UNLOCK_CORN",
                                       "PIZZACON_20",
                                       "PIZZACON_10",
                                       "COOKOFF",
                                       "ZUZUZ_PALOOZA_OVER",
                                       "FINISH_CHAPTER_THREE",
                                       "HARVEST_GARLIC",
                                       "HARVEST_TOMATO",
                                       "HARVEST_JALAPENO",
                                       "FIRST_PROMO_AD",
                                       "PASS_BOSSWEEK",
                                       "HOUSE_SPECIAL",
                                       "MEGABYTE_ZUZUZ",
                                       "UNLOCK_MEGABYTE",
                                       "FINISH_CHAPTER_FOUR"};
// Derived from the table, so both quest lookups cover an appended name without further change.
constexpr int kQuestTypeCount = int(sizeof kQuestTypeNames / sizeof kQuestTypeNames[0]);

// Indexed by type number like the quest names, but the two flower lookups carry the last index, 3,
// as a literal that has to change together with this table.
const char* const kFlowerTypeNames[] = {"NONE", "RED_STAR_HIBISCUS", "MOONFLOWER", "TROPICANA_ROSE"};

}  // namespace generalutils_detail

int randomInt(uint32_t n) {
    // A range of 0 or 1 has nothing to choose, so the shared sequence does not advance.
    if (n < 2) return 0;
    return int(generalutils_detail::uniformBelow(n));
}

int randomValue() { return int(generalutils_detail::uniformBelow(2147483647u)); }

std::vector<std::string> splitString(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    // Without this return an empty text would come out of the loop as an empty piece and then gain
    // a second one.
    if (text.empty()) return pieces;
    // An empty separator would be found at `start` every time without moving it forward, and the
    // loop would never end.
    if (separator.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, at - start));
        // After a trailing separator `start` equals the text's length, which substr still accepts:
        // it yields the empty last piece.
        start = at + separator.size();
    }
    // A text ending with the separator: the loop's last piece was empty, and one more empty piece follows.
    if (pieces.back().empty()) pieces.emplace_back();
    return pieces;
}

std::vector<int> splitStringToInts(const std::string& text, const std::string& separator) {
    std::vector<int> numbers;
    // Empty pieces are converted too, so each number keeps its position: "3,,7" split at "," gives
    // 3, 0, 7.
    for (const std::string& piece : splitString(text, separator)) numbers.push_back(stringToInt(piece));
    return numbers;
}

// Only the value is passed on, so a caller cannot tell the text "0" from a text without a number.
int stringToInt(const std::string& text) { return engine::parseIntegerLenient(text).value; }

std::string toStringUnsigned(uint32_t value) { return std::to_string(value); }

std::string toStringFloat(float value) {
    std::ostringstream stream;
    // The classic locale keeps the decimal point a "." and adds no digit grouping, whatever global
    // locale the program has set.
    stream.imbue(std::locale::classic());
    stream << value;
    return stream.str();
}

bool stringReplaceFirst(std::string& text, const std::string& from, const std::string& to) {
    // An empty `from` is found at position 0, so `to` is then inserted at the front and the result
    // is true. Note that the text comes first here but last in stringReplaceAll.
    size_t at = text.find(from);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    return true;
}

void stringReplaceAll(const std::string& from, const std::string& to, std::string& text) {
    // An empty text matches at every position, so the loop below would keep inserting without end.
    if (from.empty()) return;
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Stepping over the inserted text is what ends the loop when `to` contains `from`:
        // replacing "a" by "aa" in "aba" goes on from position 2 and gives "aabaa".
        at += to.size();
    }
}

void toLowerInPlace(std::string& text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
}

std::string hexDump(const uint8_t* bytes, size_t count) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    // Two digits and a blank per byte; the first byte has no blank, so this is one character more
    // than needed.
    text.reserve(count * 3);
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) text += ' ';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xF];
    }
    return text;
}

std::string questTypeToName(int type) {
    // Checked before indexing: zero, negative numbers and numbers past the table all share the one
    // answer "NONE".
    if (type < 1 || type >= generalutils_detail::kQuestTypeCount) return "NONE";
    return generalutils_detail::kQuestTypeNames[type];
}

int questTypeFromName(const std::string& name) {
    // The search starts at 1, so "NONE" itself falls through to 0, the same answer as an unknown
    // name.
    for (int type = 1; type < generalutils_detail::kQuestTypeCount; ++type)
        if (name == generalutils_detail::kQuestTypeNames[type]) return type;
    return 0;
}

std::string getFlowerTypeName(int type) {
    if (type < 1 || type > 3) return "NONE";
    return generalutils_detail::kFlowerTypeNames[type];
}

int getFlowerTypeFromName(const std::string& name) {
    for (int type = 1; type <= 3; ++type)
        if (name == generalutils_detail::kFlowerTypeNames[type]) return type;
    return 0;
}

int reviewTierForScore(int score) {
    // The order of the tests matters, as each relies on the ones before it: 94 fails the first and
    // gets 4, while 79 passes none of them and falls through to 2.
    if (score > 94) return 5;
    if (score >= 90) return 4;
    if (score >= 80) return 3;
    if (score < 70) return 1;
    return 2;
}

bool isGoldenSetFirstGroupIncomplete() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The negation covers the whole group: one missing piece is enough for true, and the checks
    // stop at the first one missing.
    return !(profile->isDecorUnlocked(178) && profile->isDecorUnlocked(179) && profile->isDecorUnlocked(181) &&
             profile->isZuzuzBoxUnlocked(13));
}

bool isGoldenSetSecondGroupIncomplete() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    return !(profile->isDecorUnlocked(180) && profile->isDecorUnlocked(182) && profile->isDecorUnlocked(183) &&
             profile->isDecorUnlocked(246));
}

void appendToGameLog(const std::string& line) {
    // Stamped with the time like every line of the game log; an unopenable file is ignored.
    platform::GameLogFile::append(platform::GameLogFile::folder(), line);
}

std::string resolveRevovureCharacterId(const std::string& characterId) {
    // The id is compared first, so the profile is consulted for this one character only.
    if (characterId == "Revovure" && PlayerProfile::getInstance()->getCurrentChapter() > 3) return "Revovure_Casual";
    return characterId;
}

std::string formatDateRange(const std::string& start, const std::string& end) {
    if (start.empty() || end.empty()) return std::string();
    const CSVManager* tables = CSVManager::getInstance();
    // Fetched once and captured by the lambda, so both ends of the range are laid out alike; a
    // second table line then joins the two finished texts.
    const std::string dayFormat = tables->getMiscLine("date_mmdd");
    auto dayText = [&dayFormat](int64_t time) {
        return formatLocalized(dayFormat, formatMonthNumber(time), formatDayOfMonth(time));
    };
    // The end date is exclusive: the range shows its last day, one second before it.
    const std::string startText = dayText(getDateTimeThisYear(start));
    const std::string endText = dayText(getDateTimeThisYear(end) - 1);
    return formatLocalized(tables->getMiscLine("date_mmdd_to_mmdd"), startText, endText);
}

// The C locale's white space, whatever locale the program runs in.
void trimWhitespace(std::string& text) {
    static constexpr const char* kWhitespace = " \t\n\v\f\r";
    // Searching from the end first settles the empty and all-blank texts: neither has a last
    // character to keep, so both end up empty.
    const size_t last = text.find_last_not_of(kWhitespace);
    if (last == std::string::npos) {
        text.clear();
        return;
    }
    // The tail goes first, while `last` is still a valid index; cutting the front would shift it.
    // For "  ab " `last` is 3, leaving "  ab", and then two blanks are cut from the front.
    text.erase(last + 1);
    text.erase(0, text.find_first_not_of(kWhitespace));
}

std::string utcFileStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    // gmtime_r fills the local `parts`, not the static buffer gmtime shares between callers.
    gmtime_r(&now, &parts);
    char text[32];
    // Fixed-width fields from year down to second make the names sort by time. A four-digit year
    // needs 16 bytes with the terminator, well within the buffer.
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}
