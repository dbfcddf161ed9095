// One game per save folder: a second copy started on a folder whose lock another copy holds ends at once and
// leaves every file of the folder as it found it, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/AppDelegate.h"
#include "platform/SingleInstanceLock.h"
#include "support/TempWritableFolder.h"

namespace {

std::map<std::string, std::string> secondCopyFolderBytes(const std::string& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        contents[entry.path().filename().string()] = bytes.str();
    }
    return contents;
}

TEST(SecondCopyTest, ACopyOnALockedFolderExitsWithoutWriting) {
    test_support::TempWritableFolder folder;
    ASSERT_TRUE(folder.create("second-copy"));
    // What the first copy has written so far, and its lock.
    for (const char* name : {"profile.dat", "profile.dat.bak", "game.log", "UserDefault.xml"})
        std::ofstream(folder.path() + name, std::ios::binary) << "the first copy's " << name;
    platform::SingleInstanceLock first;
    ASSERT_EQ(first.acquire(folder.path()), platform::SingleInstanceLock::Result::Acquired);
    const auto before = secondCopyFolderBytes(folder.path());

    EXPECT_EQ(runApplication("-windowed"), AppDelegate::kAlreadyRunningExitCode);
    EXPECT_EQ(secondCopyFolderBytes(folder.path()), before);
}

}  // namespace
