// The launch reads the recipe files on a worker thread while the window opens: what the library answers after
// that read must be what it answers after reading them on first use, bad lines logged alike.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/render/ArtLibrary.h"
#include "engine/render/KeptArt.h"
#include "engine_art/ArtTestSupport.h"
#include "support/TempWritableFolder.h"

namespace {

using engine::ArtLibrary;
using engine::KeptArt;

// Two files: the palette (read first, whatever its name's place) names a colour the food file uses.
const char* kPalette = "color,tomato_red,#C82D23\n";
const char* kFood = R"(
sheet,Food
frame,tomato.png,32,32
circle,16,16,14,fill=tomato_red
frame,basil.png,24,24
ellipse,12,12,10,6,fill=#2D8C23
picture,wall.png,48,24
rect,0,0,48,24,fill=tomato_red
)";

// What the library answers once it has read a folder, as one text: every sheet's frames and every picture,
// with all that decides their pixels, and the lines it logged.
struct Answers {
    std::string recipes;
    std::vector<std::string> logLines;
};

Answers answersFor(const std::string& folder, bool readAhead) {
    art_test::resetArt();
    art_test::LogCapture logs;
    ArtLibrary* art = ArtLibrary::getInstance();
    art->setArtDirectory(folder);
    if (readAhead) art->loadAhead();
    Answers answers;
    std::vector<const engine::ArtRecipe*> all;
    for (const std::string& sheet : art->sheetNames())
        for (const engine::ArtRecipe* frame : art->framesOfSheet(sheet)) all.push_back(frame);
    for (const engine::ArtRecipe* picture : art->pictures()) all.push_back(picture);
    answers.recipes = KeptArt::contentOf(all);
    answers.logLines = logs.lines;
    return answers;
}

class ArtReadAheadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each read must really parse: nothing kept from an earlier engine.
        KeptArt::setKeeping(false);
        KeptArt::clear();
        ASSERT_TRUE(folder_.create("artahead"));
    }
    void TearDown() override { art_test::resetArt(); }
    void write(const std::string& name, const std::string& text) { std::ofstream(folder_.path(name)) << text; }

    test_support::TempWritableFolder folder_;
};

TEST_F(ArtReadAheadTest, ReadOnTheSideAnswersAsReadOnFirstUse) {
    struct Case {
        const char* name;
        std::string food;
        size_t skippedLines;
        bool hasTomato;
    };
    const std::vector<Case> cases = {
        {"clean files", kFood, 0, true},
        {"a bad line in the middle",
         std::string(kFood) + "circle,oops\nframe,leaf.png,8,8\nrect,0,0,8,8,fill=#00FF00\n", 1, true},
        {"only bad lines", "frame before a sheet\nnonsense,1,2\n", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write("palette.csv", kPalette);
        write("food.csv", c.food);
        const Answers inline_ = answersFor(folder_.path(), false);
        const Answers ahead = answersFor(folder_.path(), true);
        EXPECT_EQ(ahead.recipes, inline_.recipes);
        EXPECT_EQ(ahead.logLines, inline_.logLines);
        size_t skipped = 0;
        for (const std::string& line : ahead.logLines) skipped += line.find("line skipped") != std::string::npos;
        EXPECT_EQ(skipped, c.skippedLines);
        // The palette's colour reached the food file on the side too.
        const engine::ArtRecipe* tomato = ArtLibrary::getInstance()->findFrame("tomato.png");
        ASSERT_EQ(tomato != nullptr, c.hasTomato);
        if (tomato) {
            EXPECT_FLOAT_EQ(tomato->layers.at(0).fill.color.r, 0xC8 / 255.0f);
        }
    }
}

TEST_F(ArtReadAheadTest, AFolderChosenAfterTheReadStartedIsReadItself) {
    write("food.csv", kFood);
    test_support::TempWritableFolder other;
    ASSERT_TRUE(other.create("artahead2"));
    std::ofstream(other.path("food.csv")) << "sheet,Other\nframe,leaf.png,8,8\nrect,0,0,8,8,fill=#00FF00\n";

    art_test::resetArt();
    ArtLibrary* art = ArtLibrary::getInstance();
    art->setArtDirectory(folder_.path());
    art->loadAhead();
    art->setArtDirectory(other.path());
    EXPECT_EQ(art->sheetNames(), std::vector<std::string>{"Other"});
    EXPECT_EQ(art->findFrame("tomato.png"), nullptr);

    // Recipes given as text replace a read still under way.
    art->setArtDirectory(folder_.path());
    art->loadAhead();
    art->loadRecipesFromText("sheet,Given\nframe,dot.png,4,4\nrect,0,0,4,4,fill=#FFFFFF\n", "given.csv");
    EXPECT_EQ(art->sheetNames(), std::vector<std::string>{"Given"});
}

}  // namespace
