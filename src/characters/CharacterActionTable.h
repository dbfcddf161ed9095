#pragma once
// The "do:" actions that dialogue lines can name: one fixed table from the whole action text ("do:place_order")
// to the steps it runs on the character that said the line. The interpreter (Character::performDialogueAction)
// looks actions up here; an action the table does not hold does nothing.
//
// The table is built once, on the first lookup, from families of rows: each family adds its rows in its own
// file (the counter's everyday actions, tutorials and events in CharacterActionTable.cpp, the story chapters
// in CharacterStoryActions.cpp), so a new family of story hooks brings its rows with it.
#include <functional>
#include <map>
#include <string>

class Character;

class CharacterActionTable {
public:
    // Runs on the character; `followUp` (may be null) is the line a served reaction says instead, which a few
    // actions that judge the served pizza set.
    using Handler = std::function<void(Character& character, std::string* followUp)>;
    using Rows = std::map<std::string, Handler>;

    // The handler of that exact action text; nullptr when the table has none.
    static const Handler* find(const std::string& action);
    // Every action of the table.
    static const Rows& rows();

    // The families of rows.
    static void addCounterRows(Rows& rows);
    static void addTutorialRows(Rows& rows);
    static void addEventRows(Rows& rows);
    static void addStoryChapterRows(Rows& rows);
    // Chapter 4's ventures, loans, investigation and adverts, the contest's prize and Peppertiti's retry.
    static void addChapterExtrasRows(Rows& rows);
    // Chapter 5 at the counter: N's hints, Flash's facts, the requests, the acts and the counter's beats.
    static void addChapter5CounterRows(Rows& rows);

private:
    // Parts of the event rows: the Valentine's customers, then Halloween, summer, autumn, winter and spring.
    static void addValentineRows(Rows& rows);
    static void addSeasonRows(Rows& rows);
    // Parts of the story chapters' rows: chapter 3's contest and chapter 4's helper, returns and eggplant.
    static void addChapter3Rows(Rows& rows);
    static void addChapter4Rows(Rows& rows);
};
