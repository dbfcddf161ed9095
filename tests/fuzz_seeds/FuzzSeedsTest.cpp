// Every seed of every fuzz target, once through the same entry the fuzzer calls: a reader that breaks on one
// of them (a crash, a sanitizer report or a broken promise, which stops the run) fails the ordinary test run.
// The seed being read is printed first, so the output of a failed run names it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "fuzz/targets/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

// The source tree from CTest's environment, else the one this file stands in (the suite run by hand).
fs::path corpusFolder() {
    const char* source = std::getenv("FORNALIA_SOURCE_DIR");
    const fs::path root =
        source && *source ? fs::path(source) : fs::path(__FILE__).parent_path().parent_path().parent_path();
    return root / "fuzz" / "corpus";
}

std::vector<fuzz_targets::Target> targets() {
    size_t count = 0;
    const fuzz_targets::Target* all = fuzz_targets::allTargets(count);
    return {all, all + count};
}

class FuzzSeeds : public ::testing::TestWithParam<fuzz_targets::Target> {};

TEST_P(FuzzSeeds, EverySeedReadsThroughTheTarget) {
    const fs::path folder = corpusFolder() / GetParam().name;
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    std::set<fs::path> seeds;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) seeds.insert(entry.path());
    ASSERT_FALSE(seeds.empty()) << "no seeds in " << folder;
    for (const fs::path& seed : seeds) {
        std::printf("seed %s\n", seed.string().c_str());
        std::fflush(stdout);
        std::ifstream in(seed, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        GetParam().run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzSeeds, ::testing::ValuesIn(targets()),
                         [](const auto& info) { return std::string(info.param.name); });

// A corpus folder without a target (a renamed or dropped target) would silently stop being read.
TEST(FuzzCorpus, EveryCorpusFolderBelongsToATarget) {
    std::set<std::string> names;
    for (const fuzz_targets::Target& target : targets()) names.insert(target.name);
    for (const fs::directory_entry& entry : fs::directory_iterator(corpusFolder()))
        EXPECT_TRUE(names.count(entry.path().filename().string())) << entry.path();
}

}  // namespace
