// An archive opened once: members read one by one and many at once on worker threads give the same bytes,
// and what cannot be read (missing, wrong password, damaged) is reported per member either way.
#include <gtest/gtest.h>
#include <sched.h>
#include <zip.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "engine/services/ZipArchive.h"

namespace {

using engine::ZipArchive;
using services_test::TempDir;

constexpr const char* kPassword = "right password";

// The archive is built once for the suite, as the tests only read it; the one that damages bytes
// works on a copy. Of its 26 members, 24 share kPassword, one has another password and one is not
// encrypted.
class ZipArchiveTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new TempDir();
        std::vector<services_test::ZipMember> members;
        for (int i = 0; i < 24; ++i) members.push_back({name(i), text(i), ZIP_EM_AES_256, kPassword});
        members.push_back({"other.csv", "another password", ZIP_EM_AES_256, "other password"});
        members.push_back({"plain.txt", "no secret here", ZIP_EM_NONE, ""});
        bytes_ = new std::vector<uint8_t>(services_test::makeZip(*dir_ / "many.zip", members));
    }
    static void TearDownTestSuite() {
        delete bytes_;
        delete dir_;
    }
    static std::string name(int i) { return "table" + std::to_string(i) + ".csv"; }
    // Both the number and the length depend on i, so members swapped or cut short are noticed:
    // text(0) is 11 bytes, while text(3) has 111 v characters after its "3#".
    static std::string text(int i) { return "id#value\n" + std::to_string(i) + "#" + std::string(size_t(i) * 37, 'v'); }
    static std::string textOf(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

    static TempDir* dir_;
    static std::vector<uint8_t>* bytes_;
};
TempDir* ZipArchiveTest::dir_ = nullptr;
std::vector<uint8_t>* ZipArchiveTest::bytes_ = nullptr;

TEST_F(ZipArchiveTest, ManyMembersAtOnceGiveWhatOneByOneGives) {
    std::vector<std::string> names;
    // Asking in the reverse of the archive's order shows that results follow the request, not the
    // position in the file.
    for (int i = 23; i >= 0; --i) names.push_back(name(i));
    // Inserting at 5 and then at 9 leaves both names at those indexes, which the checks on
    // together[5] and together[9] rely on. With name(3) added at the end there are 27 names, fewer
    // than the 64 threads of the last round.
    names.insert(names.begin() + 5, "missing.csv");
    names.insert(names.begin() + 9, "other.csv");  // under another password
    names.push_back(name(3));                      // asked twice
    std::unique_ptr<ZipArchive> fromMemory = ZipArchive::openData(*bytes_);
    std::unique_ptr<ZipArchive> fromDisk = ZipArchive::openFile(*dir_ / "many.zip");
    ASSERT_TRUE(fromMemory && fromDisk);
    for (ZipArchive* archive : {fromMemory.get(), fromDisk.get()}) {
        for (unsigned threads : {1u, 2u, 5u, 8u, 64u}) {
            SCOPED_TRACE(std::to_string(threads) + " threads");
            const auto together = archive->readMembers(names, kPassword, threads);
            ASSERT_EQ(together.size(), names.size());
            for (size_t i = 0; i < names.size(); ++i) {
                // The single read is the reference: result i must be present exactly when reading
                // names[i] alone succeeds, and then hold the same bytes.
                std::vector<uint8_t> alone;
                const bool readable = archive->readMember(names[i], kPassword, alone);
                EXPECT_EQ(together[i].has_value(), readable) << names[i];
                if (readable && together[i]) {
                    EXPECT_EQ(*together[i], alone) << names[i];
                }
            }
            // The loop above would also pass if both ways failed alike, so a few outcomes are
            // fixed here.
            EXPECT_FALSE(together[5].has_value());
            EXPECT_FALSE(together[9].has_value());
            ASSERT_TRUE(together.back().has_value());
            EXPECT_EQ(textOf(*together.back()), text(3));
        }
    }
}

