#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SaveFolderFixture.h"
#include "core/KeyValueStorage.h"
#include "core/PlayerProfile.h"
#include "core/Rc4Cipher.h"
#include "net/DataBuffer.h"
#include "platform/GameSettings.h"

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
        {"chosen, mode 1: floor", [](PlayerProfile& p) { p.unlockFloor(3, 1); },
         [](const PlayerProfile& p) { return p.isFloorUnlocked(3); }, true, false},
        {"chosen, mode 0: wall", [](PlayerProfile& p) { p.unlockWall(4, 0); },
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

// Every kind of damage to "profile.dat" falls back to the good backup, which becomes the profile file again.
TEST_F(PlayerProfileTest, DamagedProfileFallsBackToTheBackup) {
    struct Damage {
        const char* kind;
        std::function<std::vector<uint8_t>(std::vector<uint8_t>)> apply;
        int status;  // -1: any damage status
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
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.kind);
        writeStorage("profile.dat", [](KeyValueStorage& s) {
            for (int i = 0; i < 300; ++i) s.setInt("key" + std::to_string(i), i);
            s.setInt("day", 9);
        });
        writeStorage("profile.dat.bak", [](KeyValueStorage& s) {
            s.setInt("day", 8);
            s.setString("brindlex_id", "acc-9");
        });
        writeFile("profile.dat", damage.apply(readFile("profile.dat")));

        KeyValueStorage direct("profile.dat");
        if (damage.status >= 0) {
            EXPECT_EQ(direct.status, damage.status);
        }
        EXPECT_NE(direct.status, KeyValueStorage::Ok);
        EXPECT_EQ(direct.valueCount(), 0u);

        // The backup belongs to a signed-in player: at start-up it is still that player's progress.
        PlayerProfile* profile = restartGame();
        EXPECT_EQ(profile->getDay(), 8u);
        EXPECT_EQ(profile->getBrindlexId(), "acc-9");
        EXPECT_EQ(KeyValueStorage("profile.dat").getInt("day", 0), 8) << "the backup was written as the profile";
        profile->setDay(10);
        EXPECT_TRUE(profile->save());
        EXPECT_EQ(restartGame()->getDay(), 10u);
        PlayerProfile::destroyInstance();
    }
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
