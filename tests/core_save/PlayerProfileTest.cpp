#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "SaveFolderFixture.h"
#include "core/DataBuffer.h"
#include "core/KeyValueStorage.h"
#include "core/PlayerProfile.h"
#include "core/Rc4Cipher.h"
#include "core/StorageDiagnostics.h"
#include "platform/GameSettings.h"
#include "support/CapturedLog.h"
#include "support/NamedPipe.h"

using velmora::KeyValueStorage;

class PlayerProfileTest : public SaveFolderFixture {
protected:
    // Writes a storage straight to a file of the writable folder.
    void writeStorage(const std::string& name, const std::function<void(KeyValueStorage&)>& fill) {
        KeyValueStorage storage;
        fill(storage);
        ASSERT_TRUE(storage.writeFile(false, path(name)));
    }
    // The file's packed form with the RC4 layer taken off (or put back on: the same call).
    std::vector<uint8_t> toggleFileCipher(std::vector<uint8_t> bytes) {
        Rc4Cipher cipher(platform::GameSettings::getInstance().profileFileKey());
        cipher.crypt(bytes.data() + 4, int(bytes.size() - 4));
        return bytes;
    }
};

// Where each storage class's writes end up when the day is discarded or committed, and what a new game keeps.
TEST_F(PlayerProfileTest, StorageClassesAgainstDaySessionsAndReset) {
    struct Row {
        const char* what;
        std::function<void(PlayerProfile&)> write;
        std::function<bool(const PlayerProfile&)> present;
        bool survivesDiscard;
        bool survivesReset;
    };
    const int32_t startGems = PlayerProfile::kStartingGems;
    const std::vector<Row> rows = {
        {"active: day", [](PlayerProfile& p) { p.setDay(7); }, [](const PlayerProfile& p) { return p.getDay() == 7; },
         false, false},
        {"active, kept by a new game: language", [](PlayerProfile& p) { p.setCurrentLanguage("fr"); },
         [](const PlayerProfile& p) { return p.getCurrentLanguage() == "fr"; }, false, true},
        {"persistent, kept: music volume", [](PlayerProfile& p) { p.setMusicVolume(0.5f); },
         [](const PlayerProfile& p) { return p.getMusicVolume() == 0.5f; }, true, true},
        {"persistent, kept: account id", [](PlayerProfile& p) { p.setBrindlexId("acc-1"); },
         [](const PlayerProfile& p) { return p.getBrindlexId() == "acc-1"; }, true, true},
        {"persistent generic: not kept", [](PlayerProfile& p) { p.setInt("quest_counter", 4, true); },
         [](const PlayerProfile& p) { return p.getInt("quest_counter", 0) == 4; }, true, false},
        {"chosen, mode 1: floor", [](PlayerProfile& p) { p.unlockFloor(3, WriteMode::Persistent); },
         [](const PlayerProfile& p) { return p.isFloorUnlocked(3); }, true, false},
        {"chosen, mode 0: wall", [](PlayerProfile& p) { p.unlockWall(4, WriteMode::Active); },
         [](const PlayerProfile& p) { return p.isWallUnlocked(4); }, false, false},
        {"protected: funds", [](PlayerProfile& p) { p.setFunds(99999); },
         [](const PlayerProfile& p) { return p.getFunds() == 99999; }, false, false},
        {"permanent, kept: gems", [](PlayerProfile& p) { p.addGemsPermanently(5); },
         [=](const PlayerProfile& p) { return p.getGems() == startGems + 5; }, true, true},
    };

    PlayerProfile* profile = startGame();
    ASSERT_TRUE(profile->save());

    // A discarded day keeps only what its class writes to the main storage.
    profile->beginProvisionalSession();
    ASSERT_TRUE(profile->isInProvisionalSession());
    for (const Row& row : rows) row.write(*profile);
    for (const Row& row : rows) EXPECT_TRUE(row.present(*profile)) << row.what << " (during the day)";
    profile->endProvisionalSession(false);
    for (const Row& row : rows) EXPECT_EQ(row.present(*profile), row.survivesDiscard) << row.what << " (discarded)";

    // A committed day keeps everything, on disk too.
    profile = restartGame();
    profile->resetProgress(true);
    profile->beginProvisionalSession();
    for (const Row& row : rows) row.write(*profile);
    profile->endProvisionalSession(true);
    profile = restartGame();
    for (const Row& row : rows) EXPECT_TRUE(row.present(*profile)) << row.what << " (committed)";

    // A new game keeps the settings and account facts.
    profile->resetProgress(false);
    profile = restartGame();
    for (const Row& row : rows) EXPECT_EQ(row.present(*profile), row.survivesReset) << row.what << " (new game)";
    EXPECT_EQ(profile->getDay(), 1u);
    EXPECT_EQ(profile->getFunds(), PlayerProfile::kStartingFunds);
    EXPECT_TRUE(profile->getActiveStorage()->isProtected("funds"));
    EXPECT_TRUE(profile->hasTopping("TOMATO_SAUCE"));
    EXPECT_EQ(profile->getString("sauce_slot_1", ""), "tms");
    EXPECT_EQ(profile->getString("sauce_slot_2", ""), "none");
    profile->resetProgress(true);
    EXPECT_EQ(profile->getGems(), startGems);
}

