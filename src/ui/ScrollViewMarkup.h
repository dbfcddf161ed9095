#pragma once
// Long texts that come from the server (release notes, inbox messages) laid out in a vertical scroll view. The
// text is shown as written but for four tags:
//   "[newline]"                   starts a new line
//   "[li]", "[li2]"               start a bullet item ("ui/ads_dot"), the second one indented further
//   "[url=<address>]text[/url]"   a link the player can tap; only http and https addresses become links
// Any other bracket (an icon or colour tag of the game's labels) stays plain text: a server text never draws
// the game's icons or colours. The text is read at most kMostBytes long and kMostLines lines.
#include <cstddef>
#include <string>
#include <vector>

namespace engine::ui {
class ScrollView;
}

namespace scroll_markup {

constexpr size_t kMostBytes = 64 * 1024;
constexpr size_t kMostLines = 400;

struct Piece {
    std::string text;
    std::string address;  // a link when not empty
};
struct Line {
    int bullet = 0;  // 0 none, 1 "[li]", 2 "[li2]"
    std::vector<Piece> pieces;
};

// The lines of a text, before any label is made.
std::vector<Line> parse(const std::string& text);

}  // namespace scroll_markup

// Fills the scroll view's inner container with the text's lines, top down, in the language's font and the popups'
// text colour at `fontSize` (0: a twentieth of the view's height); the inner height follows the text (at least
// the view's height) and the view starts at the top.
void fillScrollViewWithMarkup(engine::ui::ScrollView* view, const std::string& text, float fontSize = 0);
