// Cuts drawn as growing shadow bars with the cutter sweeping across, the guide lines of the first days, the
// topping guide, the straight cut line that marks the halves, and the feedback after a guided cut.
#include <cmath>

#include "core/AudioManager.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "game/decor/DecorManager.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/ProgressTo.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ProgressTimer.h"
#include "game/GameManager.h"
#include "kitchen/Zuzuz.h"

namespace zuzuz_cutting_detail {

constexpr float kPi = 3.14159265358979f;
// Guides lie above the cuts, and the cutter moves above both.
constexpr int kCutZ = 6;
constexpr int kGuideZ = 7;
constexpr int kCutterZ = 11;
constexpr float kCutSeconds = 0.2f;
// A little longer than one animated cut, which takes 0.2 seconds to sweep and 0.1 to fade the
// cutter, so automatic cuts do not overlap.
constexpr float kAutoCutGap = 0.31f;
// Guide lines are shown to everyone up to this day, and to guided pizzas always.
constexpr int kLastGuidedDay = 3;
// A free cut clears a guide line it comes this close to (degrees).
constexpr float kGuideTolerance = 7.0f;
constexpr uint8_t kGuideLineOpacity = 127;
constexpr int kHintFrames = 10;
constexpr float kHintFrameSeconds = 0.25f;
constexpr float kHintPause = 10.0f;
constexpr float kHintShown = 3.0f;
constexpr const char* kFadedName = "faded";

// Folds a rotation into 0 to 180, because a line turned by half a circle is the same line: -90
// becomes 270 and then 90. One turn is added at most, so the input must not be below -360.
float normalisedLineRotation(float rotation) {
    if (rotation < 0) rotation += 360;
    return std::fmod(rotation, 180.0f);
}

// Falls back to the default cutter when the shop has no item for the current one or the item names
// no sprite.
std::string cutterFrame() {
    const uint32_t cutter = PlayerProfile::getInstance()->getCurrentCutter();
    const DecorItemInfo item = DecorManager::getInstance()->getItemInCategory("0_SHOP_ITEM", int32_t(cutter));
    if (item.id != 0 && !item.spriteName.empty()) return "sprites/" + item.spriteName;
    return "sprites/cutter_default";
}

}  // namespace zuzuz_cutting_detail

// Creates the bar for one cut, attaches it and records it in cuts, which the other methods use to
// tell whether the pizza has been cut. The caller still has to fill the bar, by animation or at
// once.
engine::ProgressTimer* Zuzuz::makeCut(float angleDeg, const std::string& frame) {
    namespace d = zuzuz_cutting_detail;
    engine::Sprite* shadow = engine::Sprite::createWithSpriteFrameName(frame);
    // Random flips keep several cuts from looking identical.
    shadow->setFlippedX(randomInt(2) == 1);
    shadow->setFlippedY(randomInt(2) == 1);
    engine::ProgressTimer* cut = engine::ProgressTimer::create(shadow);
    cut->setType(engine::ProgressTimer::Type::BAR);
    // With the midpoint at the right edge the bar grows from there to the left. After the rotation
    // below, that edge is the rim point at the cut's angle, where the cutter also starts.
    cut->setMidpoint(engine::Vec2(1.0f, 0.5f));
    cut->setBarChangeRate(engine::Vec2(1, 0));
    cut->setTag(kCutTag);
    // Cut angles run counter-clockwise, as the sine and cosine in addCut show, while node rotation
    // runs the other way, hence the minus sign.
    cut->setRotation(-angleDeg);
    cut->setCascadeOpacityEnabled(true);
    addChild(cut, d::kCutZ);
    cuts.emplace_back(cut);
    return cut;
}

