/*
 * Shows the player's funds as formatted text and animates gains. A gain winds the text back to the
 * figure before it and then counts up in steps timed to the flying icons. While that runs,
 * animationCount_ is above zero, which keeps refresh from overwriting the intermediate figures.
 */
#include "ui/MoneyMeter.h"

#include "core/AudioManager.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "engine/actions/Actions.h"
#include "engine/services/Director.h"
#include "ui/AdvLabel.h"

const engine::Color3B MoneyMeter::DAY_COLOR(79, 23, 29);

MoneyMeter* MoneyMeter::create(bool night, bool live, const std::function<void()>&, bool blank) {
    return engine::autoreleaseIfInit(new MoneyMeter(), [&](MoneyMeter* m) { return m->initMeter(night, live, blank); });
}

bool MoneyMeter::initMeter(bool night, bool live, bool blank) {
    live_ = live;
    night_ = night;
    // A blank frame takes precedence over night, which still picks the text colour.
    const char* frame = blank ? "ui/money_frame_blank" : night ? "ui/money_night_frame" : "ui/money_day_frame";
    return ResourceMeter::initMeter(frame, night ? NIGHT_COLOR : DAY_COLOR, 2.11f,
                                    formatNumber(PlayerProfile::getInstance()->getFunds(), false));
}

// Rounds up to whole hundreds: 1 to 100 give 1, 101 gives 2, and 901 already gives the full 10.
// Zero also gives 1, because integer division truncates -1 / 100 to 0.
int MoneyMeter::iconCount(int amount) { return amount >= 1000 ? 10 : (amount - 1) / 100 + 1; }

void MoneyMeter::playGainAnimation(int amount, float fromX, float fromY) {
    using namespace engine;
    ++animationCount_;
    const int start = PlayerProfile::getInstance()->getFunds() - amount;
    setText(formatNumber(start, false));
    Node* holder = Director::getInstance()->getRunningScene();
    const Vec2 from(fromX, fromY);
    const Vec2 target = landingPoint(holder);
    const float f = flightTime(holder, from, target);
    const int count = iconCount(amount);
    if (count <= 0) {
        --animationCount_;
    } else {
        const float share = float(amount) / float(count);
        for (int i = 0; i < count; ++i) {
            // Each flight takes 0.15 f longer than the one before (3 f, 3.15 f, 3.3 f), so the
            // icons arrive one after another.
            const float duration = 3 * f + float(i) * f * 0.15f;
            launchIcon(holder, "ui/money_icon_2", from, target, duration,
                       Sequence::create(EaseQuarticActionOut::create(ScaleTo::create(0.1f, 1.5f)), CallFunc::create([] {
                                            AudioManager::getInstance()->playEffect("Audio/plant_harvest");
                                        }),
                                        EaseQuarticActionIn::create(ScaleTo::create(0.1f, 1.0f)), nullptr));
            const bool last = i == count - 1;
            // The extra 0.2 seconds equal the icon's two scale steps of 0.1 each. For a gain of
            // 500 on 1000, five icons carry 100 each and the text shows 1100, 1200 and so on up to
            // 1500.
            runAction(Sequence::create(DelayTime::create(duration + 0.2f),
                                       CallFunc::create([this, start, share, i, last] {
                                           if (getLabel())
                                               setText(formatNumber(int(float(start) + float(i + 1) * share), false));
                                           // The last icon has the longest delay, so refresh takes
                                           // over again once the final figure is set.
                                           if (last) --animationCount_;
                                       }),
                                       nullptr));
        }
    }
    AudioManager::getInstance()->playEffect("Audio/plant_harvest");
}

void MoneyMeter::refresh(float) {
    if (!live_ || animationCount_ > 0 || !getLabel()) return;
    const int funds = PlayerProfile::getInstance()->getFunds();
    setText(formatNumber(funds, false));
    getLabel()->setColor(funds < 0 ? NEGATIVE_COLOR : night_ ? NIGHT_COLOR : DAY_COLOR);
}
