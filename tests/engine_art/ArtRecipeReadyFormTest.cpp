// The launch reads the recipes from the ready form the bake wrote instead of parsing their text: the form must
// give exactly what parsing gives, be taken only for the text it was made from, and never give half the recipes
// when the file is damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ArtLibrary.h"
#include "engine/render/ArtRecipeParser.h"
#include "engine/render/ArtRecipeReadyForm.h"
#include "engine/render/Image.h"
#include "engine/render/KeptArt.h"
#include "engine_art/ArtTestSupport.h"
#include "support/ScopedEnv.h"
#include "support/TempWritableFolder.h"

namespace {

using engine::ArtRecipe;
using engine::ArtRecipeReadyForm;

// Every kind of layer and every recipe field that decides pixels.
const char* kReadyRecipes = R"(color,tomato_red,#C82D23
sheet,Food
frame,tomato.png,32,32,trim=2 2 28 28
circle,16,16,14,fill=tomato_red,stroke=#000000,sw=2
frame,basil.png,24,24
ellipse,12,12,10,6,fill=#2D8C23,to=#104010,dir=45,opacity=0.5
poly,0 0 24 0 12 20,fill=#FFFFFF
path,0 0 10 10 20 0,stroke=#123456,sw=3
sheet,Panels
frame,panel.png,64,32,slice=8
rrect,0,0,64,32,r=6,fill=#FFEEDD
emoji,🍅,4,4,24,24
text,Open,0,0,64,32,font=bold,size=14,align=left
picture,wall.png,48,24
rect,0,0,48,24,fill=clear
)";

std::vector<ArtRecipe> parseReady(const std::string& text) {
    std::vector<ArtRecipe> recipes;
    engine::ArtRecipeParser parser;
    parser.holdLogLines();
    parser.parse(text, "food.csv", recipes);
    EXPECT_EQ(parser.getBadLineCount(), 0);
    return recipes;
}

// All that describes the recipes: what decides their pixels, and their names and origins.
// In name order, whatever order they come in.
std::string describeRecipes(const std::vector<ArtRecipe>& recipes) {
    std::vector<const ArtRecipe*> all;
    for (const ArtRecipe& recipe : recipes) all.push_back(&recipe);
    std::sort(all.begin(), all.end(), [](const ArtRecipe* a, const ArtRecipe* b) { return a->name < b->name; });
    std::string names;
    for (const ArtRecipe* recipe : all) names += recipe->name + "|" + recipe->sheet + "|" + recipe->origin + "\n";
    return engine::KeptArt::contentOf(all) + names;
}

// The form with its trailing checksum made right again after a deliberate change, so the reader's other
// checks are what is tested.
std::string resealedForm(std::string bytes) {
    bytes.resize(bytes.size() - 8);
    uint64_t sum = ArtRecipeReadyForm::hashOf(bytes);
    for (int i = 0; i < 8; ++i) bytes.push_back(char((sum >> (8 * i)) & 0xFF));
    return bytes;
}

