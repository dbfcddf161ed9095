#pragma once
// The made-pizza history file "made_pizzas.dat" in the writable folder: the distinct pizzas of the last
// played day with how often each was made. The counter writes it at the end of a day and reads it back when
// a counter (or zen mode) is set up, through PlayerProfile::saveMadePizzas / loadMadePizzas; a new game
// deletes it. It is read and written whole, outside the profile's storage and without the cipher.
//
// Layout (little-endian): the tag "MPZ2", a 32-bit checksum (the game's checksum) of the body, then the
// body: a count byte N and N entries of (16-bit length, that many code-text bytes, 32-bit count). The count
// is one byte, so at most 255 pizzas fit: a longer list keeps its 255 most-made pizzas, in list order.
// Files written before the checksum are the body alone; they are still read (a saved file the player has),
// and the next save writes the checked form. No good body starts with the tag, as its fourth byte would be
// the first code's opening "[".
//
// A file is read whole or it is damaged: a wrong checksum, a body cut short or with bytes over, or an entry
// whose code is not an order code text or whose count is not a positive 32-bit number. A checked file that
// is damaged gives nothing; an old one keeps its good entries. Saving keeps the previous file as
// "made_pizzas.dat.bak" when it reads whole (a damaged one is set aside, never kept or written over); loading a damaged file sets it aside as
// "made_pizzas.dat.damaged" (numbered beside earlier ones) and takes the backup when that reads whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/MadePizzaEntry.h"

class MadePizzaHistory {
public:
    static constexpr const char* kFileName = "made_pizzas.dat";
    static constexpr const char* kBackupFileName = "made_pizzas.dat.bak";
    static constexpr size_t kMaxEntries = 255;
    // The largest file read; a real one is a few kilobytes.
    static constexpr size_t kMaxFileSize = 1024 * 1024;

    // The file image of a list (the 255 most-made pizzas when there are more), in the checked form.
    static std::vector<uint8_t> encode(const std::vector<MadePizzaEntry>& pizzas);
    // The list of a file image, either form. A damaged image is logged and sets `whole` false: a checked one
    // gives an empty list, an old one keeps the entries that are whole and pass the checks above.
    static std::vector<MadePizzaEntry> decode(const std::vector<uint8_t>& bytes, bool* whole = nullptr);
    // Whether `code` has the form of a made pizza's code text: "[" codes "]", the codes separated by ", ",
    // with at most one "|" between two halves; each code made of letters, digits and "_", a cook option
    // starting with "@". The codes themselves are the topping catalogue's business, not checked here.
    static bool isOrderCodeText(const std::string& code);
};
