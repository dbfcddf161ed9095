// Every sound the code and the tables ask for by name has a baked file: the names are collected from the source
// the way a reader finds them ("Audio/..." in quotes), and the names the code builds at run time are expanded
// from the families below. A new name without a recipe fails here, naming it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "engine/services/AudioEngine.h"

namespace {

namespace fs = std::filesystem;

// Names the code completes at run time: a printf pattern, or a prefix that gets a number or a letter appended.
// Every family of the code must be listed here with all the values it can take.
const std::map<std::string, std::vector<std::string>>& builtNames() {
    static const std::map<std::string, std::vector<std::string>> families = [] {
        std::map<std::string, std::vector<std::string>> f;
        auto numbered = [&](const std::string& pattern, unsigned first, unsigned last) {
            for (unsigned n = first; n <= last; ++n) {
                char name[128];
                std::snprintf(name, sizeof name, pattern.c_str(), n);
                f[pattern].push_back(name);
            }
        };
        numbered("Audio/Female %02u", 1, 18);
        numbered("Audio/Male talk 0%u", 1, 8);
        numbered("Audio/typereceipt%d", 1, 3);
        auto suffixed = [&](const std::string& prefix, std::vector<std::string> ends) {
            for (const std::string& end : ends) f[prefix].push_back(prefix + end);
        };
        suffixed("Audio/Placing toppings 0", {"1", "2", "3", "4", "5"});
        suffixed("Audio/slicing the pizza 0", {"1", "2", "3"});
        suffixed("Audio/typereceipt", {"1", "2", "3"});
        suffixed("Audio/dog0", {"1", "2", "3", "4"});
        suffixed("Audio/bubble", {"1", "2", "3", "4", "5"});
        suffixed("Audio/Stove Spark ", {"S", "M", "L"});
        return f;
    }();
    return families;
}

struct FoundName {
    std::string name;
    std::string where;
    bool completed;  // the code appends to it or formats it
};

// Every quoted "Audio/..." of one file.
void collectAudioNames(const fs::path& file, std::vector<FoundName>& out) {
    const std::string text = sound_test::readWhole(file.string());
    const std::string marker = "\"Audio/";
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
        const size_t end = text.find('"', at + 1);
        if (end == std::string::npos) break;
        const std::string name = text.substr(at + 1, end - at - 1);
        size_t after = end + 1;
        while (after < text.size() && (text[after] == ' ' || text[after] == ')')) ++after;
        const bool appended = after < text.size() && text[after] == '+';
        const size_t line = size_t(std::count(text.begin(), text.begin() + long(at), '\n')) + 1;
        out.push_back(
            {name, file.string() + ":" + std::to_string(line), appended || name.find('%') != std::string::npos});
    }
}

TEST(SoundNames, EveryNameTheGameAsksForHasABakedFile) {
    const char* source = std::getenv("FORNALIA_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::vector<FoundName> found;
    for (const char* folder : {"src", "data"})
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(source) / folder)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h" || ext == ".csv"))
                collectAudioNames(entry.path(), found);
        }
    ASSERT_GT(found.size(), 50u) << "the scan found almost no sound names: has the source moved?";

    std::set<std::string> wanted;
    std::vector<std::string> unknownFamilies;
    for (const FoundName& f : found) {
        if (!f.completed) {
            wanted.insert(f.name);
            continue;
        }
        auto family = builtNames().find(f.name);
        if (family == builtNames().end()) unknownFamilies.push_back(f.name + " (" + f.where + ")");
        else wanted.insert(family->second.begin(), family->second.end());
    }
    EXPECT_TRUE(unknownFamilies.empty()) << "names built at run time that the families here do not know:\n  "
                                         << testing::PrintToString(unknownFamilies);

    std::vector<std::string> missing;
    for (const std::string& name : wanted)
        if (engine::AudioEngine::resolve(name).empty()) missing.push_back(name);
    EXPECT_TRUE(missing.empty()) << "sounds without a recipe in assets/sound: " << testing::PrintToString(missing);
}

TEST(SoundNames, ANameResolvesWithOrWithoutItsExtension) {
    const std::string baked = sound_test::bakedAudioFolder() + "/Day Theme.ogg";
    struct Case {
        const char* name;
        bool found;
    };
    const Case cases[] = {
        {"Audio/Day Theme", true},          {"Audio/Day Theme.mp3", true}, {"Audio/Day Theme.ogg", true},
        {"Audio/Female 07.mp3", true},      {"Audio/Day", false},          {"Audio/Day Theme.mp3.mp3", false},
        {"Audio/no such sound.mp3", false},
    };
    for (const Case& c : cases) {
        const std::string path = engine::AudioEngine::resolve(c.name);
        EXPECT_EQ(!path.empty(), c.found) << c.name;
        if (c.found && std::string(c.name).rfind("Audio/Day", 0) == 0) {
            EXPECT_EQ(fs::path(path), fs::path(baked)) << c.name;
        }
    }
}

}  // namespace