TEST_F(PlayerProfileTest, PermanentAdditionWritesTheBackupUnprotected) {
    PlayerProfile* profile = startGame();
    profile->setFunds(1000);
    profile->beginProvisionalSession();
    profile->setFunds(1500);  // the day's own earnings
    profile->addFundsPermanently(200);
    EXPECT_EQ(profile->getFunds(), 1700);
    EXPECT_FALSE(profile->getActiveStorage()->isProtected("funds"));
    EXPECT_EQ(KeyValueStorage("profile.dat.bak").getLong("funds", 0), 1200);
    profile->endProvisionalSession(false);
    EXPECT_EQ(profile->getFunds(), 1200);
    // A second permanent addition replaces the backup; the backup keeps no backup of its own.
    profile->addFundsPermanently(50);
    EXPECT_EQ(KeyValueStorage("profile.dat.bak").getLong("funds", 0), 1250);
    EXPECT_FALSE(exists("profile.dat.bak.bak"));
}

TEST_F(PlayerProfileTest, SessionCallsOutOfTurnDoNothing) {
    PlayerProfile* profile = startGame();
    profile->endProvisionalSession(true);
    EXPECT_FALSE(exists("profile.dat")) << "ending no day saves nothing";
    profile->beginProvisionalSession();
    profile->setDay(5);
    profile->beginProvisionalSession();  // a second begin keeps the running day
    EXPECT_EQ(profile->getDay(), 5u);
    EXPECT_EQ(profile->getSavedDay(), 1u);
}

namespace {
// Bytes that no save could have written, the same every run.
std::vector<uint8_t> noise(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(size);
    for (uint8_t& byte : bytes) byte = uint8_t(random());
    return bytes;
}
}  // namespace