TEST_F(ZipArchiveTest, AWrongPasswordOrADamagedMemberFailsOnlyThatMember) {
    std::unique_ptr<ZipArchive> archive = ZipArchive::openData(*bytes_);
    ASSERT_TRUE(archive);
    const std::vector<std::string> names = {name(1), name(2), "other.csv"};
    for (const auto& result : archive->readMembers(names, "wrong password", 4)) EXPECT_FALSE(result.has_value());
    const auto results = archive->readMembers({"other.csv", name(1)}, "other password", 2);
    ASSERT_TRUE(results[0].has_value());
    EXPECT_EQ(textOf(*results[0]), "another password");
    EXPECT_FALSE(results[1].has_value());

    // One flipped byte in the first member's data (it ends 10 bytes of authentication code before the next
    // member's local header): its check fails, the others still read.
    std::vector<uint8_t> damaged = *bytes_;
    const std::string header = "PK\3\4";
    // Starting at offset 1 skips the first member's own header, so the match is the second's. The
    // 10 bytes before it are the authentication code, which puts second - 12 on the next-to-last
    // byte of encrypted data.
    auto second = std::search(damaged.begin() + 1, damaged.end(), header.begin(), header.end());
    ASSERT_NE(second, damaged.end());
    *(second - 12) ^= 0x40;
    std::unique_ptr<ZipArchive> hurt = ZipArchive::openData(damaged);
    // The central directory at the end of the archive is untouched, so opening succeeds and the
    // damage shows only when the member is read.
    ASSERT_TRUE(hurt);
    const auto read = hurt->readMembers({name(0), name(1), name(23)}, kPassword, 3);
    EXPECT_FALSE(read[0].has_value());
    ASSERT_TRUE(read[1] && read[2]);
    EXPECT_EQ(textOf(*read[2]), text(23));
}

TEST_F(ZipArchiveTest, OnlyARealArchiveOpens) {
    EXPECT_EQ(ZipArchive::openData({}), nullptr);
    EXPECT_EQ(ZipArchive::openData(services_test::bytesOf("PK\3\4 not really a zip")), nullptr);
    EXPECT_EQ(ZipArchive::openView(bytes_->data(), bytes_->size() / 2), nullptr);  // no central directory
    EXPECT_EQ(ZipArchive::openFile(*dir_ / "absent.zip"), nullptr);
    EXPECT_EQ(ZipArchive::openFile(""), nullptr);
    std::unique_ptr<ZipArchive> archive = ZipArchive::openView(bytes_->data(), bytes_->size());
    ASSERT_TRUE(archive);
    EXPECT_TRUE(archive->hasMember("plain.txt"));
    EXPECT_FALSE(archive->hasMember("Plain.txt"));
}

TEST(ZipArchiveWorkers, NeverMoreThanTheMembersNorFewerThanOne) {
    // No members still means one worker. For 3 and 43 only bounds are checked, as the exact count
    // depends on the cores available.
    EXPECT_EQ(ZipArchive::workerCountFor(0), 1u);
    EXPECT_EQ(ZipArchive::workerCountFor(1), 1u);
    EXPECT_LE(ZipArchive::workerCountFor(3), 3u);
    EXPECT_GE(ZipArchive::workerCountFor(43), 1u);
    EXPECT_LE(ZipArchive::workerCountFor(43), 8u);
}

TEST(ZipArchiveWorkers, NoMoreThanTheCoresThisProcessMayUse) {
    // Held to one core of the machine, the reading gets one thread however many cores the machine has.
    cpu_set_t before;
    CPU_ZERO(&before);
    ASSERT_EQ(sched_getaffinity(0, sizeof(before), &before), 0);
    // The lowest allowed core need not be 0: with only cores 2 and 3 allowed, first ends at 2.
    int first = 0;
    while (first < CPU_SETSIZE && !CPU_ISSET(first, &before)) ++first;
    ASSERT_LT(first, CPU_SETSIZE);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    // The count is taken while held to one core but checked after the old mask is back, so the
    // last check and later tests in this process have all their cores again.
    const unsigned held = ZipArchive::workerCountFor(43);
    ASSERT_EQ(sched_setaffinity(0, sizeof(before), &before), 0);
    EXPECT_EQ(held, 1u);
    EXPECT_LE(ZipArchive::workerCountFor(43), unsigned(CPU_COUNT(&before)));
}

}  // namespace
