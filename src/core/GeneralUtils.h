#pragma once
// Small services used all over the game: draws from the shared random generator, text splitting and
// conversion, the name tables of daily-quest and flower types, the review tier of a score, the two
// completion tests of the golden decoration set, and the diagnostic file "game.log".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A uniform integer in 0 .. n-1 from the shared generator; 0 without drawing when n < 2. A chance of k
// percent is randomInt(100) < k.
int randomInt(uint32_t n);
// A uniform integer in 0 .. 2147483646.
int randomValue();

// Splits at every occurrence of `separator`. "a&&b" gives a, b; "a&&" gives a and two empty texts (a text
// ending with the separator gets one more empty piece); an empty text gives nothing; an empty separator
// gives the whole text.
std::vector<std::string> splitString(const std::string& text, const std::string& separator);
std::vector<int> splitStringToInts(const std::string& text, const std::string& separator);
// Reads a leading decimal integer (blanks, sign, digits); 0 when there is none, the nearest limit when it
// does not fit (engine::parseIntegerLenient).
int stringToInt(const std::string& text);
std::string toStringUnsigned(uint32_t value);
// Six significant digits, general notation: 0.5 gives "0.5", 1234567 gives "1.23457e+06".
std::string toStringFloat(float value);
// The present UTC date and time as "20240611-153012": the stamp in the names of files set aside.
std::string utcFileStamp();
// Replaces the first occurrence; false (text unchanged) when there is none.
bool stringReplaceFirst(std::string& text, const std::string& from, const std::string& to);
// Replaces every occurrence; inserted text is never searched again. An empty `from` does nothing.
void stringReplaceAll(const std::string& from, const std::string& to, std::string& text);
// ASCII A-Z to a-z; every other byte (including those of multi-byte characters) unchanged.
void toLowerInPlace(std::string& text);
// Two lower-case hex digits per byte, separated by blanks: "0a ff 3c".
std::string hexDump(const uint8_t* bytes, size_t count);

// Daily-quest types 1..69 by name ("LOG_IN" ...); "NONE" / 0 outside the table. Names are case-sensitive.
std::string questTypeToName(int type);
int questTypeFromName(const std::string& name);
// Flower types 1..3 ("RED_STAR_HIBISCUS", "MOONFLOWER", "TROPICANA_ROSE"); "NONE" / 0 outside.
std::string getFlowerTypeName(int type);
int getFlowerTypeFromName(const std::string& name);

// 5 above 94, 4 from 90, 3 from 80, 2 from 70, 1 below.
int reviewTierForScore(int score);

// "Revovure" wears casual clothes from chapter 4 on: "Revovure_Casual" then; every other id unchanged.
std::string resolveRevovureCharacterId(const std::string& characterId);

// A range of month/day dates ("12/20", "1/3") as the player reads it, the end date exclusive (so the last
// day shown is the day before `end`); empty when either date is empty.
std::string formatDateRange(const std::string& start, const std::string& end);

// True while a piece of the golden decoration set's first group (decorations 178, 179, 181, box 13) or
// second group (decorations 180, 182, 183, 246) is still missing.
bool isGoldenSetFirstGroupIncomplete();
bool isGoldenSetSecondGroupIncomplete();

// Appends a line to "game.log" in the writable folder (start-up, store connection and login progress).
// An unopenable file is ignored.
void appendToGameLog(const std::string& line);

// Removes white space (blank, tab, line breaks, vertical tab, form feed) from both ends, in place.
void trimWhitespace(std::string& text);