// Every kind of damage to "profile.dat" is detected and falls back to the good backup: it is written as the
// profile file with its own data revision and stays the backup, and the damaged file is kept as
// "profile.dat.damaged".
TEST_F(PlayerProfileTest, DamagedProfileFallsBackToTheBackup) {
    struct Damage {
        const char* kind;
        std::function<std::vector<uint8_t>(std::vector<uint8_t>)> apply;
        int status;  // -1: any damage status
    };
    auto withVersion = [](uint8_t version) {
        return [version](std::vector<uint8_t> b) {
            b[0] = version;
            return b;
        };
    };
    const std::vector<Damage> damages = {
        {"empty", [](std::vector<uint8_t>) { return std::vector<uint8_t>(); }, KeyValueStorage::Damaged},
        {"cut inside the header",
         [](std::vector<uint8_t> b) {
             b.resize(6);
             return b;
         },
         KeyValueStorage::Damaged},
        {"cut inside the body",
         [](std::vector<uint8_t> b) {
             b.resize(b.size() / 2);
             return b;
         },
         KeyValueStorage::UnpackedSizeWrong},
        {"flipped byte",
         [](std::vector<uint8_t> b) {
             b[b.size() / 2] ^= 0x10;
             return b;
         },
         -1},
        {"wrong checksum",
         [this](std::vector<uint8_t> b) {
             b = toggleFileCipher(b);
             b[2] ^= 1;
             return toggleFileCipher(b);
         },
         KeyValueStorage::ChecksumWrong},
        {"wrong unpacked size",
         [this](std::vector<uint8_t> b) {
             b = toggleFileCipher(b);
             b[5] += 1;
             return toggleFileCipher(b);
         },
         KeyValueStorage::UnpackedSizeWrong},
        // The version byte is outside the cipher and the checksum; the older versions have no checksum.
        {"version byte 0", withVersion(0), KeyValueStorage::Damaged},
        {"version byte 1", withVersion(1), KeyValueStorage::Damaged},
        {"version byte 2", withVersion(2), KeyValueStorage::Damaged},
        {"version byte 3", withVersion(3), KeyValueStorage::ChecksumWrong},
        {"zero-filled", [](std::vector<uint8_t> b) { return std::vector<uint8_t>(b.size(), 0); },
         KeyValueStorage::Damaged},
        {"random of the same size", [](std::vector<uint8_t> b) { return noise(b.size(), 7); }, -1},
        {"50 MB random", [](std::vector<uint8_t>) { return noise(50u << 20, 8); }, -1},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.kind);
        writeStorage("profile.dat", [](KeyValueStorage& s) {
            for (int i = 0; i < 300; ++i) s.setInt("key" + std::to_string(i), i);
            s.setInt("day", 9);
            s.setUInt("data_revision", 12);
        });
        writeStorage("profile.dat.bak", [](KeyValueStorage& s) {
            s.setInt("day", 8);
            s.setString("brindlex_id", "acc-9");
            s.setUInt("data_revision", 7);
        });
        const std::vector<uint8_t> backup = readFile("profile.dat.bak");
        std::filesystem::remove(path("profile.dat.damaged"));  // the case before's, so this one takes the name
        const std::vector<uint8_t> damaged = damage.apply(readFile("profile.dat"));
        writeFile("profile.dat", damaged);
        storage_diagnostics::takeAll();

        KeyValueStorage direct("profile.dat");
        if (damage.status >= 0) {
            EXPECT_EQ(direct.status, damage.status);
        }
        EXPECT_NE(direct.status, KeyValueStorage::Ok);
        EXPECT_EQ(direct.valueCount(), 0u);

        // The backup belongs to a signed-in player: at start-up it is still that player's progress.
        PlayerProfile* profile = restartGame();
        // What the statistics client will be told: the kind of damage where the storage knows it, then the
        // restore.
        const std::vector<std::string> reports = storage_diagnostics::takeAll();
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back(), "restored from backup");
        const auto told = [&](const char* text) { return std::count(reports.begin(), reports.end(), text) > 0; };
        EXPECT_EQ(told("profile checksum is wrong"), direct.status == KeyValueStorage::ChecksumWrong);
        EXPECT_EQ(told("profile unpacked size is wrong"), direct.status == KeyValueStorage::UnpackedSizeWrong);
        EXPECT_EQ(profile->getDay(), 8u);
        EXPECT_EQ(profile->getBrindlexId(), "acc-9");
        EXPECT_EQ(profile->getDataRevision(), 7) << "the backup keeps its own revision";
        EXPECT_FALSE(profile->hasUnreadableProgress());
        EXPECT_EQ(KeyValueStorage("profile.dat").getInt("day", 0), 8) << "the backup was written as the profile";
        EXPECT_TRUE(readFile("profile.dat.bak") == backup) << "the backup was left as it was";
        EXPECT_TRUE(readFile("profile.dat.damaged") == damaged) << "the damaged file was kept aside";

        // The next save makes the restored profile the backup.
        profile->setDay(10);
        EXPECT_TRUE(profile->save());
        EXPECT_EQ(restartGame()->getDay(), 10u);
        EXPECT_EQ(KeyValueStorage("profile.dat.bak").getInt("day", 0), 8);
        PlayerProfile::destroyInstance();
    }
}

