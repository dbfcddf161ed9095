// The made-pizza history file beside the profile.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <utility>

#include "ProfileKeysFixture.h"
#include "core/Checksum.h"
#include "core/MadePizzaHistory.h"

namespace {

class MadePizzas : public ProfileKeysFixture {
protected:
    std::vector<uint8_t> fileBytes() {
        return engine::FileUtils::getInstance()->getDataFromFile(path("made_pizzas.dat"));
    }
    void writeBytes(const std::vector<uint8_t>& bytes, const std::string& name = "made_pizzas.dat") {
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeDataToFile(bytes, path(name)));
    }
    // The image a file written before the checksum has: the body alone, after the tag and the checksum.
    static std::vector<uint8_t> oldForm(const std::vector<uint8_t>& image) {
        return std::vector<uint8_t>(image.begin() + 8, image.end());
    }
    // The files of the folder whose names start with `prefix`.
    std::vector<std::string> filesStartingWith(const std::string& prefix) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path("")))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) names.push_back(entry.path().filename());
        return names;
    }
};

TEST_F(MadePizzas, RoundTripAndByteLayout) {
    EXPECT_TRUE(profile->loadMadePizzas().empty()) << "no file yet";

    // The tag, the body's checksum (little-endian), the body.
    auto image = [](const std::vector<uint8_t>& body) {
        const uint32_t sum = computeBytesChecksum(body.data(), body.size());
        std::vector<uint8_t> bytes = {
            'M', 'P', 'Z', '2', uint8_t(sum), uint8_t(sum >> 8), uint8_t(sum >> 16), uint8_t(sum >> 24)};
        bytes.insert(bytes.end(), body.begin(), body.end());
        return bytes;
    };
    // A new game on a fresh profile has no history to forget: nothing is written.
    profile->saveMadePizzas({});
    EXPECT_TRUE(filesStartingWith("made_pizzas").empty());
    EXPECT_TRUE(profile->loadMadePizzas().empty());

    profile->saveMadePizzas({{"[tms, ch]", 3}});
    const std::vector<uint8_t> expected = image({1, 9, 0, '[', 't', 'm', 's', ',', ' ', 'c', 'h', ']', 3, 0, 0, 0});
    EXPECT_EQ(fileBytes(), expected);
    // Forgetting a kept history writes the empty list.
    profile->saveMadePizzas({});
    EXPECT_EQ(fileBytes(), image({0}));
    EXPECT_TRUE(profile->loadMadePizzas().empty());

    const std::vector<MadePizzaEntry> day = {{"[tms, ch]", 3}, {"[tms, ch|tms, ch, pe]", 1}, {"[]", 70000}};
    profile->saveMadePizzas(day);
    EXPECT_EQ(profile->loadMadePizzas(), day);
}

// Files from before the checksum: an empty or cut-short one keeps the entries that are whole.
TEST_F(MadePizzas, OldEmptyOrCutShortFilesKeepOnlyWholeEntries) {
    const std::vector<uint8_t> whole = oldForm(MadePizzaHistory::encode({{"[ch]", 2}, {"[pe]", 5}}));
    ASSERT_EQ(whole.size(), 1u + 2 * (2 + 4 + 4));
    struct Case {
        size_t keptBytes;
        size_t pizzas;
    };
    // Cut in the second entry's length, text and count; in the first entry; after the count byte; nothing.
    for (const Case& c : std::vector<Case>{{12, 1}, {15, 1}, {19, 1}, {8, 0}, {1, 0}, {0, 0}}) {
        SCOPED_TRACE(c.keptBytes);
        writeBytes(std::vector<uint8_t>(whole.begin(), whole.begin() + long(c.keptBytes)));
        const std::vector<MadePizzaEntry> read = profile->loadMadePizzas();
        ASSERT_EQ(read.size(), c.pizzas);
        if (c.pizzas == 1) {
            EXPECT_EQ(read[0], (MadePizzaEntry{"[ch]", 2}));
        }
    }
    // A count byte that promises more than the file holds.
    std::vector<uint8_t> boasting = whole;
    boasting[0] = 200;
    writeBytes(boasting);
    EXPECT_EQ(profile->loadMadePizzas(), (std::vector<MadePizzaEntry>{{"[ch]", 2}, {"[pe]", 5}}));
    EXPECT_TRUE(logged("cut short"));
}

