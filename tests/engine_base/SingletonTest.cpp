// The one way singletons are made and dropped, and the registry that drops them all, the newest first.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Singleton.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "support/FreshSingletons.h"

namespace {

// What the singletons below did, in order: "+X" made, "-X" destroyed.
std::string journal;

class Files : public engine::Singleton<Files> {
    friend class engine::Singleton<Files>;
    Files() { journal += "+F"; }
    ~Files() { journal += "-F"; }
};

// Uses the files in its destructor, so it asks for them in its constructor: they are made first.
class Cache : public engine::Singleton<Cache> {
    friend class engine::Singleton<Cache>;
    Cache() {
        Files::getInstance();
        journal += "+C";
    }
    ~Cache() {
        EXPECT_NE(Files::getExistingInstance(), nullptr) << "the files went before the cache that uses them";
        journal += "-C";
    }
};

// An engine object: released, not deleted.
class Hub : public engine::Ref, public engine::Singleton<Hub> {
    friend class engine::Singleton<Hub>;
    Hub() { journal += "+H"; }
    ~Hub() override { journal += "-H"; }
};

// Wrongly reaches for the files only on its way out.
class Late : public engine::Singleton<Late> {
    friend class engine::Singleton<Late>;
    Late() { journal += "+L"; }
    ~Late() {
        Files::getInstance();
        journal += "-L";
    }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::resetSingletons();
        journal.clear();
    }
    void TearDown() override { test_support::resetSingletons(); }
};

TEST_F(SingletonTest, MadeOnFirstUseAndFreshAfterDestroy) {
    EXPECT_EQ(Files::getExistingInstance(), nullptr);
    Files* first = Files::getInstance();
    EXPECT_EQ(Files::getInstance(), first);
    EXPECT_EQ(engine::SingletonRegistry::size(), 1u);

    Files::destroyInstance();
    Files::destroyInstance();  // nothing left to drop
    EXPECT_EQ(Files::getExistingInstance(), nullptr);
    EXPECT_EQ(engine::SingletonRegistry::size(), 0u);
    Files::getInstance();
    EXPECT_EQ(journal, "+F-F+F");
}

TEST_F(SingletonTest, DestroyAllDropsTheNewestFirst) {
    const long refsBefore = engine::Ref::liveObjectCount();
    Hub::getInstance();
    Cache::getInstance();
    EXPECT_EQ(journal, "+H+F+C");
    EXPECT_EQ(engine::SingletonRegistry::size(), 3u);

    engine::SingletonRegistry::destroyAll();
    EXPECT_EQ(journal, "+H+F+C-C-F-H");
    EXPECT_EQ(engine::SingletonRegistry::size(), 0u);
    EXPECT_EQ(engine::Ref::liveObjectCount(), refsBefore);
    EXPECT_EQ(Hub::getExistingInstance(), nullptr);
}

TEST_F(SingletonTest, WhatADestructorMakesDuringTheResetIsDroppedToo) {
    Late::getInstance();
    engine::SingletonRegistry::destroyAll();
    EXPECT_EQ(journal, "+L+F-L-F");
    EXPECT_EQ(Files::getExistingInstance(), nullptr);
    EXPECT_EQ(engine::SingletonRegistry::size(), 0u);
}

// The engine library makes the files for the user defaults (in its own code), and the test drops them: the list
// forgets them all the same, though each shared library and this program have their own copy of the singleton's
// inline functions.
TEST_F(SingletonTest, OneMadeInsideALibraryIsForgottenWhenDroppedFromOutside) {
    engine::UserDefault::getInstance();
    ASSERT_NE(engine::FileUtils::getExistingInstance(), nullptr);
    EXPECT_EQ(engine::SingletonRegistry::size(), 2u);
    engine::FileUtils::destroyInstance();
    EXPECT_EQ(engine::SingletonRegistry::size(), 1u);
    engine::UserDefault::destroyInstance();
    EXPECT_EQ(engine::SingletonRegistry::size(), 0u);
}

}  // namespace