// Adds a cut right across the pizza, starting at the rim at this angle. The cut counts as made at
// once, even while its bar is still growing, and it also clears the matching guide line.
void Zuzuz::addCut(float angleDeg, bool animated, bool withSound) {
    namespace d = zuzuz_cutting_detail;
    const int day = GameManager::getInstance()->getDay();
    // Past the guided days any guide still up is dropped at the first cut, unless the pizza is a
    // guided one.
    if (guide && !guided && day > d::kLastGuidedDay) {
        guide->removeFromParent();
        guide = nullptr;
    }
    // fmod keeps the sign, so negative angles need one more turn: -90 ends up as 270.
    float a = std::fmod(angleDeg, 360.0f);
    if (a < 0) a += 360;
    engine::ProgressTimer* cut = makeCut(a, "Cutting_shadow");
    if (animated) {
        cut->runAction(engine::EaseSineInOut::create(engine::ProgressTo::create(d::kCutSeconds, 100)));
        // A cutter that starts on the left side is flipped and tilted the opposite way, mirroring
        // one that starts on the right.
        const bool f = a > 90 && a < 270;
        const float rad = a * d::kPi / 180.0f;
        engine::Sprite* cutter = engine::Sprite::createWithSpriteFrameName(d::cutterFrame());
        cutter->setFlippedY(f);
        cutter->setAnchorPoint(engine::Vec2(0.082f, f ? 0.65f : 0.45f));
        cutter->setRotation((f ? 25.0f : -25.0f) - a);
        cutter->setPosition(engine::Vec2(std::cos(rad), std::sin(rad)) * radius);
        addChild(cutter, d::kCutterZ);
        // Half a turn further on is the opposite rim: a cut at 180 sweeps from the left edge to
        // the right one.
        const engine::Vec2 across = engine::Vec2(std::cos(rad - d::kPi), std::sin(rad - d::kPi)) * radius;
        // The cutter tilts while it sweeps, tilts back while it fades, and then removes itself, so
        // nothing else has to keep track of it.
        cutter->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::EaseSineOut::create(engine::RotateBy::create(0.1f, f ? 13.0f : -13.0f)),
                                  engine::EaseSineInOut::create(engine::MoveTo::create(d::kCutSeconds, across))),
            engine::Spawn::create(engine::EaseSineIn::create(engine::RotateBy::create(0.1f, f ? -13.0f : 13.0f)),
                                  engine::FadeOut::create(0.1f)),
            engine::RemoveSelf::create()));
    } else {
        cut->setPercentage(100);
    }
    // The guide may have been removed at the top of this method or may never have existed, and
    // fadeGuideLinesFor uses it without checking.
    if ((guided || day <= d::kLastGuidedDay) && guide) fadeGuideLinesFor(a);
    if (withSound)
        AudioManager::getInstance()->playEffect("Audio/slicing the pizza 0" + std::to_string(1 + randomInt(3)));
}

// Fades the guide lines that a cut has dealt with. The guide must be set, and the angle must
// already lie within 0 to 360.
void Zuzuz::fadeGuideLinesFor(float angle) {
    namespace d = zuzuz_cutting_detail;
    // Turns the cut angle into a line rotation in the same half-circle form: a cut at 30 gives 330
    // and then 150, and a cut at 90 gives 90, which matches the line that setStage places at -90.
    const float b = std::fmod(360.0f - angle, 180.0f);
    const auto fade = [](engine::Node* line) {
        line->setName(d::kFadedName);  // a later cut must not pick it again while it fades
        line->runAction(engine::Sequence::create(engine::FadeTo::create(0.2f, 0), engine::Hide::create()));
    };
    std::vector<engine::Node*> lines;
    for (engine::Node* child : guide->getChildren())
        if (child->isVisible() && child->getName() != d::kFadedName) lines.push_back(child);
    // A guided pizza gives up its closest remaining line however far off the cut was, so each cut
    // uses up one line while there are any.
    if (guided) {
        engine::Node* nearest = nullptr;
        // Both compared values are below 180, so the first line checked is always closer than
        // this.
        float best = 180.0f;
        for (engine::Node* line : lines) {
            const float distance = std::fabs(d::normalisedLineRotation(line->getRotation()) - b);
            if (distance < best) {
                best = distance;
                nearest = line;
            }
        }
        if (nearest) fade(nearest);
        return;
    }
    // Without guidance a cut far from the lines clears none. For a line at 90, a cut value of 96
    // clears it and 97 does not, since the limits are exclusive.
    for (engine::Node* line : lines) {
        const float r = d::normalisedLineRotation(line->getRotation());
        if (r - d::kGuideTolerance < b && b < r + d::kGuideTolerance) fade(line);
    }
}

// Like addCut, but with a duration given by the caller and without cutter, sound or fading of
// single guide lines.
void Zuzuz::addTimedCut(float angleDeg, float duration) {
    namespace d = zuzuz_cutting_detail;
    if (guide && !guided && GameManager::getInstance()->getDay() > d::kLastGuidedDay) {
        guide->removeFromParent();
        guide = nullptr;
    }
    float a = std::fmod(angleDeg, 360.0f);
    if (a < 0) a += 360;
    // Any freezing step so far switches the cut to the ice look.
    engine::ProgressTimer* cut = makeCut(a, freezeLevel > 0 ? "Cutting_ice" : "Cutting_shadow");
    cut->runAction(engine::EaseSineInOut::create(engine::ProgressTo::create(duration, 100)));
}

