// The dialogue store read from a stories table given as text, and the shipped table itself.
#include "game/dialogue/DialogueSystem.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "support/CapturedLog.h"
#include "support/FreshSingletons.h"

namespace {

// One stories row: id, text, three answers, four spare columns, emotion and sound; `cut` drops fields
// from the end.
std::string storyRow(const std::string& id, const std::string& options, const std::string& emotion = "",
                     size_t cut = 0) {
    // The id and text are columns 0 and 1, and the answers start at column 2 with three columns
    // each. Three answers make 2 + 9 = 11 columns and the four spare ones bring that to 15, so the
    // emotion lands in column 15 and the empty sound in column 16.
    std::string row = id + "#A text#" + options;
    std::vector<std::string> fields;
    size_t start = 0;
    // The step searches from `start`, which the body has already moved past the hash just found.
    // Two hashes in a row therefore give an empty field, and an answer without a caption or target
    // keeps its three columns.
    for (size_t hash = row.find('#'); hash != std::string::npos; hash = row.find('#', start)) {
        fields.push_back(row.substr(start, hash - start));
        start = hash + 1;
    }
    fields.push_back(row.substr(start));
    while (fields.size() < 15) fields.push_back("");
    fields.push_back(emotion);
    fields.push_back("");
    // Counted back from the sound, so a cut of 1 leaves 16 fields ending in the emotion.
    fields.resize(fields.size() - cut);
    std::string joined;
    for (size_t i = 0; i < fields.size(); ++i) joined += (i ? "#" : "") + fields[i];
    return joined;
}

class DialogueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failure here leaves SetUp before the capture starts, and googletest then skips the
        // test body but still runs TearDown.
        ASSERT_TRUE(fresh_.begin("dialogue"));
        engine::resetLogOnce();
        log_.start();
    }
    void TearDown() override {
        log_.stop();
        fresh_.end();
    }
    // Loads the rows as the table "stories.csv".
    DialogueSystem* load(const std::vector<std::string>& rows) {
        DialogueSystem* store = DialogueSystem::getInstance();
        // Captured by value, so the source stays usable once the caller's temporary list is gone.
        // The file name is ignored: whatever table is asked for reads as these rows.
        store->setTableSource([rows](const std::string&) {
            std::string text = "header\n";
            for (const std::string& row : rows) text += row + "\n";
            return splitCsvText(text, "#", true);
        });
        store->loadStories("stories.csv");
        return store;
    }
    test_support::CapturedLog log_;
    test_support::FreshSingletons fresh_;
};

TEST_F(DialogueStoreTest, RowsBecomeLinesByTheirColumns) {
    DialogueSystem* store = load({
        storyRow("short", "", "sad", 1),                               // 16 fields, the last one filled
        storyRow("no_first", "Cap###b#YES#x", "sad"),                  // column 3 empty, column 6 filled
        storyRow("a:b:c", "Go#OKAY#b###", "happy"),                    // speaker after the first colon
        storyRow("b", "Fine#yes#a#No#NO#a#Third#WHAT#a", "nonsense"),  // lower-case word, three answers
        storyRow("b", "#OK#a###", "mad"),                              // the later row wins
    });
    EXPECT_EQ(log_.count("Defective line!"), 1u);
    EXPECT_FALSE(store->hasLine("short"));

    // With no kind word in the first answer the line gets no options at all, even though the
    // second answer has YES in column 6.
    DialogueLine noFirst = store->getLine("no_first");
    EXPECT_TRUE(noFirst.options.empty());
    EXPECT_EQ(noFirst.emotion, 6);

    // "a:b:c" is stored under "a", and everything after the first colon, later colons included, is
    // the speaker.
    DialogueLine speaking = store->getLine("a");
    EXPECT_EQ(speaking.speaker, "b:c");
    ASSERT_EQ(speaking.options.size(), 1u);
    EXPECT_EQ(speaking.options[0].kind, 4);
    EXPECT_EQ(speaking.options[0].caption, "Go");
    EXPECT_EQ(speaking.options[0].target, "b");
    EXPECT_EQ(speaking.emotion, 0);

    // Two rows carry the id "b", and nothing of the first one survives, neither its three answers
    // nor its emotion. The kind is 4 because OK reads the same as OKAY.
    DialogueLine replaced = store->getLine("b");
    ASSERT_EQ(replaced.options.size(), 1u);
    EXPECT_EQ(replaced.options[0].kind, 4);
    EXPECT_EQ(replaced.emotion, 2);
    EXPECT_TRUE(store->getLine("unknown").id.empty());
}

