#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/ArtRecipeParser.h"
#include "engine_art/ArtTestSupport.h"

namespace {

using engine::ArtLayerKind;
using engine::ArtRecipe;
using engine::ArtRecipeParser;

const char* kGoodFile = R"(# a comment, then a blank line

color,basil,84 129 74
color,basil_dark,#3C6034
sheet,UI Sprites
frame,ui/button.png,160,64,slice=20 10 20 10
rrect,0,0,160,64,r=8,fill=basil,to=#FFFFFF80,dir=right,stroke=basil_dark,sw=3
text,"Go, go!",0,0,160,64,font=bold,size=24,align=left,color=240 229 238
frame,ui/coin,80,80,trim=10 20 50 40
circle,40,40,30,fill=#fc0
ellipse,40,40,30,20,stroke=basil
poly,0 0 10 0 5 8,fill=none
path,0 0 10 10 20 0,stroke=basil
emoji,U+1F355,0,0,80,80,opacity=0.5
picture,bg_counter.png,1366,768
rect,0,0,1366,768,fill=basil
)";

TEST(ArtRecipeParser, ReadsFramesPicturesAndEveryLayerKind) {
    art_test::LogCapture logs;
    ArtRecipeParser parser;
    std::vector<ArtRecipe> recipes;
    parser.parse(std::string("\xEF\xBB\xBF") + kGoodFile, "good.csv", recipes);  // saved with a byte-order mark
    EXPECT_EQ(parser.getBadLineCount(), 0);
    EXPECT_TRUE(logs.lines.empty());
    ASSERT_EQ(recipes.size(), 3u);

    const ArtRecipe& button = recipes[0];
    EXPECT_EQ(button.name, "ui/button.png");
    EXPECT_EQ(button.sheet, "UI Sprites");
    EXPECT_EQ(button.origin, "good.csv:6");
    EXPECT_EQ(button.size, engine::Size(160, 64));
    ASSERT_TRUE(button.hasCenterRect);
    EXPECT_EQ(button.centerRect, engine::Rect(20, 10, 120, 44));
    ASSERT_EQ(button.layers.size(), 2u);
    const auto& box = button.layers[0];
    EXPECT_EQ(box.kind, ArtLayerKind::RoundRect);
    EXPECT_FLOAT_EQ(box.cornerRadius, 8);
    EXPECT_NEAR(box.fill.color.g, 129 / 255.0f, 1e-6);
    EXPECT_TRUE(box.fill.gradient);
    EXPECT_NEAR(box.fill.to.a, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(box.fill.angleDegrees, 0);
    EXPECT_NEAR(box.stroke.r, 0x3C / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(box.strokeWidth, 3);
    const auto& caption = button.layers[1];
    EXPECT_EQ(caption.text, "Go, go!");
    EXPECT_TRUE(caption.bold);
    EXPECT_EQ(caption.align, -1);
    EXPECT_NEAR(caption.stroke.r, 240 / 255.0f, 1e-6);

    const ArtRecipe& coin = recipes[1];
    EXPECT_TRUE(coin.trimmed);
    EXPECT_EQ(coin.storedRect(), engine::Rect(10, 20, 50, 40));
    ASSERT_EQ(coin.layers.size(), 5u);
    EXPECT_EQ(coin.layers[0].box, engine::Rect(10, 10, 60, 60));  // circle as its bounding box
    EXPECT_EQ(coin.layers[1].box, engine::Rect(10, 20, 60, 40));
    EXPECT_TRUE(coin.layers[1].hasStroke);
    EXPECT_FALSE(coin.layers[1].hasFill);
    EXPECT_EQ(coin.layers[2].points.size(), 3u);
    EXPECT_EQ(coin.layers[3].kind, ArtLayerKind::Path);
    EXPECT_FLOAT_EQ(coin.layers[3].strokeWidth, 2);  // the default line width
    EXPECT_EQ(coin.layers[4].text, "\xF0\x9F\x8D\x95");
    EXPECT_FLOAT_EQ(coin.layers[4].opacity, 0.5f);

    EXPECT_TRUE(recipes[2].isPicture());
    EXPECT_EQ(recipes[2].name, "bg_counter.png");
}

// Each bad line is inserted into an otherwise good file: it must cost exactly one log line naming the file
// and line, and everything else must still load.
// A drawn icon is laid into a frame's box scaled to fit and centred, with its outlines and corners scaled too; a
// use line naming no icon drawn before it is one bad line.
TEST(ArtRecipeParser, AnIconIsLaidIntoTheUsingFramesBox) {
    art_test::LogCapture logs;
    ArtRecipeParser parser;
    std::vector<ArtRecipe> recipes;
    parser.parse(R"(icon,star,100,50
rrect,0,0,100,50,r=10,fill=#fc0,stroke=#840,sw=4
poly,0 0 100 0 50 50,fill=#fff
sheet,UI
frame,a,200,200
use,star,0,0,200,200,opacity=0.5
use,moon,0,0,10,10
rect,0,0,1,1,fill=#000
)",
                 "icons.csv", recipes);
    EXPECT_EQ(parser.getBadLineCount(), 1);
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("icons.csv:7"), std::string::npos) << logs.lines[0];
    ASSERT_EQ(recipes.size(), 1u) << "an icon is no frame of its own";
    const ArtRecipe& frame = recipes[0];
    ASSERT_EQ(frame.layers.size(), 3u);
    const auto& box = frame.layers[0];
    EXPECT_EQ(box.box, engine::Rect(0, 50, 200, 100));  // twice as large, centred up and down
    EXPECT_FLOAT_EQ(box.cornerRadius, 20);
    EXPECT_FLOAT_EQ(box.strokeWidth, 8);
    EXPECT_FLOAT_EQ(box.opacity, 0.5f);
    ASSERT_EQ(frame.layers[1].points.size(), 3u);
    EXPECT_EQ(frame.layers[1].points[2], engine::Vec2(100, 150));
    EXPECT_EQ(frame.layers[2].kind, ArtLayerKind::Rect);
}

