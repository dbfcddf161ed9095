// The CSV reader: how texts are cut into rows and fields, and how the data archive's errors read.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CsvReader.h"
#include "engine/services/FileUtils.h"

namespace {

// One row of the table below. The name becomes part of the test's name, so gtest needs it unique
// and made of letters, digits or underscores.
struct SplitCase {
    const char* name;
    std::string text;
    bool header;
    CsvRows rows;
};

class SplitCsvText : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCsvText, CutsRowsAndFields) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(splitCsvText(c.text, "#", c.header), c.rows);
}

// A separator that ends a line counts for two empty fields, not one: "a#" gives "a", "", "" while
// "a#b" gives just two fields. An empty line stays as a row without fields, but a final line end
// adds no row. Rows end at CR, LF or CRLF, whereas the header ends only at LF: "id\rname\r1#x\r"
// has none, so the whole text is taken as header and no row is left.
INSTANTIATE_TEST_SUITE_P(
    Texts, SplitCsvText,
    ::testing::Values(SplitCase{"OneSeparator", "a#b", false, {{"a", "b"}}},
                      SplitCase{"TwoSeparators", "a##b", false, {{"a", "", "b"}}},
                      SplitCase{"TrailingSeparator", "a#", false, {{"a", "", ""}}},
                      SplitCase{"LoneSeparator", "#", false, {{"", "", ""}}},
                      SplitCase{"EmptyLineBetween", "a\n\nb", false, {{"a"}, {}, {"b"}}},
                      SplitCase{"BlanksAndQuotesKept", " \"a\" # b", false, {{" \"a\" ", " b"}}},
                      SplitCase{"LineFeeds", "a#1\nb#2\n", false, {{"a", "1"}, {"b", "2"}}},
                      SplitCase{"CarriageReturns", "a#1\rb#2\r", false, {{"a", "1"}, {"b", "2"}}},
                      SplitCase{"CrLf", "a#1\r\nb#2\r\n", false, {{"a", "1"}, {"b", "2"}}},
                      SplitCase{"MixedEndsAndNoFinalEnd", "a\r\nb\rc\nd", false, {{"a"}, {"b"}, {"c"}, {"d"}}},
                      SplitCase{"CrLfAfterEmptyLine", "a\r\n\r\nb", false, {{"a"}, {}, {"b"}}},
                      SplitCase{"HeaderDropped", "id#name\n1#x\n", true, {{"1", "x"}}},
                      SplitCase{"HeaderOnly", "id#name\n", true, {}},
                      SplitCase{"HeaderWithoutLineEnd", "id#name", true, {}},
                      SplitCase{"HeaderEndsOnlyAtLineFeed", "id\rname\r1#x\r", true, {}},
                      SplitCase{"ByteOrderMarkGoesWithHeader", "\xEF\xBB\xBFid#name\r\n7#y", true, {{"7", "y"}}},
                      SplitCase{"HashFirstIsNoComment", "#note#x", false, {{"", "note", "x"}}},
                      SplitCase{"Empty", "", false, {}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// The three kinds of line end are mixed in one stream. The LF after "three" closes that line and
// must not produce a fourth, empty one.
TEST(ReadTextLine, ReportsTheEndOnlyAfterTheLastLine) {
    std::istringstream stream("one\r\ntwo\rthree\n");
    std::string line;
    std::vector<std::string> lines;
    while (readTextLine(stream, line)) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));
    // Asking again at the end of the stream must keep answering false.
    EXPECT_FALSE(readTextLine(stream, line));
}

TEST(SplitCsvTextOtherSeparator, CommaTables) {
    EXPECT_EQ(splitCsvText("Splash,1\nUI Sprites,2", ",", false), (CsvRows{{"Splash", "1"}, {"UI Sprites", "2"}}));
}

// A small archive on disk with an encrypted member, an empty member and one that is only a header.
class ArchiveReading : public ::testing::Test {
protected:
    static constexpr const char* kPassword = "a password of thirty-two chars!!";

    void SetUp() override {
        // mkdtemp writes the unique suffix over the X's, so this has to be a writable array, and
        // folder_ is copied from it only afterwards.
        char pattern[] = "/tmp/fornalia-tables-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        archive_ = folder_ + "/dialogs.bin";
        int error = 0;
        zip_t* zip = zip_open(archive_.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(zip, nullptr);
        add(zip, "rows.csv", "id#name\r\n1#Mushroom\r\n2#Onion\r\n");
        add(zip, "header.csv", "id#name\n");
        add(zip, "empty.csv", "");
        // Closing is what writes the archive to disk, so it must succeed before a test can read a
        // member.
        ASSERT_EQ(zip_close(zip), 0);
    }
    void TearDown() override {
        // With an error code passed, a failed removal does not throw out of the teardown.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    // The texts are literals: libzip reads them only when the archive is closed.
    void add(zip_t* zip, const char* name, const char* text) {
        // The final 0 tells libzip not to free the buffer, which it does not own.
        zip_source_t* source = zip_source_buffer(zip, text, std::strlen(text), 0);
        zip_int64_t index = zip_file_add(zip, name, source, 0);
        // A negative index means the member was not added; it is checked before the cast below,
        // which would turn -1 into a huge index.
        ASSERT_GE(index, 0);
        zip_file_set_encryption(zip, zip_uint64_t(index), ZIP_EM_AES_256, kPassword);
    }

    std::string folder_, archive_;
};

TEST_F(ArchiveReading, ReadsAMemberWithItsPassword) {
    EXPECT_EQ(loadCsvFromArchive("#", true, archive_, kPassword, "rows.csv"),
              (CsvRows{{"1", "Mushroom"}, {"2", "Onion"}}));
    // A member holding only a header is valid and gives no rows, unlike the zero-length member in
    // the next test, which is an error.
    EXPECT_TRUE(loadCsvFromArchive("#", true, archive_, kPassword, "header.csv").empty());
}

TEST_F(ArchiveReading, ErrorsNameTheMemberAndTheArchive) {
    // Turns the outcome of a load into text: the message of the exception, or "no error" when
    // nothing was thrown, so a load that wrongly succeeds fails the comparison.
    auto message = [&](const std::string& archive, const std::string& password, const std::string& member) {
        try {
            loadCsvFromArchive("#", true, archive, password, member);
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message(archive_, kPassword, "missing.csv"), "Can't unzip file: missing.csv from archive: " + archive_);
    EXPECT_EQ(message(archive_, kPassword, "empty.csv"), "Can't unzip file: empty.csv from archive: " + archive_);
    // A wrong password reads the same as a missing or empty member, so the message alone does not
    // tell these three apart.
    EXPECT_EQ(message(archive_, "not the password", "rows.csv"),
              "Can't unzip file: rows.csv from archive: " + archive_);
    // When the archive itself cannot be loaded, the message names only the archive and not the
    // member.
    const std::string gone = folder_ + "/nowhere.bin";
    EXPECT_EQ(message(gone, kPassword, "rows.csv"), "Can't load file: " + gone);
    // A name that resolves nowhere is still shown, so the player sees what is missing.
    EXPECT_EQ(message("Dialog/no-such-archive.bin", kPassword, "rows.csv"),
              "Can't load file: Dialog/no-such-archive.bin");
}

TEST_F(ArchiveReading, LooseFilesNeedNoArchiveAndMayBeMissing) {
    const std::string loose = folder_ + "/counts.csv";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(loose) << "Splash,1\nf001,2\n";
    EXPECT_EQ(loadCsvFromFile(",", false, loose), (CsvRows{{"Splash", "1"}, {"f001", "2"}}));
    // An absent loose file gives no rows instead of throwing, so a caller cannot tell it from an
    // empty one by the result.
    EXPECT_TRUE(loadCsvFromFile(",", false, folder_ + "/absent.csv").empty());
}

}  // namespace
