/*
 * FileUtils is run against real files in temporary folders: names looked up along search paths,
 * atomic saves, files moved aside, reads with a size limit, and members of encrypted zip archives.
 * FileUtils is a singleton that keeps its paths between calls, so the fixtures reset the
 * singletons to keep one test's settings out of the next. Results are mostly checked on the disk
 * itself, with the helpers readFile and temporaryFilesIn, rather than by the return value alone.
 * The last test leaves the temporary folders and compares the packed archive with the table it was
 * built from.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>

#include "ServicesTestSupport.h"
#include "engine/services/FileUtils.h"
#include "platform/GameSettings.h"
#include "support/CapturedLog.h"
#include "support/FreshSingletons.h"
#include "support/NamedPipe.h"

namespace {

using engine::FileUtils;
using services_test::bytesOf;
using services_test::readFile;
using services_test::TempDir;
using services_test::writeFile;

// A resource root of our own: FORNALIA_RESOURCES points at a temporary folder for the test's duration.
class FileUtilsResources : public ::testing::Test {
protected:
    // The variable is set before the singletons are reset, so a FileUtils created afterwards
    // starts from the temporary root.
    void SetUp() override {
        const char* old = std::getenv("FORNALIA_RESOURCES");
        hadOld_ = old != nullptr;
        // The text is copied because the pointer from getenv may no longer hold after setenv
        // changes the same variable.
        if (old) old_ = old;
        ::setenv("FORNALIA_RESOURCES", root_.path().c_str(), 1);
        test_support::resetSingletons();
    }
    // Puts the environment back first and resets afterwards, so that no later test meets a
    // FileUtils still pointing at the deleted folder.
    void TearDown() override {
        if (hadOld_) ::setenv("FORNALIA_RESOURCES", old_.c_str(), 1);
        else ::unsetenv("FORNALIA_RESOURCES");
        test_support::resetSingletons();
    }
    TempDir root_;
    // Keeps a variable that was unset apart from one that was set to an empty text, since old_ is
    // empty in both cases.
    bool hadOld_ = false;
    std::string old_;
};

// The same button.png lies in three folders with different contents, so both the path and the text
// that come back tell which folder won.
TEST_F(FileUtilsResources, SearchPathsAreTriedInOrderWithTheRootLast) {
    writeFile(root_ / "HD/button.png", "hd");
    writeFile(root_ / "HD/Fonts/button.png", "hd-fonts");
    writeFile(root_ / "HD/Fonts/title.ttf", "font");
    writeFile(root_ / "Dialog/dialogs.bin", "archive");
    writeFile(root_ / "button.png", "root");

    FileUtils* files = FileUtils::getInstance();
    ASSERT_EQ(files->getSearchPaths().size(), 1u);  // the root alone until an asset set is chosen
    EXPECT_EQ(files->fullPathForFilename("button.png"), root_ / "button.png");

    // Relative entries are resolved against the root and gain a trailing slash, and the root
    // itself is added as the last place to look.
    files->setSearchPaths({"HD", "HD/Fonts"});
    EXPECT_EQ(files->getSearchPaths(),
              (std::vector<std::string>{root_ / "HD/", root_ / "HD/Fonts/", root_.path() + "/"}));
    EXPECT_EQ(files->fullPathForFilename("button.png"), root_ / "HD/button.png");
    EXPECT_EQ(files->fullPathForFilename("title.ttf"), root_ / "HD/Fonts/title.ttf");
    // Neither HD nor HD/Fonts has a Dialog folder, so this name is found only by falling through
    // to the root.
    EXPECT_EQ(files->fullPathForFilename("Dialog/dialogs.bin"), root_ / "Dialog/dialogs.bin");
    EXPECT_EQ(files->fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files->fullPathForFilename("HD"), "");  // a folder is not a file
    // An absolute path comes back unchanged even though nothing is there, while an unknown
    // relative name gives an empty text. A non-empty answer is therefore no proof that the file
    // exists.
    EXPECT_EQ(files->fullPathForFilename("/no/such/file"), "/no/such/file");

    EXPECT_TRUE(files->isFileExist("title.ttf"));
    EXPECT_FALSE(files->isFileExist("missing.png"));
    // Folders are searched for as well: Fonts exists only inside HD.
    EXPECT_TRUE(files->isDirectoryExist("Fonts"));
    EXPECT_EQ(files->getStringFromFile("button.png"), "hd");
    EXPECT_EQ(files->getFileSize("Dialog/dialogs.bin"), 7);
    // A missing file gives -1, which cannot be mistaken for the size 0 of an empty file.
    EXPECT_EQ(files->getFileSize("missing.png"), -1);
    EXPECT_TRUE(files->getDataFromFile("missing.png").empty());

    files->addSearchPath("HD/Fonts", true);  // already listed: no duplicate, order kept
    EXPECT_EQ(files->getSearchPaths().size(), 3u);
}

// --- writing -------------------------------------------------------------------------------------------

class FileUtilsWriting : public ::testing::Test {
protected:
    void TearDown() override { test_support::resetSingletons(); }
    // Lists full paths of entries directly in the folder whose names contain ".tmp-"; subfolders
    // are not entered. A folder that does not exist makes the iterator throw.
    std::vector<std::string> temporaryFilesIn(const std::string& folder) const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().find(".tmp-") != std::string::npos)
                found.push_back(entry.path().string());
        return found;
    }
    TempDir dir_;
};

// Checks the order inside an atomic save: the new content is complete in a file beside the target
// before the target is touched. A forked child stands in for the crashing game, so the test run
// itself lives on.
TEST_F(FileUtilsWriting, CrashBeforeTheRenameLeavesTheOldFileWhole) {
    const std::string target = dir_ / "profile.dat";
    FileUtils* files = FileUtils::getInstance();
    ASSERT_TRUE(files->writeDataToFileAtomically(bytesOf("old and whole"), target));

    // The child writes and syncs the new content, then dies before renaming it over the target.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // At 100000 bytes the new content is far longer than the 13 bytes of the old, so a partly
        // overwritten target would be noticed.
        std::string next(100000, 'n');
        // The child leaves through _exit, which runs no destructors or exit handlers. Otherwise it
        // could delete the temporary folder it shares with the parent. The exit status is all it
        // reports: 0 when the temporary file was written.
        std::string temporary = FileUtils::getInstance()->writeTemporaryFileBeside(next.data(), next.size(), target);
        ::_exit(temporary.empty() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Without this check a child that failed to write would also leave the old file whole, and the
    // test would prove nothing.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_EQ(readFile(target), "old and whole");
    std::vector<std::string> leftovers = temporaryFilesIn(dir_.path());
    ASSERT_EQ(leftovers.size(), 1u);
    EXPECT_EQ(readFile(leftovers[0]).size(), 100000u);  // the new content was complete, just not committed

    // A later save goes through on its own and leaves no temporary file of its own behind.
    std::filesystem::remove(leftovers[0]);
    ASSERT_TRUE(files->writeDataToFileAtomically(bytesOf("new"), target));
    EXPECT_EQ(readFile(target), "new");
    EXPECT_TRUE(temporaryFilesIn(dir_.path()).empty());
}

TEST_F(FileUtilsWriting, FailuresAreReportedAndTouchNothing) {
    FileUtils* files = FileUtils::getInstance();
    EXPECT_FALSE(files->writeDataToFileAtomically(bytesOf("x"), dir_ / "no/such/folder/file.dat"));
    EXPECT_FALSE(files->writeDataToFile(bytesOf("x"), dir_ / "no/such/folder/file.dat"));
    EXPECT_FALSE(files->writeDataToFileAtomically(bytesOf("x"), ""));
    // A folder in the way of the target: the temporary file is written but cannot replace it.
    ASSERT_TRUE(files->createDirectory(dir_ / "occupied/inner"));
    // A plain file cannot be renamed over a folder, so this fails at the last step, after the
    // writing. The checks below want the folder's content untouched and the temporary file cleaned
    // away.
    EXPECT_FALSE(files->writeDataToFileAtomically(bytesOf("x"), dir_ / "occupied"));
    EXPECT_TRUE(files->isDirectoryExist(dir_ / "occupied/inner"));
    EXPECT_TRUE(temporaryFilesIn(dir_.path()).empty());
}

// Start-up clean-up: the leftovers of interrupted saves of the game's own files go, everything else stays,
// however much it looks like a temporary file.
TEST_F(FileUtilsWriting, LeftoverTemporaryFilesOfTheSavedFilesAreRemovedAndNothingElse) {
    FileUtils* files = FileUtils::getInstance();
    // A leftover is one of the given names followed by ".tmp", by ".tmp-" and six letters or
    // digits, or by ".tmp" and then such an ending. The near misses each break one rule: "12345"
    // is one character short, "ab.cd0" contains a dot, "xprofile.dat" is not a given name, and the
    // last rc.dat entry has one ".tmp" too many.
    const std::pair<const char*, bool> names[] = {
        {"profile.dat.tmp-a1B2c3", true},
        {"profile.dat.tmp", true},
        {"rc.dat.tmp-XXXXXX", true},
        {"profile.dat.tmp.tmp-Zz9Zz9", true},
        {"profile.dat", false},
        {"profile.dat.bak", false},
        {"profile.dat.tmp-12345", false},
        {"profile.dat.tmp-ab.cd0", false},
        {"notes.tmp-1234567", false},
        {"notes.tmp", false},
        {"notes.tmp-a1B2c3", false},
        {"xprofile.dat.tmp", false},
        {"rc.dat.tmp.tmp.tmp-a1B2c3", false},
        {"tmp", false},
    };
    for (const auto& [name, leftover] : names) writeFile(dir_ / name, "x");
    // "folder" has six letters, so the name fits the pattern exactly. Only its being a folder
    // keeps it from being removed.
    ASSERT_TRUE(files->createDirectory(dir_ / "profile.dat.tmp-folder"));
    // The result counts the files removed, which are the four rows marked true.
    EXPECT_EQ(files->removeLeftoverTemporaryFiles(dir_.path(), {"profile.dat", "rc.dat"}), 4);
    for (const auto& [name, leftover] : names) EXPECT_EQ(files->isFileExist(dir_ / name), !leftover) << name;
    EXPECT_TRUE(files->isDirectoryExist(dir_ / "profile.dat.tmp-folder"));
}

// A file moved aside never replaces what already has the name: it takes the next free number.
TEST_F(FileUtilsWriting, FilesMovedAsideTakeTheFirstFreeName) {
    FileUtils* files = FileUtils::getInstance();
    const std::string profile = dir_ / "profile.dat";
    writeFile(dir_ / "profile.dat.damaged", "first");
    ASSERT_TRUE(files->createDirectory(dir_ / "profile.dat.damaged-2"));
    // The plain name is taken by a file and "-2" by a folder, so the first move gets "-3". The
    // second round finds that one taken too and gets "-4".
    const struct {
        const char* content;
        const char* expectedName;
    } cases[] = {{"second", "profile.dat.damaged-3"}, {"third", "profile.dat.damaged-4"}};
    for (const auto& c : cases) {
        writeFile(profile, c.content);
        EXPECT_EQ(files->renameAside(profile, ".damaged"), dir_ / c.expectedName);
        EXPECT_EQ(readFile(dir_ / c.expectedName), c.content);
        EXPECT_FALSE(files->isFileExist(profile));
    }
    EXPECT_EQ(readFile(dir_ / "profile.dat.damaged"), "first");
    // A source that does not exist gives an empty name, so callers can tell that nothing was
    // moved.
    EXPECT_EQ(files->renameAside(dir_ / "missing.dat", ".damaged"), "");
}

// Runs each possible result of readFileWithLimit once or more, with inputs that would hurt if the
// size or the kind of file were looked at too late: a huge file and a pipe nobody writes to.
TEST_F(FileUtilsWriting, BoundedReadsCheckTheSizeFirst) {
    using Read = FileUtils::ReadResult;
    FileUtils* files = FileUtils::getInstance();
    writeFile(dir_ / "ten", "0123456789");
    writeFile(dir_ / "huge", "");
    std::filesystem::resize_file(dir_ / "huge", 8ull << 30);  // sparse: 8 GB that are never read
    ASSERT_TRUE(files->createDirectory(dir_ / "folder"));
    // The limit is inclusive: ten bytes pass a limit of 10 and are TooLarge for 9. A refused file
    // leaves the output empty, not cut to the limit.
    const struct {
        const char* name;
        size_t limit;
        Read result;
        size_t size;
    } cases[] = {
        {"ten", 10, Read::Ok, 10},      {"ten", 9, Read::TooLarge, 0},   {"huge", 1 << 20, Read::TooLarge, 0},
        {"none", 10, Read::Missing, 0}, {"folder", 10, Read::Failed, 0}, {"pipe", 10, Read::Failed, 0},
    };
    // The pipe has to exist before the loop, since the check for a blocked read is given its path
    // in every case, even when another file is read.
    ASSERT_TRUE(test_support::makeNamedPipe(dir_ / "pipe"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The three bytes put in beforehand show whether a failed read really clears the output.
        std::vector<uint8_t> out = {1, 2, 3};
        // A named pipe must not make the read wait for a writer.
        EXPECT_TRUE(test_support::returnsWithoutAWriter(
            dir_ / "pipe", [&] { EXPECT_EQ(files->readFileWithLimit(dir_ / c.name, c.limit, out), c.result); }));
        EXPECT_EQ(out.size(), c.size);
    }
}

// The small files of the writable folder are read through one bounded path: what cannot be read whole
// within its bound reads as nothing, with one log line, and never waits on a pipe.
TEST_F(FileUtilsWriting, SmallFilesReadWholeOrNotAtAll) {
    FileUtils* files = FileUtils::getInstance();
    test_support::CapturedLog log;
    log.start();
    writeFile(dir_ / "small.ini", "A=1\n");
    writeFile(dir_ / "large.ini", std::string(5000, 'a'));
    ASSERT_TRUE(test_support::makeNamedPipe(dir_ / "pipe.ini"));
    // A null log text means that no line may be written: a file that is not there is an ordinary
    // case, while one that is refused has to leave a trace.
    const struct {
        const char* name;
        const char* text;
        const char* logged;
    } cases[] = {
        {"small.ini", "A=1\n", nullptr},
        {"none.ini", "", nullptr},
        {"large.ini", "", "larger than 4096 bytes"},
        {"pipe.ini", "", "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the line count below belongs to this read alone.
        log.clear();
        // A marker text, so that an empty result has to come from the call.
        std::string text = "unread";
        EXPECT_TRUE(test_support::returnsWithoutAWriter(
            dir_ / "pipe.ini", [&] { text = files->getStringFromFileWithLimit(dir_ / c.name, 4096); }));
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(log.lines.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        }
    }
    // Resources are read the same way: a pipe among them reads as nothing.
    EXPECT_TRUE(test_support::returnsWithoutAWriter(
        dir_ / "pipe.ini", [&] { EXPECT_TRUE(files->getDataFromFile(dir_ / "pipe.ini").empty()); }));
}

TEST_F(FileUtilsWriting, FileAndFolderOperations) {
    FileUtils* files = FileUtils::getInstance();
    const std::string nested = dir_ / "a/b/c";
    // One call creates all three levels, a, b and c.
    ASSERT_TRUE(files->createDirectory(nested));
    ASSERT_TRUE(files->writeStringToFile("text", nested + "/one.txt"));
    EXPECT_TRUE(files->renameFile(nested + "/one.txt", nested + "/two.txt"));
    EXPECT_FALSE(files->isFileExist(nested + "/one.txt"));
    EXPECT_EQ(files->getStringFromFile(nested + "/two.txt"), "text");
    EXPECT_TRUE(files->removeFile(nested + "/two.txt"));
    // The second removal fails because the file is already gone: false also means that there was
    // nothing to remove.
    EXPECT_FALSE(files->removeFile(nested + "/two.txt"));
    // The folder still holds b/c, so the removal has to take the whole tree.
    EXPECT_TRUE(files->removeDirectory(dir_ / "a"));
    EXPECT_FALSE(files->isDirectoryExist(dir_ / "a"));
}

TEST_F(FileUtilsWriting, WritablePathIsAbsoluteWithATrailingSlashAndCreated) {
    FileUtils* files = FileUtils::getInstance();
    // The path is given without a slash and the folder does not exist yet; both are put right by
    // the setter or by the getter below.
    files->setWritablePath(dir_ / "home");
    EXPECT_EQ(files->getWritablePath(), dir_ / "home/");
    EXPECT_TRUE(files->isDirectoryExist(dir_ / "home"));
}

// --- zip archives ----------------------------------------------------------------------------------------

class FileUtilsZip : public ::testing::Test {
protected:
    // Builds the archive once for the whole suite, with a mix of encryption methods. The same
    // archive is used as a file and as bytes in memory, and the tests share both, so a test that
    // wants to damage it works on a copy.
    static void SetUpTestSuite() {
        dir_ = new TempDir();
        archive_ = new std::vector<uint8_t>(services_test::makeZip(
            *dir_ / "test.zip",
            {
                {"aes.csv", "id#name\n1#Margherita\n", ZIP_EM_AES_256, "right password"},
                {"legacy.csv", std::string(5000, 'x') + "end", ZIP_EM_TRAD_PKWARE, "right password"},
                {"plain.txt", "no secret here", ZIP_EM_NONE, ""},
                {"folder/inner.csv", "inner", ZIP_EM_AES_256, "right password"},
            }));
    }
    static void TearDownTestSuite() {
        delete archive_;
        delete dir_;
        test_support::resetSingletons();
    }
    // Static because gtest makes a new fixture object for each test, and pointers so that the
    // suite's own set-up and tear-down decide when the folder and the bytes exist.
    static TempDir* dir_;
    static std::vector<uint8_t>* archive_;
};
TempDir* FileUtilsZip::dir_ = nullptr;
std::vector<uint8_t>* FileUtilsZip::archive_ = nullptr;

struct ZipCase {
    const char* member;
    const char* password;
    bool readable;
    const char* content;  // expected when readable; nullptr: checked by size only
};

// Every case is read twice, from memory and from the file, and both ways must agree on success and
// on content.
TEST_F(FileUtilsZip, MembersReadOnlyWithTheRightPassword) {
    const ZipCase cases[] = {
        {"aes.csv", "right password", true, "id#name\n1#Margherita\n"},
        {"aes.csv", "wrong password", false, nullptr},
        {"aes.csv", "", false, nullptr},
        {"legacy.csv", "right password", true, nullptr},
        {"legacy.csv", "wrong password", false, nullptr},
        {"legacy.csv", "Right password", false, nullptr},
        {"plain.txt", "", true, "no secret here"},
        {"folder/inner.csv", "right password", true, "inner"},
        {"inner.csv", "right password", false, nullptr},  // names match whole, folder included
        {"missing.csv", "right password", false, nullptr},
    };
    FileUtils* files = FileUtils::getInstance();
    for (const ZipCase& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " / '" + c.password + "'");
        // The two outputs start out different, so they can only compare equal below if both calls
        // replaced or cleared what was there, on failure as well.
        std::vector<uint8_t> fromMemory{1, 2, 3}, fromDisk{4, 5};
        bool memoryOk = files->getFileDataFromZipData(*archive_, c.member, c.password, fromMemory);
        bool diskOk = files->getFileDataFromZip(*dir_ / "test.zip", c.member, c.password, fromDisk);
        EXPECT_EQ(memoryOk, c.readable);
        EXPECT_EQ(diskOk, c.readable);
        EXPECT_EQ(fromMemory, fromDisk);
        if (!c.readable) {
            EXPECT_TRUE(fromMemory.empty());
        } else if (c.content) {
            EXPECT_EQ(std::string(fromMemory.begin(), fromMemory.end()), c.content);
        } else {
            // The legacy member is 5000 times 'x' plus the three letters of "end".
            EXPECT_EQ(fromMemory.size(), 5003u);
        }
    }
}

TEST_F(FileUtilsZip, DamagedOrMissingArchivesFail) {
    FileUtils* files = FileUtils::getInstance();
    std::vector<uint8_t> out;
    EXPECT_FALSE(files->getFileDataFromZip(*dir_ / "absent.zip", "aes.csv", "right password", out));
    EXPECT_FALSE(files->getFileDataFromZipData({}, "aes.csv", "right password", out));
    // The text begins like a local file header but has no central directory, so the first bytes
    // alone must not be enough to accept it.
    EXPECT_FALSE(files->getFileDataFromZipData(bytesOf("PK\3\4 not really a zip"), "aes.csv", "", out));

    // Cut short: the central directory is gone.
    std::vector<uint8_t> cut(archive_->begin(), archive_->begin() + archive_->size() / 2);
    EXPECT_FALSE(files->getFileDataFromZipData(cut, "plain.txt", "", out));

    // One flipped byte in the encrypted member's data (it ends 10 bytes of authentication code before the
    // next member's local header): the authentication check catches it.
    std::vector<uint8_t> flipped = *archive_;
    const std::string header = "PK\3\4";
    // The first header found belongs to aes.csv, the first member packed. The next search starts
    // one byte further on, or it would find the same header again.
    auto first = std::search(flipped.begin(), flipped.end(), header.begin(), header.end());
    auto second = std::search(first + 1, flipped.end(), header.begin(), header.end());
    // The last 10 bytes before the second header are the authentication code, so going back 12
    // lands in the encrypted data just ahead of it. This check comes first because without a
    // second header that position would mean nothing.
    ASSERT_NE(second, flipped.end());
    *(second - 12) ^= 0x40;
    EXPECT_FALSE(files->getFileDataFromZipData(flipped, "aes.csv", "right password", out));
    EXPECT_TRUE(out.empty());
}

// The archive the build packs from data/tables: every member is AES-256 encrypted with the settings'
// password, and the game reads it back with that same setting.
TEST(PackedDataArchive, SampleTableReadsBackWithTheArchivePassword) {
    const std::string archive = std::string(FORNALIA_RESOURCES_DIR) + "/Dialog/dialogs.bin";
    // The environment may name the source tree. Otherwise it is worked out from this file's own
    // path by going up three times: to tests/engine_services, to tests, and to the root.
    const char* sourceDir = std::getenv("FORNALIA_SOURCE_DIR");
    std::string source =
        sourceDir ? sourceDir : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().string();
    const std::string expected = readFile(source + "/data/tables/sample.csv");
    // An empty expected text would let the comparison below pass on an empty member.
    ASSERT_FALSE(expected.empty());

    FileUtils* files = FileUtils::getInstance();
    const std::string& password = platform::GameSettings::getInstance().archivePassword();
    std::vector<uint8_t> member;
    ASSERT_TRUE(files->getFileDataFromZip(archive, "sample.csv", password, member));
    EXPECT_EQ(std::string(member.begin(), member.end()), expected);
    EXPECT_FALSE(files->getFileDataFromZip(archive, "sample.csv", "", member));

    int error = 0;
    // The archive is opened with libzip directly, because the encryption method of each entry is
    // not visible through the FileUtils calls used here.
    zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(zip, nullptr);
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        ASSERT_EQ(zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st), 0);
        EXPECT_EQ(st.encryption_method, ZIP_EM_AES_256) << st.name;
        // Members are looked up by their whole name, so a folder in front would keep a plain
        // "sample.csv" from being found.
        EXPECT_EQ(std::string(st.name).find('/'), std::string::npos) << st.name;
    }
    // Closes the archive without writing anything back.
    zip_discard(zip);
}

}  // namespace