// A word that matches nothing, the empty one included, reads as 38 and not as an error.
TEST_F(DialogueStoreTest, KindWordsAreCaseSensitive) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"YES", 0},   {"NO", 1},    {"KEEP IT", 2}, {"TUTORIAL", 3},     {"OKAY", 4},
        {"OK", 4},    {"WHAT", 5},  {"HINT", 6},    {"WHAT_ON_FAIL", 7}, {"WHAT_AUTO", 8},
        {"FREE", 11}, {"HELP", 13}, {"SUBMIT", 17}, {"CH5_HINT", 18},    {"VISITING_SCENE_STAY", 19},
        {"yes", 38},  {"", 38},     {"Okay", 38},   {"REFUSE", 38},
    };
    for (const auto& [word, kind] : cases) EXPECT_EQ(DialogueSystem::parseOptionKind(word), kind) << word;
}

// Row x names y before y's row comes, and that is not reported, so a target may stand later in the
// table. "do:dismiss" passes, a bare "do:" does not, and y's second answer has a kind but an empty
// target, which counts as broken too: three reports in all.
TEST_F(DialogueStoreTest, TargetsThatNameNoLineAreReported) {
    load({
        storyRow("x", "#OKAY#do:#a#OKAY#do:dismiss#b#OKAY#y"),
        storyRow("y", "#OKAY#nowhere#c#OKAY##"),
    });
    EXPECT_TRUE(log_.contains("Broken dialog ID found: do:, parent: x"));
    EXPECT_TRUE(log_.contains("Broken dialog ID found: nowhere, parent: y"));
    EXPECT_TRUE(log_.contains("Broken dialog ID found: , parent: y"));
    EXPECT_EQ(log_.count("Broken dialog ID found"), 3u);
}

TEST_F(DialogueStoreTest, GeneratedIdsKeepCountingAcrossReloads) {
    DialogueSystem* store = load({});
    const DialogueOption none;
    EXPECT_EQ(store->addGeneratedLine(none, DialogueOption(4, "do:place_order", ""), "One", ""), "genphrase1");
    // The default-made first option is left out, so the line has one option and not two.
    EXPECT_EQ(store->getLine("genphrase1").options.size(), 1u);
    EXPECT_EQ(store->addGeneratedLine(none, none, "Two", ""), "genphrase2");
    // Both loads work on the same singleton. The reload drops the generated lines but not their
    // counter, so the next id is 3 and an id handed out earlier does not come to mean another
    // line.
    load({});
    EXPECT_FALSE(store->hasLine("genphrase2"));
    EXPECT_EQ(store->addGeneratedLine(none, none, "Three", ""), "genphrase3");
}

TEST_F(DialogueStoreTest, ShippedStoriesLoadWithoutDefectsOrBrokenTargets) {
    DialogueSystem* store = DialogueSystem::getInstance();
    store->loadStories("stories.csv");
    EXPECT_FALSE(log_.contains("Defective line!"));
    EXPECT_FALSE(log_.contains("Broken dialog ID")) << (log_.lines.empty() ? "" : log_.lines.back());
    for (const char* id :
         {"delivery_guy_come_start0", "delivery_guy_come_start1", "delivery_guy_come_start2",
          "delivery_guy_come_random1", "delivery_guy_come_random2", "delivery_guy_come_end1", "delivery_guy_come_end2",
          "delivery_guy_leave1", "revovure_day1", "revovure_day2", "reject_tutorial2"})
        EXPECT_TRUE(store->hasLine(id)) << id;
    // Every kind word of the table is used at least once.
    std::set<int> kinds;
    for (const char* id :
         {"visit_sample_hello", "visit_sample_modest", "visit_sample_order", "visit_sample_order_what",
          "tutorial_offer", "lost_wallet", "busy_customer", "ch5_sample_question", "visit_sample_closing"})
        for (const DialogueOption& option : store->getLine(id).options) kinds.insert(option.kind);
    // The sets must match exactly: an unknown word would add 38 and fail, and so would a kind that
    // none of the sampled lines uses any more.
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 13, 17, 18, 19}));
}

}  // namespace
