#pragma once
// The little pictures a customer may ask to have laid out in one topping on a whole pizza: a smiling face,
// the signs of Scorpio, Cancer and Leo, the school mark A+ and the number 10. An order names the picture in
// its cookOption; the pizza node draws the topping on the grid's cells and, when rating, compares the
// pieces with the grid cell by cell. The table is fixed, filled before the game starts and only read.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The picture's rows, top row first, each row's cells from the left: 1 where a piece lies, 0 where none.
// Every row of a grid has the same length; a grid with no rows stands for a missing picture.
using PictureGrid = std::vector<std::vector<uint8_t>>;

// Picture name -> topping code -> grid. "any" is the code under which a picture takes every topping.
extern const std::map<std::string, std::map<std::string, PictureGrid>> toppingPictures;

// Whether the table holds that picture in that topping code (both matched exactly, case included).
bool hasToppingPicture(const std::string& pictureName, const std::string& toppingCode);
// A copy of the grid; no rows when either name is missing.
PictureGrid getToppingPicture(const std::string& pictureName, const std::string& toppingCode);
