// The one record reader of the table loaders (which rows reach a loader, what a skipped row logs, languages)
// and the data-archive session a load reads through (the same rows and errors as single reads).
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "TablesFixture.h"
#include "core/CSVManagerTables.h"
#include "core/CsvReader.h"
#include "core/TableReader.h"
#include "engine/base/Log.h"
#include "engine/base/WorkBudget.h"
#include "engine/services/FileUtils.h"
#include "platform/GameSettings.h"
#include "support/CapturedLog.h"

namespace {

// --- the short-row rule --------------------------------------------------------------------------------

struct RecordCase {
    const char* name;
    TableLayout layout;
    std::vector<size_t> handedOver;  // indices of the rows the loader sees
    // Expected for a single pass, in row order. Blank rows passed over under skipBlankRows leave
    // no line here, so a case can drop rows and still expect an empty log.
    std::vector<std::string> log;
};

class ForEachRecord : public ::testing::TestWithParam<RecordCase> {};

// Runs one layout twice over the same five rows, first with a callback that takes the row and its
// index, then with one that takes the row alone. Both forms must visit the same rows in the same
// order.
TEST_P(ForEachRecord, HandsOverRowsThatFitAndLogsEachShortOne) {
    const RecordCase& c = GetParam();
    // The rows have 3, 1, 0, 2 and 4 fields. The fourth holds two empty texts, so it counts as
    // blank although it has fields; the last is longer than a minimum of 3 and must still be
    // handed over.
    const CsvRows rows = {{"a", "b", "c"}, {"short"}, {}, {"", ""}, {"x", "y", "z", "extra"}};
    test_support::CapturedLog log;
    log.start();
    std::vector<size_t> withIndex;
    std::vector<std::string> firstFields;
    forEachRecord(rows, c.layout, [&](const CsvRow& row, size_t index) { withIndex.push_back(index); });
    forEachRecord(rows, c.layout, [&](const CsvRow& row) { firstFields.push_back(csvCell(row, 0)); });
    // Capturing ends before the comparisons, so log.lines holds what the two passes wrote and
    // nothing later.
    log.stop();
    EXPECT_EQ(withIndex, c.handedOver);
    std::vector<std::string> expectedFirst;
    // Under the EveryRow layout, index 2 is a row without fields, so csvCell is asked for a cell
    // past the row's end. Both sides go through csvCell and so agree on what it gives.
    for (size_t index : c.handedOver) expectedFirst.push_back(csvCell(rows[index], 0));
    EXPECT_EQ(firstFields, expectedFirst);
    // Both passes log, each line once per pass.
    std::vector<std::string> expectedLog = c.log;
    expectedLog.insert(expectedLog.end(), c.log.begin(), c.log.end());
    EXPECT_EQ(log.lines, expectedLog);
}

// The logged row number is the index plus one, counted from the top of the table: the row at index
// 1 is "row 2". With firstRow = 2 the short row at index 1 is passed over without a log line,
// while index 2 is still reported as "row 3". With skipBlankRows, indices 2 and 3 vanish silently
// and just index 1 is logged as short.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ForEachRecord,
    ::testing::Values(RecordCase{"EveryRow", {.member = "t.csv"}, {0, 1, 2, 3, 4}, {}},
                      RecordCase{"ThreeFields",
                                 {.member = "t.csv", .minFields = 3},
                                 {0, 4},
                                 {"t.csv: row 2 has 1 fields where 3 are needed; skipped",
                                  "t.csv: row 3 has 0 fields where 3 are needed; skipped",
                                  "t.csv: row 4 has 2 fields where 3 are needed; skipped"}},
                      RecordCase{"BlankRowsAreNoRowsNotShortOnes",
                                 {.member = "t.csv", .minFields = 3, .skipBlankRows = true},
                                 {0, 4},
                                 {"t.csv: row 2 has 1 fields where 3 are needed; skipped"}},
                      RecordCase{"BlankRowsWithoutAMinimum", {.member = "t.csv", .skipBlankRows = true}, {0, 1, 4}, {}},
                      RecordCase{"FirstRowsPassedOverButStillCounted",
                                 {.member = "h.csv", .minFields = 3, .firstRow = 2},
                                 {4},
                                 {"h.csv: row 3 has 0 fields where 3 are needed; skipped",
                                  "h.csv: row 4 has 2 fields where 3 are needed; skipped"}},
                      RecordCase{"FirstRowPastTheEnd", {.member = "t.csv", .firstRow = 9}, {}, {}}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

// --- where rows come from --------------------------------------------------------------------------------

TEST(TableReader, PerLanguageTablesReadTheirTranslationAndFallBackToEnglish) {
    engine::resetLogOnce();
    std::vector<std::pair<std::string, bool>> asked;
    TableReader reader;
    // Stands in for the archive and records each request in order. A French text exists for shop
    // and plain; another "_fr" name throws, as a member that can't be unzipped would. plain_fr.csv
    // is offered on purpose: if the reader wrongly asked for it, its row would show up in the
    // result.
    reader.setSource([&](const std::string& member, bool hasHeader) -> CsvRows {
        asked.emplace_back(member, hasHeader);
        if (member == "shop_fr.csv" || member == "plain_fr.csv") return {{"fr", member}};
        if (member.find("_fr") != std::string::npos) throw std::runtime_error("Can't unzip file: " + member);
        return {{"en", member}};
    });
    int languageAsked = 0;
    // Counts the calls, so the test can tell that the language is asked for the two perLanguage
    // tables and not for the plain one.
    reader.setLanguageCodeSource([&] {
        ++languageAsked;
        return std::string("fr");
    });
    const TableLayout shop{.member = "shop.csv", .perLanguage = true};
    const TableLayout lines{.member = "lines.csv", .perLanguage = true, .hasHeader = false};
    const TableLayout plain{.member = "plain.csv"};

    EXPECT_EQ(reader.rows(shop), (CsvRows{{"fr", "shop_fr.csv"}}));
    EXPECT_EQ(reader.rows(lines), (CsvRows{{"en", "lines.csv"}}));
    EXPECT_EQ(reader.rows(plain), (CsvRows{{"en", "plain.csv"}}));  // not per language: the translation unread
    EXPECT_EQ(languageAsked, 2);
    // The translation is asked for first and English after it fails, so lines.csv takes two
    // requests and shop.csv one. The hasHeader flag of the layout goes along unchanged with both
    // requests.
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, bool>>{
                         {"shop_fr.csv", true}, {"lines_fr.csv", false}, {"lines.csv", false}, {"plain.csv", true}}));
    // membersOf names the translation and its English fallback for each perLanguage layout, in the
    // order a read would try them, because it can't know ahead which one exists.
    EXPECT_EQ(reader.membersOf({shop, lines, plain}),
              (std::vector<std::string>{"shop_fr.csv", "shop.csv", "lines_fr.csv", "lines.csv", "plain.csv"}));

