#pragma once
// The made-pizza history file "made_pizzas.dat" in the writable folder: the distinct pizzas of the last
// played day with how often each was made. The counter writes it at the end of a day and reads it back when
// a counter (or zen mode) is set up, through PlayerProfile::saveMadePizzas / loadMadePizzas; a new game
// deletes it. It is read and written whole, outside the profile's storage and without the cipher.
//
// Layout (little-endian): a count byte N, then N entries of (16-bit length, that many code-text bytes,
// 32-bit count). The count is one byte, so at most 255 pizzas fit: a longer list keeps its 255 most-made
// pizzas, in list order. The file has no checksum, so reading checks each entry instead: one whose code is
// not an order code text or whose count is not a positive 32-bit number is dropped (logged), and a file
// larger than any list could make is not read at all.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/MadePizzaEntry.h"

class MadePizzaHistory {
public:
    static constexpr const char* kFileName = "made_pizzas.dat";
    static constexpr size_t kMaxEntries = 255;
    // The largest file read; a real one is a few kilobytes.
    static constexpr size_t kMaxFileSize = 1024 * 1024;

    // The file image of a list (the 255 most-made pizzas when there are more).
    static std::vector<uint8_t> encode(const std::vector<MadePizzaEntry>& pizzas);
    // The list of a file image; empty for an empty image. A cut-short image keeps the entries that are
    // whole and drops the rest (logged); so are entries that fail the checks above.
    static std::vector<MadePizzaEntry> decode(const std::vector<uint8_t>& bytes);
    // Whether `code` has the form of a made pizza's code text: "[" codes "]", the codes separated by ", ",
    // with at most one "|" between two halves; each code made of letters, digits and "_", a cook option
    // starting with "@". The codes themselves are the topping catalogue's business, not checked here.
    static bool isOrderCodeText(const std::string& code);
};