// A damaged profile set aside never replaces what already holds the name, and when no name can be had it
// is still kept (moved aside before the first save) and the log says so: no damaged file is ever lost.
TEST_F(PlayerProfileTest, DamagedProfilesAreKeptWhateverHoldsTheirName) {
    const struct {
        const char* kind;
        int takenNames;  // "profile.dat.damaged", then "-2", "-3" ... already taken
        bool folders;    // taken by folders rather than earlier damaged files
        const char* keptAs;
    } cases[] = {
        {"an earlier damaged file", 1, false, "profile.dat.damaged-2"},
        {"a folder in the way", 1, true, "profile.dat.damaged-2"},
        {"every name taken", 1000, true, "profile.dat.unreadable-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        for (const auto& entry : std::filesystem::directory_iterator(path(""))) std::filesystem::remove_all(entry);
        writeStorage("profile.dat.bak", [](KeyValueStorage& s) { s.setInt("day", 8); });
        const std::vector<uint8_t> damaged = noise(3000, 3);
        writeFile("profile.dat", damaged);
        for (int n = 1; n <= c.takenNames; ++n) {
            const std::string name = "profile.dat.damaged" + (n == 1 ? std::string() : "-" + std::to_string(n));
            if (c.folders) std::filesystem::create_directories(path(name + "/inside"));
            else writeFile(name, {1, 2, 3});
        }

        test_support::CapturedLog log;
        log.start();
        PlayerProfile* profile = restartGame();
        log.stop();
        EXPECT_EQ(profile->getDay(), 8u);
        std::vector<std::string> kept;
        for (const auto& entry : std::filesystem::directory_iterator(path("")))
            if (entry.path().filename().string().rfind(c.keptAs, 0) == 0) kept.push_back(entry.path().filename());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_TRUE(readFile(kept[0]) == damaged);
        EXPECT_TRUE(log.contains("as " + kept[0]));
        if (!c.folders) {
            EXPECT_TRUE(readFile("profile.dat.damaged") == (std::vector<uint8_t>{1, 2, 3}));
        }
        EXPECT_EQ(KeyValueStorage("profile.dat").getInt("day", 0), 8) << "the backup was written as the profile";
        PlayerProfile::destroyInstance();
    }
}

// A named pipe where the profile should be never holds the start-up: it reads as unreadable, and the backup
// is taken.
TEST_F(PlayerProfileTest, APipeInPlaceOfTheProfileDoesNotHoldTheStart) {
    writeStorage("profile.dat.bak", [](KeyValueStorage& s) { s.setInt("day", 6); });
    ASSERT_TRUE(test_support::makeNamedPipe(path("profile.dat")));
    PlayerProfile* profile = nullptr;
    EXPECT_TRUE(test_support::returnsWithoutAWriter(path("profile.dat"), [&] { profile = restartGame(); }));
    EXPECT_EQ(profile->getDay(), 6u);
    EXPECT_EQ(KeyValueStorage("profile.dat").getInt("day", 0), 6);
}

// The start-up sweeps only what interrupted saves of the game's own files left: other files in the folder
// stay, whatever they are called.
TEST_F(PlayerProfileTest, TheStartSweepsOnlyTheGamesOwnTemporaryFiles) {
    const std::pair<const char*, bool> names[] = {
        {"profile.dat.tmp", true},
        {"profile.dat.bak.tmp-a1B2c3", true},
        {"last_day.dat.tmp", true},
        {"made_pizzas.dat.tmp-Q1w2E3", true},
        {"UserDefault.txt.tmp-000000", true},
        {"notes.tmp", false},
        {"photo.png.tmp-a1B2c3", false},
        {"download.tmp", false},
    };
    for (const auto& [name, swept] : names) writeFile(name, {1});
    startGame();
    for (const auto& [name, swept] : names) EXPECT_EQ(exists(name), !swept) << name;
}

// Damage, start, damage again, start: the backup is never swapped for the damaged file, so the last save that
// survived is what loads each time.
TEST_F(PlayerProfileTest, RepeatedDamageKeepsTheLastGoodSave) {
    PlayerProfile* profile = startGame();
    profile->setDay(3);
    ASSERT_TRUE(profile->save());
    profile->setDay(4);
    ASSERT_TRUE(profile->save());  // profile.dat: day 4, its backup: day 3

    const std::vector<std::function<void(std::vector<uint8_t>&)>> damages = {
        [](std::vector<uint8_t>& b) { b[b.size() / 2] ^= 0x01; },
        [](std::vector<uint8_t>& b) { b.resize(b.size() / 3); },
        [](std::vector<uint8_t>& b) { b[0] = 2; },
        [](std::vector<uint8_t>& b) { std::fill(b.begin(), b.end(), 0); },
    };
    for (size_t round = 0; round < damages.size(); ++round) {
        SCOPED_TRACE(round);
        std::vector<uint8_t> bytes = readFile("profile.dat");
        damages[round](bytes);
        writeFile("profile.dat", bytes);
        profile = restartGame();
        EXPECT_EQ(profile->getDay(), 3u);
        EXPECT_EQ(KeyValueStorage("profile.dat.bak").getInt("day", 0), 3);
    }
    profile->setDay(5);
    ASSERT_TRUE(profile->save());
    EXPECT_EQ(restartGame()->getDay(), 5u);
}

// With neither file readable the game starts anew and its saves go around both files, which are kept aside
// untouched. (The start-up's notice of it is the app suite's.)
TEST_F(PlayerProfileTest, UnreadableFilesAreKeptAsideAndNeverSavedOver) {
    const std::vector<uint8_t> main = noise(3000, 1), backup(2000, 0);
    writeFile("profile.dat", main);
    writeFile("profile.dat.bak", backup);

    PlayerProfile* profile = startGame();
    EXPECT_TRUE(profile->hasUnreadableProgress());
    EXPECT_EQ(profile->getDay(), 1u);
    EXPECT_TRUE(exists("profile.dat")) << "nothing moves before the first save";

    profile->setDay(2);
    ASSERT_TRUE(profile->save());
    profile->setDay(3);
    ASSERT_TRUE(profile->save());

    auto keptAs = [this](const std::string& prefix) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path("")))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) names.push_back(entry.path().filename());
        return names;
    };
    const std::vector<std::string> keptMain = keptAs("profile.dat.unreadable-");
    const std::vector<std::string> keptBackup = keptAs("profile.dat.bak.unreadable-");
    ASSERT_EQ(keptMain.size(), 1u);
    ASSERT_EQ(keptBackup.size(), 1u);
    EXPECT_TRUE(readFile(keptMain[0]) == main);
    EXPECT_TRUE(readFile(keptBackup[0]) == backup);
    EXPECT_EQ(KeyValueStorage("profile.dat").getInt("day", 0), 3);
    EXPECT_EQ(KeyValueStorage("profile.dat.bak").getInt("day", 0), 2);

    profile = restartGame();
    EXPECT_FALSE(profile->hasUnreadableProgress());
    EXPECT_EQ(profile->getDay(), 3u);
}

