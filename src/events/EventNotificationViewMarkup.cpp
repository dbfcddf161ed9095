/*
 * Turns a message's markup into lines of plain, bullet and link segments. parse cuts the message
 * to its byte limit, turns newline tags into line feeds, has splitLines break the text up and
 * gives each piece to readLine, which strips one bullet tag and cuts out one link. Nothing is kept
 * between calls.
 */
#include "events/EventNotificationViewMarkup.h"

#include <algorithm>

namespace inbox_markup {

namespace detail {
constexpr const char* kNewline = "[newline]";
constexpr const char* kBullet = "[li]";
constexpr const char* kBullet2 = "[li2]";
constexpr const char* kLinkStart = "[url=";
constexpr const char* kLinkEnd = "[/url]";

size_t length(const char* tag) { return std::char_traits<char>::length(tag); }

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text, so a replacement that contained `from` would not
    // be matched again. `from` must not be empty, or the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The text's lines; a break at the very end opens no empty line after it.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    bool open = false;
    for (size_t at = 0; at < text.size() && lines.size() < kMostLines; ++at) {
        const char c = text[at];
        if (c == '\n' || c == '\r') {
            // An empty line in the middle is kept: "a", two line feeds and "b" give three lines.
            lines.push_back(current);
            current.clear();
            open = false;
            if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
        } else {
            current += c;
            open = true;
        }
    }
    if (open && lines.size() < kMostLines) lines.push_back(current);
    return lines;
}

Line readLine(std::string text) {
    Line line;
    bool bullet = false;
    if (size_t at = text.find(kBullet); at != std::string::npos) {
        text.erase(at, length(kBullet));
        line.indent = 1;
        bullet = true;
    } else if (size_t at2 = text.find(kBullet2); at2 != std::string::npos) {
        text.erase(at2, length(kBullet2));
        line.indent = 2;
        bullet = true;
    }
    const Segment::Kind leading = bullet ? Segment::Kind::Bullet : Segment::Kind::Text;
    const size_t u = text.find(kLinkStart);
    const size_t b = u == std::string::npos ? std::string::npos : text.find(']', u + length(kLinkStart));
    // No link, or a link whose address never closes: the line as written.
    if (b == std::string::npos) {
        line.segments.push_back({leading, text, ""});
        return line;
    }
    // Without a closing tag the link runs to the line's end. In "a[url=x]b[/url]c", u is 1, b is 7
    // and e is 9, which gives the text "a", the link "b" to "x" and the text "c".
    const size_t e = text.find(kLinkEnd, b + 1);
    if (u > 0) line.segments.push_back({leading, text.substr(0, u), ""});
    const size_t linkEnd = e == std::string::npos ? text.size() : e;
    line.segments.push_back({Segment::Kind::Link, text.substr(b + 1, linkEnd - b - 1),
                             text.substr(u + length(kLinkStart), b - u - length(kLinkStart))});
    if (e != std::string::npos && e + length(kLinkEnd) < text.size())
        line.segments.push_back({Segment::Kind::Text, text.substr(e + length(kLinkEnd)), ""});
    return line;
}
}  // namespace detail

std::vector<Line> parse(const std::string& whole) {
    namespace d = detail;
    // The cut comes first, so the replacement works on at most kMostBytes; a tag the cut splits in
    // two stays as written.
    const std::string text = d::replaceAll(whole.substr(0, std::min(whole.size(), kMostBytes)), d::kNewline, "\n");
    std::vector<Line> lines;
    for (const std::string& raw : d::splitLines(text)) lines.push_back(d::readLine(raw));
    return lines;
}

}  // namespace inbox_markup
