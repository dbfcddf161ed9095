// The story's chain, checked over the tables we ship: every chapter step has a way on, every visit that counts
// its visits can reach an answer that counts it, every line a visit or an answer names exists, every action of
// the dialogue is named somewhere, and every story achievement's variable is written by the code. What the
// story's later content will add stands in expected_gaps.txt beside this file, with its reason; the check
// fails naming anything missing that the list does not excuse, and anything the list excuses that is fixed
// (so the list only shrinks).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "characters/Character.h"
#include "characters/CharacterActionTable.h"
#include "characters/CharacterDelegate.h"
#include "core/ProfileWriteMode.h"
#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "game/GameManager.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/garden/GardenBeats.h"
#include "game/visits/ArrivingVisit.h"
#include "game/visits/QuestSystem.h"
#include "story_check/FreshStoryTest.h"
#include "story_check/StoryTables.h"
#include "engine/base/RefPtr.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"
#include "support/WiredLayers.h"
#include "game/story/StoryProgress.h"
#include "game/story/ChapterSetUp.h"
#include "core/CSVManager.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace {

using story_check::Reach;

class StoryCheck : public story_check::FreshStoryTest {
protected:
    StoryCheck() : FreshStoryTest("story-check") {}
    void SetUp() override {
        FreshStoryTest::SetUp();
        scheduler = QuestSystem::getInstance();
        targets = story_check::storyTargets();
    }

    // Each action run on a visitor of a counted visit, with no scene but a counter that closes every popup and
    // ends every animation at once: whether it counts the visit, and the line it goes on to say (an action that
    // says a line continues the conversation there; a served reaction's action may name the line instead). It
    // runs for a visitor who was served nothing and for one served a pizza that meets every task a Valentine
    // visitor sets (on the house, halved, with sausage, in the heart box): a task's action counts the visit
    // only when its task is met. The visitor opened with the line that offers the action (an action that goes
    // on from the visit's own opening, as the boss week's advert does, finds it there).
    void learnWhatActionsDo() {
        DialogueSystem* lines = DialogueSystem::getInstance();
        std::map<std::string, std::string> offeredBy;  // action -> the first line with an answer that runs it
        for (const auto& [id, answers] : targets)
            for (const std::string& answer : answers)
                for (const std::string& piece : story_check::splitFields(answer, '&'))
                    if (!piece.empty()) offeredBy.emplace(piece, id);
        const std::function<void(Character&)> visitors[] = {
            [](Character&) {},
            [this](Character& figure) {
                figure.served = true;
                figure.storyValue = 0;
                figure.servedZuzuz = {"[tms, ch, sg, 2]"};
                profile->setCurrentZuzuzBox(kHeartBox, WriteMode::Active);
            },
        };
        for (const auto& [action, handler] : CharacterActionTable::rows()) {
            for (const auto& serve : visitors) {
                CustomerVisit visit;
                visit.characterName = visit.appearance = "m005";
                visit.auxText = "CEO";
                if (const auto offer = offeredBy.find(action); offer != offeredBy.end())
                    visit.dialogueId = offer->second;
                profile->setCharacterCounter("CEO", 0);
                engine::RefPtr<Character> figure(Character::createWithVisit(visit, &counter_, 1.0f));
                if (!figure) continue;
                serve(*figure);
                lines->getLine("");
                std::string followUp;
                figure->performDialogueAction(&followUp, action);
                figure->stopAllActions();  // an exit or a hand-over that would call the counter later
                if (profile->getCharacterCounter("CEO") != 0) countingActions.insert(action);
                const std::string said = followUp.empty() ? lines->lastLineAskedFor() : followUp;
                std::vector<std::string>& next = targets[action];
                if (!said.empty() && targets.count(said) && std::find(next.begin(), next.end(), said) == next.end())
                    next.push_back(said);
                if (next.empty()) targets.erase(action);
            }
        }
        profile->resetProgress(true);
    }

    // The heart-shaped box a Valentine visitor asks her pizza to come in.
    static constexpr uint32_t kHeartBox = 24;
    // The counter as the check needs it: every popup it opens is closed and every animation it plays is over
    // as soon as it starts, so what the story says next is said at once.
    class InstantCounter : public CharacterDelegate {
    public:
        void showPromoAdPopup(int, bool, const std::function<void()>& onDone) override { run(onDone); }
        void waterCounterPlant(const std::function<void()>& onDone) override { run(onDone); }
        void harvestCounterPlant(const std::function<void()>& onDone) override { run(onDone); }
        void showNotePopup(const std::string&, const std::string&, const std::function<void()>& onClose) override {
            run(onClose);
        }

    private:
        static void run(const std::function<void()>& done) {
            if (done) done();
        }
    };
    InstantCounter counter_;

