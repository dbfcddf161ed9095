// The made-pizza history file beside the profile.
#include <filesystem>
#include <random>
#include <string>
#include <utility>

#include "ProfileKeysFixture.h"
#include "core/MadePizzaHistory.h"

namespace {

class MadePizzas : public ProfileKeysFixture {
protected:
    std::vector<uint8_t> fileBytes() {
        return engine::FileUtils::getInstance()->getDataFromFile(path("made_pizzas.dat"));
    }
    void writeBytes(const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeDataToFile(bytes, path("made_pizzas.dat")));
    }
};

TEST_F(MadePizzas, RoundTripAndByteLayout) {
    EXPECT_TRUE(profile->loadMadePizzas().empty()) << "no file yet";

    profile->saveMadePizzas({});
    EXPECT_EQ(fileBytes(), std::vector<uint8_t>{0});
    EXPECT_TRUE(profile->loadMadePizzas().empty());

    profile->saveMadePizzas({{"[tms, ch]", 3}});
    const std::vector<uint8_t> expected = {1, 9, 0, '[', 't', 'm', 's', ',', ' ', 'c', 'h', ']', 3, 0, 0, 0};
    EXPECT_EQ(fileBytes(), expected);

    const std::vector<MadePizzaEntry> day = {{"[tms, ch]", 3}, {"[tms, ch|tms, ch, pe]", 1}, {"[]", 70000}};
    profile->saveMadePizzas(day);
    EXPECT_EQ(profile->loadMadePizzas(), day);
}

TEST_F(MadePizzas, EmptyOrCutShortFilesKeepOnlyWholeEntries) {
    const std::vector<uint8_t> whole = MadePizzaHistory::encode({{"[ch]", 2}, {"[pe]", 5}});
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

// The file has no checksum: entries that no day could have made are dropped, and a file far larger than any
// list is not read.
TEST_F(MadePizzas, DamagedEntriesAndOversizedFilesAreDropped) {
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

    writeBytes(MadePizzaHistory::encode(
        {{"[ch]", 2}, {"[c\xe8]", 4}, {"[pe]", 0}, {"[on]", 0x80000000u}, {"[tms, ch]", 0x7FFFFFFFu}}));
    EXPECT_EQ(profile->loadMadePizzas(), (std::vector<MadePizzaEntry>{{"[ch]", 2}, {"[tms, ch]", 0x7FFFFFFFu}}));
    EXPECT_TRUE(logged("3 damaged entries dropped"));

    // Random bytes, and a file over the size bound (sparse: nothing is written to make it).
    std::mt19937 random(5);
    std::vector<uint8_t> noise(4096);
    for (uint8_t& byte : noise) byte = uint8_t(random());
    writeBytes(noise);
    EXPECT_TRUE(profile->loadMadePizzas().empty());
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
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes[0], 255);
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

}  // namespace
