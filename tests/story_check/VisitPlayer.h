#pragma once
// One scripted visit played as a player who goes on with the story plays it, with no scene: the opening line,
// each answer (the first that goes on with the story, never a refusal while another is offered) run through
// the real dialogue lines and actions, and the order served at the given score on the way. The story walk
// and the regulars' tests share it.
#include <set>
#include <string>

#include "characters/Character.h"
#include "counter/CounterVisitQueue.h"
#include "engine/base/RefPtr.h"
#include "game/CustomerVisit.h"
#include "game/dialogue/DialogueAction.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/visits/ArrivingVisit.h"
#include "game/VisitDefinition.h"

namespace story_check {

// A well-made pizza: above every band's "good".
inline constexpr float kGoodScore = 96.0f;

// Answers that start the visitor's order: the order is then served.
inline const std::set<std::string> kOrderActions = {
    "do:place_order",       "do:place_order_free",     "do:place_order_and_visit", "do:auto_prepare",
    "do:request_help_free", "do:half_n_half_tutorial", "do:pepperoni_tutorial",    "do:place_order_regular_pepperoni",
    "do:iris_note_ch",      "do:iris_note_pe",         "do:iris_note_mu",          "do:iris_note_pemu",
};
// Answers a player who goes on with the story does not pick while another answer is offered.
inline const std::set<std::string> kDeclines = {"do:refuse_order",         "do:dismiss",
                                                "do:request_help",         "do:refuse_serum_use",
                                                "do:athlete_order_failed", "do:cook_off_fail"};

class VisitPlayer {
public:
    // Answers one visitor gives at most before the player lets them go (a loop in the lines ends there).
    static constexpr int kAnswersPerVisit = 40;

    // The answer a player who goes on with the story picks: the first answer with a target that is not a
    // decline, else the first answer at all; "" when the line has none.
    static std::string answerOf(const DialogueLine& line) {
        std::string fallback;
        for (const DialogueOption& option : line.options) {
            if (option.target.empty()) continue;
            if (fallback.empty()) fallback = option.target;
            if (!kDeclines.count(option.target)) return option.target;
        }
        return fallback;
    }

    // One visitor, from the opening line to the last answer, the order served at `score` on the way. False
    // when the visitor does not come (the story turned the visit away).
    static bool play(const VisitDefinition& definition, int day, float score) {
        DialogueSystem* lines = DialogueSystem::getInstance();
        CustomerVisit visit = CounterVisitQueue::visitFromDefinition(definition, day);
        if (!ArrivingVisit::prepare(visit, day)) return false;
        engine::RefPtr<Character> figure(Character::createWithVisit(visit, nullptr, 1.0f));
        if (!figure) return false;
        std::string line = follow(*figure, visit.dialogueId, nullptr);
        bool served = false;
        for (int answer = 0; answer < kAnswersPerVisit && !line.empty(); ++answer) {
            const std::string target = answerOf(lines->getLine(line));
            if (target.empty()) break;
            std::string next = follow(*figure, target, nullptr);
            if (!served && kOrderActions.count(target)) {
                served = true;
                std::string followUp;
                const std::string reaction = figure->getServedReactionLine(score, {}, 0, "");
                if (!reaction.empty()) next = follow(*figure, reaction, &followUp);
                if (!followUp.empty()) next = follow(*figure, followUp, nullptr);
            }
            line = next == line ? std::string() : next;
        }
        return true;
    }

private:
    // Runs one target on the figure; the line it leads to, or "" when the conversation is over. A line id
    // shows that line; a story action may say one, which is the line asked for last.
    static std::string follow(Character& figure, const std::string& target, std::string* followUp) {
        DialogueSystem* lines = DialogueSystem::getInstance();
        lines->getLine("");  // forget the last line asked for
        figure.performDialogueAction(followUp, target);
        if (!dialogue_action::read(target)) return target;
        return lines->lastLineAskedFor();
    }
};

}  // namespace story_check
