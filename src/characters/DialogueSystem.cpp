/*
 * Keeps dialogue lines in a map by id, adds lines built at run time under numbered ids, and hands
 * out copies, so callers cannot change a stored line.
 */
#include "characters/DialogueSystem.h"

// stand-in: the characters work reads the lines of the stories table here.
void DialogueSystem::loadStories(const std::string& tableName) {
    // Generated lines go too, but generatedCount_ carries on, so an id handed out before the load
    // is not reused for another line.
    lines_.clear();
    loadedTable_ = tableName;
}

std::string DialogueSystem::addGeneratedLine(const DialogueOption& option1, const DialogueOption& option2,
                                             const std::string& text, const std::string& talkSound) {
    ++generatedCount_;
    DialogueLine line;
    line.id = "genphrase" + std::to_string(generatedCount_);
    line.text = text;
    line.talkSound = talkSound;
    for (const DialogueOption* option : {&option1, &option2})
        if (option->kind != DialogueOption::kNoButton || !option->target.empty()) line.options.push_back(*option);
    lines_[line.id] = line;
    return line.id;
}

DialogueLine DialogueSystem::getLine(const std::string& id) const {
    // Looked up with find() because operator[] would insert an empty line for an unknown id.
    auto found = lines_.find(id);
    return found == lines_.end() ? DialogueLine() : found->second;
}

std::string DialogueSystem::getLineText(const std::string& id) const { return getLine(id).text; }
