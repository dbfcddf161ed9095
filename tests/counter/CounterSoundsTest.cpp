// What a counter day sounds like: the day's theme when the counter opens and the till when an order is served,
// each a sound the build has baked.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "counter/CounterMoneyFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/AudioEngine.h"

namespace counter_money_test {

namespace {

// The files of the "play <file> [loop] <volume>" lines of a sound journal.
std::vector<std::string> playedFiles(const std::string& journal) {
    std::vector<std::string> files;
    const std::string mark = "play ";
    for (size_t at = journal.find(mark); at != std::string::npos; at = journal.find(mark, at + 1)) {
        if (at > 0 && journal[at - 1] != ' ') continue;  // "preplay" or a word ending in "play"
        const size_t end = journal.find(" | ", at);
        std::string line =
            journal.substr(at + mark.size(), end == std::string::npos ? std::string::npos : end - at - mark.size());
        line = line.substr(0, line.rfind(' '));  // the volume
        if (line.size() > 5 && line.compare(line.size() - 5, 5, " loop") == 0) line.resize(line.size() - 5);
        files.push_back(line);
    }
    return files;
}

}  // namespace

TEST_F(CounterMoneyTest, ACounterDayPlaysTheDayThemeAndAServedOrderRingsTheTill) {
    MoneyHost* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    // The day opens from the garden, which asks the counter for its music.
    counter->getEventDispatcher()->dispatchCustomEvent("PLAY_BGM");
    step(3.0f);  // the music before fades out and the day's theme comes in
    const std::string opening = takeSounds();
    EXPECT_THAT(opening, testing::HasSubstr("play Audio/Day Theme.mp3 loop"));

    Character* customer = orderAtFixedPrice(counter, 1000);
    ASSERT_NE(customer, nullptr);
    counter->onZuzuzFinished({madeZuzuz(0)});
    step(1.0f);
    takeSounds();
    dropBoxesOn(counter, customer);
    step(2.0f);
    const std::string served = takeSounds();
    EXPECT_THAT(served, testing::HasSubstr("play Audio/Receiving Money.mp3"));

    // Every sound asked for along the way is one the build has baked.
    for (const std::string& file : playedFiles(opening + " | " + served))
        EXPECT_FALSE(engine::AudioEngine::resolve(file).empty()) << file << " has no baked sound";
}

}  // namespace counter_money_test
