/*
 * Reads a scene in two ways: it walks the node tree for shown texts, names and faults, and it
 * measures the drawn picture by its colours and its distance from a golden one. The tree functions
 * share one walk, eachShown, which skips a hidden node with all that hangs under it, so such a
 * node neither satisfies a content check nor raises a fault. For the golden comparison a full
 * picture goes through shrink first, and compareWithGolden then takes two pictures of that reduced
 * size. Nothing is kept between calls.
 */
#include "scenes/StartSceneChecks.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <unordered_set>

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "support/NodeBounds.h"

namespace start_scenes {

namespace {

// Layout rounds; a box is overrun when the text passes it by more than this many points.
constexpr float kFitSlack = 1.5f;

// Visits a parent before its children. Only visibility from `node` downwards is tested, not that
// of its own parents, and a null node gives no visits, so the callers return empty results.
// Opacity plays no part.
void eachShown(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
    if (!node || !node->isVisible()) return;
    visit(node);
    for (engine::Node* child : node->getChildren()) eachShown(child, visit);
}

// Climbs to the root and puts each name in front, skipping nodes without one: an unnamed label in
// "play" in "menu" gives "menu/play".
std::string where(const engine::Node* node) {
    std::string path;
    for (const engine::Node* at = node; at; at = at->getParent()) {
        const std::string& name = at->getName();
        if (!name.empty()) path = path.empty() ? name : name + "/" + path;
    }
    return path.empty() ? "(unnamed)" : path;
}

std::string shortText(const std::string& text) { return text.size() > 40 ? text.substr(0, 40) + "..." : text; }

// Lines have one gap fewer than their number: 3 lines of 20 with a spacing of 4 make 68. The early
// return keeps an empty label from counting a gap of minus one.
float textHeight(const engine::Label* label) {
    const int lines = label->getStringNumLines();
    if (lines == 0) return 0;
    return float(lines) * label->getLineHeight() + float(lines - 1) * label->getLineSpacing();
}

// The tests are independent, so one label can add several faults.
void labelFaults(engine::Label* label, std::vector<std::string>& faults) {
    const std::string& text = label->getString();
    if (text.empty()) return;
    if (looksLikeTextKey(text)) faults.push_back("raw text key \"" + text + "\" at " + where(label));
    const engine::Size box = label->getDimensions();
    const std::vector<float> widths = label->getLinesWidth();
    // max_element of an empty list gives its end, which must not be read.
    const float widest = widths.empty() ? 0.0f : *std::max_element(widths.begin(), widths.end());
    // A width of 0 means no box was set. With the slack, a box of 100 lets 101 through and reports
    // 102.
    if (box.width > 0 && widest > box.width + kFitSlack)
        faults.push_back("text \"" + shortText(text) + "\" is " + std::to_string(int(widest)) + " wide in a box of " +
                         std::to_string(int(box.width)) + " at " + where(label));
    // With RESIZE_HEIGHT the box follows the text, so its height is no limit.
    const bool fixedHeight = box.height > 0 && label->getOverflow() != engine::Label::Overflow::RESIZE_HEIGHT;
    if (fixedHeight && textHeight(label) > box.height + kFitSlack)
        faults.push_back("text \"" + shortText(text) + "\" is " + std::to_string(int(textHeight(label))) +
                         " high in a box of " + std::to_string(int(box.height)) + " at " + where(label));
    // A button's title stays inside the button.
    if (auto* button = dynamic_cast<engine::ui::Button*>(label->getParent());
        button && button->getTitleRenderer() == label) {
        // World boxes take in the scale of both nodes. Only the button's own title renderer gets
        // here, not other labels hung on the button.
        const engine::Rect outer = test_support::worldBox(button);
        const engine::Rect inner = test_support::worldBox(label);
        if (inner.size.width > outer.size.width + kFitSlack)
            faults.push_back("title \"" + shortText(text) + "\" is wider than its button at " + where(label));
    }
}

}  // namespace

// A key has lower-case letters, digits and at least one inner underscore, and starts with a
// letter. "shop_title" is one; "0_5", "Shop_title" and "settings" are not.
bool looksLikeTextKey(const std::string& text) {
    if (text.size() < 3 || text.find('_') == std::string::npos) return false;
    if (text.front() == '_' || text.back() == '_') return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return text.front() >= 'a' && text.front() <= 'z';
}

std::vector<std::string> shownTexts(engine::Node* root) {
    std::vector<std::string> texts;
    eachShown(root, [&](engine::Node* node) {
        if (auto* label = dynamic_cast<engine::Label*>(node); label && !label->getString().empty())
            texts.push_back(label->getString());
    });
    return texts;
}

// The whole name must match, unlike showsText, which accepts a part.
bool showsNodeNamed(engine::Node* root, const std::string& name) {
    bool found = false;
    eachShown(root, [&](engine::Node* node) { found = found || node->getName() == name; });
    return found;
}

// The words must stand together in one label, with the same case; "0/5" is also found in "10/5".
bool showsText(engine::Node* root, const std::string& text) {
    for (const std::string& shown : shownTexts(root))
        if (shown.find(text) != std::string::npos) return true;
    return false;
}

// Nodes with the same fault each add their line, so equal lines can repeat. A sprite without a
// frame is not reported.
std::vector<std::string> treeFaults(engine::Node* root) {
    std::vector<std::string> faults;
    eachShown(root, [&](engine::Node* node) {
        if (auto* label = dynamic_cast<engine::Label*>(node)) labelFaults(label, faults);
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
            engine::SpriteFrame* frame = sprite->getSpriteFrame();
            if (frame && frame->isPlaceholder())
                faults.push_back("placeholder picture \"" + frame->getName() + "\" at " + where(sprite));
        }
    });
    return faults;
}

