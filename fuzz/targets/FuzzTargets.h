#pragma once
// The readers of outside bytes, each behind one entry function that takes any bytes. The libFuzzer programs in
// fuzz/ call them with generated inputs, and the seed-corpus test (tests/fuzz_seeds) calls them once with each
// file of fuzz/corpus/<target>/, so a parser that breaks on a seed fails the ordinary test run.
//
// An entry must never crash, hang or read outside its input whatever the bytes; where a reader promises more
// (a setting it accepts has the right length, a bit list has the length asked for), the entry checks that and
// stops the program with a message through fuzz_support::check when the promise breaks.
//
// Several inputs start with a name line: "<name>\n" picks what the rest is read as (a table member, a profile
// key, a version of the packed storage), so the seeds stay readable and the fuzzer mutates both parts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz_targets {

// One target: its name (the folder of its seed corpus) and its entry.
struct Target {
    const char* name;
    void (*run)(const uint8_t* data, size_t size);
};

// Every target, for the seed-corpus test.
const Target* allTargets(size_t& count);

// "<member>\n<text>": the text as that member of the data archive (or the loose sprite-sheet table), read by
// the game's own loader of it; a name no loader owns is read as a generic event's task table.
void readTableMember(const uint8_t* data, size_t size);
// An answer target of a dialogue line, read as the character's interpreter reads it.
void readDialogueAction(const uint8_t* data, size_t size);
// An order text of the tables, the recipes or the made-pizza history, against the shipped topping catalogue.
void readOrderSpec(const uint8_t* data, size_t size);
// A condition text of the tables: parsed into terms and evaluated by the named conditions and story locks.
void readConditionText(const uint8_t* data, size_t size);
// The bytes as the settings file in the writable folder, read by the settings' load.
void readSettingsFile(const uint8_t* data, size_t size);
// "<key>\n<value>": the value stored as text under that profile key, read by the profile's getter of it.
void readProfileValue(const uint8_t* data, size_t size);
// The bytes as a translation catalogue.
void readTextCatalogue(const uint8_t* data, size_t size);
// Byte 0 picks the packed storage's version (or the byte buffer's reads); the rest is the packed data.
void readPackedStorage(const uint8_t* data, size_t size);

// Byte 0 below 32: the rest is one server message read at that protocol version by the message factory; else the
// rest is a whole envelope as a server answers it, whose sound payload goes to the factory.
void readServerAnswer(const uint8_t* data, size_t size);

}  // namespace fuzz_targets

namespace fuzz_support {

// Before each input. Once per process: the engine log goes nowhere and the writable folder is a fresh temporary
// one. Each time: the once-only log lines are forgotten.
void prepare();
// The temporary writable folder, ending in '/'.
const std::string& writableFolder();
// The folder of the shipped data (data/ of the source tree).
std::string dataFolder();
// The text of a shipped table member (data/tables/<member>); empty when it is missing.
std::string shippedTable(const std::string& member);

// Splits "<name>\n<rest>"; without a line end the whole input is the name and the rest is empty.
void splitNameLine(const uint8_t* data, size_t size, std::string& name, std::string& rest);

// Stops the program with the message when `holds` is false: a reader broke its promise.
void check(bool holds, const char* what);

}  // namespace fuzz_support
