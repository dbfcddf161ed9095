// The pizza's own code text, its made-pizza record and the "PPC" review history, old versions and damaged
// bytes included.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "core/DataBuffer.h"
#include "engine/scene/ProgressTimer.h"
#include "game/reviews/ZuzuzRecipe.h"
#include "kitchen/KitchenFixture.h"
#include "game/reviews/ReviewSystem.h"

namespace {

using namespace kitchen_test;

// Checks that a pizza survives being turned into text, into a ZuzuzRecipe and into bytes, and back
// again. A pizza on stage gives a recipe, the recipe goes into the history list, the list is
// written to a DataBuffer, and reading that buffer fills the list anew. The list belongs to the
// ZuzuzReviewHistory singleton, and tests may set it directly, which leaves the profile's saved
// copy alone. Old and damaged input is laid out byte by byte with handMade().
class ZuzuzRecord : public KitchenTest {
protected:
    // Samples with different stars differ in the stars and the reviewer's name alone. Style 7 and
    // pieces at -127 and 127 come through a round trip unchanged, so a sample can be compared
    // whole.
    static ZuzuzRecipe sampleRecipe(int stars) {
        ZuzuzRecipe recipe;
        recipe.stars = stars;
        recipe.wheatDough = true;
        recipe.extraFlag = true;
        recipe.windowStyle = 7;
        recipe.reviewId = 12;
        recipe.voiceClass = 2;
        recipe.reviewerName = "Critic " + std::to_string(stars);
        recipe.toppingPositions[0] = {{0, 10}, {-127, 127}};
        recipe.toppingPositions[3] = {{5, -5}};
        recipe.cuts = {45, 135};
        recipe.bakeState = 2;
        return recipe;
    }
    static std::vector<ZuzuzRecipe>& history() { return ZuzuzReviewHistory::getInstance()->records; }
    // A hand-made history of one version: tag, version, count, then what `body` writes.
    template <class Body>
    static std::unique_ptr<DataBuffer> handMade(int version, int count, Body body) {
        auto buffer = std::make_unique<DataBuffer>();
        buffer->writeString("PPC");
        buffer->writeByte(uint8_t(version));
        buffer->writeByte(uint8_t(count));
        body(*buffer);
        buffer->position = 0;
        return buffer;
    }
};

TEST_F(ZuzuzRecord, CodeTextsOfMadePizzas) {
    struct Case {
        const char* made;
        std::vector<float> cuts;
        const char* text;
    };
    // The last number is twice the cuts: three cuts give 6, one gives 2 and none gives 0. Six cuts
    // would give 12, and there the text leaves the number out.
    const std::vector<Case> cases = {
        {"[tms, ch, pe, 0]", {90, 150, 210}, "[tms,CHEESE,pe,6]"},
        {"[tms, ch, pe, 0]", {0, 30, 60, 90, 120, 150}, "[tms,CHEESE,pe]"},
        {"[tms, ch, mu, 0]", {}, "[tms,CHEESE,MUSHROOM,0]"},
        {"[tms, ch, wt, 0]", {90}, "[tms,CHEESE,wt,2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.made);
        Zuzuz* pizza = fromCodes(c.made);
        for (float angle : c.cuts) pizza->addCut(angle, false, false);
        EXPECT_EQ(pizza->toCodeString(), c.text);
        EXPECT_EQ(pizza->cuts.size(), c.cuts.size()) << "the judging cut is taken away again";
    }
    // Pepperoni on one side of one of two cuts makes a half-and-half text.
    Zuzuz* halves = fromCodes("[tms, ch|tms, ch, pe, 0]");
    halves->addCut(90, false, false);
    halves->addCut(0, false, false);
    const std::string text = halves->toCodeString();
    EXPECT_NE(text.find('|'), std::string::npos) << text;
    EXPECT_NE(text.find("pe"), std::string::npos) << text;
}

TEST_F(ZuzuzRecord, ARecordKeepsCutsPiecesAndTheRimAndDrawsBack) {
    Zuzuz* pizza = fromCodes("[pe, 0]");
    // Both coordinates lie outside the pizza. Cast to int8_t without a limit, a value such as 190
    // would turn into -66 and the piece would jump to the other side.
    pizza->addPiece(4, false, false, nullptr, engine::Vec2(pizza->radius * 1.5f, -pizza->radius * 3));
    // A cut is a line through the middle, so -90 and 90 are the same one. The record stores half
    // the angle, 45, and the redrawn cut stands at 90 again.
    pizza->addCut(-90, false, false);
    pizza->bakeState = 2;
    const ZuzuzRecipe recipe = pizza->toRecipe();
    EXPECT_EQ(recipe.cuts, (std::vector<uint8_t>{45}));
    EXPECT_EQ(recipe.toppingPositions.at(3).size(), 18u);
    EXPECT_EQ(recipe.toppingPositions.at(4), (std::vector<std::pair<int8_t, int8_t>>{{127, -127}}))
        << "a piece past the rim is held at the rim, not wrapped";
    EXPECT_EQ(recipe.bakeState, 2);

    Zuzuz* drawn = onStage(Zuzuz::createFromRecipe(recipe, true));
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->pieceCount(3), 18);
    EXPECT_EQ(drawn->bakeState, 2);
    ASSERT_EQ(drawn->cuts.size(), 1u);
    EXPECT_FLOAT_EQ(std::fmod(drawn->cuts.front()->getRotation() + 360.0f, 360.0f), 90);
    // The far piece comes back within 0.95 of the radius and shrinks the rest with it.
    const engine::Vec2 far = drawn->pieces[4].front()->getPosition();
    // The larger coordinate is measured, not the distance from the middle: this piece lies on the
    // diagonal, about 1.34 radii out.
    EXPECT_NEAR(std::max(std::fabs(far.x), std::fabs(far.y)), drawn->radius * 0.95f, 0.01f);
}

TEST_F(ZuzuzRecord, TheHistoryRoundTripsAndKeepsTheTenNewest) {
    for (int i = 0; i < 11; ++i) {
        ZuzuzRecipe recipe = sampleRecipe(i % 6);
        recipe.reviewId = i;
        addToZuzuzHistory(&recipe);
    }
    // A null recipe adds nothing; had it made a record, index 1 would have been pushed out and the
    // front would be 2.
    addToZuzuzHistory(nullptr);
    ASSERT_EQ(history().size(), 10u);
    EXPECT_EQ(history().front().reviewId, 1) << "the oldest went";
    const std::vector<ZuzuzRecipe> written = history();

    // No save is called here: addToZuzuzHistory() itself has put the list into the profile.
    std::unique_ptr<DataBuffer> stored = profile->getPiechartData();
    ASSERT_NE(stored, nullptr);
    // The tag string fills bytes 0 to 4, the version is byte 5 and the count byte 6.
    EXPECT_EQ(stored->data[6], 10) << "the written count";
    history().clear();
    loadZuzuzHistory();
    EXPECT_EQ(history(), written);

    clearZuzuzHistory();
    EXPECT_TRUE(history().empty());
    EXPECT_EQ(profile->getPiechartData(), nullptr);
}

TEST_F(ZuzuzRecord, OlderVersionsStillRead) {
    // Version 3: no bake state. Version 2: a spare byte after the stars, toppings by id. Version 1: no review
    // index and no voice; the voice is the plain one.
    const auto common = [](DataBuffer& b, bool ids) {
        b.writeString("Ada");
        b.writeByte(1);
        b.writeByte(0);
        b.writeByte(5);
        b.writeByte(1);
        if (ids) b.writeByte(3);
        else b.writeString("pe");
        b.writeUInt16(1);
        b.writeByte(10);
        b.writeByte(uint8_t(-10));
        b.writeByte(1);
        b.writeByte(30);
    };
    const auto v3 = handMade(3, 1, [&](DataBuffer& b) {
        b.writeByte(4);
        b.writeUInt32(9);
        b.writeString("b");
        common(b, false);
    });
    const auto v2 = handMade(2, 1, [&](DataBuffer& b) {
        b.writeByte(4);
        // Were this spare byte not skipped, the index after it would be read one byte too early
        // and would not be 9.
        b.writeByte(0xEE);
        b.writeUInt32(9);
        b.writeString("F");
        common(b, true);
    });
    const auto v1 = handMade(1, 1, [&](DataBuffer& b) {
        b.writeByte(4);
        b.writeString("old");
        common(b, true);
    });
    // Loaded before the buffers are read, since a version 1 record has no index of its own and
    // gets one from these reviews.
    ReviewSystem::getInstance()->loadReviews("reviews.csv");
    struct Case {
        const char* name;
        DataBuffer* buffer;
        int voiceClass;
    };
    for (const Case& c : {Case{"3", v3.get(), 2}, Case{"2", v2.get(), 1}, Case{"1", v1.get(), 0}}) {
        SCOPED_TRACE(c.name);
        readZuzuzHistory(*c.buffer);
        // Still one record on the second and third pass: reading replaces the list, it does not
        // add to it.
        ASSERT_EQ(history().size(), 1u);
        const ZuzuzRecipe& r = history().front();
        EXPECT_EQ(r.stars, 4);
        EXPECT_EQ(r.voiceClass, c.voiceClass);
        EXPECT_EQ(r.reviewerName, "Ada");
        EXPECT_TRUE(r.wheatDough);
        EXPECT_EQ(r.windowStyle, 5);
        EXPECT_EQ(r.toppingPositions, (decltype(r.toppingPositions){{3, {{10, -10}}}}));
        EXPECT_EQ(r.cuts, (std::vector<uint8_t>{30}));
        EXPECT_EQ(r.bakeState, 0);
        if (std::string(c.name) != "1") {
            EXPECT_EQ(r.reviewId, 9);
        } else {
            EXPECT_FALSE(ReviewSystem::getInstance()->getReview(4, r.reviewId).text.empty())
                << "an old record takes one of the four-star reviews";
        }
    }
}

TEST_F(ZuzuzRecord, OutOfRangeWindowStylesReadAsThree) {
    // 0 and 12 lie just outside the accepted range, 1 and 11 are its ends.
    for (int style : {0, 12, 1, 11}) {
        ZuzuzRecipe recipe = sampleRecipe(3);
        recipe.windowStyle = uint8_t(style);
        history() = {recipe};
        std::unique_ptr<DataBuffer> buffer = writeZuzuzHistory();
        readZuzuzHistory(*buffer);
        EXPECT_EQ(history().front().windowStyle, style == 0 || style == 12 ? 3 : style) << style;
    }
}

TEST_F(ZuzuzRecord, DamagedBytesNeverOverreach) {
    // A record that promises 60000 pieces with four bytes left, and a tag that is not ours.
    const auto cut = handMade(4, 200, [](DataBuffer& b) {
        b.writeByte(5);
        b.writeUInt32(1);
        b.writeString("m");
        b.writeString("");
        b.writeByte(0);
        b.writeByte(0);
        b.writeByte(3);
        b.writeByte(1);
        b.writeString("pe");
        // A piece takes two bytes, so the four that follow give two pieces, (1, 2) and (3, 4), and
        // reading stops there.
        b.writeUInt16(60000);
        b.writeByte(1);
        b.writeByte(2);
        b.writeByte(3);
        b.writeByte(4);
    });
    readZuzuzHistory(*cut);
    ASSERT_EQ(history().size(), 1u) << "no records are made from bytes that are not there";
    EXPECT_EQ(history().front().toppingPositions.at(3).size(), 2u);

    DataBuffer foreign;
    foreign.writeString("XYZ");
    readZuzuzHistory(foreign);
    EXPECT_TRUE(history().empty());
}

TEST_F(ZuzuzRecord, APizzaCutThreeHundredTimesStillWritesAReadableHistory) {
    ZuzuzRecipe recipe = sampleRecipe(5);
    // The cut count is one byte and the piece count two. Wrapped to fit, 300 would become 44 and
    // 70000 would become 4464, and the surplus bytes would be read as the next fields. The writer
    // stops at 255 and 65535 instead, which the intact bake state and second record confirm.
    recipe.cuts.assign(300, 7);
    recipe.toppingPositions[3].assign(70000, {1, 1});
    history() = {recipe, sampleRecipe(2)};
    std::unique_ptr<DataBuffer> buffer = writeZuzuzHistory();
    readZuzuzHistory(*buffer);
    ASSERT_EQ(history().size(), 2u);
    EXPECT_EQ(history()[0].cuts.size(), 255u);
    EXPECT_EQ(history()[0].toppingPositions.at(3).size(), 65535u);
    EXPECT_EQ(history()[0].bakeState, 2);
    EXPECT_EQ(history()[1], sampleRecipe(2));
}

TEST_F(ZuzuzRecord, TheLegacyFileIsReadOnlyWhileTheProfileHasNoHistory) {
    // Set straight into the list, so the profile still holds no history and the load below has to
    // turn to the file.
    history() = {sampleRecipe(4)};
    std::unique_ptr<DataBuffer> bytes = writeZuzuzHistory();
    {
        // The inner block closes the file, and so flushes it, before the load.
        std::ofstream file(engine::FileUtils::getInstance()->getWritablePath() + "reviews.dat", std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes->data), bytes->length);
    }
    history().clear();
    loadZuzuzHistory();
    EXPECT_EQ(history(), (std::vector<ZuzuzRecipe>{sampleRecipe(4)}));

    // The four-star file is still in the folder, so a one-star record after the load must come
    // from the profile.
    history() = {sampleRecipe(1)};
    saveZuzuzHistory();
    history().clear();
    loadZuzuzHistory();
    EXPECT_EQ(history(), (std::vector<ZuzuzRecipe>{sampleRecipe(1)})) << "the profile's history wins";

    // A single record carries a name and its version in front; the version is read first and
    // handed to readZuzuzRecord(), because the layout depends on it.
    std::unique_ptr<DataBuffer> single = writeSingleZuzuzRecord("story_pizza", sampleRecipe(3));
    single->position = 0;
    EXPECT_EQ(single->readString(), "story_pizza");
    EXPECT_EQ(single->readByte(), 4);
    EXPECT_EQ(readZuzuzRecord(*single, 4), sampleRecipe(3));
}

}  // namespace