    // The openings of a visit row: its opening line (each choice of a bracketed count), its reactions, and the
    // line the garden's lesson comes back to.
    static std::vector<std::string> openingsOf(const VisitDefinition& row) {
        std::vector<std::string> openings;
        if (row.dialogue != "standard") openings.push_back(row.dialogue);
        for (const std::string* reaction : {&row.reactionGood, &row.reactionMediocre, &row.reactionBad})
            for (const std::string& part : story_check::splitFields(*reaction, '/'))
                if (!part.empty()) openings.push_back(part);
        if (const auto beat = garden_beats::returnBeat(row.dialogue)) openings.emplace_back(beat->line);
        return openings;
    }
    Reach reachOf(const VisitDefinition& row) const { return story_check::reachFrom(targets, openingsOf(row)); }

    // What a player at this point of the story can reach by answering the visits whose story and named
    // conditions hold (the count tests aside: a visit's count is checked on its own).
    std::set<std::string> actionsReachableNow() {
        std::set<std::string> actions;
        for (const VisitDefinition& row : scheduler->visitLists[QuestSystem::kOrdinaryVisits]) {
            if (!scheduler->visitConditionsHold(row, {})) continue;
            const Reach reach = reachOf(row);
            actions.insert(reach.actions.begin(), reach.actions.end());
        }
        return actions;
    }

    std::set<std::string> countingActions;

    // Every gap the check finds, "kind name" -> what is wrong.
    std::map<std::string, std::string> found;
    void gap(const std::string& key, const std::string& what) { found.emplace(key, what); }

    QuestSystem* scheduler = nullptr;
    std::map<std::string, std::vector<std::string>> targets;
};

