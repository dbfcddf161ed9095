// The fixed table of topping pictures.
#include <gtest/gtest.h>

#include "game/ToppingPictures.h"

namespace {

TEST(ToppingPictures, SmileIsTwoEyesAndAMouth) {
    // These checks are fatal because the loops below index the grid, which is empty when the
    // picture is missing.
    ASSERT_TRUE(hasToppingPicture("smile", "pe"));
    const PictureGrid smile = getToppingPicture("smile", "pe");
    ASSERT_EQ(smile.size(), 10u);
    for (size_t row = 0; row < smile.size(); ++row) {
        ASSERT_EQ(smile[row].size(), 10u);
        for (size_t column = 0; column < 10; ++column) {
            // Two eyes, two mouth corners and four pieces between them make eight, the count the
            // shape table below gives for this picture.
            const bool piece = (row == 3 && (column == 3 || column == 6)) ||
                               (row == 6 && (column == 2 || column == 7)) || (row == 7 && column >= 3 && column <= 6);
            EXPECT_EQ(smile[row][column], piece ? 1 : 0) << row << "," << column;
        }
    }
}

// Both the name and the code must match, including case. The code any is a key like the others and
// not a wildcard: smile, kept under pe, is not found under any.
TEST(ToppingPictures, KeysMatchExactly) {
    EXPECT_TRUE(hasToppingPicture("scorpio", "any"));
    EXPECT_FALSE(hasToppingPicture("smile", "any"));
    EXPECT_FALSE(hasToppingPicture("scorpio", "pe"));
    for (const char* name : {"Smile", "", "heart"}) {
        EXPECT_FALSE(hasToppingPicture(name, "pe")) << name;
        EXPECT_TRUE(getToppingPicture(name, "pe").empty()) << name;
    }
    // A failed lookup gives an empty grid, so callers can test for that instead of catching an
    // error.
    EXPECT_TRUE(getToppingPicture("smile", "any").empty());
}

// Every picture is a rectangle of 0s and 1s of the size and piece count it was drawn with.
TEST(ToppingPictures, EveryPictureHasItsShape) {
    const struct {
        const char* name;
        const char* code;
        size_t rows, columns;
        int pieces;
    } pictures[] = {{"aplus", "pe", 9, 9, 22},    {"cancer", "any", 6, 8, 28}, {"leo", "pe", 8, 7, 22},
                    {"scorpio", "any", 6, 7, 21}, {"smile", "pe", 10, 10, 8},  {"ten", "pe", 8, 7, 28}};
    size_t kept = 0;
    // Counts every code under every name, so a picture added to the table without a row here fails
    // the test.
    for (const auto& [name, codes] : toppingPictures) kept += codes.size();
    EXPECT_EQ(kept, std::size(pictures));
    for (const auto& p : pictures) {
        const PictureGrid grid = getToppingPicture(p.name, p.code);
        ASSERT_EQ(grid.size(), p.rows) << p.name;
        int pieces = 0;
        for (const auto& row : grid) {
            EXPECT_EQ(row.size(), p.columns) << p.name;
            for (uint8_t cell : row) {
                // With cells held to 0 or 1, the sum below is exactly the number of pieces.
                EXPECT_LE(cell, 1) << p.name;
                pieces += cell;
            }
        }
        EXPECT_EQ(pieces, p.pieces) << p.name;
    }
}

}  // namespace
