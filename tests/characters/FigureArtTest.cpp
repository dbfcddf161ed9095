// Every look the game can bring to the counter has its whole figure drawn, and the recipes read cleanly.
#include <gtest/gtest.h>

#include <cctype>

#include "core/CsvReader.h"
#include "engine/render/ArtLibrary.h"
#include "support/CapturedLog.h"
#include "support/FreshSingletons.h"

namespace {

// No scene: the recipes and the sheet table are read as data.
class FigureArt : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fresh_.begin("figures")); }
    void TearDown() override { fresh_.end(); }
    test_support::FreshSingletons fresh_;
};

TEST_F(FigureArt, EveryCustomerSheetAndStoryFigureHasItsFrames) {
    test_support::CapturedLog log;
    log.start();
    engine::ArtLibrary* art = engine::ArtLibrary::getInstance();
    std::vector<std::string> looks = {"Revovure", "DeliveryMan", "Landlord"};  // the landlord comes on day 3
    for (const CsvRow& row : loadCsvFromFile(",", false, "spritesheetCounts.csv")) {
        const std::string& name = row.front();
        if (name.size() > 1 && (name[0] == 'f' || name[0] == 'm' || name[0] == 'b') &&
            std::isdigit(static_cast<unsigned char>(name[1])))
            looks.push_back(name);
    }
    ASSERT_GT(looks.size(), 30u);
    std::vector<std::string> suffixes = {""};
    for (const char* mood : {"Normal", "Irritated", "Mad", "Regret", "Concerned", "Sad"})
        for (const char* number : {"_01", "_02"}) suffixes.push_back(std::string("_Blink") + mood + number);
    for (int i = 1; i <= 8; ++i) suffixes.push_back("_Dialogue_0" + std::to_string(i));
    for (const std::string& look : looks) {
        EXPECT_EQ(art->sheetForFile(look + "#0.ccz"), look);
        for (const std::string& suffix : suffixes) EXPECT_NE(art->findFrame(look + suffix), nullptr) << look + suffix;
    }
    for (const char* frame : {"dialogue_bubble", "dialogue_button_normal", "dialogue_button_pressed",
                              "dialogue_button_normal_down", "dialogue_button_pressed_up", "ui/icon_megabyte_normal",
                              "ui/icon_refuse", "ui/counter_bubble", "ui/frames/ch5_investigation_submit_bg"})
        EXPECT_NE(art->findFrame(frame), nullptr) << frame;
    EXPECT_FALSE(log.contains("line skipped")) << (log.lines.empty() ? "" : log.lines.front());
}

}  // namespace
