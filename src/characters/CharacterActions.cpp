// The interpreter of answer targets. A target is the id of the next line, a verb with ":"-separated
// arguments that writes one story, evidence, garden or news fact, or "do:<name>", one action of the action
// table. Unknown words fall back to being a line id; an unknown "do:" action does nothing.
#include <optional>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "characters/CharacterActionTable.h"
#include "game/dialogue/DialogueAction.h"
#include "game/dialogue/DialogueSystem.h"
#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "game/story/Chapter5Progress.h"

namespace character_actions_detail {

// The one line whose reaction is said with regret on the face.
constexpr const char* kRegretLine = "palooza_keh_visit_after_match_reaction_serum_no_okay";

}  // namespace character_actions_detail

using namespace character_actions_detail;
using dialogue_action::flagOf;

// Runs one target and reports whether it was handled. False comes back for an empty target, for an
// argument count the verb does not accept, for a topping code the game does not know, and for
// evidence that could not be submitted. followTargets ORs these results over a joined answer, so a
// new verb should return true once it has done its work.
bool Character::performDialogueAction(std::string* followUp, std::string target) {
    if (target.empty()) {
        if (delegate) delegate->dismissCharacter(served);
        return false;
    }
    const std::optional<std::vector<std::string>> action = dialogue_action::read(target);
    if (!action) {
        const DialogueLine line = DialogueSystem::getInstance()->getLine(target);
        // The mood is set before the line is shown. showDialogue sets a mood of its own only when
        // the line carries an emotion, so the regret stays on the face as long as this line keeps
        // the mood.
        if (target == kRegretLine) setMood(Regret, true);
        showDialogue(line);
        return true;
    }

    const std::vector<std::string>& parts = *action;
    PlayerProfile* profile = PlayerProfile::getInstance();
    GameManager* rules = GameManager::getInstance();
    const std::string& verb = parts[0];
    const size_t count = parts.size();
    if (verb == "do") {
        // The lookup takes the whole target, "do:" included, because the table's keys are whole
        // action texts; parts[1] alone would find nothing.
        if (const CharacterActionTable::Handler* handler = CharacterActionTable::find(target))
            (*handler)(*this, followUp);
        return true;
    }
    if (verb == "submit") return submitEvidence(parts);
    if (verb == "pnn") {
        profile->addZuzuzNewsId(static_cast<uint32_t>(stringToInt(parts[1])));
        return true;
    }
    if (verb == "highlight_evidence") {
        if (count != 2) return false;
        profile->setCh5EvidenceHighlight(parts[1], true);
        return true;
    }
    if (verb == "check_content") {
        // The form is check_content:name:lockedLine:openLine. The third part is said while the
        // content is locked, the fourth once it is open.
        if (count != 4) return false;
        sayLine(profile->isStoryContentLocked(parts[1]) ? parts[2] : parts[3]);
        return true;
    }
    // From here on a verb takes exactly a name and a value, as in "go:name:value". Any other count
    // stops before anything is written, which also makes the reads of parts[1] and parts[2] below
    // valid.
    if (count != 3) return false;
    const std::string& name = parts[1];
    const std::string& value = parts[2];
    const int number = stringToInt(value);
    if (verb == "go") {
        profile->setStoryProgress(name, value);
    } else if (verb == "set") {
        profile->setStoryContentLocked(name, flagOf(value));
    } else if (verb == "give") {
        const ToppingInfo topping = rules->getToppingByCode(name);
        if (topping.id == ToppingInfo::kNoTopping) return false;
        if (delegate) delegate->giveToppingStock(topping.id, number);
    } else if (verb == "set_evidence") {
        // The number has three meanings here: for "stone_slab" it is the piece to collect, 0
        // collects the named evidence through Chapter5Progress, and any other number is written
        // directly as the evidence's step.
        if (name == "stone_slab") Chapter5Progress(*PlayerProfile::getInstance()).collectStonePiece(number);
        else if (number == 0) Chapter5Progress(*PlayerProfile::getInstance()).collectEvidence(name);
        else profile->setCh5EvidenceStep(number, name);
    } else if (verb == "add_evidence") {
        // Only evidence whose step is 0 or more moves on: step 1 with "add_evidence:name:2"
        // becomes 3, while a negative step is left as it is.
        const int32_t step = profile->getCh5EvidenceStep(name);
        if (step >= 0) profile->setCh5EvidenceStep(step + number, name);
    } else if (verb == "set_character") {
        profile->setCh5CallCharacterStep(name, value);
    } else if (verb == "set_description") {
        const bool unlocked = flagOf(value);
        profile->setCh5CharacterDescUnlocked(name, unlocked);
        // The collection app is notified only when the description opens; locking it again stays
        // silent.
        if (unlocked) Chapter5Progress(*PlayerProfile::getInstance()).addCollectionAppNotification("description", name);
    } else if (verb == "give_seed") {
        if (name == "fertilizer") {
            if (delegate) delegate->giveFertilizer(number);
        } else {
            const int32_t plant = CSVManager::getInstance()->getPlantIdByName(name);
            if (delegate && plant != -1) delegate->giveGardenSeeds(plant, number);
        }
    }
    return true;
}

// Shows the reaction of the line's suspect to the evidence picked in the scene, then stores the
// evidence's new step and logs the attempt. Without a delegate there is nothing to ask for
// evidence and the action counts as handled; a missing suspect or an empty selection returns false
// with nothing changed.
bool Character::submitEvidence(const std::vector<std::string>& parts) {
    if (!delegate) return true;
    if (parts.size() < 2) return false;
    const Ch5Evidence evidence = delegate->getSelectedEvidence();
    if (evidence.group.empty()) return false;

    PlayerProfile* profile = PlayerProfile::getInstance();
    DialogueSystem* lines = DialogueSystem::getInstance();
    const std::string& target = parts[1];
    // A suspect the evidence has no entry for leaves this pair as it is, so step -1 is stored
    // below unless the line named its own answer.
    std::pair<std::string, int32_t> reaction("", -1);
    auto found = evidence.suspects.find(target);
    if (found != evidence.suspects.end()) reaction = found->second;
    DialogueLine line = lines->getLine(reaction.first);

    // A line may name its own answer for one piece of evidence; the evidence then keeps its step.
    bool keepStep = false;
    if (parts.size() >= 4 && !parts[2].empty() && parts[2] == evidence.group) {
        line = lines->getLine(parts[3]);
        keepStep = true;
    }
    // The flash camera tells the next fact of a photo, and its closing line once the facts run out.
    static const char* const kPhotos[] = {"photo_revovure", "photo_keh", "photo_cicero"};
    if (target == "flash") {
        for (const char* photo : kPhotos) {
            if (evidence.group != photo) continue;
            // Dropping the six characters of "photo_" leaves the person: "photo_keh" gives "keh".
            // With 2 facts already counted the line asked for is "ch5_flash_photo_keh_fact3", and
            // "ch5_flash_photo_keh3_1" when that one has no text. The count is only read here.
            const std::string who = evidence.group.substr(6);
            const int32_t facts = profile->getCh5FlashFacts(who);
            line = lines->getLine("ch5_flash_photo_" + who + "_fact" + std::to_string(facts + 1));
            if (line.text.empty()) line = lines->getLine("ch5_flash_photo_" + who + "3_1");
        }
    }
    if (!keepStep) profile->setCh5EvidenceStep(reaction.second, evidence.group);
    showDialogue(line);
    Chapter5Progress(*PlayerProfile::getInstance()).logInvestigation(target, evidence.text18);
    return true;
}