    // Without a language source even a perLanguage table is read under its base name alone.
    reader.setLanguageCodeSource(nullptr);
    EXPECT_EQ(reader.membersOf({shop, plain}), (std::vector<std::string>{"shop.csv", "plain.csv"}));
    EXPECT_FALSE(reader.readsArchive());
    // Taking the custom source away puts the reader back on the data archive.
    reader.setSource(nullptr);
    EXPECT_TRUE(reader.readsArchive());
}

// Everything loadAll reads is named ahead, so no member of a load is decrypted on its own.
using ReadAhead = TablesFixture;

// Runs a real load against tables in memory and compares the members it asked for with those the
// layout lists name. A table that is loaded but not listed, or listed but not loaded, fails here.
TEST_F(ReadAhead, TheListsNameEveryMemberLoadAllReads) {
    allTablesEmpty();
    // The memory tables hold just the English names, so with French set a per-language table is
    // asked for under both names. That exercises the full list of fallbacks.
    registry()->setLanguageCodeSource([] { return std::string("fr"); });
    registry()->loadAll(5);
    TableReader french;
    french.setLanguageCodeSource([] { return std::string("fr"); });
    // A copy of the general list, extended by the chapter 5 list, because loadAll(5) below reads
    // both groups.
    std::vector<TableLayout> layouts = csvmanager_tables::kEveryLoad;
    layouts.insert(layouts.end(), csvmanager_tables::kChapterFiveLoad.begin(),
                   csvmanager_tables::kChapterFiveLoad.end());
    const std::vector<std::string> named = french.membersOf(layouts);
    // Compared as sets, since the order of reading and repeated reads don't matter for reading
    // ahead.
    EXPECT_EQ(std::set<std::string>(reads_.begin(), reads_.end()), std::set<std::string>(named.begin(), named.end()));
    // If a name came up twice, the set would be smaller than the list; this keeps the two lists
    // free of overlap.
    EXPECT_EQ(named.size(), std::set<std::string>(named.begin(), named.end()).size());
}

// --- the archive session ---------------------------------------------------------------------------------

