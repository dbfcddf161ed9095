#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SaveFolderFixture.h"
#include "engine/services/ZipUtils.h"
#include "core/KeyValueStorage.h"
#include "core/Rc4Cipher.h"
#include "core/Checksum.h"
#include "core/DataBuffer.h"
#include "platform/GameSettings.h"

using velmora::KeyValueStorage;

namespace {

std::unique_ptr<KeyValueStorage> unpack(const std::string& packed) {
    DataBuffer buffer(packed.data() + 1, unsigned(packed.size() - 1));
    return std::make_unique<KeyValueStorage>(buffer, uint8_t(packed[0]));
}

// A hand-built body of the older layouts: entries, then nested storages.
void writeEntry(DataBuffer& body, const std::string& key, const std::string& value, int flag) {
    body.writeString(key);
    body.writeString(value);
    if (flag >= 0) body.writeByte(uint8_t(flag));
}

void fillStorage(KeyValueStorage& storage) {
    storage.setString("name", "Luigi's");
    storage.setInt("day", 12);
    storage.setLong("funds", 123456, true);
    storage.setFloat("music_volume", 0.25f);
    storage.setBool("tutorial_completed", true);
    storage.setString("", "empty key");
    storage.setString("bytes", std::string("\0\xff\x01", 3));
}

void expectFilled(const KeyValueStorage& storage) {
    EXPECT_EQ(storage.status, KeyValueStorage::Ok);
    EXPECT_EQ(storage.getString("name", ""), "Luigi's");
    EXPECT_EQ(storage.getInt("day", 0), 12);
    EXPECT_EQ(storage.getLong("funds", 0), 123456);
    EXPECT_TRUE(storage.isProtected("funds"));
    EXPECT_FLOAT_EQ(storage.getFloat("music_volume", 1.0f), 0.25f);
    EXPECT_TRUE(storage.getBool("tutorial_completed", false));
    EXPECT_EQ(storage.getString("", ""), "empty key");
    EXPECT_EQ(storage.getString("bytes", ""), std::string("\0\xff\x01", 3));
    EXPECT_EQ(storage.valueCount(), 7u);
}

}  // namespace

class KeyValueStorageTest : public SaveFolderFixture {};

TEST_F(KeyValueStorageTest, PackedFormRoundTrips) {
    KeyValueStorage storage;
    fillStorage(storage);
    std::string packed = storage.pack();
    ASSERT_GE(packed.size(), 9u);
    EXPECT_EQ(packed[0], 4);
    expectFilled(*unpack(packed));

    // A protected value is held enciphered: its bytes in memory are not the plain text.
    auto body = storage.serializeBody();
    std::string bodyText(reinterpret_cast<const char*>(body->data), body->length);
    EXPECT_EQ(bodyText.find("123456"), std::string::npos);
    EXPECT_NE(bodyText.find("Luigi's"), std::string::npos);
}

TEST_F(KeyValueStorageTest, FileFormRoundTripsAndRotatesTheBackup) {
    KeyValueStorage storage;
    fillStorage(storage);
    EXPECT_FALSE(storage.writeFile(false, storage.getPath())) << "a storage without a path writes nothing";
    EXPECT_TRUE(storage.writeFile(true, path("profile.dat")));
    EXPECT_EQ(storage.getPath(), path("profile.dat"));
    EXPECT_FALSE(exists("profile.dat.bak"));

    std::vector<uint8_t> first = readFile("profile.dat");
    storage.setInt("day", 13);
    EXPECT_TRUE(storage.writeFile(false, storage.getPath()));
    EXPECT_EQ(readFile("profile.dat.bak"), first);
    EXPECT_FALSE(exists("profile.dat.tmp"));

    KeyValueStorage loaded("profile.dat");
    EXPECT_EQ(loaded.getInt("day", 0), 13);
    EXPECT_EQ(loaded.getPath(), path("profile.dat"));
    KeyValueStorage previous("profile.dat.bak");
    expectFilled(previous);

    // The file is enciphered from byte 4 on: no value text shows through.
    std::string raw(first.begin(), first.end());
    EXPECT_EQ(raw.find("Luigi"), std::string::npos);
}

