#pragma once
// The dialogue store: every line that characters say, by id. One instance, made on first use. The lines
// come from this language's "stories.csv" (loaded by the game-state manager at start-up and after a
// language change) and from lines the game makes up while it runs (order sentences, reactions), which get
// the ids "genphrase1", "genphrase2", ... and are never given twice in one run: a reload drops them but
// the count goes on.
//
// The stories table has 17 "#"-separated fields a row (see data/tables/README.md): the id (optionally
// "id:speaker"), the text, three answers of caption, kind word and target, four unread columns, the
// emotion word and the talk sound.
#include <functional>
#include <map>
#include <string>

#include "game/dialogue/DialogueLine.h"
#include "core/CsvReader.h"
#include "engine/base/Singleton.h"

class DialogueSystem : public engine::Singleton<DialogueSystem> {
public:
    virtual ~DialogueSystem() = default;

    // Fields a row of the stories table needs; shorter rows are skipped with "Defective line!".
    static constexpr size_t kStoryFields = 17;

    // Empties the store and loads the named stories table; afterwards every target that is neither an
    // action ("do:" and more) nor a stored id is logged as broken. A language's table the archive lacks
    // falls back to the English one; a missing English table throws the table reader's error.
    void loadStories(const std::string& tableName);
    // The table the last load asked for ("" before the first).
    const std::string& getLoadedTable() const { return loadedTable_; }
    // Where tables come from: member name -> rows without the header. The default reads the data archive;
    // tests hand in texts. An empty function restores the default.
    using TableSource = std::function<CsvRows(const std::string& member)>;
    void setTableSource(TableSource source) { tableSource_ = std::move(source); }

    // The kind code of a kind word, case-sensitive; 38 for any other word, the empty word included.
    static int parseOptionKind(const std::string& word);
    // The mood code of an emotion word ("happy" 0 ... "sad" 6); 7 (keep the mood) for anything else.
    static int parseEmotion(const std::string& word);

    // Stores a made-up line with up to two answers (an answer of kind 38 without a target is left out)
    // and returns its new id.
    std::string addGeneratedLine(const DialogueOption& option1, const DialogueOption& option2, const std::string& text,
                                 const std::string& talkSound);
    // Stores (or replaces) the line `id` with the text and the answers under the same rule.
    void addLine(const std::string& text, const std::string& id, const DialogueOption& option1,
                 const DialogueOption& option2);
    // Replaces the text of a stored line; an unknown id changes nothing.
    void setLineText(const std::string& id, const std::string& text);
    // A copy of the line; an empty line for an unknown id.
    DialogueLine getLine(const std::string& id) const;
    // The id last asked of getLine: the line a character is about to say. Whoever follows a conversation
    // without a scene (the story's walk) reads where a story action led the character by it.
    const std::string& lastLineAskedFor() const { return lastAsked_; }
    std::string getLineText(const std::string& id) const;
    bool hasLine(const std::string& id) const { return lines_.count(id) > 0; }
    size_t getLineCount() const { return lines_.size(); }

    // Whether a target is an action for the interpreter rather than a line id: "do:" followed by a name.
    static bool isActionTarget(const std::string& target) { return target.size() > 3 && target.rfind("do:", 0) == 0; }

private:
    friend class engine::Singleton<DialogueSystem>;
    DialogueSystem() = default;

    CsvRows readTable(const std::string& tableName) const;
    void addRow(const CsvRow& row);
    void reportBrokenTargets() const;
    static void appendOption(DialogueLine& line, const DialogueOption& option);

    std::map<std::string, DialogueLine> lines_;
    std::string loadedTable_;
    int generatedCount_ = 0;
    TableSource tableSource_;
    mutable std::string lastAsked_;
};
