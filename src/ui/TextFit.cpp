#include "ui/TextFit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Utf8.h"
#include "engine/scene/Label.h"
#include "ui/AdvLabel.h"

namespace text_fit_detail {

// Layout rounds: text this close to its box fits.
constexpr float kSlack = 0.5f;
// How the size steps down when the size worked out from the box is still a little too large.
constexpr int kShrinkSteps = 6;
constexpr float kShrinkStep = 0.97f;

float drawnWidth(const engine::Label* label) {
    const std::vector<float> widths = label->getLinesWidth();
    return widths.empty() ? 0.0f : *std::max_element(widths.begin(), widths.end());
}

float drawnHeight(const engine::Label* label) {
    const int lines = label->getStringNumLines();
    if (lines == 0) return 0;
    return float(lines) * label->getLineHeight() + float(lines - 1) * label->getLineSpacing();
}

bool fits(const engine::Label* label, const engine::Size& box) {
    return drawnWidth(label) <= box.width + kSlack && (box.height <= 0 || drawnHeight(label) <= box.height + kSlack);
}

// The first `count` characters of a text, as the one UTF-8 decoder reads them.
std::string firstLetters(const std::string& text, size_t count) {
    return text.substr(0, engine::utf8::prefixBytes(text, count));
}

size_t letterCount(const std::string& text) { return engine::utf8::characterCount(text); }

}  // namespace text_fit_detail

using namespace text_fit_detail;

float TextFit::fontSize(const engine::Label* label) {
    if (auto* adv = dynamic_cast<const AdvLabel*>(label)) return adv->getFontSize();
    switch (label->getLabelType()) {
    case engine::Label::LabelType::TTF: return label->getTTFConfig().fontSize;
    case engine::Label::LabelType::STRING_TEXTURE: return label->getSystemFontSize();
    case engine::Label::LabelType::BMFONT: return label->getBMFontSize();
    }
    return 0;
}

void TextFit::setFontSize(engine::Label* label, float size) {
    if (auto* adv = dynamic_cast<AdvLabel*>(label)) {
        adv->setFontSize(size);
        return;
    }
    switch (label->getLabelType()) {
    case engine::Label::LabelType::TTF: {
        engine::TTFConfig config = label->getTTFConfig();
        config.fontSize = size;
        label->setTTFConfig(config);
        break;
    }
    case engine::Label::LabelType::STRING_TEXTURE: label->setSystemFontSize(size); break;
    case engine::Label::LabelType::BMFONT: label->setBMFontSize(size); break;
    }
}

float TextFit::screenScale(const engine::Label* label) {
    const engine::AffineTransform t = label->getNodeToWorldTransform();
    const float scale = std::sqrt(t.c * t.c + t.d * t.d);
    return scale > 0 ? scale : 1.0f;
}

void TextFit::keepReadable(engine::Label* label) {
    if (!label) return;
    const float smallest = kSmallestReadable / screenScale(label);
    if (fontSize(label) < smallest) setFontSize(label, smallest);
}

void TextFit::fit(engine::Label* label, const engine::Size& box, float wantedSize) {
    if (!label || label->getString().empty() || box.width <= 0) return;
    // The box is in the parent's points; the text is measured in the label's own.
    const float ownX = std::abs(label->getScaleX()) > 0 ? std::abs(label->getScaleX()) : 1.0f;
    const float ownY = std::abs(label->getScaleY()) > 0 ? std::abs(label->getScaleY()) : 1.0f;
    const engine::Size room(box.width / ownX, box.height / ownY);
    const float smallest = kSmallestReadable / screenScale(label);

    // One line, shrunk to the box but not past the smallest readable size.
    label->setOverflow(engine::Label::Overflow::NONE);
    label->enableWrap(false);
    label->setDimensions(0, 0);
    const float size = std::max(wantedSize > 0 ? wantedSize : fontSize(label), smallest);
    setFontSize(label, size);
    if (fits(label, room)) return;
    const float widthShare = room.width / std::max(drawnWidth(label), 1.0f);
    const float heightShare = room.height > 0 ? room.height / std::max(drawnHeight(label), 1.0f) : 1.0f;
    // Glyphs are placed on whole pixels, so the text does not scale exactly with its size: the share can leave
    // it a hair too wide. A few small steps down settle that before the text goes to the smallest size.
    float shrunk = size * std::min(widthShare, heightShare);
    for (int step = 0; step < kShrinkSteps && shrunk > smallest; ++step) {
        setFontSize(label, shrunk);
        if (fits(label, room)) return;
        shrunk *= kShrinkStep;
    }
    setFontSize(label, smallest);
    if (fits(label, room)) return;

    // At the smallest size: more lines where the box has room for them.
    setFontSize(label, smallest);
    label->setDimensions(room.width, 0);
    label->enableWrap(true);
    if (fits(label, room)) return;

    // Still too long: as much as fits, then an ellipsis. Text with markup keeps its tags whole instead.
    const std::string text = label->getString();
    if (text.find('[') != std::string::npos) return;
    size_t lo = 0, hi = letterCount(text);
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        label->setString(firstLetters(text, mid) + kEllipsis);
        if (fits(label, room)) lo = mid;
        else hi = mid - 1;
    }
    std::string cut = firstLetters(text, lo);
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    label->setString(cut + kEllipsis);
}

void TextFit::balanceRows(engine::Label* label) {
    if (!label) return;
    const float wrapAt = label->getMaxLineWidth();
    const float rows = label->getContentSize().height;
    if (wrapAt <= 0 || rows <= 0) return;
    const auto keepsRows = [&](float width) {
        label->setMaxLineWidth(width);
        return label->getContentSize().height <= rows && label->getContentSize().width <= width + 1.0f;
    };
    // Halvings between no width and the width it wraps at, until the two are well under a point apart.
    float narrow = 0, wide = wrapAt;
    for (int step = 0; step < 10; ++step) {
        const float middle = 0.5f * (narrow + wide);
        if (keepsRows(middle)) wide = middle;
        else narrow = middle;
    }
    label->setMaxLineWidth(std::min(wrapAt, std::ceil(wide) + 1.0f));
    if (label->getContentSize().height > rows) label->setMaxLineWidth(wrapAt);
}