// Queues the cuts for a number of slices, one after another. For 8 slices the step is 45, giving
// cuts at 90, 135, 180 and 225.
void Zuzuz::autoCut(int slices) {
    namespace d = zuzuz_cutting_detail;
    // Below two slices there is nothing to cut, and this also keeps zero away from the division.
    if (slices < 2) return;
    const int step = 360 / slices;
    std::vector<engine::FiniteTimeAction*> steps;
    // Each cut runs from rim to rim and so bounds two slices, which is why half as many cuts are
    // enough.
    for (int i = 0; i < slices / 2; ++i) {
        const float angle = static_cast<float>(90 + i * step);
        steps.push_back(engine::CallFunc::create([this, angle] { addCut(angle, true, true); }));
        steps.push_back(engine::DelayTime::create(d::kAutoCutGap));
    }
    runAction(engine::Sequence::create(steps));
}

// Switching stage always sends the old guide away. Only the cutting stage sets up a new one here:
// guide lines on early days or for a guided pizza, otherwise a repeating hint.
void Zuzuz::setStage(int newStage) {
    namespace d = zuzuz_cutting_detail;
    stage = newStage;
    removeGuide(true);
    if (newStage != kStageCutting) return;
    if (guided || GameManager::getInstance()->getDay() <= d::kLastGuidedDay) {
        guide = engine::Node::create();
        guide->setCascadeOpacityEnabled(true);
        guide->setOpacity(0);
        addChild(guide, d::kGuideZ);
        // The first order sets the spacing of the lines; a pizza without orders gets the default
        // number of slices.
        const int slices = orders.empty() ? ZuzuzOrder::kDefaultSlices : orders.front().slices;
        if (slices > 0) {
            const int step = 360 / slices;
            // Half a circle is enough because each line crosses the whole pizza. For 8 slices the
            // lines stand at -90, -45, 0 and 45.
            for (int g = 0; g < 180; g += step) {
                engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("Cutting_Guide_10");
                line->setRotation(static_cast<float>(g - 90));
                line->setOpacity(d::kGuideLineOpacity);
                line->setTag(step + 1);
                guide->addChild(line);
            }
        }
        // The lines keep their own half opacity; the parent fades from 0 to full and they follow
        // through cascading.
        guide->runAction(engine::FadeIn::create(1.0f));
        return;
    }
    // The hint is for a pizza nobody has cut yet, and it can be switched off.
    if (!cuts.empty() || !cutHintEnabled) return;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> hintFrames;
    char name[32];
    for (int i = 1; i <= d::kHintFrames; ++i) {
        std::snprintf(name, sizeof name, "Cutting_Guide_%02d", i);
        hintFrames.push_back(frames->getSpriteFrameForSprite(name));
    }
    engine::Sprite* hint = engine::Sprite::createWithSpriteFrame(hintFrames.front());
    hint->setOpacity(0);
    hint->setRotation(30);
    addChild(hint, d::kGuideZ);
    // Storing the hint as the guide lets removeGuide and the first cut clear it like any other
    // guide.
    guide = hint;
    engine::Node* held = hint;
    // Each round waits 10 unseen seconds, then shows the hint for 3 while its ten frames play in
    // 2.5, so it repeats every 13 seconds.
    hint->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(d::kHintPause),
        engine::Spawn::create(
            engine::Animate::create(engine::Animation::createWithSpriteFrames(hintFrames, d::kHintFrameSeconds)),
            engine::Sequence::create(engine::CallFunc::create([held] { held->setOpacity(255); }),
                                     engine::DelayTime::create(d::kHintShown),
                                     engine::CallFunc::create([held] { held->setOpacity(0); }))))));
}

// Lets go of the guide at once, even when it is still fading out, so a new guide can be set up in
// the meantime. The leaving node removes itself at the end of its fade.
void Zuzuz::removeGuide(bool animated) {
    if (!guide) return;
    engine::Node* leaving = guide;
    guide = nullptr;
    if (!animated) {
        leaving->removeFromParent();
        return;
    }
    // Ends a running fade-in or hint loop, which would otherwise keep changing the opacity during
    // the fade-out.
    leaving->stopAllActions();
    leaving->runAction(engine::Sequence::create(engine::FadeOut::create(0.5f), engine::RemoveSelf::create()));
}

void Zuzuz::fadeOutGuide() { removeGuide(true); }

