// Translated texts: 100,000 lookups with a translator comment against a catalogue of 3,000 messages (the
// budget is 20 ms for all of them), and filling a translated text with three numbered arguments (2 us each).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/I18nUtils.h"

namespace {

constexpr int kMessages = 3000;

// The remainder gives 40 distinct comments, so messages 1 and 41 share one and only their ids tell
// them apart.
std::string bench_comment(int i) { return "Label on the night menu for an item of group " + std::to_string(i % 40); }
std::string bench_msgid(int i) { return "A pizza shop text number " + std::to_string(i); }

// A little-endian catalogue image of kMessages messages, each with a context.
std::vector<uint8_t> buildCatalogue() {
    std::vector<std::string> sources, translations;
    for (int i = 0; i < kMessages; ++i) {
        // The byte 4 joins context and id into one key, as gettext catalogues do; a lookup has to
        // supply both parts.
        sources.push_back(bench_comment(i) + '\x04' + bench_msgid(i));
        translations.push_back("Un texte de pizzeria numero " + std::to_string(i));
    }
    std::vector<uint8_t> out;
    auto put = [&](uint32_t v) {
        // Shifting puts the low byte first on any host: 28 becomes 1C 00 00 00.
        for (int k = 0; k < 4; ++k) out.push_back(uint8_t(v >> (8 * k)));
    };
    // The seven words put below fill bytes 0 to 27, and each table takes 8 bytes per message. With
    // 3,000 messages the tables start at 28 and 24028, and the strings at 48028.
    const uint32_t n = kMessages, sourceTable = 28, translationTable = 28 + 8 * n;
    uint32_t at = translationTable + 8 * n;
    put(0x950412DE);
    put(0);
    put(n);
    put(sourceTable);
    put(translationTable);
    put(0);
    put(0);
    std::string strings;
    std::vector<uint32_t> descriptors;
    // Sources must come before translations, since the descriptors are written in one run that
    // fills both tables in order.
    for (const auto* list : {&sources, &translations}) {
        for (const std::string& s : *list) {
            descriptors.push_back(uint32_t(s.size()));
            descriptors.push_back(at + uint32_t(strings.size()));
            // The terminating zero is left out of the recorded length but moves the next string's
            // offset on by one.
            strings += s + '\0';
        }
    }
    for (uint32_t d : descriptors) put(d);
    out.insert(out.end(), strings.begin(), strings.end());
    return out;
}

void loadCatalogue() {
    // The benchmark library may call a benchmark function several times, so the flag keeps the
    // catalogue from being added again.
    static bool loaded = false;
    if (loaded) return;
    const std::vector<uint8_t> mo = buildCatalogue();
    I18N::I18nUtils::getInstance().addCatalogue(
        mo.data(), mo.size(), [](int) { return 0; }, 1, "default");
    loaded = true;
}

void BM_HundredThousandLookupsWithContext(benchmark::State& state) {
    loadCatalogue();
    std::vector<std::pair<std::string, std::string>> keys;
    // Built before the timed loop, so that composing the strings is not measured.
    for (int i = 0; i < kMessages; ++i) keys.emplace_back(bench_msgid(i), bench_comment(i));
    for (auto _ : state) {
        size_t total = 0;
        for (int i = 0; i < 100000; ++i) {
            // 100,000 lookups make 33 full passes over the keys and 1,000 more.
            const auto& [msgid, comment] = keys[size_t(i) % keys.size()];
            total += I18N::translate(msgid, comment).size();
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_HundredThousandLookupsWithContext)->Unit(benchmark::kMillisecond);

void BM_FormatThreeNumberedArguments(benchmark::State& state) {
    // The digit after each conversion is the argument's position: %s2 takes the name, %d1 takes 42
    // and %.2f3 takes 7.5.
    const std::string format = "%s2 served %d1 pizzas for %.2f3 each!";
    const std::string name = "Chef Marla";
    for (auto _ : state) {
        std::string text = formatLocalized(format, 42, name, 7.5);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FormatThreeNumberedArguments)->Unit(benchmark::kNanosecond);

}  // namespace