TEST(ArtRecipeParser, BadLineIsSkippedWithOneLogLineAndTheRestLoads) {
    const std::vector<std::string> badLines = {
        "rrect,0,0,10",                 // too few fields
        "rrect,0,0,ten,10,fill=#fff",   // not a number
        "rect,0,0,10,10",               // nothing to draw
        "rect,0,0,10,10,fill=#ggg",     // bad colour
        "rect,0,0,10,10,fill=unknown",  // colour name never defined
        "rect,0,0,10,10,fill=#fff,wobble=3",
        "rect,0,0,-5,10,fill=#fff",
        "star,0,0,10,10,fill=#fff",  // unknown kind
        "poly,0 0 1 1,fill=#fff",    // two points are not a polygon
        "path,0 0 5 5",              // a path needs a colour
        "emoji,U+ZZZZ,0,0,10,10",
        "emoji,U+1F355,0,0,10,10,fill=clear",  // only a shape can cut a hole
        "color,oops",
    };
    for (const std::string& bad : badLines) {
        SCOPED_TRACE(bad);
        std::string text = "sheet,S\nframe,a,10,10\nrect,0,0,10,10,fill=#fff\n" + bad +
                           "\ncircle,5,5,5,fill=#000\nframe,b,10,10\nrect,0,0,1,1,fill=#fff\n";
        art_test::LogCapture logs;
        ArtRecipeParser parser;
        std::vector<ArtRecipe> recipes;
        parser.parse(text, "bad.csv", recipes);
        EXPECT_EQ(parser.getBadLineCount(), 1);
        ASSERT_EQ(logs.lines.size(), 1u);
        EXPECT_NE(logs.lines[0].find("bad.csv:4"), std::string::npos) << logs.lines[0];
        ASSERT_EQ(recipes.size(), 2u);
        EXPECT_EQ(recipes[0].layers.size(), 2u);
        EXPECT_EQ(recipes[1].layers.size(), 1u);
    }
}

TEST(ArtRecipeParser, BadFrameLineTakesItsLayersWithItQuietly) {
    const std::vector<std::string> badFrames = {
        "frame,a,0,10",
        "frame,a,10,10,slice=6",         // borders leave no middle
        "frame,a,10,10,trim=5 5 10 10",  // trim outside the canvas
        "frame,,10,10",
    };
    for (const std::string& bad : badFrames) {
        SCOPED_TRACE(bad);
        art_test::LogCapture logs;
        ArtRecipeParser parser;
        std::vector<ArtRecipe> recipes;
        parser.parse("sheet,S\n" + bad +
                         "\nrect,0,0,1,1,fill=#fff\ncircle,1,1,1,fill=#fff\nframe,b,4,4\n"
                         "rect,0,0,1,1,fill=#fff\n",
                     "f.csv", recipes);
        EXPECT_EQ(logs.lines.size(), 1u);
        ASSERT_EQ(recipes.size(), 1u);
        EXPECT_EQ(recipes[0].name, "b");
        EXPECT_EQ(recipes[0].layers.size(), 1u);
    }
    art_test::LogCapture logs;
    ArtRecipeParser parser;
    std::vector<ArtRecipe> recipes;
    parser.parse("frame,orphan,4,4\nrect,0,0,1,1,fill=#fff\n", "f.csv", recipes);
    EXPECT_TRUE(recipes.empty());
    EXPECT_EQ(logs.lines.size(), 1u);  // a frame needs a sheet line above it
}

TEST(ArtRecipeParser, ColoursAndFieldsAndGlyphs) {
    ArtRecipeParser parser;
    engine::ArtColor c;
    ASSERT_TRUE(parser.parseColor("#f80", c));
    EXPECT_FLOAT_EQ(c.g, 0x88 / 255.0f);
    ASSERT_TRUE(parser.parseColor("10 20 30 51", c));
    EXPECT_FLOAT_EQ(c.a, 0.2f);
    EXPECT_FALSE(parser.parseColor("10 20", c));
    EXPECT_FALSE(parser.parseColor("300 0 0", c));
    EXPECT_FALSE(parser.parseColor("#12345", c));

    EXPECT_EQ(ArtRecipeParser::splitFields(R"( a , "b, ""c""" ,,d)"),
              (std::vector<std::string>{"a", "b, \"c\"", "", "d"}));
    // Variation selectors go, so the glyph lookup sees the bare code point.
    EXPECT_EQ(ArtRecipeParser::decodeGlyph("\xE2\x9D\xA4\xEF\xB8\x8F"), "\xE2\x9D\xA4");
    EXPECT_EQ(ArtRecipeParser::decodeGlyph("U+2764 U+FE0F"), "\xE2\x9D\xA4");
    EXPECT_EQ(ArtRecipeParser::decodeGlyph("U+110000"), "");
}

}  // namespace