TEST(ArtRecipeReadyForm, GivesWhatParsingGives) {
    const std::vector<ArtRecipe> parsed = parseReady(kReadyRecipes);
    ASSERT_EQ(parsed.size(), 4u);
    const auto decoded = ArtRecipeReadyForm::decode(ArtRecipeReadyForm::encode(parsed, kReadyRecipes), kReadyRecipes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(describeRecipes(*decoded), describeRecipes(parsed));
}

TEST(ArtRecipeReadyForm, DamagedOrForeignFormsGiveNothing) {
    const std::string good = ArtRecipeReadyForm::encode(parseReady(kReadyRecipes), kReadyRecipes);
    // Offsets past the header: the first recipe's name length, then a byte deep in the layers.
    const size_t countAt = 4 + 4 + 8 + 8;
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x20;
    std::string version = good;
    version[4] = 2;
    std::string hugeCount = good;
    for (int i = 0; i < 4; ++i) hugeCount[countAt + i] = char(0xFF);
    std::string badKind = good;
    // The first layer's kind byte of the first recipe ("tomato.png", sheet "Food", origin "food.csv:3").
    const size_t firstRecipe = countAt + 4;
    const size_t kindAt = firstRecipe + (4 + 10) + (4 + 4) + (4 + 10) + 8 + 1 + 16 + 1 + 16 + 4;
    ASSERT_EQ(good.substr(firstRecipe + 4, 10), "tomato.png");
    badKind[kindAt] = char(42);
    const std::vector<Case> cases = {
        {"empty", "", kReadyRecipes},
        {"cut short", good.substr(0, good.size() - 20), kReadyRecipes},
        {"one byte flipped", flipped, kReadyRecipes},
        {"made from another text", good, std::string(kReadyRecipes) + "rect,0,0,1,1,fill=#000000\n"},
        {"another version", resealedForm(version), kReadyRecipes},
        {"a count larger than the file", resealedForm(hugeCount), kReadyRecipes},
        {"a layer of no known kind", resealedForm(badKind), kReadyRecipes},
        {"trailing bytes", resealedForm(good + std::string(8, '\0')), kReadyRecipes},
    };
    for (const Case& c : cases) EXPECT_FALSE(ArtRecipeReadyForm::decode(c.bytes, c.text)) << c.name;
}

TEST(ArtRecipeReadyForm, LayersLeftInTheFileAreReadBackOnlyWhileTheFileHoldsThem) {
    test_support::TempWritableFolder folder;
    ASSERT_TRUE(folder.create("readylayers"));
    const std::vector<ArtRecipe> parsed = parseReady(kReadyRecipes);
    const std::string good = ArtRecipeReadyForm::encode(parsed, kReadyRecipes);
    const auto stored = ArtRecipeReadyForm::decode(good, kReadyRecipes, /*keepLayers=*/false);
    ASSERT_TRUE(stored);
    // Compared as they would be for a key or a kept drawing, the stored layers stand for the parsed ones.
    EXPECT_EQ(describeRecipes(*stored), describeRecipes(parsed));
    const ArtRecipe& basil = (*stored)[1];
    ASSERT_EQ(basil.name, "basil.png");
    EXPECT_TRUE(basil.layers.empty());

    std::string flipped = good;
    flipped[basil.storedLayersAt + basil.storedLayersBytes / 2] ^= 0x20;
    std::vector<ArtRecipe> shifted = parsed;  // the first recipe's name longer: every layer after it moves
    shifted[0].name += "-renamed";
    struct Case {
        const char* name;
        std::string file;  // "" : no file
        bool readBack;
    };
    const std::vector<Case> cases = {
        {"the same file", good, true},
        {"a byte of the layers changed", flipped, false},
        {"cut short", good.substr(0, basil.storedLayersAt + 8), false},
        {"another form, the layers moved", ArtRecipeReadyForm::encode(shifted, kReadyRecipes), false},
        {"no file", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.path("recipes.ready");
        std::filesystem::remove(path);
        if (!c.file.empty()) std::ofstream(path, std::ios::binary) << c.file;
        std::vector<engine::ArtLayer> layers;
        EXPECT_EQ(ArtRecipeReadyForm::readLayers(path, basil, layers), c.readBack);
        if (c.readBack) EXPECT_EQ(ArtRecipeReadyForm::digestOf(layers), ArtRecipeReadyForm::digestOf(parsed[1].layers));
        else EXPECT_TRUE(layers.empty());
    }
}

class ArtRecipeReadyFormLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::KeptArt::setKeeping(false);
        engine::KeptArt::clear();
        ASSERT_TRUE(art_.create("readyart"));
        ASSERT_TRUE(resources_.create("readyres"));
        std::filesystem::create_directories(resources_.path("Art"));
        std::ofstream(art_.path("food.csv")) << kReadyRecipes;
    }
    void TearDown() override { art_test::resetArt(); }

    // The frames and pictures the library answers for the recipe folder, read as the launch reads it.
    std::string answers() {
        art_test::resetArt();
        engine::ArtLibrary* art = engine::ArtLibrary::getInstance();
        art->setArtDirectory(art_.path());
        art->loadAhead();
        std::vector<ArtRecipe> all;
        for (const std::string& sheet : art->sheetNames())
            for (const ArtRecipe* frame : art->framesOfSheet(sheet)) all.push_back(*frame);
        for (const ArtRecipe* picture : art->pictures()) all.push_back(*picture);
        return describeRecipes(all);
    }

    test_support::TempWritableFolder art_;
    test_support::TempWritableFolder resources_;
};