TEST_F(KeyValueStorageTest, FailedWriteReportsAndRotatesNothing) {
    KeyValueStorage storage;
    storage.setInt("day", 1);
    ASSERT_TRUE(storage.writeFile(true, path("profile.dat")));
    storage.setInt("day", 2);
    ASSERT_TRUE(storage.writeFile(false, path("profile.dat")));
    std::vector<uint8_t> current = readFile("profile.dat"), backup = readFile("profile.dat.bak");

    // A folder where the temporary file should go: the write fails before anything moves.
    std::filesystem::create_directory(path("profile.dat.tmp"));
    storage.setInt("day", 3);
    EXPECT_FALSE(storage.writeFile(false, path("profile.dat")));
    EXPECT_EQ(readFile("profile.dat"), current);
    EXPECT_EQ(readFile("profile.dat.bak"), backup);

    // A storage asked to adopt a path it could not write keeps its old one.
    EXPECT_FALSE(storage.writeFile(true, path("missing-folder/profile.dat")));
    EXPECT_EQ(storage.getPath(), path("profile.dat"));
}

TEST_F(KeyValueStorageTest, TypedReadsFollowTheTextForms) {
    KeyValueStorage storage;
    struct Case {
        const char* text;
        int32_t asInt;
        bool asBool;
    };
    const Case cases[] = {{"42", 42, true},  {"  -7xyz", -7, true}, {"+3", 3, true},
                          {"abc", 0, false}, {"0", 0, false},       {"99999999999", INT32_MAX, true}};
    for (const Case& c : cases) {
        storage.setString("k", c.text);
        EXPECT_EQ(storage.getInt("k", 5), c.asInt) << c.text;
        EXPECT_EQ(storage.getLong("k", 5), c.asInt) << c.text;
        EXPECT_EQ(storage.getBool("k", true), c.asBool) << c.text;
    }
    // Missing and empty both give the default.
    storage.setString("empty", "");
    for (const char* key : {"empty", "missing"}) {
        EXPECT_EQ(storage.getInt(key, 9), 9);
        EXPECT_EQ(storage.getLong(key, 9), 9);
        EXPECT_FLOAT_EQ(storage.getFloat(key, 2.5f), 2.5f);
        EXPECT_TRUE(storage.getBool(key, true));
    }
    EXPECT_EQ(storage.getString("empty", "d"), "");

    storage.setFloat("f", 1.5f);
    EXPECT_EQ(storage.getString("f", ""), "1.500000");
    storage.setFloat("big", 1e15f);
    EXPECT_EQ(storage.getString("big", ""), "999999986991104.00000");  // "%f" cut to 21 characters
    storage.setUInt("u", 4000000000u);
    EXPECT_EQ(storage.getString("u", ""), "4000000000");
    storage.setBool("b", false);
    EXPECT_EQ(storage.getString("b", ""), "0");
}

TEST_F(KeyValueStorageTest, ProtectionFollowsTheLastWrite) {
    KeyValueStorage storage;
    storage.setLong("gems", 50, true);
    ASSERT_TRUE(storage.isProtected("gems"));
    storage.setLong("gems", 60, false);
    EXPECT_FALSE(storage.isProtected("gems"));
    EXPECT_EQ(unpack(storage.pack())->getLong("gems", 0), 60);
    EXPECT_FALSE(unpack(storage.pack())->isProtected("gems"));

    // Too long to count in 16 bits: refused, the old value stays, the file stays readable.
    storage.setString("gems", std::string(70000, '9'));
    EXPECT_EQ(storage.getLong("gems", 0), 60);
}

TEST_F(KeyValueStorageTest, CloneIsEqualAndIndependent) {
    KeyValueStorage storage;
    fillStorage(storage);
    storage.setPath(path("profile.dat"));
    auto copy = storage.clone();
    expectFilled(*copy);
    EXPECT_EQ(copy->getPath(), path("profile.dat"));
    copy->setInt("day", 99);
    EXPECT_EQ(storage.getInt("day", 0), 12);
}