TEST_F(StoryCheck, TheStoryHoldsTogetherButForTheListedGaps) {
    learnWhatActionsDo();
    // ---- lines a visit, an answer or an arriving visit's rewrite names ----
    for (const auto& list : scheduler->visitLists)
        for (const VisitDefinition& row : list)
            for (const std::string& missing : reachOf(row).missingLines)
                gap("line " + missing, "named by the visit " + row.id + " or its answers");
    for (const auto& [id, answers] : targets)
        for (const std::string& missing : story_check::reachFrom(targets, answers).missingLines)
            gap("line " + missing, "an answer of " + id);
    for (const std::string& rewrite : ArrivingVisit::rewrittenOpenings())
        if (!targets.count(rewrite)) gap("line " + rewrite, "an arriving visit is rewritten to it");

    // ---- every visit with a count test reaches an answer that counts it ----
    for (const VisitDefinition& row : scheduler->visitLists[QuestSystem::kOrdinaryVisits]) {
        if (row.visitCountValue < 0) continue;
        const Reach reach = reachOf(row);
        // A target of several actions ("do:a&&do:b") runs each in turn: it counts when one of them does.
        const auto countsVisit = [&](const std::string& target) {
            size_t start = 0;
            for (size_t joint = target.find("&&");; joint = target.find("&&", start)) {
                if (countingActions.count(target.substr(start, joint == std::string::npos ? joint : joint - start)))
                    return true;
                if (joint == std::string::npos) return false;
                start = joint + 2;
            }
        };
        const bool counts = std::any_of(reach.actions.begin(), reach.actions.end(), countsVisit);
        if (!counts)
            gap("count " + row.id + ":" + row.dialogue, "no answer of the visit counts it: it comes again and again");
    }

    // ---- every action of the dialogue is named by a table or by the code that runs it ----
    const std::string tables = story_check::tableTexts();
    const std::string code = story_check::sourceTexts();
    for (const auto& [action, handler] : CharacterActionTable::rows()) {
        const std::string quoted = "\"" + action + "\"";
        const size_t first = code.find(quoted);
        const bool namedByCode = first != std::string::npos && code.find(quoted, first + 1) != std::string::npos;
        bool namedByTable = false;
        for (size_t at = tables.find(action); at != std::string::npos && !namedByTable;
             at = tables.find(action, at + 1)) {
            const size_t end = at + action.size();
            namedByTable =
                end == tables.size() || !(std::isalnum(static_cast<unsigned char>(tables[end])) || tables[end] == '_');
        }
        if (!namedByCode && !namedByTable) gap("action " + action, "no row, line or code names it");
    }

    // ---- every story achievement's variable is written somewhere ----
    {
        std::istringstream table(story_check::readFile(story_check::sourceDir() / "data/tables/achievement.csv"));
        std::string line;
        std::getline(table, line);
        while (std::getline(table, line)) {
            const std::vector<std::string> fields = story_check::splitFields(line, '#');
            constexpr size_t kTitle = 2, kVariable = 5, kCategory = 6;
            if (fields.size() <= kCategory || fields[kCategory] != "STORY") continue;
            if (code.find("\"" + fields[kVariable] + "\"") == std::string::npos)
                gap("variable " + fields[kVariable], "the achievement \"" + fields[kTitle] + "\" never moves");
        }
    }

    // ---- every step that waits has a way on ----
    struct Wait {
        const char* key;                         // "step <story>:<step>"
        int chapter;                             // the chapter start the profile is seeded with
        std::function<void(PlayerProfile&)> at;  // the step itself
        std::function<bool()> wayOn;
    };
    // The shop shows a topping of tier 1 once the bigger counter is in, which the counter hands over from
    // chapter 2's fifth step.
    const auto offered = [this](std::initializer_list<int32_t> ids) {
        StoryProgress(*PlayerProfile::getInstance()).grantStoryUpgrades(*manager);
        for (int32_t id : ids)
            if (manager->getToppingById(id).unlockTier >
                (PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has("BigCounter") ? 1 : 0))
                return false;
        return true;
    };
    const auto reachable = [this](std::initializer_list<const char*> actions) {
        const std::set<std::string> now = actionsReachableNow();
        return std::any_of(actions.begin(), actions.end(), [&](const char* a) { return now.count(a) > 0; });
    };
    // The contest's judges come every other day of chapter 3; each reacts with one of nine drawn lines.
    const auto judgesLift = [this] {
        std::vector<std::string> reactions;
        for (const char* kind : {"good", "mediocre", "bad"})
            for (int n = 1; n <= 9; ++n)
                reactions.push_back(std::string("pcjudge_reaction_") + kind + "_0" + std::to_string(n));
        return story_check::reachFrom(targets, reactions).actions.count("do:dismiss_pcjudge") > 0;
    };
    const auto ch2 = [](uint32_t step) { return [step](PlayerProfile& p) { p.setChapter2Progress(step); }; };
    const auto ch3 = [](uint32_t step) { return [step](PlayerProfile& p) { p.setChapter3Progress(step); }; };
    const auto ch4 = [](uint32_t step) { return [step](PlayerProfile& p) { p.setChapter4Progress(step); }; };
    const auto ch5 = [](const char* step) { return [step](PlayerProfile& p) { p.setStoryProgress("Ch5", step); }; };
    const Wait waits[] = {
        {"step ch2:6", 2, ch2(6), [&] { return offered({11}); }},
        {"step ch2:10", 2, ch2(10), [&] { return offered({13}); }},
        {"step ch2:14", 2, ch2(14),
         [&] {
             return offered({9, 12});
         }},
        {"step ch2:18", 2, ch2(18), [&] { return offered({32}); }},
        {"step ch2:22", 2, ch2(22), [&] { return offered({10}); }},
        // Five good shrimp pizzas lift a new ranking of 30 to 20; the judges lift it further.
        {"step ch3:9", 3, ch3(9), [&] { return StoryProgress::liftChapter3Ranking(30, 10, 19) <= 20 || judgesLift(); }},
        {"step ch3:21", 3, ch3(21), [&] { return judgesLift() || reachable({"do:athlete_order_passed"}); }},
        {"step ch4:11", 4, ch4(11), [&] { return reachable({"do:goto_garden_garlic_tutorial"}); }},
        {"step ch4:21", 4, ch4(21), [&] { return reachable({"do:goto_garden_tomato_tutorial"}); }},
        {"step ch4:26", 4, ch4(26), [&] { return reachable({"do:start_farmer_harvest_quest"}); }},
        {"step ch5:act1_peppertiti_conv1", 5, ch5("act1_peppertiti_conv1"),
         [&] {
             const std::set<std::string> now = actionsReachableNow();
             return std::any_of(now.begin(), now.end(), [](const std::string& a) {
                 return a.rfind("go:Ch5:", 0) == 0 && a != "go:Ch5:act1_peppertiti_conv1";
             });
         }},
        {"step ch5:completed", 5, ch5("act1_peppertiti_conv1"),
         [&] { return tables.find("go:Ch5:completed") != std::string::npos; }},
    };
    for (const Wait& wait : waits) {
        profile->resetProgress(true);
        ChapterSetUp(*manager, *PlayerProfile::getInstance()).setUp(wait.chapter);
        wait.at(*profile);
        if (!wait.wayOn()) gap(wait.key, "nothing the player can do moves it on");
    }

    // ---- the found gaps against the listed ones ----
    const story_check::GapList listed =
        story_check::readGaps(story_check::sourceDir() / "tests" / "story_check" / "expected_gaps.txt");
    EXPECT_TRUE(listed.malformed.empty()) << "a gap line is \"kind name | reason\": " << listed.malformed.front();
    std::string unexpected, fixed;
    for (const auto& [key, what] : found)
        if (!listed.reasons.count(key)) unexpected += "  " + key + " | " + what + "\n";
    for (const auto& [key, reason] : listed.reasons)
        if (!found.count(key)) fixed += "  " + key + "\n";
    EXPECT_TRUE(unexpected.empty()) << "the story breaks here:\n" << unexpected;
    EXPECT_TRUE(fixed.empty()) << "no longer a gap; take it off expected_gaps.txt:\n" << fixed;
    std::printf("story check: %zu listed gaps, %zu found\n", listed.reasons.size(), found.size());
}

}  // namespace
