/*
 * Splits a dialogue target at its colons and returns the parts if the first is a known verb. An
 * empty result tells the caller to take the whole target as a line id. A separate helper reads a
 * part as a yes-or-no flag.
 */
#include "game/dialogue/DialogueAction.h"

#include <array>

namespace dialogue_action {

namespace {

// The verbs; any other first word makes the whole target a line id.
constexpr std::array<const char*, 13> kVerbs = {"go",
                                                "set",
                                                "give",
                                                "submit",
                                                "set_evidence",
                                                "add_evidence",
                                                "highlight_evidence",
                                                "set_character",
                                                "pnn",
                                                "set_description",
                                                "give_seed",
                                                "check_content",
                                                "do"};

bool isVerb(const std::string& word) {
    for (const char* verb : kVerbs)
        if (word == verb) return true;
    return false;
}

}  // namespace

std::optional<std::vector<std::string>> read(const std::string& target) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t colon = target.find(':', start);
        // Empty parts are kept: "set:a:" gives "set", "a" and an empty text.
        parts.push_back(target.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    // A verb alone is no action: "go" has one part and gives nothing, as does "intro:2", whose
    // first word is no verb.
    if (parts.size() < 2 || !isVerb(parts[0])) return std::nullopt;
    return parts;
}

// Only these two spellings count; "True" and "1" are false.
bool flagOf(const std::string& text) { return text == "true" || text == "TRUE"; }

}  // namespace dialogue_action
