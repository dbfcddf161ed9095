/*
 * Shows the player's gem count and plays the gains. Both gain methods go through playGems(), which
 * sets the number back to what it was before the gain and raises it as each icon lands. While
 * animationCount_ is above zero, refresh() leaves the text alone, so the profile's full total does
 * not show too early.
 */
#include "ui/CoinMeter.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/AudioManager.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "engine/actions/Actions.h"
#include "engine/services/Director.h"
#include "ui/AdvLabel.h"

const engine::Color3B CoinMeter::DAY_COLOR(107, 132, 210);

CoinMeter* CoinMeter::create(bool night, bool live, const std::function<void()>&, bool blank) {
    return engine::autoreleaseIfInit(new CoinMeter(), [&](CoinMeter* m) { return m->initMeter(night, live, blank); });
}

bool CoinMeter::initMeter(bool night, bool live, bool blank) {
    live_ = live;
    // A blank frame wins over night and day, but the colour passed below still follows `night`.
    const char* frame = blank ? "ui/steam_gem_blank" : night ? "ui/steam_gem_night" : "ui/steam_gem_day";
    const std::string text = live ? std::to_string(PlayerProfile::getInstance()->getGems()) : "";
    return ResourceMeter::initMeter(frame, night ? NIGHT_COLOR : DAY_COLOR, 1.66f, text);
}

void CoinMeter::playGainAnimation(int amount, float fromX, float fromY) { playGems(amount, fromX, fromY, false); }

void CoinMeter::playStackedGainAnimation(float fromX, float fromY, int amount) { playGems(amount, fromX, fromY, true); }

void CoinMeter::playGems(int amount, float fromX, float fromY, bool stacked) {
    using namespace engine;
    const int gems = PlayerProfile::getInstance()->getGems();
    // The profile already holds the gain: with 125 gems after a gain of 25, the count starts from
    // 100.
    const int start = gems - amount;
    if (stacked) {
        runningTotal_ = float(start);
        // Tested before this gain is counted below, so the text is set back only when no other
        // animation is running.
        if (animationCount_ < 1) setText(std::to_string(start));
    } else {
        setText(std::to_string(start));
    }
    ++animationCount_;
    Node* holder = getScene();
    const Vec2 from(fromX, fromY);
    const Vec2 target = landingPoint(holder);
    const float f = flightTime(holder, from, target);
    if (amount < 1) {
        // No icon will land to lower the count, so it is undone here; otherwise refresh() would
        // stay blocked.
        --animationCount_;
    } else {
        // At most ten icons fly, and they share the amount: a gain of 25 sends ten worth 2.5 each,
        // a gain of 4 sends four worth 1 each.
        const float share = amount > 10 ? float(amount) / 10.0f : 1.0f;
        const int count = std::min(amount, 10);
        for (int i = 0; i < count; ++i) {
            // Each icon trails the one before by 0.15 of the flight time: with f = 0.4, the tenth
            // has a delay of 0.54.
            const float delay = float(i) * f * 0.15f;
            const bool last = i == count - 1;
            auto land = [this, i, share, start, last, stacked] {
                if (stacked) {
                    runningTotal_ += share;
                    std::ostringstream text;
                    // The small addition keeps a sum of fractions that ends just under a whole
                    // number from being rounded down to the one below.
                    text << long(std::floor(runningTotal_ + 1e-3f));
                    setText(text.str());
                } else {
                    // From 100 with shares of 2.5 the text reads 102, 105, 107 and so on up to
                    // 125.
                    setText(toStringFloat(std::floor(float(start) + float(i + 1) * share + 1e-3f)));
                }
                // The last icon has the longest delay, so the animation counts as over only when
                // it lands.
                if (last) --animationCount_;
            };
            launchIcon(holder, "ui/gem_icon_bigger", from, target, 3 * f + delay,
                       Sequence::create(
                           CallFunc::create([] { AudioManager::getInstance()->playEffect("Audio/gem_collect"); }),
                           EaseQuarticActionOut::create(ScaleTo::create(0.1f, 1.5f)),
                           EaseQuarticActionIn::create(ScaleTo::create(0.1f, 1.0f)), CallFunc::create(land), nullptr));
        }
    }
    AudioManager::getInstance()->playEffect("Audio/plant_harvest");
}

void CoinMeter::refresh(float) {
    // A meter that is not live keeps its text, whatever the profile holds.
    if (!live_ || animationCount_ > 0 || !getLabel()) return;
    setText(std::to_string(PlayerProfile::getInstance()->getGems()));
}

void CoinMeter::showAddButtonBadge() {
    using namespace engine;
    Node* button = getChildByName("AddCoinButton");
    if (!button) return;
    Sprite* badge = Sprite::createWithSpriteFrameName("ui/notification_Icon");
    const Size size = button->getContentSize();
    badge->setName("notification");
    badge->setPosition(0.88f * size.width, 0.53f * size.height);
    // One pulse takes two seconds, going from rest to 1.1, back, down to 0.9 and back, so each
    // repeat begins at the scale where the last one ended.
    badge->runAction(RepeatForever::create(Sequence::create(
        EaseSineOut::create(ScaleTo::create(0.5f, 1.1f)), EaseSineIn::create(ScaleTo::create(0.5f, 1.0f)),
        EaseSineOut::create(ScaleTo::create(0.5f, 0.9f)), EaseSineIn::create(ScaleTo::create(0.5f, 1.0f)), nullptr)));
    button->addChild(badge);
}

void CoinMeter::hideAddButtonBadge() {
    engine::Node* button = getChildByName("AddCoinButton");
    engine::Node* badge = button ? button->getChildByName("notification") : nullptr;
    if (badge && badge->isVisible()) badge->setVisible(false);
}