void Zuzuz::showToppingGuide(bool evenLater) {
    namespace d = zuzuz_cutting_detail;
    // A guide that is already up is kept, and outside the topping stage nothing is shown.
    if (guide || stage != kStageToppings) return;
    if (GameManager::getInstance()->getDay() > d::kLastGuidedDay && !evenLater) return;
    guide = engine::Node::create();
    guide->setCascadeOpacityEnabled(true);
    guide->setOpacity(0);
    addChild(guide, d::kGuideZ);
    // The zero vector asks for the whole pizza, which gives 18 markers in the same pattern that
    // addToppingHandful fills.
    for (const engine::Vec2& point : getPlacementPattern(engine::Vec2::ZERO)) {
        engine::Sprite* marker = engine::Sprite::createWithSpriteFrameName("topping_place");
        marker->setPosition(point);
        guide->addChild(marker);
    }
    for (int i = 0; i < 6; ++i) {
        engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("cut_line");
        // An anchor just below the sprite's lower end makes the six lines radiate outward,
        // starting slightly away from the centre.
        line->setAnchorPoint(engine::Vec2(0.5f, -0.1f));
        line->setRotation(static_cast<float>(i * 60));
        guide->addChild(line);
    }
    guide->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::FadeIn::create(0.3f)));
}

void Zuzuz::dimGuideHalves() {
    if (!guide) return;
    for (engine::Node* child : guide->getChildren())
        if (child->getTag() == 1 || child->getTag() == 2) child->setOpacity(128);
}

void Zuzuz::showCutLine(bool show, bool animated) {
    if (!cutLine) return;
    // Without this, the Hide at the end of an earlier fade-out could still take away a line that
    // has just been shown again.
    cutLine->stopAllActions();
    if (show) {
        cutLine->setVisible(true);
        if (animated) {
            cutLine->setOpacity(0);
            cutLine->runAction(engine::FadeIn::create(0.3f));
        } else {
            // An earlier fade-out leaves the opacity at 0, so making the line visible would not be
            // enough.
            cutLine->setOpacity(255);
        }
    } else if (animated) {
        cutLine->runAction(engine::Sequence::create(engine::FadeOut::create(0.3f), engine::Hide::create(),
                                                    engine::DelayTime::create(0.1f)));
    } else {
        cutLine->setVisible(false);
    }
}

// Plays the blue fill and then a glow on every cut, and calls done after two seconds, when both
// are over. With no cuts the wait and the call still happen.
void Zuzuz::showCutFeedback(std::function<void()> done) {
    for (const auto& cut : cuts) {
        const engine::Size size = cut->getContentSize();
        const float scale = getScale();
        const engine::Vec2 middle(size.width * 0.5f * scale, size.height * 0.5f * scale);
        for (int side = 0; side < 2; ++side) {
            engine::ProgressTimer* blue = engine::ProgressTimer::create(
                engine::Sprite::createWithSpriteFrameName(side == 0 ? "Cutting_blue_left" : "Cutting_blue_right"));
            blue->setType(engine::ProgressTimer::Type::BAR);
            // Each half sits on its own side of the middle and fills from its outer end, so the
            // two bars meet in the centre after one second.
            blue->setMidpoint(engine::Vec2(side == 0 ? 1.0f : 0.0f, 0.5f));
            blue->setBarChangeRate(engine::Vec2(1, 0));
            blue->setAnchorPoint(side == 0 ? engine::Vec2::ANCHOR_MIDDLE_LEFT : engine::Vec2::ANCHOR_MIDDLE_RIGHT);
            blue->setPosition(middle);
            // As children of the cut, the bars and the glow turn with it and go away with it.
            cut->addChild(blue);
            blue->runAction(engine::ProgressTo::create(1.0f, 100));
        }
        engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName("Cutting_glow");
        glow->setPosition(middle);
        glow->setOpacity(0);
        cut->addChild(glow);
        glow->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::FadeIn::create(1.0f)));
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(2.0f), engine::CallFunc::create([done] {
                                           if (done) done();
                                       })));
}

// Gives an uncut pizza one cut at 90 and reports through added whether it did so. The cut goes
// into cuts like any other, with the name tmpCut to tell it apart.
void Zuzuz::addJudgingCutIfUncut(bool& added) {
    added = false;
    if (!cuts.empty()) return;
    engine::ProgressTimer* cut = makeCut(90, "Cutting_shadow");
    cut->setName("tmpCut");
    added = true;
}

void Zuzuz::removeAllCuts() {
    // The sprites are detached first, because clearing the list drops the pointers needed to reach
    // them.
    for (const auto& cut : cuts) cut->removeFromParent();
    cuts.clear();
}
