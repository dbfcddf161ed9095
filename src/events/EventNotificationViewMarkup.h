#pragma once
// The inbox's message markup read into lines, before any label is made (the inbox lays them out):
//   "[newline]"                      a line break, like a line feed, a carriage return or both
//   "[li]" / "[li2]"                 the line is a bullet, indented one or two units
//   "[url=<address>]text[/url]"      a link; only the first one of a line is one, and a "[url=" without its
//                                    "]" stays plain text
// Text around the link keeps the line's bullet before the link and never after it. The text is read at most
// kMostBytes long and kMostLines lines, so a hostile message cannot hold the inbox up.
#include <cstddef>
#include <string>
#include <vector>

namespace inbox_markup {

constexpr size_t kMostBytes = 64 * 1024;
constexpr size_t kMostLines = 400;

struct Segment {
    enum class Kind { Text, Bullet, Link };
    Kind kind = Kind::Text;
    std::string text;
    std::string address;  // links only
};

struct Line {
    int indent = 0;  // 0, 1 ("[li]") or 2 ("[li2]") indent units
    std::vector<Segment> segments;
};

std::vector<Line> parse(const std::string& text);

}  // namespace inbox_markup
