/*
 * Turns text with a few bracket tags into rows of labels in a scroll view. scroll_markup::parse
 * splits the text into lines, each with a bullet level and a list of pieces, where a piece with an
 * address is a link. fillScrollViewWithMarkup then stacks one label per piece downwards, and only
 * when the total height is known sizes the inner container and moves everything into it.
 */
#include "ui/ScrollViewMarkup.h"

#include <algorithm>

#include "engine/scene/Sprite.h"
#include "engine/services/Application.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "ui/HyperlinkLabel.h"
#include "ui/LabelMarkup.h"
#include "ui/PopupParts.h"

namespace scroll_markup {

namespace detail {
constexpr const char* kNewline = "[newline]";
constexpr const char* kBullet = "[li]";
constexpr const char* kBullet2 = "[li2]";
constexpr const char* kLinkStart = "[url=";
constexpr const char* kLinkEnd = "[/url]";

// Near the end of the text compare sees only the characters left, so a cut-off tag does not match.
// `at` must not be past the end, which the loop in parse ensures.
bool startsWith(const std::string& text, size_t at, const char* tag) {
    return text.compare(at, std::char_traits<char>::length(tag), tag) == 0;
}
}  // namespace detail

// Reads at most kMostBytes, so a tag cut in two there shows as plain text. There is at least one
// line in the result, even for empty text.
std::vector<Line> parse(const std::string& whole) {
    namespace d = detail;
    const std::string text = whole.substr(0, std::min(whole.size(), kMostBytes));
    std::vector<Line> lines(1);
    std::string run;
    // Plain characters gather in `run` and become one piece without an address; an empty run adds
    // none.
    auto flushRun = [&] {
        if (!run.empty()) lines.back().pieces.push_back({run, ""});
        run.clear();
    };
    // Flushes first, so that the text read so far stays on the old line. Returns false once
    // kMostLines is reached; the loop then stops and the rest of the text is dropped. Bullet tags
    // also start a new line, so "[li]a" gives an empty first line and then the bulleted one.
    auto newLine = [&](int bullet) {
        flushRun();
        if (lines.size() >= kMostLines) return false;
        lines.push_back(Line{bullet, {}});
        return true;
    };
    for (size_t at = 0; at < text.size();) {
        if (d::startsWith(text, at, d::kNewline)) {
            if (!newLine(0)) break;
            at += std::char_traits<char>::length(d::kNewline);
        } else if (d::startsWith(text, at, d::kBullet2)) {
            if (!newLine(2)) break;
            at += std::char_traits<char>::length(d::kBullet2);
        } else if (d::startsWith(text, at, d::kBullet)) {
            if (!newLine(1)) break;
            at += std::char_traits<char>::length(d::kBullet);
        } else if (d::startsWith(text, at, d::kLinkStart)) {
            const size_t addressStart = at + std::char_traits<char>::length(d::kLinkStart);
            const size_t addressEnd = text.find(']', addressStart);
            const size_t close =
                addressEnd == std::string::npos ? std::string::npos : text.find(d::kLinkEnd, addressEnd);
            if (close == std::string::npos) {
                // An unfinished link is plain text.
                run += text.substr(at);
                // The whole rest has gone into `run`, later tags included, and the flush after the
                // loop stores it.
                break;
            }
            // In "[url=A]go[/url]" the address starts at 5, the bracket is at 6 and the end tag at
            // 9, so the address is "A", the words are the two characters from 7, and reading goes
            // on at 15.
            const std::string address = text.substr(addressStart, addressEnd - addressStart);
            const std::string shown = text.substr(addressEnd + 1, close - addressEnd - 1);
            flushRun();
            // Only web addresses become links; anything else shows its words and does nothing.
            lines.back().pieces.push_back(
                {shown, engine::Application::isOpenableUrl(address) ? address : std::string()});
            at = close + std::char_traits<char>::length(d::kLinkEnd);
        } else {
            run += text[at++];
        }
    }
    flushRun();
    return lines;
}

}  // namespace scroll_markup

// Replaces whatever the view held. A font size of zero or less becomes a twentieth of the view's
// height: 30 for a view 600 high, with a gap of 9 between rows.
void fillScrollViewWithMarkup(engine::ui::ScrollView* view, const std::string& text, float fontSize) {
    if (!view) return;
    const engine::Size viewSize = view->getContentSize();
    if (fontSize <= 0) fontSize = viewSize.height / 20.0f;
    engine::ui::Layout* inner = view->getInnerContainer();
    inner->removeAllChildren();
    const std::string font = popup_parts::regularFont();
    const engine::Color3B textColor(popup_parts::darkCaption());
    const float lineGap = 0.3f * fontSize;

    // Built top down from y = 0, then shifted up once the height is known.
    std::vector<engine::Node*> placed;
    float y = 0;
    for (const scroll_markup::Line& line : scroll_markup::parse(text)) {
        // At font size 30 the text of bullet levels 1 and 2 starts at 36 and 72, with the dots
        // centred 18 before it. A dot is scaled to half the font size, whatever the size of its
        // picture.
        const float indent = float(line.bullet) * 1.2f * fontSize;
        if (line.bullet > 0) {
            engine::Sprite* dot = engine::Sprite::createWithSpriteFrameName("ui/ads_dot");
            const float dotSize = std::max(dot->getContentSize().height, 1.0f);
            dot->setScale(0.5f * fontSize / dotSize);
            dot->setPosition(indent - 0.6f * fontSize, y - 0.5f * fontSize);
            inner->addChild(dot);
            placed.push_back(dot);
        }
        // A line without pieces still takes up one row, so repeated newlines leave visible space.
        if (line.pieces.empty()) y -= fontSize + lineGap;
        // Each piece gets a label of its own below the last one, so a link inside a sentence
        // starts on a new row.
        for (const scroll_markup::Piece& piece : line.pieces) {
            const float width = std::max(viewSize.width - indent, fontSize);
            // The server's words show as written: no icon or colour tag of the game's labels applies.
            const std::string shown = escapeLabelMarkup(piece.text);
            AdvLabel* label = piece.address.empty()
                                  ? AdvLabel::create(font, shown, engine::TextHAlignment::LEFT, int(width))
                                  : HyperlinkLabel::create(font, shown, piece.address, fontSize);
            if (!label) continue;
            // Font size and width both decide how the text wraps, so they are set before the
            // height is read to move `y` down.
            label->setFontSize(fontSize);
            if (piece.address.empty()) label->setColor(textColor);
            label->setDimensions(width, 0);
            label->setAnchorPoint(engine::Vec2(0, 1));
            label->setPosition(indent, y);
            inner->addChild(label);
            placed.push_back(label);
            y -= label->getContentSize().height + lineGap;
        }
    }
    // At least the view's height, so short text sits at the top: content 200 high in a view of 600
    // gives 600, and the first row moves from 0 to 600. Content 900 high gives 900 and scrolls.
    const float height = std::max(-y, viewSize.height);
    view->setInnerContainerSize(engine::Size(viewSize.width, height));
    for (engine::Node* node : placed) node->setPositionY(node->getPositionY() + height);
    view->jumpToTop();
}
