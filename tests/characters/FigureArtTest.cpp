// Every look the game can bring to the counter has its whole figure drawn, and the recipes read cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "core/CsvReader.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Image.h"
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
    // The story figures of the first days and the news studio's newscasters and guests; the game loads each
    // figure's sheet by its row in the sheet table before it asks for the figure's frames.
    std::vector<std::string> looks = {"Revovure", "DeliveryMan", "Landlord", "newsguy", "Dog", "Price", "Food_Critic"};
    std::set<std::string> sheets;
    for (const CsvRow& row : loadCsvFromFile(",", false, "spritesheetCounts.csv")) {
        const std::string& name = row.front();
        sheets.insert(name);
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
        EXPECT_TRUE(sheets.count(look)) << look << " has a row in the sheet table";
        for (const std::string& suffix : suffixes) EXPECT_NE(art->findFrame(look + suffix), nullptr) << look + suffix;
    }
    for (const char* frame : {"dialogue_bubble", "dialogue_button_normal", "dialogue_button_pressed",
                              "dialogue_button_normal_down", "dialogue_button_pressed_up", "ui/icon_megabyte_normal",
                              "ui/icon_refuse", "ui/counter_bubble", "ui/frames/ch5_investigation_submit_bg"})
        EXPECT_NE(art->findFrame(frame), nullptr) << frame;
    EXPECT_FALSE(log.contains("line skipped")) << (log.lines.empty() ? "" : log.lines.front());
}

// Three customers in line stand a tenth of the counter's width apart (about 130 points of a figure on a
// 1366-wide screen): every face, ears included, is narrower, so each shows whole beside its neighbours.
TEST_F(FigureArt, EveryFaceIsNarrowerThanTheQueuesStep) {
    constexpr int kQueueStep = 130;
    engine::ArtLibrary* art = engine::ArtLibrary::getInstance();
    art->setScale(1.0f);
    for (const char* look : {"f001", "f004", "m002", "m007", "b001", "Revovure", "ZevizDazod", "Landlord"}) {
        SCOPED_TRACE(look);
        const engine::ArtRecipe* body = art->findFrame(look);
        ASSERT_NE(body, nullptr);
        engine::Image picture;
        art->renderRecipe(*body, picture);
        ASSERT_FALSE(picture.empty());
        // The face's rows: from the brows to the chin, across the ears (children's heads sit lower).
        const bool child = look[0] == 'b';
        int widest = 0;
        for (int y = child ? 132 : 120; y < (child ? 190 : 178); ++y) {
            int left = picture.getWidth(), right = -1;
            for (int x = 0; x < picture.getWidth(); ++x)
                if (picture.getPixel(x, y).a > 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            widest = std::max(widest, right - left + 1);
        }
        EXPECT_LE(widest, kQueueStep);
    }
}

}  // namespace