std::string errorOf(const std::string& member) {
    try {
        loadGameTable(member, true);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no error";
}

TEST(DataArchiveSession, ReadsTheSameRowsAndErrorsAsSingleReads) {
    const std::vector<std::string> members = {"upgrades.csv", "miscLines.csv", "toppings.csv", "ch5Investigation.csv"};
    // Filled before a session is opened, so these are the reference results: one list with the
    // header line dropped, one with it kept as a row.
    std::vector<CsvRows> alone, headless;
    for (const std::string& member : members) {
        alone.push_back(loadGameTable(member, true));
        headless.push_back(loadGameTable(member, false));
    }
    const std::string missing = errorOf("missing.csv");
    // rfind from position 0 is a "starts with" check. The rest of the message is the archive's
    // path, which depends on the machine.
    EXPECT_EQ(missing.rfind("Can't unzip file: missing.csv from archive: ", 0), 0u) << missing;

    EXPECT_FALSE(DataArchiveSession::isOpen());
    {
        // The session lives as long as this block; its end closes the session, which the last
        // check of the test relies on.
        DataArchiveSession session;
        // Named ahead: the first two, a missing one and one twice; the others are read on their own.
        session.readAhead({members[0], "missing.csv", members[1], members[0]});
        for (size_t i = 0; i < members.size(); ++i) {
            SCOPED_TRACE(members[i]);
            EXPECT_EQ(loadGameTable(members[i], true), alone[i]);
            EXPECT_EQ(loadGameTable(members[i], false), headless[i]);  // each read cuts the text as it asks
        }
        // This member was named in readAhead, yet its absence is reported at the read itself, with
        // the same text as outside a session.
        EXPECT_EQ(errorOf("missing.csv"), missing);
        {
            DataArchiveSession inner;  // joins the open one
            inner.readAhead({members[3]});
            EXPECT_EQ(loadGameTable(members[3], true), alone[3]);
        }
        // The end of the inner session must not close the outer one, and a member that was not
        // named ahead must still be readable through it.
        EXPECT_TRUE(DataArchiveSession::isOpen());
        EXPECT_EQ(loadGameTable(members[2], true), alone[2]);
    }
    EXPECT_FALSE(DataArchiveSession::isOpen());
}

TEST(DataArchiveSession, AMissingArchiveFailsEveryReadWithTheReadersText) {
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "fornalia-no-archive";
    std::filesystem::create_directories(empty);
    const char* previous = std::getenv("FORNALIA_RESOURCES");
    // The value is copied because setenv may invalidate the text getenv returned. Afterwards the
    // old pointer serves only to tell an unset variable from an empty one.
    const std::string saved = previous ? previous : "";
    ::setenv("FORNALIA_RESOURCES", empty.c_str(), 1);
    // Dropped after the variable has changed, so the next read goes through a FileUtils made under
    // the new setting.
    engine::FileUtils::destroyInstance();

    // An archive that can't be loaded gives its own text, which names the archive and not the
    // requested member, unlike the "Can't unzip file" message for a missing member.
    const std::string expected = "Can't load file: Dialog/dialogs.bin";
    EXPECT_EQ(errorOf("upgrades.csv"), expected);
    {
        DataArchiveSession session;
        // Reading ahead from a missing archive must not throw by itself; the error belongs to the
        // reads that follow.
        session.readAhead({"upgrades.csv", "news.csv"});
        EXPECT_EQ(errorOf("upgrades.csv"), expected);
        EXPECT_EQ(errorOf("news.csv"), expected);
    }

    // An earlier value is put back, and a variable that was unset is unset again, not left empty.
    // The singleton is dropped once more so later tests don't use one made for the empty folder.
    if (previous) ::setenv("FORNALIA_RESOURCES", saved.c_str(), 1);
    else ::unsetenv("FORNALIA_RESOURCES");
    engine::FileUtils::destroyInstance();
    std::filesystem::remove_all(empty);
}

// Tables taken out once are kept for the process, but only for the archive they came from: a replaced or
// damaged archive is read afresh and fails as it should, and the good one is served again afterwards.
TEST(DataArchiveSession, KeepsTablesOnlyForTheSameArchive) {
    // This read also has the table taken out of the good archive, which gives the kept copy a
    // chance to be served wrongly further down.
    const CsvRows good = loadGameTable("upgrades.csv", true);
    ASSERT_FALSE(good.empty());
    const std::filesystem::path other = std::filesystem::temp_directory_path() / "fornalia-other-archive";
    std::filesystem::create_directories(other / "Dialog");
    // The unnamed stream is closed at the end of this statement, so the bytes are on disk before
    // the read below opens the file.
    std::ofstream(other / "Dialog" / "dialogs.bin", std::ios::binary) << "PK not an archive at all";
    const char* previous = std::getenv("FORNALIA_RESOURCES");
    const std::string saved = previous ? previous : "";
    ::setenv("FORNALIA_RESOURCES", other.c_str(), 1);
    engine::FileUtils::destroyInstance();

    // The damaged archive can be loaded as a file but not unzipped, hence this message. Getting
    // "no error" would mean that the kept table of the good archive had been served.
    EXPECT_EQ(errorOf("upgrades.csv").rfind("Can't unzip file: upgrades.csv from archive: ", 0), 0u);

    if (previous) ::setenv("FORNALIA_RESOURCES", saved.c_str(), 1);
    else ::unsetenv("FORNALIA_RESOURCES");
    engine::FileUtils::destroyInstance();
    std::filesystem::remove_all(other);
    EXPECT_EQ(loadGameTable("upgrades.csv", true), good);
}

// The loading screen has every member of the archive taken out on the side; the loads after it are served what
// was taken out: the same rows and errors as the file itself gives, the archive's folders passed over. The game
// looks a frame at a time whether the take-out is done; a test waits for it at the first look, so the frames a
// loading takes do not depend on how busy the machine is.
TEST(DataArchiveSession, ATakeOutInTheBackgroundServesWhatTheArchiveHolds) {
    for (const bool waitsForSideWork : {false, true}) {
        SCOPED_TRACE(waitsForSideWork ? "waited for at once" : "looked at a frame at a time");
        // Each pass has its own folder, so tables kept from the first pass's archive can't answer
        // for the second.
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() /
            (waitsForSideWork ? "fornalia-waited-archive" : "fornalia-background-archive");
        std::filesystem::create_directories(root / "Dialog");
        const std::string archive = (root / "Dialog" / "dialogs.bin").string();
        // The archive is encrypted with the password the game settings give; if that is empty, the
        // members are stored unencrypted.
        const std::string password = platform::GameSettings::getInstance().archivePassword();
        int error = 0;
        // ZIP_TRUNCATE discards an archive left behind by an earlier run that broke off, so old
        // members can't slip into the expectations.
        zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(zip, nullptr);
        // A folder entry has no table in it; the take-out must pass over it without failing.
        ASSERT_GE(zip_dir_add(zip, "notes", 0), 0);
        const std::pair<const char*, const char*> members[] = {
            {"rows.csv", "id#name\r\n1#Mushroom\r\n2#Onion\r\n"}, {"notes/more.csv", "7#Basil\n"}, {"empty.csv", ""}};
        for (const auto& [name, text] : members) {
            // The final 0 of zip_source_buffer leaves the memory with the caller. libzip reads it
            // as late as zip_close, so the texts must live until then, which string literals do.
            const zip_int64_t index = zip_file_add(zip, name, zip_source_buffer(zip, text, std::strlen(text), 0), 0);
            ASSERT_GE(index, 0);
            if (!password.empty()) zip_file_set_encryption(zip, zip_uint64_t(index), ZIP_EM_AES_256, password.c_str());
        }
        // The members are compressed, encrypted and written here, so the archive must be closed
        // before the game code looks at it.
        ASSERT_EQ(zip_close(zip), 0);
        const char* previous = std::getenv("FORNALIA_RESOURCES");
        const std::string saved = previous ? previous : "";
        ::setenv("FORNALIA_RESOURCES", root.c_str(), 1);
        engine::FileUtils::destroyInstance();
        const bool waitedBefore = engine::work_budget::waitsForSideWork();
        engine::work_budget::setWaitsForSideWork(waitsForSideWork);

        DataArchiveSession::takeOutAllInBackground();
        // When side work is waited for, the first look already finds the take-out finished. In the
        // other pass the loop below keeps looking until it is, so the reads start after it in
        // both.
        if (waitsForSideWork) {
            EXPECT_FALSE(DataArchiveSession::isTakingOutInBackground());
        }
        while (DataArchiveSession::isTakingOutInBackground()) std::this_thread::yield();
        // The header line is dropped and the CRLF line ends leave no trace in the last field.
        EXPECT_EQ(loadGameTable("rows.csv", true), (CsvRows{{"1", "Mushroom"}, {"2", "Onion"}}));
        EXPECT_EQ(loadGameTable("notes/more.csv", false), (CsvRows{{"7", "Basil"}}));
        // An empty member is reported like a missing one, not returned as a table without rows.
        EXPECT_EQ(errorOf("empty.csv"), "Can't unzip file: empty.csv from archive: " + archive);
        EXPECT_EQ(errorOf("missing.csv"), "Can't unzip file: missing.csv from archive: " + archive);

        // This setting is shared by the whole process, so it is put back for later tests along
        // with the environment variable.
        engine::work_budget::setWaitsForSideWork(waitedBefore);
        if (previous) ::setenv("FORNALIA_RESOURCES", saved.c_str(), 1);
        else ::unsetenv("FORNALIA_RESOURCES");
        engine::FileUtils::destroyInstance();
        std::filesystem::remove_all(root);
    }
}

}  // namespace
