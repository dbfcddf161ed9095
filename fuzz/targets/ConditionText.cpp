// A condition text of the tables, parsed into terms and evaluated by the named conditions (each term on its
// own and the whole list) and read as a story-lock condition, against a new player's profile.
#include <string>

#include "core/ConditionTerm.h"
#include "fuzz/targets/FuzzTargets.h"
#include "game/NamedConditions.h"

namespace fuzz_targets {

void readConditionText(const uint8_t* data, size_t size) {
    fuzz_support::prepare();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<ConditionTerm> terms = parseConditionTerms(text);
    fuzz_support::check(!text.empty() || terms.empty(), "an empty condition has no terms");
    for (const ConditionTerm& term : terms) {
        fuzz_support::check(term.comparison >= ConditionTerm::Greater && term.comparison <= ConditionTerm::Less,
                            "a term compares by one of the three operators");
        (void)evaluateCondition({}, term);
    }
    (void)checkConditions(terms);
    (void)evaluateStoryLockCondition(text);
}

}  // namespace fuzz_targets
