// The game's other saved files keep a good copy as the profile does: whatever the damage, the file is set
// aside, the backup is read (and written back), and no later save goes over the damage or makes it the backup.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "SaveFolderFixture.h"
#include "SavedFileKinds.h"

namespace {

class SavedFilesTest : public SaveFolderFixture {
protected:
    std::vector<uint8_t> bytesOf(const std::string& name) const {
        std::vector<uint8_t> bytes;
        engine::FileUtils::readFileWithLimit(path(name), size_t(1) << 30, bytes);
        return bytes;
    }
    void emptyTheFolder() {
        engine::UserDefault::destroyInstance();
        for (const auto& entry : std::filesystem::directory_iterator(path(""))) std::filesystem::remove_all(entry);
    }
};

TEST_F(SavedFilesTest, DamagedFilesFallBackToTheirBackup) {
    struct Damage {
        const char* kind;
        std::function<std::vector<uint8_t>(std::vector<uint8_t>, const saved_files::Kind&)> apply;
    };
    const std::vector<Damage> damages = {
        {"empty", [](std::vector<uint8_t>, const saved_files::Kind&) { return std::vector<uint8_t>(); }},
        {"cut short",
         [](std::vector<uint8_t> b, const saved_files::Kind&) {
             b.pop_back();
             return b;
         }},
        {"a line of noise after the last",
         [](std::vector<uint8_t> b, const saved_files::Kind&) {
             for (char c : std::string("\x01noise\n")) b.push_back(uint8_t(c));
             return b;
         }},
        {"zero-filled",
         [](std::vector<uint8_t> b, const saved_files::Kind&) { return std::vector<uint8_t>(b.size()); }},
        {"random of the same size",
         [](std::vector<uint8_t> b, const saved_files::Kind&) {
             std::mt19937 random(11);
             for (uint8_t& byte : b) byte = uint8_t(random());
             return b;
         }},
        // Grown with nothing but good lines past what any of these files may be (the statistics hold a few
        // hundred bytes, the settings less): read as damage, never as "no values" to be saved over.
        {"5 MB of good lines",
         [](std::vector<uint8_t> b, const saved_files::Kind& kind) {
             while (b.size() < (5u << 20)) {
                 if (kind.goodLine.empty()) b.resize(5u << 20);
                 else b.insert(b.end(), kind.goodLine.begin(), kind.goodLine.end());
             }
             return b;
         }},
    };
    for (const saved_files::Kind& kind : saved_files::kinds()) {
        for (const Damage& damage : damages) {
            SCOPED_TRACE(std::string(kind.file) + ", " + damage.kind);
            emptyTheFolder();
            ASSERT_TRUE(kind.save(1));
            ASSERT_TRUE(kind.save(2));
            const std::string name = kind.file, backupName = name + ".bak", asideName = name + ".damaged";
            const std::vector<uint8_t> backup = bytesOf(backupName);
            ASSERT_FALSE(backup.empty());
            const std::vector<uint8_t> damaged = damage.apply(bytesOf(name), kind);
            writeFile(name, damaged);

            EXPECT_EQ(kind.load(), 1) << "the backup is read";
            EXPECT_TRUE(bytesOf(asideName) == damaged) << "the damaged file is kept aside";
            EXPECT_TRUE(bytesOf(backupName) == backup) << "the backup stays as it was";
            if (exists(name)) {
                EXPECT_TRUE(bytesOf(name) == backup) << "the good copy is written back";
            }

            ASSERT_TRUE(kind.save(3));
            EXPECT_EQ(kind.load(), 3);
            EXPECT_TRUE(bytesOf(backupName) == backup) << "the good copy, not the damage, is the backup";
            EXPECT_TRUE(bytesOf(asideName) == damaged) << "the damage is never saved over";
        }
    }
}

// The start of the store sweeps what interrupted saves of its own files left, and nothing else.
TEST_F(SavedFilesTest, TheStoreSweepsOnlyItsOwnTemporaryFiles) {
    const std::pair<const char*, bool> names[] = {
        {"store/stats.txt.tmp-a1B2c3", true}, {"store/leaderboards.txt.tmp-Q1w2E3", true},
        {"store/user.txt.tmp-000000", true},  {"store/notes.txt.tmp-a1B2c3", false},
        {"store/stats.txt.old", false},
    };
    std::filesystem::create_directories(path("store"));
    for (const auto& [name, swept] : names) writeFile(name, {1});
    ASSERT_NE(saved_files::startStore(), nullptr);
    for (const auto& [name, swept] : names) EXPECT_EQ(exists(name), !swept) << name;
}

}  // namespace
