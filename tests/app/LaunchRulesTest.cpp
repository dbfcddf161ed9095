// The launch's choices: window or full screen from the command line, the asset set from the memory, the
// screen and the player's preference, and the content scale from the set.
#include <gtest/gtest.h>

#include "app/AppDelegate.h"

namespace {

TEST(LaunchRules, OnlyTheWholeCommandLineWindowedAsksForAWindow) {
    struct Case {
        const char* commandLine;
        bool windowed;
    };
    const Case cases[] = {
        {"-windowed", true}, {"-windowed -debug", false}, {" -windowed", false}, {"-windowed ", false},
        {"", false},         {"-WINDOWED", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppDelegate::wantsWindowedView(c.commandLine), c.windowed) << "\"" << c.commandLine << "\"";
}

TEST(LaunchRules, AssetSetByMemoryScreenAndPreference) {
    struct Case {
        uint32_t memoryGiB;
        float visibleHeight;
        const char* preference;
        const char* set;
    };
    const Case cases[] = {
        {11, 1440, "HDR", "HD"},  // 11 GiB is not more than 11, whatever the screen
        {12, 1024, "HD", "HDR"},  // a tall screen wins over the preference
        {12, 1023, "", "HD"},    {12, 900, "HDR", "HDR"}, {12, 900, "hdr", "HD"},  // only the exact word
        {12, 900, "", "HD"},     {32, 768, "HDR", "HDR"},
    };
    for (const Case& c : cases) {
        const AppDelegate::AssetSet set = AppDelegate::chooseAssetSet(c.memoryGiB, c.visibleHeight, c.preference);
        EXPECT_EQ(set.name, c.set) << c.memoryGiB << " GiB, " << c.visibleHeight << " high, \"" << c.preference << "\"";
        const bool hdr = set.name == "HDR";
        EXPECT_EQ(set.searchPaths, (std::vector<std::string>{set.name, set.name + "/Fonts"}));
        EXPECT_EQ(set.designHeight, hdr ? 1536.0f : 768.0f);
        EXPECT_EQ(set.artScale, hdr ? 2.0f : 1.0f);
    }
}

TEST(LaunchRules, ContentScaleIsTheDesignHeightOverTheVisibleHeight) {
    const AppDelegate::AssetSet hd = AppDelegate::chooseAssetSet(8, 768, "");
    const AppDelegate::AssetSet hdr = AppDelegate::chooseAssetSet(16, 1024, "");
    EXPECT_FLOAT_EQ(AppDelegate::contentScaleFor(hd, 768), 1.0f);
    EXPECT_FLOAT_EQ(AppDelegate::contentScaleFor(hdr, 1024), 1.5f);
    EXPECT_FLOAT_EQ(AppDelegate::contentScaleFor(hdr, 1536), 1.0f);
}

}  // namespace
