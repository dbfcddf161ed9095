/*
 * Cuts condition texts into terms for other code to judge, and answers story-lock conditions
 * itself by asking the profile about one piece after another. Both list functions split at "&&",
 * but only the story-lock one skips empty pieces.
 */
#include "core/ConditionTerm.h"

#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"

ConditionTerm parseConditionTerm(const std::string& text) {
    ConditionTerm term;
    term.comparison = ConditionTerm::Equal;
    term.name = text;
    // An empty text keeps the default value -1, whereas a bare word ends up with 0.
    if (text.empty()) return term;

    struct Operator {
        char symbol;
        int comparison;
    };
    static const Operator kOperators[] = {
        {'=', ConditionTerm::Equal}, {'>', ConditionTerm::Greater}, {'<', ConditionTerm::Less}};
    // The table's order decides, not the position in the text: "a<b=3" splits at "=" into name
    // "a<b" and value 3.
    for (const Operator& op : kOperators) {
        size_t at = text.find(op.symbol);
        if (at == std::string::npos) continue;
        term.comparison = op.comparison;
        term.name = text.substr(0, at);
        term.value = stringToInt(text.substr(at + 1));
        return term;
    }
    term.value = stringToInt(text);
    return term;
}

std::vector<ConditionTerm> parseConditionTerms(const std::string& text) {
    std::vector<ConditionTerm> terms;
    for (const std::string& piece : splitString(text, "&&")) terms.push_back(parseConditionTerm(piece));
    return terms;
}

bool evaluateStoryLockCondition(const std::string& condition) {
    if (condition.empty()) return true;
    PlayerProfile* profile = PlayerProfile::getInstance();
    for (const std::string& piece : splitString(condition, "&&")) {
        // Without this skip an empty piece would be looked up as a lock with an empty name.
        if (piece.empty()) continue;
        if (piece[0] == '!') {
            if (profile->isStoryContentLocked(piece.substr(1))) return false;
        } else if (!profile->isStoryContentLocked(piece)) {
            return false;
        }
    }
    return true;
}