TEST_F(KeyValueStorageTest, ReadsOlderLayoutsAndCarriesNestedStorages) {
    const std::string bodyKey = platform::GameSettings::getInstance().profileBodyKey();
    DataBuffer body;
    body.writeUInt32(3);
    writeEntry(body, "day", "4", 0);
    writeEntry(body, "gems",
               Rc4Cipher(bodyKey).crypt(
                   Rc4Cipher(platform::GameSettings::getInstance().protectedValueKey()).crypt(std::string("77"))),
               1);
    writeEntry(body, "day", "5", 0);  // a later duplicate wins
    body.writeUInt32(1);
    body.writeString("child");
    body.writeUInt32(1);
    writeEntry(body, "inner", "yes", 0);
    body.writeUInt32(0);

    // Version 2: no checksum, no compression.
    DataBuffer v2(body.data, body.length);
    KeyValueStorage old(v2, 2);
    EXPECT_EQ(old.status, KeyValueStorage::Ok);
    EXPECT_EQ(old.getInt("day", 0), 5);
    EXPECT_EQ(old.getLong("gems", 0), 77);
    ASSERT_EQ(old.children().count("child"), 1u);
    EXPECT_EQ(old.children().at("child")->getString("inner", ""), "yes");

    // Written back as version 4, the nested storage comes along unchanged.
    auto again = unpack(old.pack());
    ASSERT_EQ(again->children().count("child"), 1u);
    EXPECT_EQ(again->children().at("child")->getString("inner", ""), "yes");

    // Version 3: a checksum over the plain body.
    DataBuffer v3;
    v3.writeUInt32(computeBufferChecksum(&body));
    v3.writeBytes(body.data, body.length);
    DataBuffer v3In(v3.data, v3.length);
    EXPECT_EQ(KeyValueStorage(v3In, 3).getInt("day", 0), 5);
    v3.data[10] ^= 1;
    DataBuffer v3Bad(v3.data, v3.length);
    KeyValueStorage bad(v3Bad, 3);
    EXPECT_EQ(bad.status, KeyValueStorage::ChecksumWrong);
    EXPECT_EQ(bad.valueCount(), 0u);
}

TEST_F(KeyValueStorageTest, HostileCountsAndNestingAreBounded) {
    // A count of four billion entries with one entry behind it, then a partial entry: damage, read no further.
    DataBuffer body;
    body.writeUInt32(0xFFFFFFFF);
    writeEntry(body, "a", "1", 0);
    body.writeUInt16(40);  // a key length with too few bytes behind it
    body.writeBytes("xy", 2);
    DataBuffer in(body.data, body.length);
    KeyValueStorage storage(in, 2);
    EXPECT_EQ(storage.status, KeyValueStorage::Damaged);
    EXPECT_EQ(storage.valueCount(), 0u);

    // Nesting deeper than any real file: damaged, not a stack overflow.
    DataBuffer deep;
    for (int level = 0; level < 10000; ++level) {
        deep.writeUInt32(0);
        deep.writeUInt32(1);
        deep.writeString("n");
    }
    DataBuffer deepIn(deep.data, deep.length);
    KeyValueStorage nested(deepIn, 2);
    EXPECT_EQ(nested.status, KeyValueStorage::Damaged);
    EXPECT_EQ(nested.children().size(), 0u);

    // A stored length far beyond what the compressed bytes could hold is refused without allocating it.
    std::vector<uint8_t> compressed = engine::ZipUtils::deflateMemory("abc", 3);
    std::vector<uint8_t> out;
    EXPECT_FALSE(engine::ZipUtils::inflateMemoryWithHint(compressed.data(), compressed.size(), 0xFFFFFFF0u, out));
    EXPECT_TRUE(engine::ZipUtils::inflateMemoryWithHint(compressed.data(), compressed.size(), 3, out));
    EXPECT_FALSE(engine::ZipUtils::inflateMemoryWithHint(compressed.data(), compressed.size(), 2, out));
    EXPECT_FALSE(engine::ZipUtils::inflateMemoryWithHint(compressed.data(), compressed.size(), 4, out));
}

