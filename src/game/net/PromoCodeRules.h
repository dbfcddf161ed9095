#pragma once
// What a promo code may be and what a redeemed code gives. The promo popup checks the typed code here
// before anything is sent, and reads the server's reward list here before anything is granted.
//
// A code is 4 to 20 letters, digits, '-', '_' or blanks; it is sent in lower case, blanks kept. The used-code
// list in the profile separates codes with ';', so a code with any other character is refused locally.
// A reward list is "kind:value" entries separated by ';'; entries that do not read are skipped.
#include <string>
#include <vector>

namespace promo_code {

constexpr size_t kMinLength = 4;
constexpr size_t kMaxLength = 20;

// Lower case, character by character (ASCII; other bytes are left as they are and then refused).
std::string normalise(const std::string& typed);
// Whether every character is one a code may hold (the length is checked apart).
bool hasOnlyCodeCharacters(const std::string& code);

struct Reward {
    enum class Kind { Gems, Funds, Decor };
    Kind kind = Kind::Gems;
    int value = 0;
    bool operator==(const Reward& other) const { return kind == other.kind && value == other.value; }
};

// The entries that read, in order: "gems" 1..4999, "funds" 1..999999, "DECOR" 0..9999; a value must be
// all decimal digits.
std::vector<Reward> parseRewards(const std::string& text);

}  // namespace promo_code
