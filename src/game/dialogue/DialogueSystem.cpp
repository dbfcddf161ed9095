/*
 * Fills one map of lines by id and answers lookups from it. loadStories empties the map, gets the
 * rows from readTable, passes each to addRow and only then checks the answer targets, because a
 * row may point to one further down the table. Lines made up at run time go into the same map
 * through addGeneratedLine and addLine, so the next loadStories drops them too. Lookups hand out
 * copies, so a caller changes a stored line only through setLineText or by storing it again.
 */
#include "game/dialogue/DialogueSystem.h"

#include "game/dialogue/DialogueAction.h"

#include <stdexcept>

#include "engine/base/Log.h"

namespace dialogue_system_detail {

// Columns of the stories table.
constexpr size_t kIdColumn = 0;
constexpr size_t kTextColumn = 1;
constexpr size_t kFirstOptionColumn = 2;  // caption, kind word, target; three times
// Answer n starts at column 2 + 3 * n, so the three answers begin at columns 2, 5 and 8 and the
// last target is in column 10.
constexpr size_t kColumnsPerOption = 3;
constexpr size_t kEmotionColumn = 15;
constexpr size_t kTalkSoundColumn = 16;
constexpr const char* kEnglishTable = "stories.csv";

struct KindWord {
    const char* word;
    int kind;
};
// The codes have gaps and two words may share one ("OKAY" and "OK" are both 4), so each code is
// written out and does not follow from the position.
constexpr KindWord kKindWords[] = {
    {"YES", 0},   {"NO", 1},    {"KEEP IT", 2}, {"TUTORIAL", 3},     {"OKAY", 4},
    {"OK", 4},    {"WHAT", 5},  {"HINT", 6},    {"WHAT_ON_FAIL", 7}, {"WHAT_AUTO", 8},
    {"FREE", 11}, {"HELP", 13}, {"SUBMIT", 17}, {"CH5_HINT", 18},    {"VISITING_SCENE_STAY", 19},
};
// The position is the mood code: "normal" is 4. Reordering the words would change the mood of
// table rows, and an eighth word would get 7, which is kKeepMood.
constexpr const char* kEmotionWords[] = {"happy", "irritated", "mad", "regret", "normal", "concerned", "sad"};

}  // namespace dialogue_system_detail

int DialogueSystem::parseOptionKind(const std::string& word) {
    for (const auto& entry : dialogue_system_detail::kKindWords)
        if (word == entry.word) return entry.kind;
    return DialogueOption::kNoButton;
}

int DialogueSystem::parseEmotion(const std::string& word) {
    int mood = 0;
    for (const char* known : dialogue_system_detail::kEmotionWords) {
        if (word == known) return mood;
        ++mood;
    }
    return DialogueLine::kKeepMood;
}

CsvRows DialogueSystem::readTable(const std::string& tableName) const {
    auto read = [this](const std::string& member) {
        return tableSource_ ? tableSource_(member) : loadGameTable(member, true);
    };
    // The English table is read outside the try block, so its failure goes straight to the caller
    // and is not answered by reading the same table again.
    if (tableName == dialogue_system_detail::kEnglishTable) return read(tableName);
    try {
        return read(tableName);
    } catch (const std::runtime_error&) {
        // Only the English lines ship; another language reads them until its own table comes.
        engine::log("No %s, reading %s", tableName.c_str(), dialogue_system_detail::kEnglishTable);
        return read(dialogue_system_detail::kEnglishTable);
    }
}

void DialogueSystem::loadStories(const std::string& tableName) {
    lines_.clear();
    // Keeps the name that was asked for, even when readTable falls back to the English table.
    loadedTable_ = tableName;
    for (const CsvRow& row : readTable(tableName)) addRow(row);
    reportBrokenTargets();
}

void DialogueSystem::addRow(const CsvRow& row) {
    using namespace dialogue_system_detail;
    // The fixed column indexes below go up to 16, so this check keeps all of them inside the row.
    if (row.size() < kStoryFields) {
        engine::log("Defective line!");
        return;
    }
    DialogueLine line;
    const std::string& head = row[kIdColumn];
    const size_t colon = head.find(':');
    // Without a colon the position is npos and substr takes the whole field. "a:b" gives the id
    // "a" and the speaker "b".
    line.id = head.substr(0, colon);
    if (colon != std::string::npos) line.speaker = head.substr(colon + 1);
    line.text = row[kTextColumn];
    // A line without a first answer has none, whatever the later answer columns hold.
    for (size_t option = 0; option < 3; ++option) {
        const size_t caption = kFirstOptionColumn + option * kColumnsPerOption;
        const std::string& word = row[caption + 1];
        // Only an empty kind word ends the answers. An unknown word still adds one, with kind 38
        // and its target kept.
        if (word.empty()) break;
        line.options.emplace_back(parseOptionKind(word), row[caption + 2], row[caption]);
    }
    line.emotion = parseEmotion(row[kEmotionColumn]);
    line.talkSound = row[kTalkSoundColumn];
    // When two rows share an id, the later one replaces the earlier.
    lines_[line.id] = std::move(line);
}

// Only logs: a line with a broken target stays in the store, and so does the answer.
void DialogueSystem::reportBrokenTargets() const {
    for (const auto& [id, line] : lines_) {
        for (const DialogueOption& option : line.options) {
            // Any verb with its arguments is for the interpreter ("go:Ch5:<step>", "set_character:keh:seal"),
            // several joined by "&&" too; only a plain id must name a row.
            if (isActionTarget(option.target) || (option.target.size() > 3 && dialogue_action::read(option.target)) ||
                lines_.count(option.target))
                continue;
            engine::log("Broken dialog ID found: %s, parent: %s", option.target.c_str(), id.c_str());
        }
    }
}

// A default-made DialogueOption has kind 38 and no target, so callers can pass one to mean "no
// answer here".
void DialogueSystem::appendOption(DialogueLine& line, const DialogueOption& option) {
    if (option.kind != DialogueOption::kNoButton || !option.target.empty()) line.options.push_back(option);
}

std::string DialogueSystem::addGeneratedLine(const DialogueOption& option1, const DialogueOption& option2,
                                             const std::string& text, const std::string& talkSound) {
    // loadStories leaves this count alone, so an id kept from before a reload cannot come to name
    // a different sentence.
    ++generatedCount_;
    DialogueLine line;
    line.id = "genphrase" + std::to_string(generatedCount_);
    line.text = text;
    line.talkSound = talkSound;
    appendOption(line, option1);
    appendOption(line, option2);
    // The id is copied first because the move below empties the line it would be read from.
    std::string id = line.id;
    lines_[id] = std::move(line);
    return id;
}

void DialogueSystem::addLine(const std::string& text, const std::string& id, const DialogueOption& option1,
                             const DialogueOption& option2) {
    DialogueLine line;
    line.id = id;
    line.text = text;
    appendOption(line, option1);
    appendOption(line, option2);
    lines_[id] = std::move(line);
}

void DialogueSystem::setLineText(const std::string& id, const std::string& text) {
    auto found = lines_.find(id);
    if (found != lines_.end()) found->second.text = text;
}

DialogueLine DialogueSystem::getLine(const std::string& id) const {
    // Noted before the lookup, so an id that is not stored is remembered too.
    lastAsked_ = id;
    auto found = lines_.find(id);
    return found == lines_.end() ? DialogueLine() : found->second;
}

// Goes through getLine, so asking for the text alone also changes lastLineAskedFor.
std::string DialogueSystem::getLineText(const std::string& id) const { return getLine(id).text; }
