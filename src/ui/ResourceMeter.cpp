/*
 * Builds a counter's face and flies icons into it. A derived meter calls initMeter first; for a
 * gain it asks landingPoint for the target in the holder's space, passes that to flightTime, and
 * hands both results to launchIcon. The list flyingIcons_ ties these together: launchIcon adds an
 * icon, the end of its flight takes it out, and the destructor removes those still listed.
 */
#include "ui/ResourceMeter.h"

#include <algorithm>
#include <cmath>

#include "core/GeneralUtils.h"
#include "core/LanguageUtils.h"
#include "core/ScreenHelpers.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "ui/AdvLabel.h"
#include "ui/CaptionContrast.h"

const engine::Color3B ResourceMeter::NIGHT_COLOR(240, 229, 238);
const engine::Color3B ResourceMeter::NEGATIVE_COLOR(189, 40, 79);

namespace resource_meter_detail {
constexpr int kIconZOrder = 1000;
}

ResourceMeter::~ResourceMeter() {
    // The action on each icon calls back into this meter when it lands, so no icon may fly on
    // after the meter is gone.
    for (const auto& icon : flyingIcons_) icon->removeFromParent();
}

AdvLabel* ResourceMeter::getLabel() const { return static_cast<AdvLabel*>(label_.get()); }

void ResourceMeter::setText(const std::string& text) {
    if (label_) getLabel()->setString(text);
}

// Returns false when the frame is unknown or the sprite or label cannot be made. Label sizes and
// places are in meter heights, taken before the aspect scale: at a height of 100 the font is 42,
// or 37.8 for Japanese and Korean, and the label's centre is 57 up.
bool ResourceMeter::initMeter(const std::string& frameName, const engine::Color3B& labelColor, float labelX,
                              const std::string& text) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(frameName);
    if (!frame || !initWithSpriteFrame(frame)) return false;
    setCascadeOpacityEnabled(true);
    setScale(getAspectScale());
    setAnchorPoint(engine::Vec2(1, 1));
    const std::string language = normalizeLanguageCode(getGameLanguageCode(false));
    const float textScale = (language == "ja" || language == "ko") ? 0.9f : 1.0f;
    const float height = getContentSize().height;
    AdvLabel* label =
        AdvLabel::create(getBitmapFontName(getGameLanguageCode(false), false), text, engine::TextHAlignment::CENTER);
    if (!label) return false;
    // The amount reads on the meter's own face: a pale colour on a pale pill takes a deeper shade of its hue.
    const engine::Color4B shown = CaptionContrast::readableOn(frameName, engine::Color4B(labelColor, 255));
    label->setColor(engine::Color3B(shown.r, shown.g, shown.b));
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setFontSize(height * 0.42f * textScale);
    label->enableWrap(false);
    label->setPosition(labelX * height, height * 0.57f);
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    label->setName("amount");
    addChild(label);
    label_ = label;
    return true;
}

// Goes through world space so that the meter's own scale and anchor count. The point is near the
// left end, level with the label's centre; without a holder the world position is returned.
engine::Vec2 ResourceMeter::landingPoint(engine::Node* holder) const {
    const engine::Size size = getContentSize();
    const engine::Vec2 world = convertToWorldSpace(engine::Vec2(0.14f * size.width, 0.57f * size.height));
    return holder ? holder->convertToNodeSpace(world) : world;
}

// A flight takes 0.3 s, plus 0.2 s for each holder height climbed: 600 up in a holder 1000 high
// takes 0.42 s. A target below the start shortens it, and a missing or flat holder leaves 0.3 s.
float ResourceMeter::flightTime(engine::Node* holder, const engine::Vec2& from, const engine::Vec2& target) {
    const float height = holder ? holder->getContentSize().height : 0;
    return 0.3f + (height > 0 ? 0.2f * (target.y - from.y) / height : 0);
}

// `landing` must not be null: the sequence's list ends at the first nullptr, so the steps that
// unlist and remove the icon would be lost.
void ResourceMeter::launchIcon(engine::Node* holder, const std::string& frameName, const engine::Vec2& from,
                               const engine::Vec2& target, float duration, engine::FiniteTimeAction* landing) {
    using namespace engine;
    Sprite* icon = Sprite::createWithSpriteFrameName(frameName);
    // Without a holder or an icon nothing is launched and `landing` does not run.
    if (!holder || !icon) return;
    const float radius = 0.3f * from.distance(target);
    const float spread = radius * float(800 + randomInt(400)) / 1000.0f;
    // 628 hundredths is about two pi, so the curve may bulge out in any direction. The bulge grows
    // with the distance, and the second control point lies on the target, which draws the icon
    // straight in at the end.
    const float angle = float(randomInt(628)) / 100.0f;
    BezierConfig curve;
    curve.controlPoint_1 = from + Vec2(std::cos(angle), std::sin(angle)) * spread;
    curve.controlPoint_2 = target;
    curve.endPosition = target;
    icon->setPosition(from);
    holder->addChild(icon, resource_meter_detail::kIconZOrder);
    flyingIcons_.emplace_back(icon);
    icon->runAction(Sequence::create(EaseSineInOut::create(BezierTo::create(duration, curve)), landing,
                                     CallFunc::create([this, icon] {
                                         // Runs after `landing`, so the icon still counts as
                                         // flying while that runs. The holder keeps the icon alive
                                         // until RemoveSelf, which therefore comes last.
                                         auto it = std::find_if(flyingIcons_.begin(), flyingIcons_.end(),
                                                                [icon](const auto& p) { return p.get() == icon; });
                                         if (it != flyingIcons_.end()) flyingIcons_.erase(it);
                                     }),
                                     RemoveSelf::create(), nullptr));
}