TEST_F(ArtRecipeReadyFormLibraryTest, TheLaunchTakesTheReadyFormOnlyForItsOwnText) {
    test_support::ScopedEnv resources("FORNALIA_RESOURCES", resources_.path());
    const std::string parsed = answers();
    ASSERT_TRUE(engine::ArtLibrary::writeRecipePack(art_.path(), resources_.path("Art/recipes.pack")));
    const std::string readyPath = engine::ArtLibrary::readyFormPath();
    ASSERT_TRUE(std::filesystem::exists(readyPath));
    EXPECT_EQ(answers(), parsed);

    // A ready form that says something else of the same text is what the library answers: it was read, not
    // the text parsed.
    std::string text;
    {
        std::ifstream in(resources_.path("Art/recipes.pack"), std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<ArtRecipe> other = parseReady(kReadyRecipes);
    other[0].size = engine::Size(99, 99);
    ASSERT_TRUE(ArtRecipeReadyForm::write(readyPath, other, text));
    EXPECT_EQ(answers(), describeRecipes(other));

    // An edited recipe is parsed from its text again: the ready form no longer names it.
    std::ofstream(art_.path("food.csv"), std::ios::app) << "picture,floor.png,8,8\nrect,0,0,8,8,fill=#000000\n";
    EXPECT_NE(answers().find("floor.png"), std::string::npos);
}

TEST_F(ArtRecipeReadyFormLibraryTest, RecipesFromTheReadyFormDrawAsTheParsedOnesAndNotFromAnotherFile) {
    test_support::ScopedEnv resources("FORNALIA_RESOURCES", resources_.path());
    // Every frame and picture drawn, its pixels in name order.
    auto drawAll = [this](bool& layersHeld) {
        art_test::resetArt();
        engine::ArtLibrary* art = engine::ArtLibrary::getInstance();
        art->setArtDirectory(art_.path());
        std::vector<const ArtRecipe*> all;
        for (const std::string& sheet : art->sheetNames())
            for (const ArtRecipe* frame : art->framesOfSheet(sheet)) all.push_back(frame);
        for (const ArtRecipe* picture : art->pictures()) all.push_back(picture);
        layersHeld = false;
        std::vector<std::vector<uint8_t>> pixels;
        for (const ArtRecipe* recipe : all) {
            layersHeld = layersHeld || !recipe->layers.empty();
            engine::Image image;
            art->renderRecipe(*recipe, image);
            pixels.emplace_back(image.data(), image.data() + size_t(image.getWidth()) * image.getHeight() * 4);
        }
        return pixels;
    };
    bool held = false;
    const auto parsed = drawAll(held);
    EXPECT_TRUE(held);
    ASSERT_TRUE(engine::ArtLibrary::writeRecipePack(art_.path(), resources_.path("Art/recipes.pack")));
    EXPECT_EQ(drawAll(held), parsed);
    EXPECT_FALSE(held) << "the layers stay in the ready form";

    // The form rewritten under the running library (the same recipes, laid out otherwise): nothing is drawn
    // from bytes that are no longer the layers it read, and the log says so.
    std::string text;
    {
        std::ifstream in(resources_.path("Art/recipes.pack"), std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    engine::ArtLibrary* art = engine::ArtLibrary::getInstance();
    const ArtRecipe* basil = art->findFrame("basil.png");
    ASSERT_NE(basil, nullptr);
    std::vector<ArtRecipe> shifted = parseReady(kReadyRecipes);
    shifted[0].name += "-renamed";
    ASSERT_TRUE(ArtRecipeReadyForm::write(engine::ArtLibrary::readyFormPath(), shifted, text));
    art_test::LogCapture logs;
    EXPECT_TRUE(art->layersOf(*basil).empty());
    engine::Image image;
    art->renderRecipe(*basil, image);
    EXPECT_EQ(image.getPixel(image.getWidth() / 2, image.getHeight() / 2).a, 0);
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("no longer holds its layers"), std::string::npos);
}

// An installed game has no recipe folder: it reads the pack beside its baked art, and the ready form beside that.
TEST_F(ArtRecipeReadyFormLibraryTest, AnInstalledGameReadsThePackWithOrWithoutItsReadyForm) {
    test_support::ScopedEnv resources("FORNALIA_RESOURCES", resources_.path());
    const std::string parsed = answers();
    const std::string packPath = resources_.path("Art/recipes.pack");
    ASSERT_TRUE(engine::ArtLibrary::writeRecipePack(art_.path(), packPath));
    std::string pack;
    {
        std::ifstream in(packPath, std::ios::binary);
        pack.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto installedAnswers = [] {
        art_test::resetArt();
        engine::ArtLibrary* art = engine::ArtLibrary::getInstance();
        art->setArtDirectory("");
        std::vector<ArtRecipe> all;
        for (const std::string& sheet : art->sheetNames())
            for (const ArtRecipe* frame : art->framesOfSheet(sheet)) all.push_back(*frame);
        for (const ArtRecipe* picture : art->pictures()) all.push_back(*picture);
        return describeRecipes(all);
    };
    EXPECT_EQ(installedAnswers(), parsed) << "through the ready form";
    std::filesystem::remove(engine::ArtLibrary::readyFormPath());
    EXPECT_EQ(installedAnswers(), parsed) << "the pack's files parsed";

    // A damaged pack gives no recipe at all, never part of them, and nothing is thrown.
    const std::string head = "food.csv\n";
    ASSERT_EQ(pack.rfind(head, 0), 0u);
    const std::string empty = describeRecipes({});
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"cut short", pack.substr(0, pack.size() - 5)},
        {"a length of 30 digits", head + std::string(30, '9') + "\n" + pack.substr(pack.find('\n', head.size()) + 1)},
        {"a length that is no number", head + "12x\n" + pack.substr(pack.find('\n', head.size()) + 1)},
        {"no line ends", "food.csv"},
    };
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        std::ofstream(packPath, std::ios::binary | std::ios::trunc) << bytes;
        std::string answer;
        EXPECT_NO_THROW(answer = installedAnswers());
        EXPECT_EQ(answer, empty);
    }
}

}  // namespace