// `stride` must be above 0, or the loops would not advance.
int colourCount(const engine::Image& picture, int stride) {
    std::unordered_set<uint32_t> colours;
    for (int y = 0; y < picture.getHeight(); y += stride)
        for (int x = 0; x < picture.getWidth(); x += stride) {
            const engine::Color4B c = picture.getPixel(x, y);
            if (c.a < 250) continue;
            // Packs the channels into one number for the set. Alpha is left out, so 250 and 255
            // count as the same colour.
            colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    return int(colours.size());
}

engine::Image shrink(const engine::Image& picture, int factor) {
    // Whole blocks only: 1366x768 by 4 gives 341x192, and the last 2 columns are dropped.
    const int width = picture.getWidth() / factor, height = picture.getHeight() / factor;
    engine::Image small(width, height);
    const int n = factor * factor;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Sums need an int: 16 pixels of 255 make 4080, far past a byte. The division below
            // rounds down.
            int r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const engine::Color4B c = picture.getPixel(x * factor + dx, y * factor + dy);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    a += c.a;
                }
            small.setPixel(x, y, engine::Color4B(uint8_t(r / n), uint8_t(g / n), uint8_t(b / n), uint8_t(a / n)));
        }
    return small;
}

GoldenDifference compareWithGolden(const engine::Image& shrunk, const engine::Image& golden) {
    GoldenDifference difference;
    difference.totalPixels = shrunk.getWidth() * shrunk.getHeight();
    // Must return before the loop, which reads both pictures at the same coordinates.
    if (shrunk.getWidth() != golden.getWidth() || shrunk.getHeight() != golden.getHeight()) {
        difference.changedPixels = difference.totalPixels;
        difference.where = shrunk;
        return difference;
    }
    difference.where = engine::Image(shrunk.getWidth(), shrunk.getHeight());
    for (int y = 0; y < shrunk.getHeight(); ++y)
        for (int x = 0; x < shrunk.getWidth(); ++x) {
            const engine::Color4B a = shrunk.getPixel(x, y), b = golden.getPixel(x, y);
            // The largest change of a single channel, alpha included: 100 to 120 is a move of 20
            // and still passes, 121 counts.
            const int moved =
                std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
            if (moved > kGoldenTint) {
                ++difference.changedPixels;
                difference.where.setPixel(x, y, engine::Color4B(255, 0, 255, 255));
            } else {
                // A third of the golden colour is at most 85 a channel, so the magenta pixels
                // stand out.
                difference.where.setPixel(x, y,
                                          engine::Color4B(uint8_t(b.r / 3), uint8_t(b.g / 3), uint8_t(b.b / 3), 255));
            }
        }
    return difference;
}

}  // namespace start_scenes
