// The chapter-5 records: an appointment's variant for a story step, a step written twice in the evidence
// table, and the shipped tables holding every piece of evidence and step the story names, with its lines.
#include <gtest/gtest.h>

#include <string>

#include "core/CSVManager.h"
#include "core/Ch5AppointmentEntry.h"
#include "game/dialogue/DialogueSystem.h"
#include "support/FreshSingletons.h"
#include "support/MemoryTables.h"

namespace {

// Checks the chapter-5 records in three ways: on appointment entries built by hand, on a small
// evidence table held in memory, and on the shipped tables. entryOf builds an entry by filling its
// key list and its variant map together. The two table tests begin a FreshSingletons before they
// touch CSVManager, and the table source has to be set before loading. The last test also loads
// the stories first, because it asks whether each reaction's line exists.
Ch5AppointmentEntry entryOf(std::initializer_list<Ch5AppointmentVariant> rows) {
    Ch5AppointmentEntry entry;
    entry.name = "keh";
    for (const Ch5AppointmentVariant& row : rows) {
        // The list takes every row in order, while the map below would keep only the last row of a
        // repeated key.
        entry.variantKeys.push_back(row.key);
        entry.variants[row.key] = row;
    }
    return entry;
}

TEST(Ch5Records, AVariantFallsBackToTheDefaultWhenAbsentOrEmpty) {
    struct Case {
        const char* name;
        Ch5AppointmentEntry entry;
        const char* key;
        const char* action;
        const char* target;
    };
    // A variant counts as present only with a target. In "empty target" the visit row has an
    // action, yet the whole default row is returned, so the result is CALL and not VISIT paired
    // with the default's target. With neither row usable, action and target are empty.
    const Case cases[] = {
        {"present", entryOf({{"default", "NONE", ""}, {"visit", "VISIT", "Ch5_keh_shop"}}), "visit", "VISIT",
         "Ch5_keh_shop"},
        {"empty target", entryOf({{"default", "CALL", "Ch5_keh_call"}, {"visit", "VISIT", ""}}), "visit", "CALL",
         "Ch5_keh_call"},
        {"absent", entryOf({{"default", "CALL", "Ch5_keh_call"}}), "request", "CALL", "Ch5_keh_call"},
        {"neither", entryOf({{"visit", "VISIT", "Ch5_keh_shop"}}), "request", "", ""},
    };
    for (const Case& c : cases) {
        const Ch5AppointmentVariant variant = c.entry.getVariant(c.key);
        EXPECT_EQ(variant.text1, c.action) << c.name;
        EXPECT_EQ(variant.text3, c.target) << c.name;
    }
}

TEST(Ch5Records, AStepWrittenTwiceKeepsTheLaterRowAndIsListedTwice) {
    test_support::FreshSingletons fresh;
    ASSERT_TRUE(fresh.begin("story_records"));
    test_support::MemoryTables tables;
    // The first two lines are headers. A row whose first field is empty continues the evidence
    // above it, so both rows are step 0 of "letter".
    tables.members["ch5Investigation.csv"] =
        "h1\nh2\n"
        "letter#First#0################a#one\n"
        "#Second#0################b#two\n";
    CSVManager* registry = CSVManager::getInstance();
    registry->setTableSource(tables.source());
    registry->loadCh5Investigation();
    const Ch5EvidenceGroup letter = registry->getCh5EvidenceGroup("letter");
    // The list of numbers records each row, giving 0 twice, while the map has one entry per step
    // and holds the later row.
    EXPECT_EQ(letter.evidenceNumbers, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(letter.evidence.at(0).text1, "Second");
}

TEST(Ch5Records, TheShippedTablesHoldEveryNamedPieceOfEvidenceStepAndLine) {
    test_support::FreshSingletons fresh;
    ASSERT_TRUE(fresh.begin("story_shipped"));
    CSVManager* tables = CSVManager::getInstance();
    tables->loadChapter5Tables();
    tables->loadLineTables();
    DialogueSystem* lines = DialogueSystem::getInstance();
    lines->loadStories("stories.csv");
    struct Named {
        const char* key;
        std::vector<int32_t> steps;
    };
    // The steps here are the ones that must exist; a table may hold further steps without failing
    // the test.
    const Named named[] = {
        {"diary_entry", {0}},        {"pomperonii_photo", {0}},    {"stone_slab", {0, 111111, 9111111}},
        {"zucchini_seed_bag", {0}},  {"photo_revovure", {400100}}, {"zuzuz_cutter", {0}},
        {"zuzuz_chain_mockup", {0}}, {"photo_keh", {131210}},      {"article", {0}},
        {"photo_cicero", {4200}},    {"security_photo", {0}},      {"lockpick", {0}}};
    for (const Named& n : named) {
        const Ch5EvidenceGroup group = tables->getCh5EvidenceGroup(n.key);
        for (int32_t step : n.steps) EXPECT_EQ(group.evidence.count(step), 1u) << n.key << " " << step;
        // Goes through every step the table holds, not just the named ones. Reactions with an
        // empty line name are passed over, and all others must lead to an existing line.
        for (const auto& [step, evidence] : group.evidence)
            for (const auto& [character, reaction] : evidence.suspects)
                if (!reaction.first.empty()) {
                    EXPECT_TRUE(lines->hasLine(reaction.first)) << reaction.first;
                }
    }
    // at throws if the step has no row, so a missing row fails the test here instead of being read
    // as an empty record.
    EXPECT_EQ(tables->getCh5EvidenceGroup("diary_entry").evidence.at(0).text18, "diary_entry_locked");
    EXPECT_EQ(tables->getCh5EvidenceGroup("stone_slab").evidence.at(111111).text18, "stone_slab_completed");
    for (const char* character : {"revovure", "keh", "cicero", "flash", "octavia", "N"})
        EXPECT_FALSE(tables->getCh5CharacterInfo(character).text8.empty()) << character;
    // Comparing the record's own number with the one asked for shows that the lookup returned that
    // very item.
    for (int32_t item : {3, 12, 13, 26, 27}) EXPECT_EQ(tables->getCh5CollectableItem(item).number, item) << item;
    // One hint line for each slab piece, numbered from 1 like the pieces; a gap would leave a
    // piece without its text.
    for (int piece = 1; piece <= 7; ++piece)
        EXPECT_FALSE(tables->getMiscLine("stone_tablet_hint" + std::to_string(piece)).empty()) << piece;
}

}  // namespace
