// One game per save folder: the second taker of a folder's lock is turned away until the first lets go.
#include "platform/SingleInstanceLock.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "PlatformTestSupport.h"

namespace {

using platform::SingleInstanceLock;

TEST(SingleInstanceLockTest, ASecondTakerIsTurnedAwayUntilTheFirstLetsGo) {
    platform_test::TempFolder folder;
    SingleInstanceLock first, second;
    EXPECT_EQ(first.acquire(folder.path()), SingleInstanceLock::Result::Acquired);
    EXPECT_EQ(first.acquire(folder.path()), SingleInstanceLock::Result::Acquired) << "taking it again is harmless";
    EXPECT_EQ(second.acquire(folder.path()), SingleInstanceLock::Result::HeldElsewhere);
    EXPECT_FALSE(second.isHeld());
    first.release();
    EXPECT_EQ(second.acquire(folder.path()), SingleInstanceLock::Result::Acquired);
    EXPECT_TRUE(std::filesystem::exists(folder.path() + "/" + SingleInstanceLock::kFileName));
}

TEST(SingleInstanceLockTest, AFolderThatCannotHoldTheLockLetsTheGameGoOn) {
    SingleInstanceLock lock;
    EXPECT_EQ(lock.acquire("/proc/no-such-folder"), SingleInstanceLock::Result::Unavailable);
}

}  // namespace
