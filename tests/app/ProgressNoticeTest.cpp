// The start-up's word about saved progress it could not read: said once when neither profile file can be read,
// and not again once the new game has saved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "app/ProgressNotice.h"
#include "core/PlayerProfile.h"
#include "engine/services/FileUtils.h"
#include "support/CapturedLog.h"
#include "support/FreshSingletons.h"

namespace {

class ProgressNotice : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fresh_.begin("notice")); }
    void TearDown() override { fresh_.end(); }

    // Bytes that no save could have written.
    void writeNoise(const std::string& name, size_t size, uint32_t seed) {
        std::mt19937 random(seed);
        std::vector<uint8_t> bytes(size);
        for (uint8_t& byte : bytes) byte = uint8_t(random());
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeDataToFile(bytes, fresh_.path(name)));
    }

    test_support::FreshSingletons fresh_;
};

TEST_F(ProgressNotice, UnreadableProgressIsToldOnceAndNotAfterTheNewGameSaved) {
    writeNoise("profile.dat", 3000, 1);
    writeNoise("profile.dat.bak", 2000, 2);
    setenv("FORNALIA_HEADLESS", "1", 1);  // the notice goes to the log, never to a box on a desktop
    test_support::CapturedLog log;
    log.start();
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->load();
    ASSERT_TRUE(profile->hasUnreadableProgress());
    EXPECT_TRUE(tellAboutUnreadableProgress());
    EXPECT_EQ(log.count("Your saved progress could not be read"), 1u);

    profile->setDay(2);
    ASSERT_TRUE(profile->save());
    PlayerProfile::destroyInstance();
    profile = PlayerProfile::getInstance();
    profile->load();
    EXPECT_EQ(profile->getDay(), 2u);
    EXPECT_FALSE(tellAboutUnreadableProgress());
    EXPECT_EQ(log.count("Your saved progress could not be read"), 1u);
    log.stop();
}

}  // namespace
