// The good-copy rule that the game's saved files share: what a read or a save finds, and what it leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "engine/base/Log.h"
#include "engine/services/KeptFile.h"
#include "support/FreshSingletons.h"

namespace {

using engine::KeptFile;

// A file of this kind is whole when it is "good:" and a number, with its newline.
bool isGoodKeptText(const std::vector<uint8_t>& bytes) {
    const std::string text(bytes.begin(), bytes.end());
    return text.size() > 6 && text.compare(0, 5, "good:") == 0 && text.back() == '\n' &&
           text.find_first_not_of("0123456789", 5) == text.size() - 1;
}

class KeptFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::resetSingletons();
        previousSink_ = engine::setLogSink([](std::string_view) {});
    }
    void TearDown() override {
        engine::setLogSink(previousSink_);
        test_support::resetSingletons();
    }
    KeptFile file() const { return KeptFile(home_ / "kept.txt", 64, isGoodKeptText); }
    std::string read(const std::string& name) const { return services_test::readFile(home_ / name); }
    bool exists(const std::string& name) const { return std::filesystem::exists(home_ / name); }

    services_test::TempDir home_;
    engine::LogSink previousSink_;
};

// Every way a read can find the file and its backup: which copy it takes, what it sets aside and what it
// writes back.
TEST_F(KeptFileTest, ReadsTakeTheGoodCopyAndSetDamageAside) {
    const struct {
        const char* kind;
        const char* file;    // nullptr: missing
        const char* backup;  // nullptr: missing
        KeptFile::Source source;
        const char* bytes;  // what the read hands back
        bool fileSetAside, backupSetAside;
        const char* fileAfter;  // nullptr: missing
    } cases[] = {
        {"file whole", "good:2\n", "good:1\n", KeptFile::Source::File, "good:2\n", false, false, "good:2\n"},
        {"file damaged", "good:2", "good:1\n", KeptFile::Source::Backup, "good:1\n", true, false, "good:1\n"},
        {"save cut off before the new file was in place", nullptr, "good:1\n", KeptFile::Source::Backup, "good:1\n",
         false, false, "good:1\n"},
        {"file over its bound", "good:2\n                                                                      \n",
         "good:1\n", KeptFile::Source::Backup, "good:1\n", true, false, "good:1\n"},
        {"both damaged", "bad 2", "bad 1", KeptFile::Source::Nothing, "bad 2", true, true, nullptr},
        {"nothing there", nullptr, nullptr, KeptFile::Source::Nothing, "", false, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        for (const auto& entry : std::filesystem::directory_iterator(home_.path())) std::filesystem::remove_all(entry);
        if (c.file) services_test::writeFile(home_ / "kept.txt", c.file);
        if (c.backup) services_test::writeFile(home_ / "kept.txt.bak", c.backup);
        KeptFile kept = file();
        const KeptFile::Reading reading = kept.read();
        EXPECT_EQ(reading.source, c.source);
        EXPECT_EQ(std::string(reading.bytes.begin(), reading.bytes.end()), c.bytes);
        EXPECT_EQ(reading.damaged, c.fileSetAside || c.backupSetAside);
        EXPECT_EQ(exists("kept.txt.damaged"), c.fileSetAside);
        if (c.fileSetAside) {
            EXPECT_EQ(read("kept.txt.damaged"), c.file);
        }
        EXPECT_EQ(exists("kept.txt.bak.damaged"), c.backupSetAside);
        if (c.backupSetAside) {
            EXPECT_EQ(read("kept.txt.bak.damaged"), c.backup);
        }
        EXPECT_EQ(exists("kept.txt"), c.fileAfter != nullptr);
        if (c.fileAfter) {
            EXPECT_EQ(read("kept.txt"), c.fileAfter);
        }
        if (c.backup && !c.backupSetAside) {
            EXPECT_EQ(read("kept.txt.bak"), c.backup) << "the backup stays as it was";
        }

        // The next save keeps the good copy as the backup, never the damage.
        ASSERT_TRUE(kept.write(services_test::bytesOf("good:3\n")));
        EXPECT_EQ(read("kept.txt"), "good:3\n");
        if (c.fileAfter) {
            EXPECT_EQ(read("kept.txt.bak"), c.fileAfter);
        } else {
            EXPECT_FALSE(exists("kept.txt.bak"));
        }
    }
}

// A save finds the file damaged since it was read: the damage is set aside, not made the backup, and the
// good backup stays.
TEST_F(KeptFileTest, ASaveSetsDamageAsideAndKeepsTheGoodBackup) {
    KeptFile kept = file();
    ASSERT_TRUE(kept.write(services_test::bytesOf("good:1\n")));
    ASSERT_TRUE(kept.write(services_test::bytesOf("good:2\n")));
    services_test::writeFile(home_ / "kept.txt", std::string(3, '\0'));
    ASSERT_TRUE(kept.write(services_test::bytesOf("good:3\n")));
    EXPECT_EQ(read("kept.txt"), "good:3\n");
    EXPECT_EQ(read("kept.txt.bak"), "good:1\n");
    EXPECT_EQ(read("kept.txt.damaged"), std::string(3, '\0'));
}

// Damage that cannot be moved aside (every name for it taken) is never saved over: saves are refused, and go
// through once the way is clear.
TEST_F(KeptFileTest, DamageThatCannotBeMovedIsNeverSavedOver) {
    services_test::writeFile(home_ / "kept.txt", "damaged");
    for (int n = 1; n <= 1000; ++n)
        std::filesystem::create_directories(home_ / ("kept.txt.damaged" + (n == 1 ? "" : "-" + std::to_string(n))));
    KeptFile kept = file();
    EXPECT_EQ(kept.read().source, KeptFile::Source::Nothing);
    EXPECT_FALSE(kept.write(services_test::bytesOf("good:1\n")));
    EXPECT_EQ(read("kept.txt"), "damaged");
    EXPECT_FALSE(exists("kept.txt.bak"));

    std::filesystem::remove(home_ / "kept.txt.damaged-7");
    EXPECT_TRUE(kept.write(services_test::bytesOf("good:1\n")));
    EXPECT_EQ(read("kept.txt"), "good:1\n");
    EXPECT_EQ(read("kept.txt.damaged-7"), "damaged");
}

}  // namespace