TEST_F(PlayerProfileTest, NothingUsableStartsEmptyAndSavesToTheProfileFile) {
    writeFile("profile.dat", {4, 1, 2});
    PlayerProfile* profile = startGame();
    EXPECT_EQ(profile->getDay(), 1u);
    profile->setDay(2);
    EXPECT_TRUE(profile->save());
    EXPECT_EQ(restartGame()->getDay(), 2u);
}

TEST_F(PlayerProfileTest, SnapshotRestoreChecksTheAccountAndKeepsTheRevision) {
    PlayerProfile* profile = startGame();
    profile->setBrindlexId("acc-1");
    profile->setDataRevision(2);
    profile->setDay(3);
    profile->save();

    // The day starts: snapshot, then play changes things and the revision rises.
    profile->beginProvisionalSession();
    ASSERT_TRUE(profile->saveCopyAs("last_day.dat"));
    profile->setDay(4);
    profile->setDataRevision(5);

    // "Restart Day": end the day without commit, then restore the snapshot.
    profile->endProvisionalSession(false);
    profile->restoreFromBackup("last_day.dat", false);
    EXPECT_EQ(profile->getDay(), 3u);
    EXPECT_EQ(profile->getDataRevision(), 5);
    EXPECT_EQ(restartGame()->getDay(), 3u) << "the snapshot became profile.dat";

    // A snapshot of another account is ignored later in a run.
    writeStorage("last_day.dat", [](KeyValueStorage& s) {
        s.setString("brindlex_id", "acc-2");
        s.setInt("day", 40);
    });
    profile = PlayerProfile::getInstance();
    profile->restoreFromBackup("last_day.dat", false);
    EXPECT_EQ(profile->getDay(), 3u);
    EXPECT_EQ(profile->getBrindlexId(), "acc-1");

    // Restoring during a day replaces the main storage and leaves the day's copy in use.
    writeStorage("last_day.dat", [](KeyValueStorage& s) {
        s.setString("brindlex_id", "acc-1");
        s.setInt("day", 30);
    });
    profile->beginProvisionalSession();
    profile->setDay(31);
    profile->restoreFromBackup("last_day.dat", false);
    EXPECT_EQ(profile->getDay(), 31u);
    EXPECT_EQ(profile->getSavedDay(), 30u);
}

TEST_F(PlayerProfileTest, PackedMainStorageParsesBack) {
    PlayerProfile* profile = startGame();
    profile->setGems(33);
    profile->beginProvisionalSession();
    profile->setGems(34);
    std::string packed = profile->packMainStorage();
    DataBuffer buffer(packed.data() + 1, unsigned(packed.size() - 1));
    KeyValueStorage parsed(buffer, packed[0]);
    EXPECT_EQ(parsed.getLong("gems", 0), 33);
}
