#pragma once
// The dialogue store: every line that characters say, by id. One instance, made on first use. The lines
// come from this language's "stories.csv" (loaded by the game-state manager at start-up and after a
// language change) and from lines the game makes up while it runs (order sentences), which get the ids
// "genphrase1", "genphrase2", ... and are never given twice in one run.
//
// The generated lines work; the stories table is not read, so loading only empties the store and
// remembers the table's name.
// stand-in: the characters work completes this class, starting with reading the stories table.
#include <map>
#include <string>

#include "characters/DialogueLine.h"
#include "engine/base/Singleton.h"

class DialogueSystem : public engine::Singleton<DialogueSystem> {
public:
    // Empties the store and loads the named stories table.
    void loadStories(const std::string& tableName);
    // The table the last load asked for ("" before the first).
    const std::string& getLoadedTable() const { return loadedTable_; }
    // Stores a made-up line with up to two answers (an answer of kind 38 without a target is left out)
    // and returns its new id.
    std::string addGeneratedLine(const DialogueOption& option1, const DialogueOption& option2, const std::string& text,
                                 const std::string& talkSound);
    // A copy of the line; an empty line for an unknown id.
    DialogueLine getLine(const std::string& id) const;
    std::string getLineText(const std::string& id) const;

private:
    friend class engine::Singleton<DialogueSystem>;
    DialogueSystem() = default;

    std::map<std::string, DialogueLine> lines_;
    std::string loadedTable_;
    int generatedCount_ = 0;
};
