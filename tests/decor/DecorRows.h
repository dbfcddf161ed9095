#pragma once
// The decoration tables' headers and one items.csv line from the few fields a case cares about, for the
// decoration catalogue's tests and the rules tests that read one.
#include <map>
#include <string>
#include <vector>

namespace decor_test {

constexpr const char* kItemsHeader =
    "id#category#name#type#sub_type#set#slot#animation#z_order#first_day#hidden#note#price_funds#price_gems#spare#"
    "sprite#own_sheet#spare2#sheets#size#description#number#conditions#extra\n";
constexpr const char* kCategoriesHeader =
    "category#icon#caption#conditions#enabled#tab#tab_icon#tab_caption#tab_conditions#tab_enabled\n";

// One line of items.csv: the given fields by number over empty ones (24 in all).
inline std::string itemRow(int id, const std::string& category, std::map<int, std::string> fields) {
    std::vector<std::string> cells(24);
    cells[0] = std::to_string(id);
    cells[1] = category;
    for (const auto& [column, text] : fields) cells[static_cast<size_t>(column)] = text;
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) line += (i ? "#" : "") + cells[i];
    return line + "\n";
}

}  // namespace decor_test
