/*
 * Holds the fixed table of topping pictures and answers lookups by picture name and then topping
 * code. Both lookups use find on the constant table, so asking for an unknown name adds nothing to
 * it. The table is built during static initialisation, so code that runs in another file's static
 * initialisers must not count on it being ready.
 */
#include "game/ToppingPictures.h"

// The empty border rows and columns of "aplus" and "smile" are part of their pictures: they count in the
// grid's size and so in how widely the pizza spreads the pieces.
const std::map<std::string, std::map<std::string, PictureGrid>> toppingPictures = {
    {"aplus",
     {{"pe",
       {{0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 1, 0, 0, 0, 0, 0, 0},
        {0, 0, 1, 0, 0, 0, 0, 1, 0},
        {0, 1, 0, 1, 0, 0, 1, 1, 1},
        {0, 1, 0, 1, 1, 0, 0, 1, 0},
        {1, 1, 1, 1, 1, 0, 0, 1, 0},
        {1, 0, 0, 0, 1, 0, 0, 0, 0},
        {1, 0, 0, 0, 1, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0}}}}},
    {"cancer",
     {{"any",
       {{0, 1, 1, 1, 1, 1, 1, 0},
        {1, 1, 1, 0, 0, 0, 0, 0},
        {1, 0, 1, 0, 0, 1, 1, 1},
        {1, 1, 1, 0, 0, 1, 0, 1},
        {0, 0, 0, 0, 0, 1, 1, 1},
        {0, 1, 1, 1, 1, 1, 1, 0}}}}},
    {"leo",
     {{"pe",
       {{0, 0, 0, 1, 1, 0, 0},
        {0, 0, 1, 0, 0, 1, 0},
        {0, 0, 1, 0, 0, 1, 0},
        {0, 1, 1, 0, 0, 1, 0},
        {1, 0, 0, 1, 1, 1, 0},
        {1, 0, 0, 1, 1, 0, 0},
        {0, 1, 1, 0, 1, 0, 0},
        {0, 0, 0, 0, 1, 1, 1}}}}},
    {"scorpio",
     {{"any",
       {{1, 1, 1, 1, 1, 0, 0},
        {1, 0, 1, 0, 1, 0, 0},
        {1, 0, 1, 0, 1, 0, 0},
        {1, 0, 1, 0, 1, 0, 0},
        {1, 0, 1, 0, 1, 0, 1},
        {0, 0, 0, 0, 1, 1, 1}}}}},
    {"smile",
     {{"pe",
       {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 1, 0, 0, 1, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 1, 0, 0, 0, 0, 1, 0, 0},
        {0, 0, 0, 1, 1, 1, 1, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}}},
    {"ten",
     {{"pe",
       {{1, 0, 0, 1, 1, 1, 1},
        {1, 0, 0, 1, 0, 0, 1},
        {1, 0, 0, 1, 0, 0, 1},
        {1, 0, 0, 1, 0, 0, 1},
        {1, 0, 0, 1, 0, 0, 1},
        {1, 0, 0, 1, 0, 0, 1},
        {1, 0, 0, 1, 0, 0, 1},
        {1, 0, 0, 1, 1, 1, 1}}}}},
};

// The code "any" gets no special treatment here: "cancer" with "pe" answers false, and a caller
// must ask for "any" itself to find that picture.
bool hasToppingPicture(const std::string& pictureName, const std::string& toppingCode) {
    const auto picture = toppingPictures.find(pictureName);
    // The end check has to come first, because picture->second may not be read when the name was
    // not found.
    return picture != toppingPictures.end() && picture->second.count(toppingCode) != 0;
}

// For "ten" with "pe" the result has 8 rows of 7 cells; "ten" with "any" gives no rows, so check
// for an empty grid before reading its first row to get the width.
PictureGrid getToppingPicture(const std::string& pictureName, const std::string& toppingCode) {
    const auto picture = toppingPictures.find(pictureName);
    if (picture == toppingPictures.end()) return {};
    const auto grid = picture->second.find(toppingCode);
    return grid == picture->second.end() ? PictureGrid() : grid->second;
}