// A body must parse exactly: whatever is short, over, out of range or read under the wrong version is damage,
// and damage leaves the storage empty.
TEST_F(KeyValueStorageTest, EveryDamagedBodyIsDetected) {
    auto body = [](uint32_t count, const std::vector<std::string>& keys, uint32_t nested, int flag) {
        DataBuffer out;
        out.writeUInt32(count);
        for (const std::string& key : keys) writeEntry(out, key, "v", flag);
        out.writeUInt32(nested);
        return std::vector<uint8_t>(out.data, out.data + out.length);
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int version;
        int status;
    };
    std::vector<uint8_t> extra = body(2, {"a", "b"}, 0, 0);
    extra.push_back(0);
    std::vector<uint8_t> cut = body(2, {"a", "b"}, 0, 0);
    cut.pop_back();
    std::vector<uint8_t> longKey = body(1, {"a"}, 0, 0);
    longKey[4] = 200;  // the key's length runs past the body
    KeyValueStorage filled;
    fillStorage(filled);
    const std::string packed = filled.pack();
    const std::vector<uint8_t> packedBody(packed.begin() + 1, packed.end());
    const Case cases[] = {
        {"exact", body(2, {"a", "b"}, 0, 0), 2, KeyValueStorage::Ok},
        {"exact, no flags", body(2, {"a", "b"}, 0, -1), 0, KeyValueStorage::Ok},
        {"empty storage", std::vector<uint8_t>(8, 0), 2, KeyValueStorage::Ok},
        {"bytes left over", extra, 2, KeyValueStorage::Damaged},
        {"zeros beyond an empty storage", std::vector<uint8_t>(64, 0), 2, KeyValueStorage::Damaged},
        {"ends early", cut, 2, KeyValueStorage::Damaged},
        {"nothing at all", {}, 1, KeyValueStorage::Damaged},
        {"count beyond the entries", body(3, {"a", "b"}, 0, 0), 2, KeyValueStorage::Damaged},
        {"count below the entries", body(1, {"a", "b"}, 0, 0), 2, KeyValueStorage::Damaged},
        {"nested count beyond the body", body(1, {"a"}, 5, 0), 2, KeyValueStorage::Damaged},
        {"length beyond the body", longKey, 2, KeyValueStorage::Damaged},
        {"flag that is never written", body(1, {"a"}, 0, 7), 2, KeyValueStorage::Damaged},
        {"flags read without them", body(2, {"a", "b"}, 0, 0), 1, KeyValueStorage::Damaged},
        {"current version", packedBody, 4, KeyValueStorage::Ok},
        {"current version read as version 2", packedBody, 2, KeyValueStorage::Damaged},
        {"current version read as version 0", packedBody, 0, KeyValueStorage::Damaged},
        {"current version read as version 3", packedBody, 3, KeyValueStorage::ChecksumWrong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataBuffer in(c.bytes.data(), unsigned(c.bytes.size()));
        KeyValueStorage storage(in, c.version);
        EXPECT_EQ(storage.status, c.status);
        if (c.status != KeyValueStorage::Ok) {
            EXPECT_EQ(storage.valueCount(), 0u);
        }
    }
}

// No profile is anywhere near these bounds; a file beyond them is damage, read no further than needed, and
// the writer keeps the last good file rather than write one the reader would refuse.
TEST_F(KeyValueStorageTest, SizeAndCountBoundsHoldBothWays) {
    auto entries = [](size_t count) {
        auto body = std::make_unique<DataBuffer>();
        body->reserve(count * 16 + 8);
        body->writeUInt32(uint32_t(count));
        for (size_t i = 0; i < count; ++i) writeEntry(*body, std::to_string(i), "", 0);
        body->writeUInt32(0);
        return body;
    };
    auto atBound = entries(KeyValueStorage::kMaxItems);
    DataBuffer atBoundIn(atBound->data, atBound->length);
    KeyValueStorage largest(atBoundIn, 2);
    ASSERT_EQ(largest.status, KeyValueStorage::Ok);
    EXPECT_EQ(largest.valueCount(), KeyValueStorage::kMaxItems);
    auto overBound = entries(KeyValueStorage::kMaxItems + 1);
    DataBuffer overBoundIn(overBound->data, overBound->length);
    EXPECT_EQ(KeyValueStorage(overBoundIn, 2).status, KeyValueStorage::Damaged);

    ASSERT_TRUE(largest.writeFile(false, path("profile.dat")));
    const std::vector<uint8_t> saved = readFile("profile.dat");
    largest.setString("one more", "");
    EXPECT_FALSE(largest.writeFile(false, path("profile.dat")));
    EXPECT_TRUE(readFile("profile.dat") == saved);
    EXPECT_FALSE(exists("profile.dat.bak"));

    // A stored body length over the bound is refused before anything is inflated.
    DataBuffer header;
    header.writeUInt32(0);
    header.writeUInt32(uint32_t(KeyValueStorage::kMaxBodySize + 1));
    header.writeBytes("xx", 2);
    DataBuffer headerIn(header.data, header.length);
    EXPECT_EQ(KeyValueStorage(headerIn, 4).status, KeyValueStorage::Damaged);

    // A file over the size bound is not read at all (a sparse file: nothing is written to make it).
    std::filesystem::resize_file(path("profile.dat"), KeyValueStorage::kMaxFileSize + 1);
    KeyValueStorage huge("profile.dat");
    EXPECT_EQ(huge.status, KeyValueStorage::Damaged);
}