// A file from before the checksum is checked entry by entry: entries that no day could have made are
// dropped. A file far larger than any list is not read.
TEST_F(MadePizzas, DamagedEntriesOfOldFilesAndOversizedFilesAreDropped) {
    const std::vector<std::pair<std::string, bool>> codes = {
        {"[tms, ch|tms, ch, pe]", true},
        {"[ch, wt, @crispy, 8]", true},
        {"[|pe]", true},
        {"", false},
        {"[tms, ch", false},
        {"[tms,ch]", false},
        {"[tms, c\xe8]", false},  // one bit flipped in "ch"
        {"[tms, ch]]", false},
        {"[tms|ch|pe]", false},
    };
    for (const auto& [code, valid] : codes) EXPECT_EQ(MadePizzaHistory::isOrderCodeText(code), valid) << code;

    writeBytes(oldForm(MadePizzaHistory::encode(
        {{"[ch]", 2}, {"[c\xe8]", 4}, {"[pe]", 0}, {"[on]", 0x80000000u}, {"[tms, ch]", 0x7FFFFFFFu}})));
    EXPECT_EQ(profile->loadMadePizzas(), (std::vector<MadePizzaEntry>{{"[ch]", 2}, {"[tms, ch]", 0x7FFFFFFFu}}));
    EXPECT_TRUE(logged("3 damaged entries dropped"));

    // Random bytes, and a file over the size bound (sparse: nothing is written to make it).
    std::mt19937 random(5);
    std::vector<uint8_t> noise(4096);
    for (uint8_t& byte : noise) byte = uint8_t(random());
    writeBytes(noise);
    EXPECT_TRUE(profile->loadMadePizzas().empty());
    writeBytes({});  // the damaged file before was set aside
    std::filesystem::resize_file(path("made_pizzas.dat"), MadePizzaHistory::kMaxFileSize + 1);
    EXPECT_TRUE(profile->loadMadePizzas().empty());
    EXPECT_TRUE(logged("too large"));
}

TEST_F(MadePizzas, MoreThan255KindsKeepTheMostMadeAndAnHonestCount) {
    // 300 kinds: counts 1..300 in a shuffled-looking order (i * 7 mod 300 + 1 is a permutation).
    std::vector<MadePizzaEntry> day;
    for (uint32_t i = 0; i < 300; ++i) day.push_back({"[p" + std::to_string(i) + "]", (i * 7) % 300 + 1});
    profile->saveMadePizzas(day);

    const std::vector<uint8_t> bytes = fileBytes();
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[8], 255) << "the body's count byte";
    const std::vector<MadePizzaEntry> kept = profile->loadMadePizzas();
    ASSERT_EQ(kept.size(), 255u);
    EXPECT_EQ(MadePizzaHistory::encode(kept), bytes) << "the file holds exactly the entries its count says";
    size_t next = 0;
    for (const MadePizzaEntry& pizza : day) {
        if (pizza.count <= 45) continue;  // the 45 least-made kinds are dropped
        ASSERT_LT(next, kept.size());
        EXPECT_EQ(kept[next++], pizza) << "the kept kinds stay in list order";
    }
    EXPECT_EQ(next, 255u);

    // Exactly 255 kinds are kept whole.
    day.resize(255);
    profile->saveMadePizzas(day);
    EXPECT_EQ(profile->loadMadePizzas(), day);
}

