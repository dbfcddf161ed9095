#include "scenes/LayoutCheck.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <typeinfo>
#include <vector>

#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9Sprite.h"
#include "support/NodeBounds.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CaptionContrast.h"
#include "ui/LayoutMarks.h"
#include "ui/PopupView.h"
#include "ui/TextFit.h"

namespace start_scenes {

namespace layout_check_detail {

// Layout rounds: a box passes another when it does so by more than this many points.
constexpr float kSlack = 2.0f;
// Two boxes overlap when they share more than this many points each way.
constexpr float kOverlapHair = 3.0f;
// A node this faint is as good as gone.
constexpr int kFaintestShown = 12;
// A layer that covers the screen at this opacity dims what lies under it.
constexpr int kDimmingOpacity = 60;

// One shown node, where it is drawn and what it may do.
struct Shown {
    engine::Node* node = nullptr;
    engine::Rect box;  // on screen, cut by the clipping above it
    bool cut = false;  // clipped away entirely
    bool clipped = false;
    engine::Rect clip;  // what the clipping above it leaves shown, when clipped
    int layer = 0;      // how many dims are drawn under it
    bool inPopup = false;
};

std::string typeName(const engine::Node* node) {
    const char* mangled = typeid(*node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && plain ? plain.get() : mangled;
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

std::string shortText(const std::string& text) {
    std::string flat;
    for (char c : text) flat += c == '\n' ? ' ' : c;
    return flat.size() > 32 ? flat.substr(0, 32) + "..." : flat;
}

const engine::Label* captionOf(const engine::ui::Button* button) {
    if (auto* adv = dynamic_cast<const AdvButton*>(button); adv && adv->getCaption()) return adv->getCaption();
    return button->getTitleRenderer();
}

std::string pathOf(const engine::Node* node) {
    std::string path;
    for (const engine::Node* at = node->getParent(); at; at = at->getParent())
        if (!at->getName().empty()) path = path.empty() ? at->getName() : at->getName() + "/" + path;
    std::string self = node->getName();
    if (self.empty()) {
        self = typeName(node);
        const engine::Label* label = dynamic_cast<const engine::Label*>(node);
        if (auto* button = dynamic_cast<const engine::ui::Button*>(node)) label = captionOf(button);
        if (label && !label->getString().empty()) self += " \"" + shortText(label->getString()) + "\"";
    }
    return path.empty() ? self : path + "/" + self;
}

bool hasText(const engine::Label* label) { return label->getString().find_first_not_of(" \t\n") != std::string::npos; }

float fontSizeOf(const engine::Label* label) { return TextFit::fontSize(label); }

// How much the node is scaled on screen, up and down.
float worldScaleY(const engine::Node* node) {
    const engine::AffineTransform t = node->getNodeToWorldTransform();
    return std::sqrt(t.c * t.c + t.d * t.d);
}

engine::Rect intersection(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    if (x1 <= x0 || y1 <= y0) return engine::Rect(x0, y0, 0, 0);
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

// The rectangle a node cuts its children to, on screen; none for a node that does not clip.
bool clipOf(const engine::Node* node, engine::Rect& clip) {
    if (auto* layout = dynamic_cast<const engine::ui::Layout*>(node); layout && layout->isClippingEnabled()) {
        clip = test_support::worldBox(node);
        return true;
    }
    if (auto* rect = dynamic_cast<const engine::ClippingRectangleNode*>(node); rect && rect->isClippingEnabled()) {
        const engine::Rect region = rect->getClippingRegion();
        const engine::AffineTransform t = node->getNodeToWorldTransform();
        const engine::Vec2 a = t.apply(region.origin);
        const engine::Vec2 b = t.apply({region.getMaxX(), region.getMaxY()});
        clip = engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
        return true;
    }
    return false;
}

class Walker {
public:
    explicit Walker(const engine::Size& screen) : screen_(screen) {}

    void walk(engine::Node* node, bool clipped, const engine::Rect& clip, bool inPopup) {
        if (!node || !node->isVisible() || node->getDisplayedOpacity() < kFaintestShown) return;
        inPopup = inPopup || dynamic_cast<PopupView*>(node) != nullptr;
        node->sortAllChildren();
        std::vector<engine::Node*> children = node->getChildren();
        engine::Rect childClip = clip;
        bool childClipped = clipped;
        if (engine::Rect own; clipOf(node, own)) {
            childClip = clipped ? intersection(clip, own) : own;
            childClipped = true;
        }
        size_t next = 0;
        for (; next < children.size() && children[next]->getLocalZOrder() < 0; ++next)
            walk(children[next], childClipped, childClip, inPopup);
        visit(node, clipped, clip, inPopup);
        for (; next < children.size(); ++next) walk(children[next], childClipped, childClip, inPopup);
    }

    std::vector<Shown> shown;

private:
    void visit(engine::Node* node, bool clipped, const engine::Rect& clip, bool inPopup) {
        Shown entry;
        entry.node = node;
        entry.box = test_support::worldBox(node);
        entry.clipped = clipped;
        entry.clip = clip;
        if (clipped) {
            entry.box = intersection(entry.box, clip);
            entry.cut = entry.box.size.width <= 0 || entry.box.size.height <= 0;
        }
        entry.inPopup = inPopup;
        // A dim drawn now lies over everything before it.
        if (auto* dim = dynamic_cast<engine::LayerColor*>(node);
            dim && dim->getDisplayedOpacity() >= kDimmingOpacity && coversScreen(entry.box))
            ++layer_;
        entry.layer = layer_;
        shown.push_back(entry);
    }

    bool coversScreen(const engine::Rect& box) const {
        return box.size.width >= screen_.width * 0.95f && box.size.height >= screen_.height * 0.95f;
    }

public:
    int layers() const { return layer_; }

private:
    engine::Size screen_;
    int layer_ = 0;
};

bool isAncestor(const engine::Node* ancestor, const engine::Node* node) {
    for (const engine::Node* at = node ? node->getParent() : nullptr; at; at = at->getParent())
        if (at == ancestor) return true;
    return false;
}

bool insideAButton(const engine::Node* node) {
    for (const engine::Node* at = node->getParent(); at; at = at->getParent())
        if (dynamic_cast<const engine::ui::Button*>(at)) return true;
    return false;
}

// Where the label's letters lie on screen: its lines, aligned in its box.
engine::Rect textBox(const engine::Label* label, float widest, float high) {
    const engine::Size box = label->getContentSize();
    float x = 0, y = 0;
    if (label->getHorizontalAlignment() == engine::TextHAlignment::CENTER) x = (box.width - widest) / 2;
    if (label->getHorizontalAlignment() == engine::TextHAlignment::RIGHT) x = box.width - widest;
    if (label->getVerticalAlignment() == engine::TextVAlignment::CENTER) y = (box.height - high) / 2;
    if (label->getVerticalAlignment() == engine::TextVAlignment::TOP) y = box.height - high;
    if (box.width <= 0) x = 0;
    if (box.height <= 0) y = 0;
    return label->getNodeToWorldTransform().applyRect(engine::Rect(x, y, widest, high));
}

// A picture or a button that a label is laid on.
bool isBoxParent(const engine::Node* parent) {
    if (!parent || parent->getContentSize().width <= 1 || parent->getContentSize().height <= 1) return false;
    return dynamic_cast<const engine::Sprite*>(parent) || dynamic_cast<const engine::ui::Scale9Sprite*>(parent) ||
           dynamic_cast<const engine::ui::Button*>(parent);
}

void labelFaults(const Shown& at, std::vector<LayoutFault>& faults) {
    auto* label = dynamic_cast<engine::Label*>(at.node);
    if (!label || !hasText(label) || at.cut) return;
    const std::string path = pathOf(label);
    const float size = fontSizeOf(label) * label->getShrinkScale() * worldScaleY(label);
    if (size > 0 && size < kSmallestText - 0.05f)
        faults.push_back({path, "small", "text drawn at " + std::to_string(int(std::lround(size))) + " pt"});

    const engine::Size box = label->getDimensions();
    const std::vector<float> widths = label->getLinesWidth();
    const float widest = widths.empty() ? 0.0f : *std::max_element(widths.begin(), widths.end());
    const int lines = label->getStringNumLines();
    const float high =
        lines == 0 ? 0 : float(lines) * label->getLineHeight() + float(lines - 1) * label->getLineSpacing();
    const bool fixedHeight = box.height > 0 && label->getOverflow() != engine::Label::Overflow::RESIZE_HEIGHT;
    if (box.width > 0 && widest > box.width + kSlack)
        faults.push_back(
            {path, "overflow", std::to_string(int(widest)) + " wide in a box " + std::to_string(int(box.width))});
    else if (fixedHeight && high > box.height + kSlack)
        faults.push_back(
            {path, "overflow", std::to_string(int(high)) + " high in a box " + std::to_string(int(box.height))});
    else if (const engine::Node* parent = label->getParent(); isBoxParent(parent)) {
        const engine::Rect outer = test_support::worldBox(parent);
        const engine::Rect inner = textBox(label, widest, high);
        // A caption set beside or under its picture is laid out so; text that straddles the picture's edge is not.
        if (test_support::overlaps(outer, inner, kSlack) && !test_support::holds(outer, inner, kSlack) &&
            !LayoutMarks::overlapAllowed(label))
            faults.push_back({path, "overflow", "straddles the edge of the " + typeName(parent) + " it sits on"});
    }
}

// The share of a line's height above and below its letters (the font's leading): two lines set close share it
// without their letters touching.
constexpr float kLeading = 0.1f;

// Where a shown label's letters lie on screen, cut by the clipping above it; empty when nothing shows.
engine::Rect lettersOf(const Shown& at, const engine::Label* label) {
    const std::vector<float> widths = label->getLinesWidth();
    const float widest = widths.empty() ? 0.0f : *std::max_element(widths.begin(), widths.end());
    const int lines = label->getStringNumLines();
    const float line = label->getLineHeight();
    const float high = lines == 0 ? 0 : float(lines) * line + float(lines - 1) * label->getLineSpacing();
    engine::Rect letters = textBox(label, widest, high);
    // The leading at the top and foot of the box, in screen points.
    const float scale = worldScaleY(label);
    const float leading = std::min(kLeading * line * scale, 0.25f * letters.size.height);
    // An outline draws the letters' edge round them.
    const float edge = label->getOutlineSize() > 0 ? float(label->getOutlineSize()) * scale : 0.0f;
    letters = engine::Rect(letters.getMinX() - edge, letters.getMinY() + leading - edge, letters.size.width + 2 * edge,
                           letters.size.height - 2 * leading + 2 * edge);
    if (at.clipped) letters = intersection(letters, at.clip);
    return letters;
}

// The button a node belongs to (itself or the nearest one above it), or none.
const engine::ui::Button* buttonOf(const engine::Node* node) {
    for (const engine::Node* at = node; at; at = at->getParent())
        if (auto* button = dynamic_cast<const engine::ui::Button*>(at)) return button;
    return nullptr;
}

// Whether `caption`'s button lies over `words` of another button or none: the overlap rule's business, which
// reports it or lets it through by its mark.
bool coveredByOthersButton(const engine::Node* caption, const engine::Node* words) {
    const engine::ui::Button* button = buttonOf(caption);
    if (!button || button == buttonOf(words) || isAncestor(button, words)) return false;
    return test_support::overlaps(test_support::worldBox(button), test_support::worldBox(words), kOverlapHair);
}

// Two texts drawn over one another, above the same dim: where their letters cross, neither reads. A mark that
// lets a node lie over pictures or the edge of its box does not let its words cross other words.
void collisionFaults(const std::vector<Shown>& shown, std::vector<LayoutFault>& faults) {
    struct Text {
        const Shown* at;
        engine::Rect letters;
    };
    std::vector<Text> texts;
    for (const Shown& at : shown) {
        auto* label = dynamic_cast<engine::Label*>(at.node);
        if (!label || !hasText(label) || at.cut) continue;
        const engine::Rect letters = lettersOf(at, label);
        if (letters.size.width > 0 && letters.size.height > 0) texts.push_back({&at, letters});
    }
    for (size_t a = 0; a < texts.size(); ++a)
        for (size_t b = a + 1; b < texts.size(); ++b) {
            const Shown& under = *texts[a].at;
            const Shown& over = *texts[b].at;
            if (under.layer != over.layer) continue;
            if (isAncestor(under.node, over.node) || isAncestor(over.node, under.node)) continue;
            if (!test_support::overlaps(texts[a].letters, texts[b].letters, kOverlapHair)) continue;
            if (coveredByOthersButton(under.node, over.node) || coveredByOthersButton(over.node, under.node)) continue;
            faults.push_back({pathOf(over.node), "collision", "its letters cross those of " + pathOf(under.node)});
        }
}

void overlapFaults(const std::vector<Shown>& shown, std::vector<LayoutFault>& faults) {
    for (size_t o = 0; o < shown.size(); ++o) {
        const Shown& over = shown[o];
        auto* button = dynamic_cast<engine::ui::Button*>(over.node);
        if (!button || over.cut || LayoutMarks::overlapAllowed(button)) continue;
        for (size_t u = 0; u < shown.size(); ++u) {
            const Shown& under = shown[u];
            if (u == o || under.cut || under.layer != over.layer) continue;
            const bool isButton = dynamic_cast<engine::ui::Button*>(under.node) != nullptr;
            auto* label = dynamic_cast<engine::Label*>(under.node);
            if (!isButton && !(label && hasText(label))) continue;
            // Of two buttons the one drawn first lies under the other: each pair once.
            if (isButton && u > o) continue;
            // A caption goes with its button: two buttons that overlap are one fault.
            if (label && insideAButton(label)) continue;
            if (isAncestor(button, under.node) || isAncestor(under.node, button)) continue;
            if (LayoutMarks::overlapAllowed(under.node)) continue;
            if (!test_support::overlaps(over.box, under.box, kOverlapHair)) continue;
            faults.push_back({pathOf(under.node), "overlap", "under the button " + pathOf(button)});
        }
    }
}

void offScreenFaults(const std::vector<Shown>& shown, const engine::Size& screen, std::vector<LayoutFault>& faults) {
    const engine::Rect whole(0, 0, screen.width, screen.height);
    std::vector<const engine::Node*> out;
    for (const Shown& at : shown) {
        if (!at.inPopup || at.cut || LayoutMarks::offScreenAllowed(at.node)) continue;
        const engine::Node* node = at.node;
        const bool drawn =
            dynamic_cast<const engine::Sprite*>(node) || dynamic_cast<const engine::ui::Scale9Sprite*>(node) ||
            dynamic_cast<const engine::ui::Widget*>(node) ||
            (dynamic_cast<const engine::Label*>(node) && hasText(static_cast<const engine::Label*>(node)));
        if (!drawn || at.box.size.width <= 1 || at.box.size.height <= 1) continue;
        // Letters are drawn by their label, the backdrop covers the screen on purpose.
        if (dynamic_cast<const engine::Label*>(node->getParent())) continue;
        if (at.box.size.width >= screen.width && at.box.size.height >= screen.height) continue;
        if (!test_support::holds(whole, at.box, kSlack)) out.push_back(node);
    }
    // A node past the edge takes its parts with it: only the outermost is reported.
    for (const engine::Node* node : out) {
        const bool partOfAnother = std::any_of(out.begin(), out.end(), [node](const engine::Node* other) {
            return other != node && isAncestor(other, node);
        });
        if (!partOfAnother) faults.push_back({pathOf(node), "offscreen", "reaches past the screen's edge"});
    }
}

// The colour the button's picture shows under its caption: the mean of the picture's opaque middle, tinted. The
// picture is the one the button shows now: a tab held down shows its pressed picture.
bool buttonColour(const engine::ui::Button* button, engine::Color3B& colour) {
    const engine::ui::Scale9Sprite* picture = button->getRendererNormal();
    for (const engine::ui::Scale9Sprite* shown :
         {button->getRendererNormal(), button->getRendererClicked(), button->getRendererDisabled()})
        if (shown && shown->isVisible() && shown->getSpriteFrame()) {
            picture = shown;
            break;
        }
    const engine::SpriteFrame* frame = picture ? picture->getSpriteFrame() : nullptr;
    const engine::Texture2D* texture = frame ? frame->getTexture() : nullptr;
    if (!texture || texture->getPixelData().empty()) return false;
    const engine::Rect r = frame->getRectInPixels();
    double sum[3] = {0, 0, 0};
    int count = 0;
    for (int y = int(r.getMinY() + r.size.height * 0.25f); y < int(r.getMinY() + r.size.height * 0.75f); ++y)
        for (int x = int(r.getMinX() + r.size.width * 0.2f); x < int(r.getMinX() + r.size.width * 0.8f); ++x) {
            const uint32_t rgba = texture->getPixelRGBA(x, y);
            const int a = int(rgba & 0xff);
            if (a < 200) continue;
            // Premultiplied: back to the colour itself.
            sum[0] += double((rgba >> 24) & 0xff) * 255.0 / a;
            sum[1] += double((rgba >> 16) & 0xff) * 255.0 / a;
            sum[2] += double((rgba >> 8) & 0xff) * 255.0 / a;
            ++count;
        }
    if (count == 0) return false;
    const engine::Color3B tint = button->getDisplayedColor();
    auto channel = [&](int i, uint8_t t) { return uint8_t(std::min(255.0, sum[i] / count * t / 255.0)); };
    colour = engine::Color3B(channel(0, tint.r), channel(1, tint.g), channel(2, tint.b));
    return true;
}

engine::Color3B textColour(const engine::Label* label) {
    const engine::Color4B text = label->getTextColor();
    const engine::Color3B node = label->getDisplayedColor();
    return engine::Color3B(uint8_t(text.r * node.r / 255), uint8_t(text.g * node.g / 255),
                           uint8_t(text.b * node.b / 255));
}

std::string rgb(const engine::Color3B& c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

void contrastFaults(const std::vector<Shown>& shown, std::vector<LayoutFault>& faults) {
    for (const Shown& at : shown) {
        auto* button = dynamic_cast<engine::ui::Button*>(at.node);
        if (!button || at.cut) continue;
        const engine::Label* caption = captionOf(button);
        if (!caption || !caption->isVisible() || !hasText(caption)) continue;
        engine::Color3B behind;
        if (!buttonColour(button, behind)) continue;
        const engine::Color3B text = textColour(caption);
        float ratio = contrastRatio(text, behind);
        // An outline draws its own edge between the letters and the button.
        if (caption->getOutlineSize() > 0) {
            const engine::Color4B o = caption->getOutlineColor();
            ratio = std::max(ratio, contrastRatio(text, engine::Color3B(o.r, o.g, o.b)));
        }
        if (ratio < kLeastContrast - 0.005f) {
            char shown[16];
            std::snprintf(shown, sizeof shown, "%.1f", ratio);
            faults.push_back(
                {pathOf(button), "contrast", std::string(shown) + ":1, " + rgb(text) + " on " + rgb(behind)});
        }
    }
}

// --- the captions' contrast in the scene's picture ---

// A pixel the hidden text changes by more than this (a channel) belongs to the text: letter, edge or outline.
constexpr int kChangedBy = 24;
// A letter's pixel is within this (a channel) of the text's colour.
constexpr int kLetterTint = 40;
// An outline this opaque hides what lies under it.
constexpr int kOpaqueEdge = 200;
// The surroundings are read this far from the letters, in pixels.
constexpr int kAround = 3;
// Fewer letter or surrounding pixels than this tell nothing.
constexpr int kFewestPixels = 6;
// The contrast is taken at this share of the surrounding pixels, worst first: a band under part of a caption
// shows, a stray pixel of a picture's rim does not.
constexpr float kWorstShare = 0.1f;

int channelDistance(const engine::Color4B& a, const engine::Color4B& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

engine::Color3B plain(const engine::Color4B& c) { return engine::Color3B(c.r, c.g, c.b); }

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // picture pixels, row 0 at the top, x1/y1 past the end
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

PixelBox pixelBox(const engine::Rect& r, const engine::Image& picture, int grow) {
    PixelBox b;
    const int h = picture.getHeight();
    b.x0 = std::max(0, int(std::floor(r.getMinX())) - grow);
    b.x1 = std::min(picture.getWidth(), int(std::ceil(r.getMaxX())) + grow);
    b.y0 = std::max(0, h - int(std::ceil(r.getMaxY())) - grow);
    b.y1 = std::min(h, h - int(std::floor(r.getMinY())) + grow);
    return b;
}

// Whether a shown child of the label is something else than one of its letters.
bool carriesItsBackdrop(const engine::Label* label) {
    for (const engine::Node* child : label->getChildren())
        if (child->isVisible() && typeName(child) != "LetterSprite") return true;
    return false;
}

// The label's letters against their surroundings in `shown`, `bare` being the same picture without any text.
// Returns a negative ratio when the letters cannot be seen at all.
float letterContrast(const engine::Label* label, const engine::Rect& letters, const engine::Image& shown,
                     const engine::Image& bare, engine::Color3B& letter, engine::Color3B& around) {
    const PixelBox b = pixelBox(letters, shown, kAround + 1);
    if (b.empty()) return -1;
    const engine::Color3B wanted = textColour(label);
    const engine::Color4B want(wanted.r, wanted.g, wanted.b, 255);
    const float opacity = float(label->getDisplayedOpacity()) / 255.0f * float(label->getTextColor().a) / 255.0f;
    const int w = b.width(), h = b.height();
    std::vector<uint8_t> changed(size_t(w * h)), core(size_t(w * h));
    double sum[3] = {0, 0, 0};
    int letterPixels = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const engine::Color4B s = shown.getPixel(b.x0 + x, b.y0 + y), u = bare.getPixel(b.x0 + x, b.y0 + y);
            if (channelDistance(s, u) <= kChangedBy) continue;
            changed[size_t(y * w + x)] = 1;
            // A faded text's letters show its colour laid over what lies under it.
            auto over = [opacity](uint8_t t, uint8_t under) {
                return uint8_t(std::lround(t * opacity + under * (1 - opacity)));
            };
            const engine::Color4B expect(over(want.r, u.r), over(want.g, u.g), over(want.b, u.b), 255);
            if (channelDistance(s, expect) > kLetterTint) continue;
            core[size_t(y * w + x)] = 1;
            // The letter's own colour, not the pixel's: a pixel of the letter's soft rim is part background.
            sum[0] += expect.r;
            sum[1] += expect.g;
            sum[2] += expect.b;
            ++letterPixels;
        }
    letter = letterPixels > 0 ? engine::Color3B(uint8_t(sum[0] / letterPixels), uint8_t(sum[1] / letterPixels),
                                                uint8_t(sum[2] / letterPixels))
                              : wanted;
    // An opaque outline is all that lies around the letters, once the label shows at all.
    if (const engine::Color4B o = label->getOutlineColor(); label->getOutlineSize() > 0 && o.a >= kOpaqueEdge) {
        if (std::count(changed.begin(), changed.end(), uint8_t(1)) < kFewestPixels) return -1;
        around = engine::Color3B(o.r, o.g, o.b);
        return contrastRatio(letter, around);
    }
    if (letterPixels < kFewestPixels) {
        // No letter shows apart from what lies under it: either it is covered, or it is drawn in the colour of
        // its own background. The second is told by the text's colour filling most of its box.
        const PixelBox inner = pixelBox(letters, shown, 0);
        double under[3] = {0, 0, 0};
        int alike = 0, all = 0;
        for (int y = inner.y0; y < inner.y1; ++y)
            for (int x = inner.x0; x < inner.x1; ++x, ++all) {
                const engine::Color4B u = bare.getPixel(x, y);
                under[0] += u.r;
                under[1] += u.g;
                under[2] += u.b;
                if (channelDistance(shown.getPixel(x, y), want) <= kLetterTint) ++alike;
            }
        if (all == 0 || alike * 2 < all) return -1;
        letter = wanted;
        around = engine::Color3B(uint8_t(under[0] / all), uint8_t(under[1] / all), uint8_t(under[2] / all));
        return contrastRatio(letter, around);
    }
    // A shadow lies round part of the letters and is read there, past the letters' soft rim; the rest, and a
    // plain text, against what lies under it, read from the picture without text.
    const bool ownEdge = label->isShadowEnabled();
    std::vector<float> ratios;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y * w + x);
            if (core[i]) continue;
            int nearest = kAround + 1;
            for (int dy = -kAround; dy <= kAround; ++dy)
                for (int dx = -kAround; dx <= kAround; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || !core[size_t(ny * w + nx)]) continue;
                    nearest = std::min(nearest, std::max(std::abs(dx), std::abs(dy)));
                }
            if (nearest > kAround) continue;
            engine::Color4B c;
            if (!changed[i]) c = bare.getPixel(b.x0 + x, b.y0 + y);
            else if (ownEdge && nearest >= 2) c = shown.getPixel(b.x0 + x, b.y0 + y);
            else if (!ownEdge) c = bare.getPixel(b.x0 + x, b.y0 + y);
            else continue;
            ratios.push_back(contrastRatio(letter, plain(c)));
        }
    if (int(ratios.size()) < kFewestPixels) return -1;
    const size_t at = size_t(float(ratios.size() - 1) * kWorstShare);
    std::nth_element(ratios.begin(), ratios.begin() + long(at), ratios.end());
    const float ratio = ratios[at];
    // The colour reported as around: the one the ratio was taken at, near enough.
    around = letter;
    float best = 1e9f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const engine::Color3B c = plain(bare.getPixel(b.x0 + x, b.y0 + y));
            const float off = std::abs(contrastRatio(letter, c) - ratio);
            if (off < best) {
                best = off;
                around = c;
            }
        }
    return ratio;
}

}  // namespace layout_check_detail

using namespace layout_check_detail;

float contrastRatio(const engine::Color3B& a, const engine::Color3B& b) { return CaptionContrast::ratio(a, b); }

std::vector<LayoutFault> layoutFaults(engine::Node* root, const engine::Size& screen) {
    Walker walker(screen);
    walker.walk(root, false, engine::Rect(), false);
    std::vector<LayoutFault> faults;
    for (const Shown& at : walker.shown) labelFaults(at, faults);
    overlapFaults(walker.shown, faults);
    collisionFaults(walker.shown, faults);
    offScreenFaults(walker.shown, screen, faults);
    contrastFaults(walker.shown, faults);
    // A fault many nodes share (a tiled row) is reported once.
    std::set<std::string> seen;
    std::vector<LayoutFault> unique;
    for (LayoutFault& fault : faults)
        if (seen.insert(fault.key()).second) unique.push_back(std::move(fault));
    return unique;
}

std::vector<LayoutFault> captionContrastFaults(engine::Node* root, const engine::Size& screen,
                                               const engine::Image& picture,
                                               const std::function<engine::Image()>& drawWithoutText) {
    std::vector<LayoutFault> faults;
    if (!root || picture.getWidth() <= 0) return faults;
    Walker walker(screen);
    walker.walk(root, false, engine::Rect(), false);
    // The picture without any text: what lies under the letters.
    std::vector<engine::Label*> hidden;
    for (const Shown& at : walker.shown)
        if (auto* label = dynamic_cast<engine::Label*>(at.node); label && label->isVisible()) {
            label->setVisible(false);
            hidden.push_back(label);
        }
    const engine::Image bare = drawWithoutText();
    for (engine::Label* label : hidden) label->setVisible(true);
    if (bare.getWidth() != picture.getWidth() || bare.getHeight() != picture.getHeight()) {
        faults.push_back({"(scene)", "contrast", "the picture without text could not be drawn"});
        return faults;
    }
    for (const Shown& at : walker.shown) {
        auto* label = dynamic_cast<engine::Label*>(at.node);
        if (!label || !hasText(label) || at.cut || at.layer != walker.layers()) continue;
        // A label that carries its own backdrop (a badge drawn as its child) loses it in the picture without
        // text: what lies under its letters cannot be told apart, and it is not read.
        if (carriesItsBackdrop(label)) continue;
        const std::vector<float> widths = label->getLinesWidth();
        const float widest = widths.empty() ? 0.0f : *std::max_element(widths.begin(), widths.end());
        const int lines = label->getStringNumLines();
        const float high =
            lines == 0 ? 0 : float(lines) * label->getLineHeight() + float(lines - 1) * label->getLineSpacing();
        engine::Rect letters = textBox(label, widest, high);
        if (at.clipped) letters = intersection(letters, at.clip);
        if (letters.size.width <= 0 || letters.size.height <= 0) continue;
        engine::Color3B letter, around;
        const float ratio = letterContrast(label, letters, picture, bare, letter, around);
        if (ratio < 0) continue;
        const float size = fontSizeOf(label) * label->getShrinkScale() * worldScaleY(label);
        const float floor = size >= kLargeText - 0.05f ? kLeastLargeContrast : kLeastContrast;
        if (ratio >= floor - 0.005f) continue;
        char shown[16];
        std::snprintf(shown, sizeof shown, "%.1f", ratio);
        faults.push_back({pathOf(label), "contrast",
                          std::string(shown) + ":1 in the picture, " + rgb(letter) + " on " + rgb(around)});
    }
    std::set<std::string> seen;
    std::vector<LayoutFault> unique;
    for (LayoutFault& fault : faults)
        if (seen.insert(fault.key()).second) unique.push_back(std::move(fault));
    return unique;
}

}  // namespace start_scenes