// The checksum catches every single-bit flip of a file: a flipped file is never read as other pizzas or
// counts; it is set aside and the backup (the day before) is read instead.
TEST_F(MadePizzas, EveryFlippedBitIsCaughtAndTheBackupIsRead) {
    const std::vector<MadePizzaEntry> dayBefore = {{"[ch]", 4}};
    const std::vector<MadePizzaEntry> lastDay = {{"[tms, ch]", 3}, {"[tms, ch|tms, ch, pe]", 1}, {"[]", 70000}};
    profile->saveMadePizzas(dayBefore);
    profile->saveMadePizzas(lastDay);
    const std::vector<uint8_t> good = fileBytes();
    ASSERT_EQ(profile->loadMadePizzas(), lastDay);
    for (size_t bit = 0; bit < good.size() * 8; ++bit) {
        SCOPED_TRACE(bit);
        std::vector<uint8_t> flipped = good;
        flipped[bit / 8] ^= uint8_t(1u << (bit % 8));
        writeBytes(flipped);
        ASSERT_EQ(profile->loadMadePizzas(), dayBefore);
        ASSERT_EQ(filesStartingWith("made_pizzas.dat.damaged"), std::vector<std::string>{"made_pizzas.dat.damaged"});
        ASSERT_TRUE(engine::FileUtils::getInstance()->getDataFromFile(path("made_pizzas.dat.damaged")) == flipped);
        std::filesystem::remove(path("made_pizzas.dat.damaged"));
    }
}

// A damaged file never costs the good copy: whatever is wrong with it, it is set aside and the backup is
// read, and the next save keeps that backup rather than the damaged file.
TEST_F(MadePizzas, DamagedFilesFallBackToTheBackupAndNeverReplaceIt) {
    const std::vector<MadePizzaEntry> dayBefore = {{"[ch]", 4}};
    const struct {
        const char* kind;
        std::function<std::vector<uint8_t>(std::vector<uint8_t>)> damage;
        const char* logged;
    } cases[] = {
        {"empty", [](std::vector<uint8_t>) { return std::vector<uint8_t>(); }, "empty"},
        {"cut short",
         [](std::vector<uint8_t> b) {
             b.pop_back();
             return b;
         },
         "checksum is wrong"},
        {"old form with bytes over",
         [](std::vector<uint8_t> b) {
             b = oldForm(b);
             b.push_back(0);
             return b;
         },
         "bytes after the last pizza"},
        {"too large", [](std::vector<uint8_t>) { return std::vector<uint8_t>(MadePizzaHistory::kMaxFileSize + 1); },
         "too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        for (const auto& entry : std::filesystem::directory_iterator(path(""))) std::filesystem::remove_all(entry);
        profile->saveMadePizzas(dayBefore);
        profile->saveMadePizzas({{"[pe]", 2}});
        const std::vector<uint8_t> bytes = c.damage(fileBytes());
        writeBytes(bytes);
        log_.clear();
        EXPECT_EQ(profile->loadMadePizzas(), dayBefore);
        EXPECT_TRUE(logged(c.logged));
        EXPECT_TRUE(logged("Kept the damaged made_pizzas.dat as made_pizzas.dat.damaged"));

        profile->saveMadePizzas({{"[on]", 1}});
        EXPECT_EQ(profile->loadMadePizzas(), (std::vector<MadePizzaEntry>{{"[on]", 1}}));
        std::filesystem::remove(path("made_pizzas.dat"));
        EXPECT_EQ(profile->loadMadePizzas(), dayBefore) << "the backup is still the good day";
    }
}

// A file written before the checksum is still the player's: it is read, and the next save writes the checked
// form, keeping the old file as the backup.
TEST_F(MadePizzas, OldFilesAreReadAndTheNextSaveWritesTheCheckedForm) {
    const std::vector<MadePizzaEntry> day = {{"[tms, ch]", 3}, {"[|pe]", 2}};
    const std::vector<uint8_t> old = oldForm(MadePizzaHistory::encode(day));
    writeBytes(old);
    EXPECT_EQ(profile->loadMadePizzas(), day);
    EXPECT_TRUE(filesStartingWith("made_pizzas.dat.damaged").empty());

    profile->saveMadePizzas(day);
    const std::vector<uint8_t> bytes = fileBytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "MPZ2");
    EXPECT_EQ(profile->loadMadePizzas(), day);
    EXPECT_TRUE(engine::FileUtils::getInstance()->getDataFromFile(path("made_pizzas.dat.bak")) == old);
}

}  // namespace
